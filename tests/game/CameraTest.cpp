// The camera in a sample level: its step limit and look-ahead following the player, the shake,
// the frozen frames, and the self-scrolling view of vertical levels with its camera-limit cells.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "tests/game/GameRun.h"

namespace {

// Runs the camera on level 0 with a player that moves only when a test changes its fields: run()
// calls the camera update directly, without playing frames of the game.
class Camera : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
    statics<cGameLevelStatics>().level = 0;
    cGame::setGameState(GameState::kLevelLoading);
    // Loading is spread over frames, so the fixture waits until the player exists; setupCamera and
    // the tests below depend on it.
    ASSERT_TRUE(framesUntil([] { return statics<cGameActorStatics>().player != nullptr; }, 200));
    player = statics<cGameActorStatics>().player;
    cGame::setupCamera();  // as the level's start does, once its actors are in place
    player->vx = 0;
  }
  cGameCameraStatics& cam() { return statics<cGameCameraStatics>(); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) cGame::updateCamera(CameraMask::kUpdate);
  }
  // A step of 256 in fineX is one pixel. The running helpers change facing, speed and position
  // together and leave x as it is.
  void runLeft() { player->facing = 1, player->vx = -256, player->fineX -= 256; }
  void runRight() { player->facing = 0, player->vx = 256, player->fineX += 256; }

  cActor* player = nullptr;
};

TEST_F(Camera, TheStepLimitFallsBackWhenTheTargetStandsAndGrowsWhileItMoves) {
  // One update with a standing target takes the limit from 22 to 15. Fifteen updates with a moving
  // target then raise it by one each to 30, where a sixteenth leaves it.
  cam().scrollSpeed = 22;
  run(1);
  EXPECT_EQ(cam().scrollSpeed, 15);
  for (int i = 0; i < 15; ++i) {
    player->fineX += 256;
    run(1);
  }
  EXPECT_EQ(cam().scrollSpeed, 30);
  player->fineX += 256;
  run(1);
  EXPECT_EQ(cam().scrollSpeed, 30);
}

TEST_F(Camera, TheLookAheadGrowsRunningLeftAndShrinksRunningRight) {
  // The view is 800 wide, so 400 centres the player. Running left raises the look-ahead to two
  // thirds, 533, and running right lowers it to one third, 266. As the target is the player's x
  // minus this value, the larger share of the view lies ahead of the runner.
  EXPECT_EQ(cam().lookAhead, 400);
  for (int i = 0; i < 9; ++i) {
    runLeft();
    run(1);
  }
  EXPECT_EQ(cam().lookAhead, 533);
  EXPECT_FALSE(cam().cameraFacingRight);
  for (int i = 0; i < 30; ++i) {
    runRight();
    run(1);
  }
  EXPECT_EQ(cam().lookAhead, 266);
  EXPECT_TRUE(cam().cameraFacingRight);
  EXPECT_EQ(cam().cameraTargetX, player->x - 266);
}

TEST_F(Camera, ASnapPutsTheViewOnItsTargetAndTheRectangleFollows) {
  // An off-centre value shows that the snap itself puts the look-ahead back to 400.
  cam().lookAhead = 300;
  cGame::updateCamera(CameraMask::kSnap);
  EXPECT_EQ(cam().lookAhead, 400);
  EXPECT_EQ(cam().cameraTarget, player);
  const cGameLevelStatics& l = statics<cGameLevelStatics>();
  // The inner max keeps the upper bound from falling below 0 in a level narrower than the view,
  // which std::clamp requires. A player at x 120 would give -280, held at 0.
  EXPECT_EQ(cam().cameraX, std::clamp(player->x - 400, 0, std::max(0, l.levelPixelWidth - 800)));
  const IntArray& r = *cam().cameraRect;
  EXPECT_EQ(r[0], cam().cameraX);
  EXPECT_EQ(r[1], cam().cameraY);
  EXPECT_EQ(r[2], cam().cameraX + 800);
  EXPECT_EQ(r[3], cam().cameraY + 480);
}

