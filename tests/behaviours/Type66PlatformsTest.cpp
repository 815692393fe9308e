#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

constexpr int kUp = 0x4004;

// In this world every actor's body box is {x - 5, y - 20, x + 5, y} and its attack box
// {x, y - 10, x + 15, y - 5}. Each animation has 3 frames of 2 ticks.
class Type66Platforms : public ::testing::Test {
 protected:
  // Record words: 4 mode, 7 linked id, 8 and 10 durations, 9 layer.
  static cActor* platform(int state, int link = -1, int first = 0, int second = 0, int mode = 0, int y = 300) {
    return BehaviourWorld::addFromRecord({66, 0, 200, y, mode, state, 0, link, first, 5, second});
  }
  static cActor* linked(int id, int state) {
    cActor* l = BehaviourWorld::addFromRecord({1, id, 500, 100, 0, state});
    return l;
  }
  void airborneAt(int x, int y) {
    world.place(x, y);
    cActor::setAnim(p(), 43);
    p()->vy = 512;
  }
  // Holds the actor on the last tick of its animation.
  static void atAnimEnd(cActor* a) {
    a->frame = 2, a->frameTimer = 1;
    a->flags |= ActorFlag::kAnimStopped;
  }
  static void runUntilState(cActor* a, int state, int limit = 20) {
    for (int i = 0; i < limit && a->state != state; ++i) BehaviourWorld::frame({a});
  }
  cOmbrist* p() { return world.player; }
  static cActor*& under() { return statics<cActorStatics>().platformUnderPlayer; }

  BehaviourWorld world{45};
};

TEST_F(Type66Platforms, AReleasedPlatformStartsByItsLinkAndForgetsItAtStateThreeOrFour) {
  cActor* l = linked(77, 0);
  cActor* a = platform(0, 77);
  world.place(500, 100);
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 0);
  cActor::setAnim(l, 1);
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 1);
  EXPECT_EQ((*a->params)[0], 77);

  cActor* b = platform(0, 77);
  cActor::setAnim(l, 3);
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 1);
  EXPECT_EQ((*b->params)[0], -1);
  // With no link it cycles whenever the player stands on it.
  runUntilState(b, 2);
  airborneAt(205, 300);
  BehaviourWorld::frame({b});
  EXPECT_EQ(p()->state, 209);
  EXPECT_EQ(p()->y, 281);
  EXPECT_EQ(under(), b);
  EXPECT_EQ(p()->layer, 100);
  cActor::setAnim(p(), 0);
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 3);
  runUntilState(b, 4);
  EXPECT_EQ(under(), nullptr);
  runUntilState(b, 5);
  runUntilState(b, 2);
  EXPECT_EQ(b->state, 2);
}

// A linked id that names no actor is in no state: the platform waits.
TEST_F(Type66Platforms, AReleasedPlatformWithAMissingLinkWaits) {
  cActor* a = platform(0, 99);
  for (int i = 0; i < 5; ++i) BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 0);
}

TEST_F(Type66Platforms, AFallingPlatformHoldsItsCountThenGivesWayFallsAndCrashes) {
  cActor* a = platform(6, -1, 50, 0, 0, 150);
  world.place(200, 150);
  cActor::setAnim(p(), 2);
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 7);
  EXPECT_EQ(under(), a);
  EXPECT_EQ(p()->state, 0);
  atAnimEnd(a);
  for (int i = 0; i < 50; ++i) BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 7);
  BehaviourWorld::frame({a});  // its 51st frame in 7
  EXPECT_EQ(a->state, 8);
  runUntilState(a, 9);
  EXPECT_EQ(under(), nullptr);
  int y = a->y;
  BehaviourWorld::frame({a});
  EXPECT_GE(a->y, y + 15);
  EXPECT_EQ(a->vy, 3840);
  for (int row = 0; row < ActorWorld::kRows; ++row) world.setCell(a->x / 30 - 1, row, 12);
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 10);
  EXPECT_EQ(a->vy, 0);
  under() = a;
  runUntilState(a, -1, 8);
  EXPECT_FALSE(ActorWorld::listed(a));
  EXPECT_EQ(under(), nullptr);
}

