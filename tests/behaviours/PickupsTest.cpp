/*
 * Checks what happens when the player touches collectable objects: their change of state, the life
 * or counter they give, and their removal from the actor list. Objects are built from level
 * records and stepped a frame at a time beside a player placed by the test. The token tests extend
 * the same fixture with a cosine table, since a token's flight is worked out from an angle and a
 * radius.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

class Pickups : public ::testing::Test {
 protected:
  // This is also the default position of pickup(), so an object made without coordinates is
  // touched on its first frame.
  void SetUp() override { world.place(100, 100); }

  static cActor* pickup(int type, int state, int x = 100, int y = 100, int w4 = 0) {
    return BehaviourWorld::addFromRecord({type, 50, x, y, w4, state, 0, 300});
  }
  // Frames until the actor has left the list; the frames it took, or -1.
  static int framesUntilGone(cActor* a, int limit = 30) {
    // Counting starts at 1, so a result above 0 means the actor left and -1 means the limit ran
    // out.
    for (int i = 1; i <= limit; ++i) {
      BehaviourWorld::frame({a});
      if (!ActorWorld::listed(a)) return i;
    }
    return -1;
  }
  // The counters are static state: entry 4 rises with type-28 items and entry 5 with tokens.
  static int stat(int i) { return (*statics<cGameActorStatics>().stats)[i]; }

  BehaviourWorld world;
};

TEST_F(Pickups, TouchedObjectsPlayTheirCollectedAnimationAndVanish) {
  struct Case {
    int type, state, collected;
  } cases[] = {{3, 0, 1}, {3, 2, 3}, {6, 3, 7}, {6, 5, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state);
    // The case that ends in state 3 puts the player in state 91, which would otherwise carry over
    // into the next case's check.
    cActor::setAnim(world.player, 0);
    cActor* far = pickup(c.type, c.state, 400);
    BehaviourWorld::frame({far});
    EXPECT_EQ(far->state, c.state);
    cActor* a = pickup(c.type, c.state);
    BehaviourWorld::frame({a});
    EXPECT_EQ(a->state, c.collected);
    EXPECT_EQ(world.player->state, c.collected == 3 ? 91 : 0);  // the second type-3 variant
    EXPECT_GT(framesUntilGone(a), 0);
  }
}

TEST_F(Pickups, ARefillWaitsForThePlayerToBeOnItsFeetOutsideAScrollingLevel) {
  statics<cGameActorStatics>().maxLife = 120;
  for (int variant : {17, 19}) {
    SCOPED_TRACE(variant);
    BehaviourWorld::setLife(30);
    cActor::setAnim(world.player, 21);  // taking off for a jump
    cActor* refill = pickup(19, variant);
    BehaviourWorld::frame({refill});
    EXPECT_EQ(refill->state, variant);
    EXPECT_EQ(BehaviourWorld::life(), 30);
    // The same refill, refused on the frame before, is taken as soon as the player's state allows
    // it, and life goes from 30 to the maximum of 120.
    cActor::setAnim(world.player, 11);
    BehaviourWorld::frame({refill});
    EXPECT_EQ(refill->state, 18);
    EXPECT_EQ(BehaviourWorld::life(), 120);
    EXPECT_GT(framesUntilGone(refill), 0);
  }
  world.scrollingLevel();
  BehaviourWorld::setLife(30);
  // The take-off state that blocked the refill above no longer does so in a scrolling level.
  cActor::setAnim(world.player, 21);
  cActor* refill = pickup(19, 17);
  BehaviourWorld::frame({refill});
  EXPECT_EQ(BehaviourWorld::life(), 120);
}

TEST_F(Pickups, TheTwentyFifthItemSetsTheLifeToNinetyAndTheTwentySixthDoesNot) {
  (*statics<cGameActorStatics>().stats)[4] = 23;
  for (int n = 24; n <= 26; ++n) {
    SCOPED_TRACE(n);
    // Life is put back to 40 each round, so the 90 given at the count of 25 can't be mistaken for
    // a leftover at 26.
    BehaviourWorld::setLife(40);
    cActor* item = pickup(28, 8);
    BehaviourWorld::frame({item});
    EXPECT_EQ(item->state, 9);
    EXPECT_EQ(stat(4), n);
    EXPECT_EQ(BehaviourWorld::life(), n == 25 ? 90 : 40);
  }
}

TEST_F(Pickups, ACollectedItemHomesInOnThePlayerAndAStrayOneFarBelowTheViewGoes) {
  world.place(300, 100);
  cActor* item = pickup(28, 8, 100, 100);
  // Starts the item in its collected state directly, as at 200 px from the player it wouldn't be
  // touched.
  cActor::setAnim(item, 9);
  int frames = 0;
  while (item->state == 9 && frames < 60) {
    BehaviourWorld::frame({item});
    ++frames;
  }
  EXPECT_EQ(item->state, 16);
  EXPECT_LT(frames, 30);
  EXPECT_EQ(item->vx, 0);
  EXPECT_EQ(item->vy, 0);

  // With the camera at 100 the limit lies 720 px below it: an item at 820 stays and one at 821
  // goes.
  statics<cGameCameraStatics>().cameraY = 100;
  cActor* kept = pickup(28, 8, 600, 820, 3);
  cActor* stray = pickup(28, 8, 600, 821, -1);
  cActor* edge = pickup(28, 8, 600, 820, -1);
  BehaviourWorld::frame({kept, stray, edge});
  EXPECT_TRUE(ActorWorld::listed(kept));
  EXPECT_FALSE(ActorWorld::listed(stray));
  EXPECT_TRUE(ActorWorld::listed(edge));
}

class Tokens : public Pickups {
 protected:
  void SetUp() override {
    Pickups::SetUp();
    BehaviourWorld::installCosTable();
  }
  // A token as a defeated enemy drops it at (cx, cy), flying out at `degrees`.
  static cActor* dropped(int cx, int cy, int degrees, int radius) {
    cActor* t = ActorWorld::actorAt(cx, cy, ActorWorld::sprite(59, 3), 74);
    cActor::setAnim(t, 1);
    // The flight is polar: offsetX and offsetY hold the centre, valueA the angle, valueC the
    // radius to reach, and timer the frames to wait there.
    t->valueA = degrees, t->valueC = radius, t->timer = 2;
    t->offsetX = cx, t->offsetY = cy;
    t->flags = 0x210;
    return t;
  }
};

TEST_F(Tokens, APlacedTokenCountsOnTouchAndFliesIntoThePlayer) {
  cGameActorStatics& g = statics<cGameActorStatics>();
  cActor* token = pickup(74, 0, 160, 100);
  BehaviourWorld::frame({token});
  EXPECT_EQ(token->state, 0);
  world.place(158, 100);
  BehaviourWorld::frame({token});
  EXPECT_EQ(token->state, 1);
  EXPECT_EQ(stat(5), 1);
  EXPECT_EQ(g.collectibleCount, 1);
  // A placed token skips the outward flight and starts in the inward mode, centred on a point 30
  // px above the player's position (100 - 30 = 70).
  EXPECT_EQ(token->mode, 1);
  EXPECT_EQ(token->offsetX, 158);
  EXPECT_EQ(token->offsetY, 70);
  int frames = 0;
  while (token->state == 1 && frames < 100) {
    BehaviourWorld::frame({token});
    ++frames;
  }
  EXPECT_EQ(token->state, 2);
  BehaviourWorld::frame({token});  // absorbed: it sits on the player's aiming point
  EXPECT_EQ(token->x, 158);
  EXPECT_EQ(token->y, 70);
  EXPECT_GT(framesUntilGone(token), 0);
  EXPECT_EQ(stat(5), 1);  // counted once
}

TEST_F(Tokens, ADroppedTokenFliesOutByFifteenPixelsWaitsTwoFramesAndSpiralsIn) {
  world.place(400, 300);
  cActor* token = dropped(200, 200, 90, 80);  // straight down on the screen
  std::vector<int> radii;
  for (int i = 0; i < 8; ++i) {
    BehaviourWorld::frame({token});
    EXPECT_EQ(token->x, 200);
    radii.push_back(token->y - 200);
  }
  // The radius grows by 15 until it is no longer below 80: 75 still is, so it ends at 90. The two
  // repeats of 90 are the wait set by timer, after which mode becomes 1.
  EXPECT_EQ(radii, (std::vector<int>{15, 30, 45, 60, 75, 90, 90, 90}));
  EXPECT_EQ(token->mode, 1);
  EXPECT_EQ(token->layer, world.player->layer + 1);
  EXPECT_TRUE(token->flags & ActorFlag::kAlwaysAwake);
  // This token wasn't built from a level record, yet it has its parameter array by the time it
  // turns inward.
  ASSERT_NE(token->params, nullptr);
  EXPECT_EQ(token->params->length, 10);

  // Inwards the radius never drops below 20 px, and the player walking away is caught up with.
  int frames = 0;
  while (token->state == 1 && frames < 200) {
    world.place(world.player->x + 3, 300);
    BehaviourWorld::frame({token});
    ++frames;
    // The bound is a pixel under 20 because positions are whole pixels, so the measured distance
    // can fall slightly short of the radius.
    EXPECT_GE(std::hypot(token->x - token->offsetX, token->y - token->offsetY), 19.0);
  }
  EXPECT_EQ(token->state, 2);
  BehaviourWorld::frame({token});
  // The flag is held only for the flight, so an absorbed token no longer carries it.
  EXPECT_FALSE(token->flags & ActorFlag::kAlwaysAwake);
}

}  // namespace
