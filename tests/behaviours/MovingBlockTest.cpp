/*
 * Drives the type 60 block through its ways of moving: dropping when its holder is gone, following
 * a switch, swinging, shuttling and travelling as a pair. The record's state, partner id and swing
 * word choose among them, and `params[4]` holds the kind that was settled on. Some tests play
 * whole frames, in which the block moves and then gets its next speed; others call `updateType60`
 * alone to see one decision without the move. The player, the squad boss, a controller and the
 * thrown weapon are then put in its way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/behaviours/SquadBossWorld.h"

namespace {

class MovingBlock : public ::testing::Test {
 protected:
  // A block from its record: speed in px per frame, partner id, wait in frames.
  static cActor* block(int id, int x, int y, int state, int speed, int partner, int wait) {
    // Word 4 is the speed, which becomes 256 times as much in `vx` or `vy`: 5 gives 1280. A tenth
    // word, left out here, makes the block swing.
    return SquadBossWorld::addFromRecord({60, id, x, y, speed, state, 0, partner, wait});
  }
  // State 1 is the plate held down, 0 released.
  static cActor* switchPlate(int id, int state) {
    cActor* s = SquadBossWorld::actorAt(500, SquadBossWorld::kGround, SquadBossWorld::sprite(0, 13), 58);
    s->id = id;
    cActor::setAnim(s, state);
    return s;
  }
  // Only the block is passed in, so a partner that moves during these frames was moved by the
  // block.
  static void frames(cActor* k, int n) {
    for (int f = 0; f < n; ++f) SquadBossWorld::frame({k});
  }
  // Replaces the draw list, so nothing left from an earlier case remains in it.
  static void drawn(std::initializer_list<cActor*> list) {
    cGameActorStatics& g = statics<cGameActorStatics>();
    g.drawCount = 0;
    for (cActor* a : list) (*g.drawList)[g.drawCount++] = a;
  }

  SquadBossWorld world;
};

TEST_F(MovingBlock, AHeldBlockDropsAfterItsWaitOnceTheHolderIsGoneAndRestsOnTheFloor) {
  cActor* holder = SquadBossWorld::actorAt(200, 20, world.bank);
  holder->id = 99;
  cActor* k = block(70, 200, 120, 9, 5, 99, 3);
  frames(k, 10);
  EXPECT_EQ(k->state, 9);
  EXPECT_EQ(k->y, 120);
  cGame::removeActor(holder);
  frames(k, 5);  // the frame it sees the holder gone, then the wait and one more
  EXPECT_EQ(k->state, 10);
  EXPECT_EQ(k->y, 120);
  // The speed is set after this frame's move, so the block is still at 120 and first shows the 5
  // px on the next frame.
  EXPECT_EQ(k->vy, 5 * 256);
  frames(k, 1);
  EXPECT_EQ(k->y, 125);
  frames(k, 40);
  EXPECT_EQ(k->state, 9);
  EXPECT_EQ(k->vy, 0);
  EXPECT_EQ(k->y, SquadBossWorld::kFloorY);
  // Its body reaches up to where it hung from.
  EXPECT_EQ((*k->bodyBox)[1], 30);
}

TEST_F(MovingBlock, ComingDownOnAPlayerOnTheGroundItMakesItCrouchAndKillsACrouchingOne) {
  struct Case {
    int state;
    bool onGround;
    int after;
  } cases[] = {{0, true, 78}, {78, true, 50}, {79, true, 50}, {50, true, 50}, {20, false, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // One update is enough for state 10 despite the wait of 10: the state changes when the holder
    // is found gone, and the wait runs inside it.
    cActor* k = block(71, 200, 120, 9, 5, 98, 10);  // its holder is already gone
    world.place(200, 135);
    cActor::setAnim(world.player, c.state);
    world.player->onGround = c.onGround;
    cActor::updateType60(k);
    EXPECT_EQ(k->state, 10);
    // A standing player is first forced down to 78, and only one already in 78 or 79 goes to 50.
    // In the air it is left alone.
    EXPECT_EQ(world.player->state, c.after);
    cGame::removeActor(k);
  }
}

TEST_F(MovingBlock, APlayerJumpingAtAHorizontalBlockFromBelowHoldsOnAtTheEdgeAndRides) {
  cActor* k = block(72, 150, 150, 13, 2, -1, 0);
  world.place(148, 165);
  cActor::setAnim(world.player, 20);
  // Rising, with its feet at 165 below the block's bottom at 150, the player takes hold; from y
  // 140 in the next test it lands on top instead.
  world.player->vy = -1000;
  cActor::updateType60(k);
  EXPECT_EQ(world.player->state, 209);
  EXPECT_EQ(world.player->x, 150);
  EXPECT_EQ(world.player->vy, 0);
  EXPECT_EQ(statics<cActorStatics>().platformUnderPlayer, k);
  EXPECT_EQ(k->vx, 512);
  frames(k, 10);
  // Ten frames at 512 / 256 = 2 px each, and the held player covers the same 20 px.
  EXPECT_EQ(k->x, 170);
  EXPECT_EQ(world.player->x, 170);
  EXPECT_EQ(world.player->state, 209);
}

TEST_F(MovingBlock, AJumpingPlayerAboveTheBottomLandsOnTopAndAStandingOneIsPushedAside) {
  cActor* k = block(72, 150, 150, 13, 2, -1, 0);
  world.place(155, 140);
  cActor::setAnim(world.player, 20);
  cActor::updateType60(k);
  EXPECT_EQ(world.player->state, 0);
  EXPECT_EQ(world.player->y, 121);  // the body's top + 1
  // The second half needs a player who is not riding the block.
  statics<cActorStatics>().platformUnderPlayer = nullptr;
  world.place(148, 165);
  world.player->onGround = 1;
  cActor::updateType60(k);
  // The body reaches 5 px to each side of x, so its right edge is at 145 and the block's left edge
  // at 150.
  EXPECT_EQ(world.player->x, 140);  // its body's right edge 5 px left of the block
}

TEST_F(MovingBlock, AShuttleWaitsAtHomeTurnsAtTheWallAndComesBack) {
  // With cells of 30 px this wall covers x 180 to 209, and the block, starting at 300, must turn
  // before entering it.
  world.setCell(6, 4, 20);
  cActor* k = block(73, 300, 150, 11, 3, -1, 5);
  frames(k, 5);
  EXPECT_EQ(k->vx, 0);
  frames(k, 1);
  EXPECT_EQ(k->vx, -768);
  for (int f = 0; f < 60 && k->vx < 0; ++f) frames(k, 1);
  EXPECT_GT(k->vx, 0);
  EXPECT_GE(k->x, 210);
  EXPECT_LT(k->x, 240);
  for (int f = 0; f < 60 && k->vx > 0; ++f) frames(k, 1);
  EXPECT_EQ(k->x, 300);
  // It leaves again on the very frame it gets home: the wait of 5 is spent only before the first
  // trip.
  EXPECT_EQ(k->vx, -768);
}

TEST_F(MovingBlock, ASwitchBlockStopsAtTheBossUnlessItWaitsForItThenKnocksItDownUnderSlowMotion) {
  cActor* boss = SquadBossWorld::addBoss(300);
  // In sub-state 0 the boss is an obstacle, and the block stops above it.
  SquadBossWorld::put(boss, 2, 0);
  cActor* plate = switchPlate(77, 1);
  cActor* k = block(74, 300, 180, 9, 4, 77, 0);
  cActor::updateType60(k);
  EXPECT_EQ(k->carrier, plate);
  EXPECT_EQ((*k->params)[4], 3);
  EXPECT_EQ(k->state, 10);
  EXPECT_EQ(k->workFlag0, 1);  // the boss in the way, not in 26
  cActor::updateType60(k);
  EXPECT_EQ(k->vy, 0);

  // Released, it goes back home and rests.
  boss->x = 600;
  cActor::updateRects(boss);
  cActor::setAnim(plate, 0);
  cActor::updateType60(k);
  EXPECT_EQ(k->vy, -1024);
  EXPECT_EQ(k->workFlag0, 0);
  // Placed 5 px above its home, as if it had risen too far; it is set back to exactly 180 before
  // it rests.
  k->y = 175;
  cActor::updateType60(k);
  EXPECT_EQ(k->y, 180);
  EXPECT_EQ(k->state, 9);
  EXPECT_EQ(k->pathActive, 0);

  // Pressed again with the boss back, waiting in 26.
  boss->x = 300;
  SquadBossWorld::put(boss, 2, 26, 8);
  cActor::setAnim(plate, 1);
  cActor::updateType60(k);
  // This time the boss does not stop the block: it is knocked into state 7 and `workFlag0` stays
  // 0, so the block goes on down.
  EXPECT_EQ(boss->state, 7);
  EXPECT_EQ(boss->subState, 0);
  EXPECT_EQ(boss->layer, 0);
  EXPECT_EQ(statics<cActorStatics>().slowMotion, 1);
  EXPECT_EQ(statics<cActorStatics>().slowMotionDivisor, 6);
  EXPECT_EQ(k->workFlag0, 0);
  // It lands on the floor: the slow motion ends, once.
  k->y = 215;
  cActor::updateType60(k);
  EXPECT_EQ(k->vy, 0);
  EXPECT_EQ(statics<cActorStatics>().slowMotion, 0);
  EXPECT_EQ(k->mode, 1);
}

TEST_F(MovingBlock, WithoutABossASwitchBlockStopsAtTheFloorAhead) {
  switchPlate(77, 1);
  cActor* k = block(75, 300, 150, 9, 4, 77, 0);
  cActor::updateType60(k);
  EXPECT_EQ(k->workFlag0, 0);
  EXPECT_EQ(k->vy, 1024);
  k->y = 185;  // the cell below the next is the floor
  cActor::updateType60(k);
  // The same flag marks a stop at the floor and a stop at the boss.
  EXPECT_EQ(k->workFlag0, 1);
}

TEST_F(MovingBlock, ASwingingBlockRisesFromTheFloorToItsTurningHeightAndDropsBackForever) {
  for (int col = 0; col < SquadBossWorld::kCols; ++col) world.setCell(col, 2, 20);
  cActor* k = SquadBossWorld::addFromRecord({60, 76, 200, SquadBossWorld::kGround, 5, 9, 0, -1, 0, 1});
  // Both values are there before any frame is played, so they are worked out when the record is
  // loaded. Row 2 ends at y 90, the turning height.
  ASSERT_EQ((*k->params)[4], 2);
  ASSERT_EQ((*k->params)[5], 90);  // the first ceiling above, from below
  EXPECT_TRUE(k->flags & ActorFlag::kAlwaysAwake);
  int top = k->y, bottom = k->y;
  for (int f = 0; f < 200; ++f) {
    frames(k, 1);
    top = std::min(top, k->y), bottom = std::max(bottom, k->y);
  }
  EXPECT_LE(top, 90);
  // The turn comes after the height is passed, so an overshoot is allowed: 10 px is two frames at
  // 5.
  EXPECT_GE(top, 90 - 10);
  EXPECT_GE(bottom, SquadBossWorld::kGround);
  EXPECT_EQ(k->state, 10);
}

TEST_F(MovingBlock, ASwitchShuttleMakesOneTripPerPressAndWaitsAtTheWallWhileItIsDown) {
  world.setCell(8, 4, 20);
  cActor* plate = switchPlate(77, 0);
  cActor* k = block(77 + 1, 150, 150, 15, 3, 77, 4);
  frames(k, 10);
  // The horizontal kind keeps its plate in `attached`, where the vertical one above uses
  // `carrier`.
  EXPECT_EQ(k->attached, plate);
  EXPECT_EQ((*k->params)[4], 3);
  EXPECT_EQ(k->x, 150);
  cActor::setAnim(plate, 1);
  frames(k, 4);  // the pause at home runs out first
  EXPECT_EQ(k->vx, 0);
  frames(k, 2);
  EXPECT_EQ(k->vx, 768);
  frames(k, 30);
  EXPECT_EQ(k->workFlag0, 1);
  // Column 8 starts at x 240, and the block has to wait in front of it for as long as the plate is
  // down.
  int wall = k->x;
  EXPECT_GE(wall, 188);
  frames(k, 20);
  EXPECT_EQ(k->x, wall);
  cActor::setAnim(plate, 0);
  for (int f = 0; f < 40 && k->x != 150; ++f) frames(k, 1);
  EXPECT_EQ(k->x, 150);
  frames(k, 1);
  EXPECT_EQ(k->vx, 0);
  EXPECT_EQ(k->pathActive, 0);
  // The pause is refilled from the record, ready for the next press.
  EXPECT_EQ(k->timer, 4);
}

// The partner's home is the far end of the pair's travel.
TEST_F(MovingBlock, APairedBlockKeepsItsPartner50PxToItsRightAndTurnsWhereThePartnerIsHome) {
  cActor* partner = block(81, 200, 150, 11, 2, -1, 0);
  // The partner starts at 200 but is drawn to 50 px from the block at once. It is back home when
  // the block reaches 150, so the pair travels between 100 and 150.
  cActor* k = block(80, 100, 150, 13, 2, 81, 0);
  frames(k, 1);
  EXPECT_EQ((*k->params)[4], 1);
  EXPECT_EQ((*partner->params)[4], 1);
  EXPECT_TRUE(partner->flags & ActorFlag::kAttached);
  int left = k->x, right = k->x;
  for (int f = 0; f < 80; ++f) {
    frames(k, 1);
    EXPECT_EQ(partner->x, k->x + 50);
    left = std::min(left, k->x), right = std::max(right, k->x);
  }
  EXPECT_EQ(left, 100);
  // The overshoot shows on the partner a frame later, which sets the block back.
  EXPECT_GE(right, 150);
  // One frame's step of 2 px past the turning point.
  EXPECT_LE(right, 152);
}

TEST_F(MovingBlock, ItTurnsTheThrownWeaponBackOnce) {
  cActor* k = block(82, 200, 120, 9, 5, -1, 0);
  cActor* weapon = SquadBossWorld::actorAt(200, 100, world.bank, 18);
  weapon->vx = 2000;
  statics<cGameActorStatics>().thrownWeapon = weapon;
  cActor::updateType60(k);
  EXPECT_EQ(weapon->state, 37);
  EXPECT_EQ(weapon->vx, -2000);
  cActor::updateType60(k);
  // The weapon is still in the block's way; a second turn would have sent it on at +2000.
  EXPECT_EQ(weapon->vx, -2000);
}

TEST_F(MovingBlock, AControllerInTheWayStopsRestsOrTurnsABlockByHowItMoves) {
  switchPlate(77, 1);
  struct Case {
    int state, partner, swing;
    const char* what;
  } cases[] = {{9, 77, 0, "switch: blocked"}, {9, 98, 0, "dropping: rests"}, {9, -1, 1, "swinging: turns"},
               {14, -1, 0, "horizontal switch state: blocked"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Partner 77 finds the plate, 98 names no actor and so counts as a holder that is gone, and -1
    // means none.
    cActor* k = SquadBossWorld::addFromRecord({60, 83, 200, 150, 4, c.state, 0, c.partner, 5, c.swing});
    cActor* controller = SquadBossWorld::actorAt(200, 140, world.bank, 10);
    cActor::setAnim(controller, 39);
    controller->bodyBox = intArrayOf({170, 100, 230, 160});  // a controller keeps its record's box
    drawn({controller});
    cActor::updateType60(k);
    if (c.swing) {
      // Upward at the record's speed of 4: the swinging block does not stop but reverses.
      EXPECT_EQ(k->vy, -4 * 256);
    } else if (c.partner == 98) {
      EXPECT_EQ(k->state, 9);
    } else {
      EXPECT_EQ(k->workFlag0, 1);
    }
    cGame::removeActor(k);
    cGame::removeActor(controller);
  }
}

}  // namespace
