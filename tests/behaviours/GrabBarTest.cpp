/*
 * Plays a grab bar (record type 22) against the player. The bar's state is 1 while it holds the
 * player and 0 while it is free, and the player's own state decides whether it can be caught or is
 * still held. Tests first catch the player with one frame, then press a key or move the player and
 * run another.
 */
#include <gtest/gtest.h>

#include "game/cGameKeyStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

constexpr int kUp = 0x4004;
constexpr int kDown = 0x8100;

// In this world every body box is {x - 5, y - 20, x + 5, y}.
class GrabBar : public ::testing::Test {
 protected:
  // Record words 4 and 7: may drop, launches to the right.
  cActor* bar(int mayDrop, int right) { return BehaviourWorld::addFromRecord({22, 0, 200, 300, mayDrop, 0, 0, right}); }
  // State 18 is airborne, which the bar requires; the speeds are not 0, so a catch has something
  // to stop.
  void jumpingAt(int x, int y) {
    world.place(x, y);
    cActor::setAnim(p(), 18);
    p()->vx = 1000, p()->vy = -800;
  }
  cOmbrist* p() { return world.player; }

  BehaviourWorld world;
};

TEST_F(GrabBar, OnlyAnAirbornePlayerIsCaughtAndHeldAtTheBarWithoutSpeed) {
  cActor* b = bar(0, 1);
  // The player's box, 199 to 209 by 290 to 310, overlaps the bar's, 195 to 205 by 280 to 300, so
  // only the walking state prevents the catch.
  world.place(204, 310);
  cActor::setAnim(p(), 2);  // walking
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 0);
  EXPECT_EQ(p()->state, 2);
  jumpingAt(204, 310);
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 1);
  EXPECT_EQ(p()->state, 65);
  EXPECT_EQ(p()->x, 200);
  EXPECT_EQ(p()->y, 300);
  // New speeds given during the hold show that the bar clears them again each frame.
  p()->vx = 77, p()->vy = 88;
  BehaviourWorld::keys(kDown);  // this bar does not let go
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 1);
  EXPECT_EQ(p()->state, 65);
  EXPECT_EQ(p()->vx | p()->vy, 0);
}

TEST_F(GrabBar, AJumpKeyLaunchesThePlayerOutAndUpWithTheKeysCleared) {
  struct Case {
    int right, x, vx, facing;
  } cases[] = {{1, 230, 4864, 0}, {0, 170, -4864, 1}};
  for (const Case& c : cases) {
    cActor* b = bar(0, c.right);
    jumpingAt(200, 300);
    BehaviourWorld::frame({b});
    BehaviourWorld::keys(kUp);
    statics<cGameKeyStatics>().keysPressedPending = kUp;
    BehaviourWorld::frame({b});
    EXPECT_EQ(p()->state, 19);
    EXPECT_EQ(p()->x, c.x);
    EXPECT_EQ(p()->y, 270);
    EXPECT_EQ(p()->vx, c.vx);
    EXPECT_EQ(p()->vy, -5632);
    EXPECT_EQ(p()->facing, c.facing);
    EXPECT_EQ(b->state, 0);
    const cGameKeyStatics& k = statics<cGameKeyStatics>();
    // The OR is 0 only if the three are 0, so the launching press cannot count again.
    EXPECT_EQ(k.keysPressed | k.keysHeld | k.keysPressedPending, 0);
    cGame::removeActor(b);
  }
}

TEST_F(GrabBar, TheDownKeyDropsThePlayerBelowABarThatAllowsIt) {
  cActor* b = bar(1, 1);
  jumpingAt(200, 300);
  BehaviourWorld::frame({b});
  BehaviourWorld::keys(kDown);
  BehaviourWorld::frame({b});
  EXPECT_EQ(p()->state, 43);
  EXPECT_EQ(b->state, 0);
  cActor::updateRects(p());
  // The box top is y - 20, so the player's y is 322.
  EXPECT_EQ((*p()->bodyBox)[1], 302);  // 2 px below the bar's body bottom
}

TEST_F(GrabBar, ThePlayerLeavingTheBarFreesIt) {
  cActor* b = bar(0, 1);
  jumpingAt(200, 300);
  BehaviourWorld::frame({b});
  world.place(400, 300);
  cActor::setAnim(p(), 2);
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 0);
}

}  // namespace