TEST_F(Type66Platforms, ABossModePlatformIsShownExactlyWhileTheBossIsInSubStateEight) {
  cActor* a = platform(14, -1, 5, 5, 999);
  for (int i = 0; i < 8; ++i) BehaviourWorld::frame({a});  // no boss: no sub-state
  EXPECT_EQ(a->state, 14);
  cActor* boss = ActorWorld::actorAt(600, 100, world.bank, 33);
  boss->subState = 8;
  statics<cGameActorStatics>().leaderActor = boss;
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 20);
  runUntilState(a, 19);
  airborneAt(200, 300);
  BehaviourWorld::frame({a});
  EXPECT_EQ(p()->state, 260);
  EXPECT_EQ(under(), a);
  for (int i = 0; i < 10; ++i) BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 19);
  boss->subState = 0;
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 18);
  EXPECT_EQ(p()->state, 43);
  EXPECT_EQ(p()->vy, 3840);
  EXPECT_EQ(under(), nullptr);
}

TEST_F(Type66Platforms, ACyclingPlatformVanishesAfterItsShownFramesAndOnePlacedShownStays) {
  cActor* a = platform(19, -1, 3, 2);
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 19);
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 21);
  runUntilState(a, 18);
  runUntilState(a, 14);
  EXPECT_EQ(a->timer, 3);
  // Placed appearing, it has no shown count: shown for good.
  cActor* b = platform(20, 4);
  runUntilState(b, 19);
  for (int i = 0; i < 30; ++i) BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 19);
}

TEST_F(Type66Platforms, AHangPointCatchesAnAirbornePlayerAndTheJumpKeyLeavesIt) {
  cActor* a = platform(11);
  airborneAt(200, 295);
  BehaviourWorld::frame({a});
  EXPECT_EQ(p()->state, 0);
  EXPECT_EQ(p()->y, 300);
  EXPECT_EQ(under(), a);
  // Aiming at a target in reach, the jump key does nothing.
  cActor* target = ActorWorld::actorAt(260, 300, world.bank, 11);
  statics<cActorStatics>().nearTarget = target;
  p()->facing = 0;
  BehaviourWorld::keys(kUp);
  BehaviourWorld::frame({a});
  EXPECT_EQ(p()->state, 0);
  statics<cActorStatics>().nearTarget = nullptr;
  // Attached to an actor behind it, it stays; turned towards it, it jumps. Clear of the point's
  // body, the attach prompt leaves the attached actor alone.
  world.place(212, 300);
  p()->attached = ActorWorld::actorAt(100, 300, world.bank, 11);
  BehaviourWorld::frame({a});
  EXPECT_EQ(p()->state, 0);
  p()->facing = 1;
  BehaviourWorld::frame({a});
  EXPECT_EQ(p()->state, 235);
}

TEST_F(Type66Platforms, ASwitchRemovesItsHangPointOnlyInStateTwelve) {
  struct Case {
    int pointState;
    bool removed;
  } cases[] = {{12, true}, {11, false}};
  for (const Case& c : cases) {
    cActor* point = BehaviourWorld::addFromRecord({66, 55, 400, 100, 0, c.pointState, 0, -1});
    cActor* s = platform(15, 55);
    under() = point;
    world.place(200, 300);
    BehaviourWorld::frame({s});
    EXPECT_EQ(s->state, 16);
    world.place(500, 300);
    runUntilState(s, -1, 8);
    EXPECT_TRUE(s->flags & ActorFlag::kDormant);
    EXPECT_EQ(ActorWorld::listed(point), !c.removed) << c.pointState;
    EXPECT_EQ(under() == nullptr, c.removed);
    cGame::removeActor(point);
    cGame::removeActor(s);
    under() = nullptr;
  }
}

}  // namespace
