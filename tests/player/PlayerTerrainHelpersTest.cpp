// The terrain probes and fall helpers the on-foot player calls.

#include <gtest/gtest.h>

#include "game/cGameKeyStatics.h"
#include "tests/actors/ActorWorld.h"

namespace {

class PlayerTerrainHelpers : public ::testing::Test {
 protected:
  ActorWorld world;
  Brevix* bank = world.giveAllSprites(319);
  cActor* actor = ActorWorld::actorAt(75, 150, bank);  // column 2, feet row 5
};

TEST_F(PlayerTerrainHelpers, ObstacleAheadCountsThePlatformCode) {
  struct Case { int code; bool obstacle; };
  for (Case c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{12, true}}) {
    world.setCell(3, 5, c.code);
    EXPECT_EQ(cActor::isObstacleAhead(actor), c.obstacle) << c.code;
  }
  actor->facing = 1;
  EXPECT_FALSE(cActor::isObstacleAhead(actor));  // column 1 is open
}

TEST_F(PlayerTerrainHelpers, OnlyCodeTwoIsDeadly) {
  world.setCell(2, 5, 3);
  EXPECT_FALSE(cActor::isOnDeadlyTile(actor));
  world.setCell(2, 5, 2);
  EXPECT_TRUE(cActor::isOnDeadlyTile(actor));
}

// The body spans columns 2 (70..80); the floor row is (150 + 15) / 30 = 5.
TEST_F(PlayerTerrainHelpers, ALedgeBehindIsAnyCellButFloorBeyondTheBackEdge) {
  struct Case { int code; bool ledge; };
  for (Case c : {Case{20, false}, Case{5, false}, Case{0, true}, Case{12, true}, Case{19, true}}) {
    world.setCell(1, 5, c.code);
    world.setCell(3, 5, 20);
    EXPECT_EQ(cActor::isLedgeBehind(actor), c.ledge) << c.code;
    actor->facing = 1;  // the back edge is now on the right, over the floor
    EXPECT_FALSE(cActor::isLedgeBehind(actor)) << c.code;
    actor->facing = 0;
  }
}

TEST_F(PlayerTerrainHelpers, OnATypeFiftyOneCarrierEitherEndIsALedge) {
  world.setCell(1, 5, 20);
  world.setCell(3, 5, 20);
  cActor* carrier = ActorWorld::actorAt(130, 170, bank, 51);
  carrier->bodyBox = intArrayOf({60, 150, 200, 160});
  actor->carrier = carrier;
  EXPECT_TRUE(cActor::isLedgeBehind(actor));  // within 30 px of the left end
  actor->x = 130;
  cActor::updateRects(actor);
  EXPECT_FALSE(cActor::isLedgeBehind(actor));  // in the middle the map answers
  actor->x = 75;
  cActor::updateRects(actor);
  carrier->type = 15;
  EXPECT_FALSE(cActor::isLedgeBehind(actor));
}

TEST_F(PlayerTerrainHelpers, StartFallEntersTheAirborneStateWithGravity) {
  cActor::startFall(actor, 3840);
  EXPECT_EQ(actor->state, 43);
  EXPECT_EQ(actor->vy, 3840);
  EXPECT_EQ(actor->ay, 2048);
}

TEST_F(PlayerTerrainHelpers, LedgeBelowIsCaughtWalkingOffOrWithDown) {
  actor->vx = 512;
  actor->leftFootCode = 19;
  actor->floorCode = 0;
  EXPECT_TRUE(cActor::tryGrabLedgeBelow(actor));
  EXPECT_EQ(actor->state, 63);
  EXPECT_EQ(actor->facing, 1);
  EXPECT_EQ(actor->x, 60);
  EXPECT_EQ(actor->vx, 0);

  cActor::setAnim(actor, 0);
  actor->x = 75;
  actor->floorCode = 19;
  actor->leftFootCode = actor->rightFootCode = 0;
  EXPECT_FALSE(cActor::tryGrabLedgeBelow(actor));  // standing without down
  statics<cGameKeyStatics>().keysHeld = 0x100;     // '8'
  EXPECT_TRUE(cActor::tryGrabLedgeBelow(actor));
  EXPECT_EQ(actor->facing, 1);  // both sides open: faces left
  EXPECT_EQ(actor->x, 90);
}

}  // namespace
