/*
 * Steps actors one update at a time and checks the core's motion, freezing, boxes and cut-scene
 * hold, then the push of a solid actor against the player. Positions and speeds are in 256ths of a
 * pixel, with x and y as the whole pixels beside them. Most tests use an actor whose type has no
 * behaviour, so a change comes from the core alone.
 */
#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "game/cGameHudStatics.h"
#include "tests/actors/ActorWorld.h"

namespace {

class ActorUpdate : public ::testing::Test {
 protected:
  ActorWorld world;
  // Members are built in this order: the world makes the sprite table that sprite() writes to, and
  // the actor then needs the bank.
  Brevix* bank = ActorWorld::sprite(0);
  // A type with no behaviour: the core's motion alone.
  cActor* actor = ActorWorld::actorAt(100, 100, bank, cActor::kLastType + 1);
};

TEST_F(ActorUpdate, SlowMotionDividesEveryTermTowardsZero) {
  cActorStatics& s = statics<cActorStatics>();
  s.slowMotion = 1;
  s.slowMotionDivisor = 4;
  actor->vx = 1000;
  actor->update();
  EXPECT_EQ(actor->fineX, (100 << 8) + 250);
  // -3 / 4 is 0 when rounded towards zero; an arithmetic shift would give -1 and let the actor
  // creep left.
  actor->vx = -3;
  int before = actor->fineX;
  actor->update();
  EXPECT_EQ(actor->fineX, before);
}

TEST_F(ActorUpdate, PixelPositionWrittenByABehaviourKeepsTheFraction) {
  actor->fineX = 25700;  // x 100 and 100/256 px
  // One pixel further is 256 more: 25700 + 256 = 25956, which still holds the 100/256 left over.
  actor->x = 101;
  actor->vx = 0;
  actor->update();
  EXPECT_EQ(actor->fineX, 25956);
  EXPECT_EQ(actor->x, 101);
}

TEST_F(ActorUpdate, IncrementsCountOnce) {
  actor->ay = 512;
  actor->update();
  EXPECT_EQ(actor->vy, 512);
  EXPECT_EQ(actor->ay, 0);
  actor->update();
  EXPECT_EQ(actor->vy, 512);
}

TEST_F(ActorUpdate, FreezeLastsOnlyForThePlayerOrInACutscene) {
  cActor* player = ActorWorld::actorAt(200, 100, actorBank(), 0);
  statics<cGameActorStatics>().player = player;
  player->freeze = 1;
  actor->freeze = 1;
  player->update();
  actor->update();
  EXPECT_EQ(player->freeze, -1);
  EXPECT_EQ(actor->freeze, 0);
  EXPECT_EQ(actor->frameTimer, 0);  // no animation tick in a frozen frame

  // Outside a cut-scene a long freeze is dropped in one update, not counted down.
  actor->freeze = 100;
  actor->update();
  EXPECT_EQ(actor->freeze, 0);
}

TEST_F(ActorUpdate, NothingChangesInThePauseMenu) {
  statics<KSLibLoopStatics>().gameState = 14;
  actor->freeze = 3;
  actor->vx = 500;
  actor->update();
  EXPECT_EQ(actor->freeze, 3);
  EXPECT_EQ(actor->fineX, 100 << 8);
  EXPECT_EQ(actor->recomputeBoxes, 0);
}

TEST_F(ActorUpdate, TheTailSetsTheBoxesAndTheMirrorBit) {
  actor->facing = 1;
  actor->vx = 10 << 8;
  actor->update();
  EXPECT_TRUE(actor->flags & ActorFlag::kMirrored);
  // x is now 110 and the body starts 5 px to its left. It is as wide on both sides of x, so
  // mirroring does not shift it.
  EXPECT_EQ((*actor->bodyBox)[0], 105);
  actor->facing = 0;
  actor->update();
  EXPECT_FALSE(actor->flags & ActorFlag::kMirrored);
}

TEST_F(ActorUpdate, GroupLeaderPastItsOpeningStatesKeepsItsBoxes) {
  cActor* leader = ActorWorld::actorAt(100, 100, bank, 21);
  leader->state = 2;
  leader->vx = 20 << 8;
  leader->update();
  EXPECT_EQ(leader->x, 120);
  // The box still belongs to x 100, although the leader has moved on to 120.
  EXPECT_EQ((*leader->bodyBox)[0], 95);
}

TEST_F(ActorUpdate, CutsceneHoldsActorsWithoutItsFlag) {
  cActor* scene = ActorWorld::actorAt(0, 0, bank, 5);
  scene->scriptId = 0;
  scene->scriptFrame = 0;
  statics<cGameActorStatics>().cutsceneActor = scene;
  actor->vx = 256;
  actor->update();
  EXPECT_EQ(actor->x, 100);
  actor->flags |= ActorFlag::kCutsceneProof;
  actor->update();
  EXPECT_EQ(actor->x, 101);
}

TEST_F(ActorUpdate, SolidActorsKeepThePlayerOut) {
  cActor* player = ActorWorld::actorAt(100, 100, bank, 0);  // body 95..105, 80..100
  statics<cGameActorStatics>().player = player;
  IntArray* platform = intArrayOf({90, 95, 130, 120});
  cActor* lift = ActorWorld::actorAt(110, 120, bank, 41);
  lift->vy = -256;  // rising under the player
  cActor::collideSolidWithPlayer(lift, player, ActorFlag::kSolid, platform);
  // The feet at 100 were 5 px below the platform's top edge of 95; the player ends 5 px above that
  // edge.
  EXPECT_EQ(player->y, 90);

  // Coming down on a player that stands on the ground does not push it.
  player->y = 130;
  // The boxes do not follow a bare write to y. Now the body spans 110..130 and overlaps the lift's
  // 100..115, so there is a real contact to ignore.
  cActor::updateRects(player);
  player->onGround = 1;
  lift->vy = 256;
  IntArray* above = intArrayOf({90, 100, 130, 115});
  cActor::collideSolidWithPlayer(lift, player, ActorFlag::kSolid, above);
  EXPECT_EQ(player->y, 130);

  cActor::collideSolidWithPlayer(lift, player, 0, above);  // not solid
  EXPECT_EQ(player->y, 130);
}

}  // namespace
