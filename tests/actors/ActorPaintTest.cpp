/*
 * Paints actors into a small off-screen image and reads single pixels back, or checks the state
 * that painting changes. The target is the shared frameGraphics, which has to be set before
 * anything is painted. Painting also advances game state: the player's paint steps the meter and
 * the hurt cooldown, and the rope methods link and move other actors.
 */
#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "framework/KSLibPlayer.h"
#include "tests/actors/ActorWorld.h"

namespace {

// The bank's frames are one 10 x 20 white rectangle with its anchor at the bottom middle.
TEST(ActorPaint, DrawsTheCurrentFrameAtItsPositionMinusTheCamera) {
  ActorWorld world;
  Image* image = Image::createImage(40, 40);
  statics<cActorStatics>().frameGraphics = image->getGraphics();
  cActor* a = ActorWorld::actorAt(120, 125, ActorWorld::sprite(0));
  a->paint(100, 100);
  EXPECT_NE(pixelAt(image, 15, 5), 0);   // left top of the body
  EXPECT_NE(pixelAt(image, 24, 24), 0);  // right bottom
  EXPECT_EQ(pixelAt(image, 25, 24), 0);
  EXPECT_EQ(pixelAt(image, 14, 5), 0);
}

TEST(ActorPaint, StaticDisplayIsAModuleAtWorldCoordinates) {
  ActorWorld world;
  Image* image = Image::createImage(40, 40);
  statics<cActorStatics>().frameGraphics = image->getGraphics();
  cActor* a = ActorWorld::actorAt(3, 4, ActorWorld::sprite(0));
  // A frame timer of -1 selects the static display. It ignores the camera and draws from the top
  // left corner, so the rectangle covers x 3 to 12 and y 4 to 23.
  a->frameTimer = -1;
  a->paint(100, 100);
  EXPECT_NE(pixelAt(image, 3, 4), 0);
  EXPECT_NE(pixelAt(image, 12, 23), 0);
  EXPECT_EQ(pixelAt(image, 13, 23), 0);

  cActor* bare = ActorWorld::actorAt(3, 30, nullptr);
  bare->paint(0, 0);  // no sprite: nothing
  EXPECT_EQ(pixelAt(image, 3, 30), 0);
}

}  // namespace

namespace {

class ActorEffects : public ::testing::Test {
 protected:
  // The player is registered because its own paint call is what moves the meter and the cooldown.
  void SetUp() override {
    image = Image::createImage(200, 200);
    statics<cActorStatics>().frameGraphics = image->getGraphics();
    statics<KSLibLoopStatics>().gameState = 8;
    player = ActorWorld::actorAt(50, 50, ActorWorld::sprite(0, 170), 0);
    statics<cGameActorStatics>().player = player;
  }

