#include "player/PlayerStates.h"
#include "tests/player/OnFootFixture.h"

namespace {

using namespace playerstates;

// The player stands at x 300 on row 8's floor, facing right; its body box is 10 px wide and
// 20 px tall (right edge 305, top 219).
class PlayerWalls : public OnFoot {
 protected:
  void running() {
    cActor::setAnim(player, 12);
    player->vx = 1024;
    player->headCode = 0;
    statics<cOmbristStatics>().runFrames = 5;
  }
};

TEST_F(PlayerWalls, LowWallsOfOneToThreeRowsAreClimbedAndEndThatMuchHigher) {
  for (int rows : {1, 2, 3}) {
    SCOPED_TRACE(rows);
    player = standing(300);
    running();
    player->rightScanCode = 20;
    player->rightWallRows = rows;
    EXPECT_EQ(runIntoWall(player), WallRun::kTail);
    EXPECT_EQ(player->state, 106 + rows);
    EXPECT_EQ(player->vx, 0);
    int y = player->y;
    endAnimation();
    EXPECT_TRUE(wallState(player));
    EXPECT_EQ(player->state, 0);
    EXPECT_EQ(player->y, y - 30 * rows);
    EXPECT_EQ(player->x, 345);  // 30 px on, in the middle of its column
  }
}

TEST_F(PlayerWalls, AHighWallIsRunUpOnlyAfterThreeFramesOfRunning) {
  for (int col = 11; col < 13; ++col)
    for (int row = 0; row < 8; ++row) world.setCell(col, row, 20);
  running();
  player->rightScanCode = 20;
  player->rightWallRows = 8;
  statics<cOmbristStatics>().runFrames = 2;
  EXPECT_EQ(runIntoWall(player), WallRun::kStand);
  statics<cOmbristStatics>().runFrames = 3;
  EXPECT_EQ(runIntoWall(player), WallRun::kTail);
  EXPECT_EQ(player->state, 33);
  EXPECT_EQ(player->vy, -6144);

  player->rightScanCode = 18;  // no climbable wall
  cActor::setAnim(player, 12);
  EXPECT_EQ(runIntoWall(player), WallRun::kStand);
}

// In the air at (300, 179): the body's top is 159, so the probes read row 5; the near probe
// reads column 10, the far one column 11.
TEST_F(PlayerWalls, TheNearLedgeProbeWantsTheInnerColumnOpenAndNotRightAfterAFarHang) {
  player = PlayerWorld::playerAt(300, 179, 43);
  world.setCell(10, 5, 19);
  player->prevState = 61;
  EXPECT_FALSE(cOmbrist::tryGrabLedgeAhead(player));
  player->prevState = 0;
  world.setCell(9, 7, 1);  // the second cell below the lip in the inner column
  EXPECT_FALSE(cOmbrist::tryGrabLedgeAhead(player));
  world.setCell(9, 7, 0);
  ASSERT_TRUE(cOmbrist::tryGrabLedgeAhead(player));
  EXPECT_EQ(player->state, 60);
  EXPECT_EQ(player->x, 300);
  EXPECT_EQ(player->y, 149);
}

TEST_F(PlayerWalls, AFarHangLetsGoAfterFortyFrames) {
  player = PlayerWorld::playerAt(300, 179, 43);
  world.setCell(11, 5, 20);
  ASSERT_TRUE(cOmbrist::tryGrabLedgeFarAhead(player));
  EXPECT_EQ(player->state, 61);
  EXPECT_EQ(player->x, 330);
  int frames = 0;
  while (player->state == 61 && frames < 60) {
    wallState(player);
    ++frames;
  }
  EXPECT_EQ(frames, 40);
  EXPECT_EQ(player->state, 43);
}

TEST_F(PlayerWalls, AFarLedgeOfCode21OnlyMovesThePlayer) {
  player = PlayerWorld::playerAt(300, 179, 43);
  world.setCell(11, 5, 21);
  ASSERT_TRUE(cOmbrist::tryGrabLedgeFarAhead(player));
  EXPECT_EQ(player->state, 43);
  EXPECT_EQ(player->x, 330);
}

TEST_F(PlayerWalls, TurningOnABarNeedsRightPressedFacingLeftButLeftOnlyHeldFacingRight) {
  cActor::setAnim(player, 38);
  world.setCell(10, player->y / 30 - 1, 5);
  player->headCode = 5;
  keys(0, kLeft);
  wallState(player);
  EXPECT_EQ(player->facing, 1);
  keys(0, kRight);  // held, not pressed
  wallState(player);
  EXPECT_EQ(player->facing, 1);
  keys(kRight);
  wallState(player);
  EXPECT_EQ(player->facing, 0);
}

TEST_F(PlayerWalls, ASideKeyOnThePoleTurnsToThatSideAndJumpsOff) {
  cActor::setAnim(player, 258);
  keys(0x2);  // '1': up-left
  EXPECT_FALSE(wallState(player));
  EXPECT_EQ(player->state, 261);
  EXPECT_EQ(player->facing, 1);
  keys(0);
  endAnimation();
  wallState(player);
  EXPECT_EQ(player->state, 264);
  EXPECT_EQ(player->vx, -4608);
  EXPECT_EQ(player->vy, -11520);
  EXPECT_TRUE(wallState(player));
  EXPECT_EQ(statics<cOmbristStatics>().allowBarGrab, 1);
  player->vy = 0;
  wallState(player);
  EXPECT_EQ(player->state, 266);

  cActor::setAnim(player, 258);
  keys(kDown | 0x1010);  // a side key wins over down
  wallState(player);
  EXPECT_EQ(player->state, 261);
  cActor::setAnim(player, 258);
  keys(kDown);
  wallState(player);
  EXPECT_EQ(player->state, 43);
}

}  // namespace
