#include <gtest/gtest.h>

#include "tests/actors/ActorWorld.h"

namespace {

class ActorCollision : public ::testing::Test {
 protected:
  ActorWorld world;
  Brevix* bank = ActorWorld::sprite(0);
};

TEST_F(ActorCollision, CellsOutsideTheMapReadAsWall) {
  cActor* a = ActorWorld::actorAt(100, 100, bank);
  EXPECT_EQ(cActor::getTileAt(a, -1, 3), 20);
  EXPECT_EQ(cActor::getTileAt(a, 3, -1), 20);
  EXPECT_EQ(cActor::getTileAt(a, ActorWorld::kCols, 3), 20);
  EXPECT_EQ(cActor::getTileAt(a, 3, ActorWorld::kRows), 20);
  world.scrollingLevel();
  EXPECT_EQ(cActor::getTileAt(a, 3, -1), 0);
}

TEST_F(ActorCollision, FeetSinkOntoASlopeSurface) {
  // Anchor at dx 10 in column 3; the feet reach 3 px into a code-12 cell of row 5.
  world.setCell(3, 5, 12);
  cActor* a = ActorWorld::actorAt(100, 152, bank);
  a->vy = 256;
  EXPECT_EQ(cActor::probeTiles(a), 3 - 10);
  cActor::collideWithMap(a, true);
  EXPECT_EQ(a->y, 159);
  EXPECT_TRUE(a->onGround);
}

TEST_F(ActorCollision, WallsOnBothSidesPushNothing) {
  for (int row = 0; row < ActorWorld::kRows; ++row) world.setCell(2, row, 19), world.setCell(4, row, 19);
  cActor* a = ActorWorld::actorAt(105, 150, bank);
  cActor::collideWithMap(a, true);
  EXPECT_EQ(a->x, 105);
  EXPECT_FALSE(a->wallLeft);
  EXPECT_FALSE(a->wallRight);
}

TEST_F(ActorCollision, AWallOnOneSidePushesTheBodyOut) {
  for (int row = 0; row < ActorWorld::kRows; ++row) world.setCell(4, row, 19);
  cActor* a = ActorWorld::actorAt(118, 150, bank);  // body right 123, scan column 4
  cActor::collideWithMap(a, true);
  EXPECT_EQ((*a->bodyBox)[2], 119);
  EXPECT_TRUE(a->wallRight);
}

TEST_F(ActorCollision, DropToGroundStopsOnAFloorOrAtTheMapBottom) {
  world.setCell(3, 7, 5);
  cActor* a = ActorWorld::actorAt(100, 20, bank);
  cActor::dropToGround(a);
  EXPECT_EQ(a->floorCode, 5);
  EXPECT_EQ((*a->bodyBox)[3] + 1, 7 * 30);

  // A record box does not follow y; the fall still ends at the map's bottom.
  cActor* zone = ActorWorld::fromRecord({42, 1, 400, 20, 0, 0, 0, 0, 0, 30, 30});
  cActor::dropToGround(zone);
  EXPECT_GE(zone->y, ActorWorld::kRows * 30);

  // Nor does the player in state 37, for whom the cells below the map read open.
  cActor* player = ActorWorld::actorAt(500, 20, actorBank(40), 0);
  statics<cGameActorStatics>().player = player;
  cActor::setAnim(player, 37);
  cActor::dropToGround(player);
  EXPECT_GE((*player->bodyBox)[3] + 1, ActorWorld::kRows * 30);
}

TEST_F(ActorCollision, DropToGroundStopsOnAFloorTheCollisionHoldsItOn) {
  // A code-10 floor ends no fall by its code, but every collision step settles the actor back
  // onto it.
  for (int col = 2; col <= 4; ++col) world.setCell(col, 7, 10);
  cActor* a = ActorWorld::actorAt(100, 20, bank);
  cActor::dropToGround(a);
  EXPECT_EQ(a->floorCode, 10);
  EXPECT_EQ((*a->bodyBox)[3] + 1, 7 * 30);
}

TEST_F(ActorCollision, PushOutStopsAfterFourCells) {
  for (int col = 0; col < ActorWorld::kCols; ++col) world.setCell(col, 3, 19);
  cActor* a = ActorWorld::actorAt(400, 100, bank);
  cActor::pushOutLeft(a, (*a->bodyBox)[0], (*a->bodyBox)[2], 100);
  EXPECT_EQ((*a->bodyBox)[2], 389 - 3 * 30);
  EXPECT_EQ(a->leftScanCode, 19);
  EXPECT_EQ(a->vx, 0);
}

TEST_F(ActorCollision, LineOfSightTestsTheStartButNotTheEnd) {
  cActor* a = ActorWorld::actorAt(0, 0, bank);
  world.setCell(1, 1, 12);
  EXPECT_FALSE(cActor::isLineBlocked(a, 31, 31, 59, 59));  // one cell
  EXPECT_FALSE(cActor::isLineBlocked(a, 0, 45, 45, 45));   // the blocking cell is the end
  EXPECT_TRUE(cActor::isLineBlocked(a, 45, 45, 0, 45));
  EXPECT_EQ(statics<cActorStatics>().blockingCellX, 30);
  EXPECT_EQ(statics<cActorStatics>().blockingCellY, 30);
  world.setCell(3, 2, 12);
  EXPECT_TRUE(cActor::isLineBlocked(a, 15, 15, 170, 100));
  EXPECT_FALSE(cActor::isLineBlocked(a, 15, 200, 170, 250));
}

TEST_F(ActorCollision, NoViewReachesOrLeavesARemovedActor) {
  cActor* a = ActorWorld::actorAt(100, 119, bank);
  cActor* b = ActorWorld::actorAt(200, 119, bank);
  EXPECT_FALSE(cActor::isViewBlocked(a, b));
  cGame::removeActor(b);
  EXPECT_TRUE(cActor::isViewBlocked(a, b));
  EXPECT_TRUE(cActor::isViewBlocked(b, a));
}

}  // namespace