TEST_F(Camera, AShakeMovesTheViewByTheCountWithAlternatingSign) {
  run(40);  // settle where the steps and the level bounds leave it
  int32_t settled = cam().cameraY;
  cGame::startCameraShake(4);
  for (int32_t expected : {4, -3, 2, -1}) {
    // The shake is added to cameraY, so the settled value is put back before each update to
    // measure one offset at a time. Even counts move the view by a positive amount, odd ones by a
    // negative: 4, -3, 2, -1.
    cam().cameraY = settled;
    run(1);
    EXPECT_EQ(cam().cameraY - settled, expected);
  }
  cam().cameraY = settled;
  run(1);
  EXPECT_EQ(cam().cameraY, settled);

  // A negative count only runs down.
  cGame::startCameraShake(-3);
  // The sign only selects the kind of shake: -3 is counted down as 3, so one update leaves 2 while
  // cameraY stays put.
  EXPECT_FALSE(cam().shakeVertical);
  run(1);
  EXPECT_EQ(cam().cameraY, settled);
  EXPECT_EQ(cam().shakeFrames, 2);
}

TEST_F(Camera, AComboTailOrALockHoldsTheViewAndItsRectangle) {
  run(40);
  int32_t x = cam().cameraX, rectX = (*cam().cameraRect)[0];
  for (int state : {112, 115}) {
    player->state = state;
    // Both x and fineX jump by 300 pixels, so the view is held by the state and not by a target
    // standing still.
    player->x += 300;
    player->fineX += 300 * 256;
    run(1);
    EXPECT_EQ(cam().cameraX, x) << state;
    EXPECT_EQ((*cam().cameraRect)[0], rectX) << state;
  }
  // The state goes back to 0 first, so that only the lock can hold the view now.
  player->state = 0;
  cam().cameraLocked = true;
  run(3);
  EXPECT_EQ(cam().cameraX, x);
}

TEST_F(Camera, TheDistanceEstimate) {
  struct Case {
    int dx, dy, distance;
  };
  // The result is an estimate that may lie on either side of the true distance: 3, 4 gives 6
  // instead of 5, and 100, 100 gives 137 where the true value is about 141. Signs do not matter.
  for (const Case& c : {Case{3, 4, 6}, Case{-3, -4, 6}, Case{10, 0, 10}, Case{0, 0, 0}, Case{100, 100, 137}})
    EXPECT_EQ(cGame::approxDistance(c.dx, c.dy), c.distance) << c.dx << ", " << c.dy;
}

TEST_F(Camera, AVerticalViewScrollsAndCarriesThePlayerAtItsEdges) {
  statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
  cam().scrollSpeed = -13;
  cam().cameraTargetY = cam().cameraY = 5000;
  player->y = 5000 + 300;
  cActor::updateRects(player);
  int32_t lastY = cam().cameraY;
  for (int i = 0; i < 20; ++i) {
    cGame::updateCameraKind3();
    // The player moves up with the scroll and so stays inside the band. The target drops by 13 on
    // every pass, but the view's own step is checked only on the last one.
    player->y -= 13;
    EXPECT_EQ(cam().cameraTargetY, 5000 - 13 * (i + 1));
    if (i == 19) {
      EXPECT_EQ(cam().cameraY - lastY, -13);
    }
    lastY = cam().cameraY;
  }

  // The coming update moves the target up by 13 first, so this places the player 10 below the new
  // top. It is carried to 77, and its faster climb of -5000 is replaced by the scroll speed,
  // -3328.
  player->y = cam().cameraTargetY - 13 + 10;  // above the band's top
  player->vy = -5000;
  cGame::updateCameraKind3();
  EXPECT_EQ(cam().playerViewY, 77);
  EXPECT_EQ(player->vy, -13 * 256);

  player->y = cam().cameraTargetY - 13 + 600;  // below its bottom
  player->vy = 0;
  cGame::updateCameraKind3();
  EXPECT_EQ(cam().playerViewY, 470);
  EXPECT_EQ(player->vy, -13 * 256);
}

TEST_F(Camera, WithoutLimitCellsTheVerticalViewsBoundsReachTheMapEdges) {
  int32_t width = statics<cGameLevelStatics>().levelPixelWidth;
  cGame::computeScrollBounds(player);
  EXPECT_EQ(cam().cameraMinX, -280);
  // Dividing by 30 and multiplying again rounds the width down to whole 30-pixel cells: 1000 would
  // become 990, for a bound of 500.
  EXPECT_EQ(cam().cameraMaxX, width / 30 * 30 - 490);
  EXPECT_EQ(cam().scrollBoundsActorX, player->x);
}

}  // namespace