  ActorWorld world;
  Image* image = nullptr;
  cActor* player = nullptr;
};

// Each paint moves the meter by 5. It sinks from 100 to 70 in six paints, rests there for the
// three that meterHold asks for, and rises back to 100, where it switches itself off.
TEST_F(ActorEffects, LowBandMeterSinksRestsAndRisesBack) {
  cActorStatics& m = statics<cActorStatics>();
  m.meterActive = 1, m.meterHigh = 0, m.meterRising = 0, m.meterHold = 3, m.meterValue = 100, m.meterLimit = -1;
  std::vector<int> values;
  // The cap of 40 ends the loop if the meter fails to switch off.
  while (m.meterActive && values.size() < 40) {
    player->paint(0, 0);
    values.push_back(m.meterValue);
  }
  EXPECT_EQ(values, (std::vector<int>{95, 90, 85, 80, 75, 70, 70, 70, 70, 75, 80, 85, 90, 95, 100}));
}

// The first paint takes the cooldown from 2 to 1; with the meter running, the next one leaves it
// at 1.
TEST_F(ActorEffects, HurtCooldownCountsDownOnlyWhileTheMeterIsOff) {
  statics<cOmbristStatics>().hurtCooldown = 2;
  player->paint(0, 0);
  EXPECT_EQ(statics<cOmbristStatics>().hurtCooldown, 1);
  cActorStatics& m = statics<cActorStatics>();
  m.meterActive = 1, m.meterValue = 120, m.meterHigh = 1, m.meterRising = 1;
  player->paint(0, 0);
  EXPECT_EQ(statics<cOmbristStatics>().hurtCooldown, 1);
}

// The line runs to the right from the anchor for at least 100 px. A sprite would have covered y
// 130 to 149, so the probe at 140 shows that none was drawn.
TEST_F(ActorEffects, DebugActorDrawsOnlyItsLine) {
  cActor* a = ActorWorld::actorAt(20, 150, ActorWorld::sprite(1), -999);
  a->paint(0, 0);
  EXPECT_NE(pixelAt(image, 20, 150), 0);
  EXPECT_NE(pixelAt(image, 120, 150), 0);
  EXPECT_EQ(pixelAt(image, 20, 140), 0);  // no sprite above the anchor
}

// The player's handle has the same x as the rope, so the span between them is 0 px wide and gives
// no slope to lay the segment on. The segment has to keep its y of 100.
TEST_F(ActorEffects, TightropeWithThePlayerOnAnAnchorKeepsItsSegments) {
  cActor* rope = ActorWorld::actorAt(100, 100, ActorWorld::sprite(1), 40);
  rope->state = 2;
  rope->params = intArrayOf({0, 100, 0, 180});
  cActor* handle = ActorWorld::actorAt(100, 130, ActorWorld::sprite(1), 40);  // on the rope's own anchor
  handle->params = intArrayOf({0, 100});
  handle->carrier = rope;
  cActor* seg = ActorWorld::actorAt(90, 100, ActorWorld::sprite(1), 40);
  seg->params = intArrayOf({0, 100});
  seg->carrier = rope;
  cGameActorStatics& g = statics<cGameActorStatics>();
  (*g.drawList)[0] = handle, (*g.drawList)[1] = seg;
  g.drawCount = 2;
  player->attached = handle;
  cActor::setAnim(player, 164);
  rope->paintTightrope();
  EXPECT_EQ(seg->y, 100);
}

// The test sets just rope->owner. The paint finds the actor whose id matches params[0], 77, and
// makes the rope its owner, which closes the ring. Walking up the owners for an anchor in state 10
// then has no natural end and must stop by itself, with nothing cut.
TEST_F(ActorEffects, HangingRopeCutStopsOnACycleOfOwners) {
  cActor* rope = ActorWorld::actorAt(100, 50, ActorWorld::sprite(0, 12), 66);
  cActor::setAnim(rope, 9);
  rope->params = intArrayOf({77, 0, 0, 0, -1, 0, 0, 0});
  cActor* end = ActorWorld::actorAt(50, 60, ActorWorld::sprite(1), 66);
  end->id = 77;
  end->params = intArrayOf({5, 0, 0, 0, -1, 0, 0, 0});
  rope->owner = end;  // a cycle, no anchor in state 10
  player->x = 50, player->y = 60;
  cActor::updateRects(player);
  rope->paintHangingRope();
  EXPECT_EQ(end->owner, rope);
  EXPECT_EQ((*end->params)[4], -1);
  EXPECT_EQ((*rope->params)[0], 77);
}

// A shift hands positions down the row: the first echo takes the actor's new x of 20 and the
// second takes the 10 that the first one held.
TEST_F(ActorEffects, EchoPlayersFollowTheActorAndParkWhenStacked) {
  cActor* a = ActorWorld::actorAt(10, 10, ActorWorld::sprite(1));
  a->initEchoPlayers(true, 1);
  ASSERT_TRUE(a->hasEchoPlayers());
  EXPECT_EQ(a->echoValue, 1);
  a->x = 20;
  a->shiftEchoPlayers();
  auto* first = static_cast<KSLibPlayer*>((*a->echoPlayers)[0]);
  auto* second = static_cast<KSLibPlayer*>((*a->echoPlayers)[1]);
  EXPECT_EQ(first->x, 20);
  EXPECT_EQ(second->x, 10);
  cActor::setAnim(a, 1);
  a->shiftEchoPlayers();
  EXPECT_EQ(first->x, -400);  // on the actor with another animation
}

TEST(ActorShadowLines, FillATriangleWithBlackSides) {
  ActorWorld world;
  Image* image = Image::createImage(40, 40);
  statics<cActorStatics>().frameGraphics = image->getGraphics();
  // The top edge runs from x 10 to 20 at y 5 and the tip is at (15, 15).
  cActor::drawShadowLines(10, 20, 5, 15, 15);
  EXPECT_EQ(pixelAt(image, 15, 5), rgb565(0xFFFFFF));
  EXPECT_EQ(pixelAt(image, 9, 5), 0);  // the black border
  EXPECT_EQ(pixelAt(image, 15, 15), 0);  // the tip row is not drawn
}

}  // namespace