namespace {

TEST_F(ActorCollision, WallAndLedgeTestsLookAhead) {
  cActor* a = ActorWorld::actorAt(100, 119, bank);  // body 95..105 x 99..119: column 3, rows 3..3
  world.setCell(4, 3, 19);
  a->vx = 256;
  EXPECT_TRUE(cActor::isFullWallAhead(a));
  a->vx = -256;
  EXPECT_FALSE(cActor::isFullWallAhead(a));

  world.setCell(2, 3, 21);
  a->facing = 1;
  EXPECT_TRUE(cActor::hasCode21Ahead(a));
  a->facing = 0;
  EXPECT_FALSE(cActor::hasCode21Ahead(a));

  // A ledge: the cell ahead in the feet row is open (outside reads 20, 5 is a floor edge).
  world.setCell(4, 3, 5);
  EXPECT_TRUE(cActor::isWallOrLedgeAhead(a, false));
  world.setCell(4, 3, 0);
  EXPECT_FALSE(cActor::isWallOrLedgeAhead(a, false));
}

TEST_F(ActorCollision, BlockedOutsideTheLimitsZoneOrOnSolidCorners) {
  cActor* a = ActorWorld::actorAt(100, 119, bank);
  EXPECT_FALSE(cActor::isBlocked(a));
  world.setCell(3, 3, 12);
  EXPECT_TRUE(cActor::isBlocked(a));
  world.setCell(3, 3, 0);
  cActor* zone = ActorWorld::fromRecord({37, 1, 0, 0, 0, 0, 0, 0, 0, 100, 300});
  cGame::addActor(zone);
  statics<cGameCameraStatics>().cameraZone = zone;
  EXPECT_TRUE(cActor::isBlocked(a));  // the body reaches past the zone's right edge
  a->x = 50;
  EXPECT_FALSE(cActor::isBlocked(a));
}

}  // namespace
