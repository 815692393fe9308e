#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

// In this world every body box is {x - 5, y - 20, x + 5, y}: the object at (200, 300) holds the
// player at (200, 290). Each animation has 3 frames of 2 ticks.
class HoldingObject : public ::testing::Test {
 protected:
  HoldingObject() { holder = BehaviourWorld::addFromRecord({7, 0, 200, 300, 0, 0, 1, 5}); }
  cOmbrist* p() { return world.player; }
  // The holder's frame loop: its own animation runs in the core's update.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) BehaviourWorld::frame({holder});
  }

  BehaviourWorld world;
  cActor* holder = nullptr;
};

TEST_F(HoldingObject, ItHoldsThePlayerFrameForFrameAndThrowsItTheWayItFaces) {
  world.place(203, 305);
  p()->vx = 900, p()->vy = 700, p()->ax = 5, p()->ay = 2048;
  run(1);
  EXPECT_EQ(holder->state, 1);
  EXPECT_EQ(p()->state, 313);
  EXPECT_EQ(p()->x, 200);
  EXPECT_EQ(p()->y, 290);
  EXPECT_EQ(p()->facing, 1);
  EXPECT_EQ(p()->vx | p()->vy | p()->ax | p()->ay, 0);
  EXPECT_TRUE(p()->flags & ActorFlag::kAnimStopped);
  int released = 0;
  for (int i = 0; i < 10 && holder->state == 1; ++i) {
    p()->x = 0;  // whatever moved the player, it is held at the centre
    run(1);
    ++released;
    if (holder->state == 1) {
      EXPECT_EQ(p()->frame, holder->frame);
      EXPECT_EQ(p()->x, 200);
    }
  }
  EXPECT_EQ(released, 5);  // 3 frames of 2 ticks, the first played in the catching frame
  EXPECT_EQ(holder->state, 0);
  EXPECT_EQ(p()->state, 43);
  EXPECT_EQ(p()->vx, -3072);
  EXPECT_EQ(p()->ay, 2048);
  // Still touching: it is caught again at once.
  world.place(200, 300);
  run(1);
  EXPECT_EQ(holder->state, 1);
}

TEST_F(HoldingObject, APlayerWithATargetInReachIsNotCaught) {
  cActor* target = ActorWorld::actorAt(260, 300, world.bank, 1);
  statics<cActorStatics>().nearTarget = target;
  p()->facing = 0;
  world.place(200, 300);
  run(1);
  EXPECT_EQ(holder->state, 0);
  EXPECT_NE(p()->state, 313);
  statics<cActorStatics>().nearTarget = nullptr;
  run(1);
  EXPECT_EQ(holder->state, 1);
}

// The holder's own animation may be longer than the player's held one.
TEST_F(HoldingObject, AFramePastThePlayersHeldAnimationShowsItsLastFrame) {
  world.place(200, 300);
  run(1);
  holder->frame = 7;
  holder->flags |= ActorFlag::kAnimStopped;
  cActor::updateType7(holder);
  EXPECT_EQ(p()->frame, 2);
}

TEST_F(HoldingObject, FacingRightItThrowsToTheRight) {
  holder->facing = 0;
  world.place(200, 300);
  run(6);
  EXPECT_EQ(p()->vx, 3072);
}

}  // namespace
