/*
 * Steps a player through its states on the ground and checks speed, facing and the state that
 * follows. A test enters a state, sets the keys and calls behave() or frame(), with endAnimation()
 * before it where a state hands over at the end of its animation. Looped cases mostly begin with a
 * new player from standing(), so that one case does not colour the next.
 */
#include "tests/player/OnFootFixture.h"

namespace {

using PlayerGround = OnFoot;

// The first frame turns run state 12 into skid state 11 with its speed intact. After that two
// thirds remain, cut to whole units: 3840, 2560, 1706, 1137.
TEST_F(PlayerGround, TheSkidAfterARunLosesAThirdOfItsSpeedEachFrame) {
  cActor::setAnim(player, 12);
  player->vx = 3840;
  statics<cOmbristStatics>().runFrames = 4;
  for (int32_t vx : {3840, 2560, 1706, 1137}) {
    frame();
    EXPECT_EQ(player->state, 11);
    EXPECT_EQ(player->vx, vx);
  }
}

TEST_F(PlayerGround, TheBackDashHalvesItsSpeedEachFrame) {
  cActor::setAnim(player, 10);
  player->vx = -6144;
  for (int32_t vx : {-3072, -1536, -768}) {
    frame();
    EXPECT_EQ(player->vx, vx);
  }
}

TEST_F(PlayerGround, TheBackDashStopsAtAWallBehind) {
  player = standing(305);  // body box from 300, against the wall's column
  world.setCell(9, kFloorRow - 1, 20);
  world.setCell(9, kFloorRow - 2, 20);
  cActor::setAnim(player, 10);
  // This is 24 px a frame, and column 9 ends at x 299, so the first step would enter the wall. The
  // speed has to be cleared before the player is moved.
  player->vx = -6144;
  behave();
  EXPECT_EQ(player->vx, 0);
  frame();
  EXPECT_EQ(player->x, 305);
}

TEST_F(PlayerGround, ALandingWithADirectionHeldRunsAtOnce) {
  cActor::setAnim(player, 5);
  keys(0, 0x2040);
  behave();
  EXPECT_EQ(player->state, 12);
  EXPECT_EQ(player->vx, 3840);
}

TEST_F(PlayerGround, ALandingEndsStandingOrCrouchedUnderALowCeiling) {
  struct Case { int headCell; int after; };
  for (Case c : {Case{0, 0}, Case{13, 79}}) {
    player = standing(315);
    // Column 10 covers x 300 to 329 and so the player at 315. Code 13 there leaves it crouched in
    // state 79.
    world.setCell(10, kFloorRow - 1, c.headCell);
    cActor::setAnim(player, 5);
    keys(0);
    behave();
    EXPECT_EQ(player->state, 5);
    endAnimation();
    behave();
    EXPECT_EQ(player->state, c.after) << c.headCell;
  }
}

TEST_F(PlayerGround, TheGuardStanceRunsNoTailWhileUpIsHeld) {
  cOmbristStatics& ps = statics<cOmbristStatics>();
  // With an item in hand the fire key could start an attack, so staying in state 6 is the stance's
  // doing.
  ps.ownedItems = ps.currentItem = 1;
  cActor::setAnim(player, 6);
  keys(0x4004 | 0x10020);
  behave();
  EXPECT_EQ(player->state, 6);  // neither an attack nor a jump
  keys(0);
  behave();
  EXPECT_EQ(player->state, 0);
}

TEST_F(PlayerGround, StruckBackSlidesAgainstTheFacing) {
  struct Case { uint8_t facing; int32_t vx; };
  for (Case c : {Case{0, -1280}, Case{1, 1280}}) {
    cActor::setAnim(player, 8);
    player->facing = c.facing;
    behave();
    EXPECT_EQ(player->vx, c.vx) << int(c.facing);
  }
}

TEST_F(PlayerGround, TheStunnedPlayerLetsGoOfEveryKeyAndLeapsOutWhenTold) {
  cOmbristStatics& ps = statics<cOmbristStatics>();
  struct Case { int escape; int state; int32_t vx; uint8_t facing; };
  for (Case c : {Case{0, 90, 0, 0}, Case{1, 157, 6144, 0}, Case{2, 157, -6144, 1}}) {
    player = standing(300, 90);
    // The order is used up in one pass: 1 leaps right and 2 leaps left, both at 24 px a frame,
    // while 0 stays stunned in state 90.
    ps.escapeDirection = c.escape;
    keys(0, 0x2040);
    behave();
    EXPECT_EQ(statics<cGameKeyStatics>().keysHeld, 0) << c.escape;
    EXPECT_EQ(player->state, c.state) << c.escape;
    EXPECT_EQ(player->vx, c.vx) << c.escape;
    EXPECT_EQ(player->facing, c.facing) << c.escape;
    EXPECT_EQ(ps.escapeDirection, 0);
  }
}

TEST_F(PlayerGround, ShortAnimationsHandOverWhenTheyEnd) {
  struct Case { int state, prev, after; };
  for (Case c : {Case{78, 0, 79}, Case{80, 79, 1}, Case{32, 79, 79}, Case{32, 0, 0}, Case{17, 0, 18},
                 Case{152, 0, 0}}) {
    // prev has to be entered first, because state 32 goes back to 79 when it came from 79 and to 0
    // when it came from 0.
    player = standing(300, c.prev);
    cActor::setAnim(player, c.state);
    endAnimation();
    keys(0);
    behave();
    EXPECT_EQ(player->state, c.after) << c.state;
  }
}

TEST_F(PlayerGround, ACrawlTurnsFirstThenMoves) {
  cActor::setAnim(player, 199);
  keys(0, 0x1010);
  behave();
  EXPECT_EQ(player->facing, 1);
  EXPECT_EQ(player->vx, 0);
  // The turn took up the first pass; the same key now moves the player left at 14 px a frame.
  behave();
  EXPECT_EQ(player->vx, -3584);
  keys(0);
  behave();
  EXPECT_EQ(player->state, 79);
  EXPECT_EQ(player->vx, 0);
}

}  // namespace
