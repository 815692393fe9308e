/*
 * Exercises type 8 effects, which run once or loop, and type 9 scenery, which blocks the player
 * until it is struck and breaks. The player stands at (100, 200) at first, and tests move it or
 * place actors next to it to cause contact. An effect made at run time counts as placed by the
 * level once a test gives it an id, and that decides whether it loops or ends.
 */
#include <gtest/gtest.h>

#include "tests/behaviours/ObjectWorld.h"

namespace {

class Scenery : public ::testing::Test {
 protected:
  void SetUp() override {
    world.place(100, 200);
    world.readyForHit();
  }
  static cActor* effect(int state, int x = 400) { return ObjectWorld::runtimeActor(8, state, x, 200); }
  static cActor* scenery(int state, int x = 200) { return BehaviourWorld::addFromRecord({9, 80, x, 200, 0, state, 0}); }

  ObjectWorld world;
};

TEST_F(Scenery, RunTimeEffectsVanishAtTheirEndExceptTheLastingAndStoppingOnesAndLevelEffectsLoop) {
  enum Outcome { kRemoved, kStopped, kRunning };
  struct Case {
    int state;
    bool fromLevel;
    Outcome outcome;
  } cases[] = {{0, false, kRemoved}, {3, false, kRemoved}, {4, false, kRemoved}, {2, false, kStopped},
               {5, false, kRunning}, {0, true, kRunning},  {2, true, kRunning},  {4, true, kRunning}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << (c.fromLevel ? " from the level" : ""));
    cActor* e = effect(c.state);
    if (c.fromLevel) e->id = 90;
    for (int i = 0; i < 12; ++i) BehaviourWorld::frame({e});
    EXPECT_EQ(ActorWorld::listed(e), c.outcome != kRemoved);
    // A stopped effect shows it by either flag. Removed and running ones must have neither, which
    // differs from the registered crash effect tested further down.
    EXPECT_EQ((e->flags & (ActorFlag::kDormant | ActorFlag::kAnimStopped)) != 0, c.outcome == kStopped);
  }
}

TEST_F(Scenery, AHarmfulEffectHurtsThePlayerEachFrameOfOverlapButNotInItsCrash) {
  cActor* e = effect(4, 100);
  e->id = 90;  // placed by the level: it loops
  int hits = 0;
  for (int i = 0; i < 3; ++i) {
    // The world is readied before each frame, so each of the three overlaps must cost its own 4.
    world.readyForHit();
    BehaviourWorld::frame({e});
    hits += world.hitTaken() == 4;
  }
  EXPECT_EQ(hits, 3);
  cActor::setAnim(world.player, 317);
  BehaviourWorld::frame({e});
  EXPECT_EQ(world.player->state, 317);
}

TEST_F(Scenery, TheCrashEffectStopsOnItsLastFrameAndGoesLeavingItsEndForTheCrashToSee) {
  cActor* crash = effect(4);
  statics<cActorStatics>().crashEffect = crash;
  int frames = 0;
  while (ActorWorld::listed(crash) && frames < 20) {
    BehaviourWorld::frame({crash});
    ++frames;
  }
  EXPECT_FALSE(ActorWorld::listed(crash));
  EXPECT_TRUE(crash->flags & ActorFlag::kAnimStopped);
  EXPECT_TRUE(cActor::isAnimOver(crash));  // the crash flight removes it again and ends the player once
}

TEST_F(Scenery, IntactSceneryKeepsThePlayerOutUntilStruckThenBreaksIntoDebris) {
  cActor* wall = scenery(0);
  cActor::setAnim(world.player, 32);  // this attack does not break it
  world.place(192, 200);
  world.player->vx = 256;
  BehaviourWorld::frame({wall});
  EXPECT_EQ(wall->state, 0);
  // The player is pushed back from 192 to 190, which is 5 px left of the wall's body edge at 195.
  EXPECT_EQ(world.player->x, 190);

  cActor::setAnim(world.player, 0);
  world.place(192, 200);  // its attack box {192..207} strikes the body {195..205}
  world.player->vx = 256;
  BehaviourWorld::frame({wall});
  EXPECT_EQ(wall->state, 2);
  EXPECT_EQ(world.player->x, 190);  // still kept out in the frame it is struck

  world.place(198, 200);
  world.player->vx = 256;
  BehaviourWorld::frame({wall});
  // The wall is already breaking in state 2, so the player may now stand inside its body and stays
  // at 198.
  EXPECT_EQ(world.player->x, 198);
  EXPECT_EQ(wall->health, 0);
  int frames = 0;
  while (!(wall->flags & ActorFlag::kDormant) && frames < 20) {
    BehaviourWorld::frame({wall});
    ++frames;
  }
  EXPECT_EQ(wall->state, 3);
  EXPECT_TRUE(ActorWorld::listed(wall));
  EXPECT_FALSE(wall->flags & ActorFlag::kAlwaysAwake);
}

TEST_F(Scenery, EveryLookBreaksThroughStateTwoAndEndsInStateThree) {
  struct Case {
    int state, next;
  } cases[] = {{1, 2}, {6, 2}, {7, 2}, {10, 2}, {11, 2}, {14, 2}, {15, 2}, {8, 3}, {12, 3}, {16, 3}, {4, 4}, {18, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    cActor* s = scenery(c.state, 105);
    world.place(100, 200);
    int frames = 0;
    while (s->state == c.state && frames < 10) {
      BehaviourWorld::frame({s});
      ++frames;
    }
    EXPECT_EQ(s->state, c.next);
    cGame::removeActor(s);
  }
}

}  // namespace
