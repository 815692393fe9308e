// The market level's duelling boss, played by scripted keys: the player walks up to the boss
// wherever it went and strikes it, the boss counters and takes blows, and its last blow ends the
// level with the results.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "framework/KSLibMath.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"
#include "tests/game/DuelBossKeys.h"
#include "tests/game/GameRun.h"

namespace {

constexpr int kMarketLevel = 7;
constexpr int kBossId = 11;

class DuelBossInALevel : public GameRun {};

TEST_F(DuelBossInALevel, ThePlayerBeatsTheBossAndTheLevelEndsWithTheResults) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(kMarketLevel));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  KSLibMath::setRandomSeed(37);
  // The game's own invincibility cheat: the test is about the boss's fight, not the player's skill.
  statics<cOmbristStatics>().debugInvincible = 1;
  cActor* boss = cGame::findActorById(kBossId);
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->health, 1800);

  DuelBossKeys keys;
  bool defeated = false, tookHits = false, countered = false;
  for (int i = 0; i < 6000 && state() == GameState::kGameplay; ++i) {
    keys.beforeFrame();
    frame();
    defeated = defeated || boss->state == 26;
    tookHits = tookHits || boss->state == 21;
    countered = countered || boss->state == 22;
  }
  keys.letGo();
  EXPECT_TRUE(tookHits);
  EXPECT_TRUE(countered);
  EXPECT_TRUE(defeated);
  EXPECT_EQ(state(), GameState::kLevelResults);
}

}  // namespace
