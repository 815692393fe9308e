#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

// A transition of the test bank ends in its fifth frame.
constexpr int kAnimFrames = 5;

class CyclingTrap : public ::testing::Test {
 protected:
  void SetUp() override { world.place(1000, 100); }

  // A trap at (200, 100): record words 5 initial state, 8 mode, 9 and 10 the rest frames, 11 the switch.
  cActor* trap(int state, int mode, int secondRest, int firstRest, int switchId = -1) {
    return BehaviourWorld::addFromRecord({44, 3, 200, 100, 0, state, 0, 10, mode, secondRest, firstRest, switchId});
  }
  cActor* plate(int state) {
    cActor* s = BehaviourWorld::addFromRecord({58, 9, 600, 100, 0, state});
    s->params = nullptr;
    return s;
  }
  // The states of `frames` frames of the loop, the trap and then what hangs on it.
  static std::vector<int> run(cActor* t, int frames) {
    std::vector<int> states;
    for (int i = 0; i < frames; ++i) {
      t->update();
      states.push_back(t->state);
    }
    return states;
  }
  static int framesIn(cActor* t, int state) {
    int n = 0;
    while (t->state == state && n < 300) t->update(), ++n;
    return n;
  }

  BehaviourWorld world;
};

TEST_F(CyclingTrap, ATimedTrapCyclesThroughItsFourStates) {
  cActor* t = trap(2, 0, 3, 5);
  // Created in a rest pose, its count starts at 0 and drops below it at once.
  t->update();
  EXPECT_EQ(t->state, 3);
  EXPECT_EQ(framesIn(t, 3), kAnimFrames);
  EXPECT_EQ(t->state, 0);
  EXPECT_EQ(framesIn(t, 0), 5 + 1);
  EXPECT_EQ(framesIn(t, 1), kAnimFrames);
  EXPECT_EQ(t->state, 2);
  EXPECT_EQ(framesIn(t, 2), 3 + 1);
  EXPECT_TRUE(t->flags & ActorFlag::kAlwaysAwake);
}

TEST_F(CyclingTrap, AFirstRestOf999FramesLastsForEver) {
  cActor* t = trap(4, 0, 3, 999);
  EXPECT_EQ(framesIn(t, 4), 300);
}

TEST_F(CyclingTrap, ATouchArmedTrapRunsOnce) {
  cActor* t = trap(14, 2, 2, 4);
  EXPECT_EQ(framesIn(t, 14), 300);
  world.place(200, 100);
  t->update();
  world.place(1000, 100);
  EXPECT_EQ((*t->params)[3], 3);
  EXPECT_EQ(framesIn(t, 14), 3);
  framesIn(t, 15);
  EXPECT_EQ(t->state, 16);
  world.place(200, 100);
  EXPECT_EQ(framesIn(t, 16), 300);
  EXPECT_FALSE(t->flags & ActorFlag::kSolid);  // the open pose lets the player through
  EXPECT_NE(world.player->state, 50);
}

TEST_F(CyclingTrap, ASwitchFoundUpTakesTheTrapOver) {
  cActor* s = plate(0);
  cActor* t = trap(6, 0, 3, 5, 9);
  t->update();
  EXPECT_EQ(t->attached, s);
  EXPECT_TRUE(s->flags & ActorFlag::kAttached);
  EXPECT_EQ((*t->params)[0], 1);
  EXPECT_EQ(run(t, 20), std::vector<int>(20, 6));
  cActor::setAnim(s, 1);  // pressed
  t->update();
  EXPECT_EQ(t->state, 7);
  framesIn(t, 7);
  EXPECT_EQ(t->state, 4);
  // Away from its initial pose it returns the moment the switch comes up.
  EXPECT_EQ(run(t, 5), std::vector<int>(5, 4));
  cActor::setAnim(s, 0);
  t->update();
  EXPECT_EQ(t->state, 6);
}

TEST_F(CyclingTrap, ASwitchFoundDownOnlyPausesTheTimerWhileItIsUp) {
  cActor* s = plate(1);
  cActor* t = trap(2, 0, 3, 5, 9);
  t->update();
  EXPECT_EQ((*t->params)[0], 0);
  EXPECT_EQ(t->state, 3);
  framesIn(t, 3);
  cActor::setAnim(s, 0);
  EXPECT_EQ(framesIn(t, 0), 300);
  cActor::setAnim(s, 1);
  EXPECT_EQ(framesIn(t, 0), 5 + 1);
}

TEST_F(CyclingTrap, FollowingASwitchThatIsNotThereDoesNothing) {
  cActor* t = trap(2, 1, 3, 5);
  EXPECT_EQ(framesIn(t, 2), 300);
}

TEST_F(CyclingTrap, OnlyTheDeadlyPosesKillThePlayerWhoTouchesThem) {
  for (int state : {0, 2, 4, 6, 8, 11, 13, 14, 16, 18, 20, 24}) {
    SCOPED_TRACE(state);
    cActor* t = trap(state, 0, 999, 999);
    cActor::setAnim(world.player, 0);
    world.place(200, 100);
    world.player->vy = 500;
    t->update();
    bool deadly = state == 0 || state == 4 || (state >= 8 && state <= 13);
    EXPECT_EQ(world.player->state == 50, deadly);
    if (state == 0 || state == 4) {
      EXPECT_EQ(world.player->vy, 0);
    }
    cGame::removeActor(t);
  }
}

}  // namespace
