// The tower on the real game: the view carries the second form up, but the rows of blocks and the
// short light ask for the moves. Fire alone crashes it; a player who steers through the gaps and
// to the lights reaches the exit in one to three minutes.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "tests/game/GameRun.h"
#include "tests/game/TowerKeys.h"

namespace {

class Tower : public GameRun {
 protected:
  static constexpr int kTower = 1;
  static constexpr int kMostFrames = 3 * 60 * 1000 / kFramePeriod;

  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
    ASSERT_TRUE(loadLevel(kTower));
    holdAndRelease(kFire);
    ASSERT_EQ(state(), GameState::kGameplay);
  }
  // Frames of play until the game leaves gameplay, each after `keys`.
  template <typename Keys>
  int playUntilItEnds(Keys keys) {
    int frames = 0;
    while (state() == GameState::kGameplay && frames < kMostFrames) {
      keys();
      frame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(Tower, FireAloneCrashesTheFormIntoTheFirstBlocks) {
  bool down = false;
  playUntilItEnds([&] {
    down = !down;
    if (down) canvas()->keyPressed(kFire);
    else canvas()->keyReleased(kFire);
  });
  EXPECT_EQ(state(), GameState::kMessageOverGame);
  EXPECT_TRUE(statics<cActorStatics>().formCrashed);
}

TEST_F(Tower, StandingStillCrashesToo) {
  playUntilItEnds([] {});
  EXPECT_EQ(state(), GameState::kMessageOverGame);
}

TEST_F(Tower, SteeringThroughTheGapsAndToTheLightsReachesTheExitInOneToThreeMinutes) {
  TowerKeys keys;
  int frames = playUntilItEnds([&] { keys.beforeFrame(); });
  keys.letGo();
  EXPECT_EQ(state(), GameState::kLevelResults) << "after " << frames << " frames, the form at "
                                               << statics<cGameActorStatics>().player->x << ", "
                                               << statics<cGameActorStatics>().player->y;
  double seconds = frames * kFramePeriod / 1000.0;
  EXPECT_GE(seconds, 60);
  EXPECT_LE(seconds, 180);
}

}  // namespace
