// The market level's duelling boss, played by the keys of a player who knows it, on the player's
// own life: the level's own walk up to the boss's end of the street, then the fight: the player
// jumps the first blow from afar, strikes the boss while it stands open after the blow and keeps it
// reeling, and its last blow ends the level with the results.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "framework/KSLibMath.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"
#include "tests/game/DuelBossKeys.h"
#include "tests/game/GameRun.h"
#include "tests/game/LevelKeys.h"

namespace {

constexpr int kMarketLevel = 7;
constexpr int kBossId = 11;
// The left edge of the view held on the boss's end of the street.
constexpr int kArenaLeft = 2200;

class DuelBossInALevel : public GameRun {
 protected:
  static cActor* player() { return statics<cGameActorStatics>().player; }
  static int life() { return (*statics<cOmbristStatics>().playerHealth)[1]; }
};

TEST_F(DuelBossInALevel, ThePlayerBeatsTheBossOnItsOwnLifeAndTheLevelEndsWithTheResults) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(kMarketLevel));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  KSLibMath::setRandomSeed(37);
  cActor* boss = cGame::findActorById(kBossId);
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->health, 1800);
  {
    LevelKeys way;
    for (int i = 0; i < 600 && player()->x <= kArenaLeft; ++i) {
      way.beforeFrame(state());
      frame();
    }
  }
  ASSERT_GT(player()->x, kArenaLeft);

  DuelBossKeys keys;
  bool defeated = false, tookHits = false;
  int fight = 0;
  for (; fight < 20000 && state() == GameState::kGameplay; ++fight) {
    keys.beforeFrame();
    frame();
    defeated = defeated || boss->state == 26;
    tookHits = tookHits || boss->state == 21;
    if (defeated) break;
  }
  keys.letGo();
  EXPECT_TRUE(tookHits);
  ASSERT_TRUE(defeated);
  EXPECT_LE(fight, DuelBossKeys::kThreeMinutesOfFight);
  EXPECT_GT(life(), 0);
  EXPECT_TRUE(framesUntil([this] { return state() == GameState::kLevelResults; }));
}

}  // namespace
