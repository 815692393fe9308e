// The wall and ledge probes ahead of and behind an actor, and the patrol's turn.

#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

class TerrainProbes : public ::testing::Test {
 protected:
  // Column 2, feet row 5; the body spans x 70..80, its floor row is (150 + 15) / 30 = 5.
  BehaviourWorld world;
  cActor* actor = ActorWorld::actorAt(75, 150, world.bank, 11);

  void floorRow(int code) {
    for (int col = 0; col < ActorWorld::kCols; ++col) world.setCell(col, 5, code);
  }
  cActor* carrierOfType(int type) {
    cActor* carrier = ActorWorld::actorAt(130, 170, world.bank, type);
    carrier->bodyBox = intArrayOf({60, 150, 200, 160});
    return carrier;
  }
};

// Ahead (column 3) and behind (column 1) only the three rows above the feet hold a wall.
TEST_F(TerrainProbes, AWallIsASolidCellInTheThreeRowsAboveTheFeet) {
  struct Case {
    int row, code;
    bool wall, justBehind;
  } cases[] = {{4, 12, true, true}, {3, 20, true, false}, {2, 12, true, false}, {1, 20, false, false},
               {5, 20, false, false}, {4, 11, false, false}, {4, 5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " code " << c.code);
    world.setCell(3, c.row, c.code);
    world.setCell(1, c.row, c.code);
    actor->facing = 0;
    EXPECT_EQ(cActor::isWallAhead(actor), c.wall);
    EXPECT_EQ(cActor::isWallBehind(actor), c.wall);
    EXPECT_EQ(cActor::isWallJustBehind(actor), c.justBehind);
    world.setCell(1, c.row, 0);  // only ahead now; facing left it lies behind
    actor->facing = 1;
    EXPECT_FALSE(cActor::isWallAhead(actor));
    EXPECT_EQ(cActor::isWallBehind(actor), c.wall);
    EXPECT_EQ(cActor::isWallJustBehind(actor), c.justBehind);
    world.setCell(3, c.row, 0);
  }
}

TEST_F(TerrainProbes, ARiderSeesNoWallAheadButStillOneBehind) {
  world.setCell(3, 4, 20);
  world.setCell(1, 4, 20);
  actor->carrier = carrierOfType(43);
  EXPECT_FALSE(cActor::isWallAhead(actor));
  EXPECT_TRUE(cActor::isWallBehind(actor));
  EXPECT_TRUE(cActor::isWallJustBehind(actor));
}

// The cell beyond the front edge: column 80 / 30 + 1 = 3 facing right, 70 / 30 - 1 = 1 facing left.
TEST_F(TerrainProbes, OnlyPlainFloorOrThePlatformCodeBeyondTheFrontEdgeIsNoLedge) {
  struct Case {
    int code;
    bool ledge;
  } cases[] = {{20, false}, {5, false}, {0, true}, {10, true}, {12, true}, {17, true}, {19, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    floorRow(20);
    world.setCell(3, 5, c.code);
    actor->facing = 0;
    EXPECT_EQ(cActor::isLedgeAhead(actor), c.ledge);
    actor->facing = 1;
    EXPECT_FALSE(cActor::isLedgeAhead(actor));
    world.setCell(1, 5, c.code);
    EXPECT_EQ(cActor::isLedgeAhead(actor), c.ledge);
  }
  floorRow(0);
  actor->x = 580;  // the front edge's column lies outside the map, which reads as floor
  cActor::updateRects(actor);
  actor->facing = 0;
  EXPECT_FALSE(cActor::isLedgeAhead(actor));
}

// The carrier spans x 60..200: its ends are the 30 px inside either edge.
TEST_F(TerrainProbes, ARiderMeetsALedgeOnlyAtTheFrontEndOfATypeFiftyOneCarrier) {
  floorRow(0);  // the map would answer "ledge" everywhere
  actor->carrier = carrierOfType(51);
  struct Case {
    int x, facing;
    bool ledge;
  } cases[] = {{175, 0, true}, {171, 0, true}, {170, 0, false}, {200, 0, false}, {85, 0, false},
               {85, 1, true},  {89, 1, true},  {90, 1, false},  {60, 1, false},  {175, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " facing " << c.facing);
    actor->x = c.x;
    actor->facing = c.facing;
    cActor::updateRects(actor);
    EXPECT_EQ(cActor::isLedgeAhead(actor), c.ledge);
  }
  actor->carrier = carrierOfType(43);
  actor->x = 175, actor->facing = 0;
  EXPECT_FALSE(cActor::isLedgeAhead(actor));
}

// Origin x 375 (column 12), two cells to the left and three to the right, on open floor.
TEST_F(TerrainProbes, APatrolTurnsOnlyPastItsRangeInTheWayItFaces) {
  floorRow(20);
  struct Case {
    int x, facing;
    bool turn;
  } cases[] = {
      {315, 1, false},  // d = -2: the range's last cell
      {285, 1, true},   // d = -3
      {285, 0, false},  // past the left end but walking back
      {465, 0, false},  // d = 3
      {495, 0, true},   // d = 4
      {495, 1, false},
      {355, 1, false},  // d = -20 / 30 = 0: truncated towards zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " facing " << c.facing);
    actor->x = c.x;
    actor->facing = c.facing;
    cActor::updateRects(actor);
    EXPECT_EQ(cActor::shouldTurnAround(actor, 375, 2, 3), c.turn);
    EXPECT_EQ(actor->x, c.x);
  }
}

TEST_F(TerrainProbes, AWalkerTurnsAtALedgeOrWallAndOnlyAMovingOneIsNudgedOverTheLedge) {
  floorRow(20);
  world.setCell(3, 5, 0);  // a ledge ahead, well inside the patrol range
  actor->vx = 0;
  EXPECT_TRUE(cActor::shouldTurnAround(actor, 75, 5, 5));
  EXPECT_EQ(actor->x, 75);
  actor->vx = 512;
  EXPECT_TRUE(cActor::shouldTurnAround(actor, 75, 5, 5));
  EXPECT_EQ(actor->x, 78);

  actor->x = 75, actor->facing = 1;
  cActor::updateRects(actor);
  world.setCell(1, 5, 0);
  actor->vx = -512;
  EXPECT_TRUE(cActor::shouldTurnAround(actor, 75, 5, 5));
  EXPECT_EQ(actor->x, 72);

  world.setCell(1, 5, 20);
  world.setCell(1, 3, 20);  // a wall instead: a turn without a nudge
  actor->x = 75;
  cActor::updateRects(actor);
  EXPECT_TRUE(cActor::shouldTurnAround(actor, 75, 5, 5));
  EXPECT_EQ(actor->x, 75);
}

}  // namespace
