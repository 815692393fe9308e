// The market level's duelling boss, played by scripted keys: the player walks up to the boss
// wherever it went and strikes it, the boss counters and takes blows, and its last blow ends the
// level with the results.

#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/cActor.h"
#include "framework/KSLibMath.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "platform/ApplicationImpl.h"
#include "player/cOmbrist.h"
#include "runtime/Application.h"
#include "tests/game/GameRun.h"

namespace {

constexpr int kMarketLevel = 7;
constexpr int kBossId = 11;

class DuelBossInALevel : public GameRun {
 protected:
  static cActor* player() { return statics<cGameActorStatics>().player; }
  static void keyDown(int key) { ApplicationImpl::instance().application->keyPressed(key); }
  static void keyUp(int key) { ApplicationImpl::instance().application->keyReleased(key); }

  // Walks towards the boss while it is more than `reach` px away, and strikes every third
  // frame once it is near.
  void fightFrame(cActor* boss, int n) {
    int dx = boss->x - player()->x;
    int toward = dx > 0 ? kRight : kLeft, away = dx > 0 ? kLeft : kRight;
    keyUp(away);
    if (std::abs(dx) > kReach) {
      keyDown(toward);
      frame();
      return;
    }
    keyUp(toward);
    if (n % 3 == 0) press(kFire);
    else frame();
  }

  static constexpr int kReach = 40;
};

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

  bool defeated = false, tookHits = false, countered = false;
  for (int i = 0; i < 6000 && state() == GameState::kGameplay; ++i) {
    fightFrame(boss, i);
    defeated = defeated || boss->state == 26;
    tookHits = tookHits || boss->state == 21;
    countered = countered || boss->state == 22;
  }
  keyUp(kLeft);
  keyUp(kRight);
  EXPECT_TRUE(tookHits);
  EXPECT_TRUE(countered);
  EXPECT_TRUE(defeated);
  EXPECT_EQ(state(), GameState::kLevelResults);
}

}  // namespace
