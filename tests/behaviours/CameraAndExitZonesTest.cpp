/*
 * Checks two kinds of actor that react to where the player stands: a zone that sets the camera's
 * bounds, and an exit that starts a countdown when a linked actor dies or wakes. Both fixtures
 * build the actor from a raw record, place the player, step frames and read the result from the
 * shared camera, HUD and game statics. Those statics carry over from one step to the next, so the
 * order of placing, stepping and setting the timer matters within a test.
 */
#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "game/cGameHudStatics.h"
#include "game/cGameMenuStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

cGameCameraStatics& camera() { return statics<cGameCameraStatics>(); }

// The order is left, top, right, bottom, and in these tests a side that no zone applies reads 0.
std::vector<int32_t> bounds() {
  const cGameCameraStatics& c = camera();
  return {c.cameraMinX, c.cameraMinY, c.cameraMaxX, c.cameraMaxY};
}

class CameraZone : public ::testing::Test {
 protected:
  void SetUp() override { view(0, 0); }

  static void view(int x, int y) {
    IntArray& r = *camera().cameraRect;
    r[0] = x, r[1] = y, r[2] = x + 800, r[3] = y + 480;
  }
  // Trigger rectangle {x, 200, x + 100, 300}; bounds rectangle {x - 50, 10, x + 650, 470}.
  static cActor* zone(int x, int sides, bool closed, int kind = 0, int linked = -1) {
    // The bounds are stored as an offset from the trigger's corner and a size. For x = 100 the
    // left is 100 - 50 = 50, the top 200 - 190 = 10, the right 50 + 700 = 750 and the bottom 10 +
    // 460 = 470. In `sides`, bit 1 applies the left, 2 the right, 4 the top and 8 the bottom.
    return BehaviourWorld::addFromRecord({37, 60, x, 200, 0, 0, 0, 0, 0, 100, 100, -50, -190, 700, 460, sides, kind,
                                          linked, closed ? 1 : 0});
  }

  BehaviourWorld world;
};

TEST_F(CameraZone, AnOpenZoneIsClaimedOnlyWithThePlayerWhollyInsideAndLetsGoOnLeaving) {
  cActor* z = zone(100, 15, false);
  // A body reaches 5 px to either side of x, so here it spans 95 to 105 across the trigger's left
  // edge at 100.
  world.place(100, 250);  // half inside
  BehaviourWorld::frame({z});
  EXPECT_EQ(camera().cameraZone, nullptr);
  EXPECT_EQ(bounds(), (std::vector<int32_t>{0, 0, 0, 0}));
  world.place(150, 250);
  BehaviourWorld::frame({z});
  EXPECT_EQ(camera().cameraZone, z);
  EXPECT_EQ(bounds(), (std::vector<int32_t>{50, 10, 750, 470}));
  world.place(400, 250);
  BehaviourWorld::frame({z});
  EXPECT_EQ(camera().cameraZone, nullptr);
  EXPECT_EQ(bounds(), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(CameraZone, AClosedZoneAppliesOnOverlapAndIsNotDisplaced) {
  cActor* closed = zone(100, 1 | 8, true);
  world.place(100, 250);  // half inside
  BehaviourWorld::frame({closed});
  // Sides 1 and 8 give the left and the bottom, and a mere overlap is enough for a closed zone to
  // apply them.
  EXPECT_EQ(bounds(), (std::vector<int32_t>{50, 0, 0, 470}));
  world.place(150, 250);
  BehaviourWorld::frame({closed});
  EXPECT_EQ(camera().cameraZone, closed);
  cActor* open = zone(100, 2, false);
  BehaviourWorld::frame({closed, open});
  EXPECT_EQ(camera().cameraZone, closed);
  EXPECT_EQ(bounds(), (std::vector<int32_t>{50, 0, 750, 470}));  // both apply their sides
}

TEST_F(CameraZone, OfTwoOpenZonesTheLaterClaimsAndASideAppliesOnlyOnScreen) {
  cActor* a = zone(100, 1, false);
  cActor* b = zone(100, 2, false);
  world.place(150, 250);
  for (int i = 0; i < 2; ++i) {
    BehaviourWorld::frame({a, b});
    EXPECT_EQ(camera().cameraZone, b);
    // The sides of both zones add up, 50 from a and 750 from b, although only b holds the claim.
    // The second round shows that the claim does not swing back to a.
    EXPECT_EQ(bounds(), (std::vector<int32_t>{50, 0, 750, 0}));
  }
  cGame::removeActor(b);
  BehaviourWorld::frame({a});
  EXPECT_EQ(camera().cameraZone, a);
  EXPECT_EQ(bounds(), (std::vector<int32_t>{50, 0, 0, 0}));
  // The view now spans 1000 to 1800, so the zone's left side at 50 is off screen. The side is no
  // longer applied, but the claim stays, as the player has not moved.
  view(1000, 0);
  BehaviourWorld::frame({a});
  EXPECT_EQ(bounds(), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(camera().cameraZone, a);
}

TEST_F(CameraZone, TheLinkedActorHoldsOrRemovesTheZone) {
  world.place(150, 250);
  cActor* sleeper = ActorWorld::actorAt(900, 900, nullptr, 3);
  sleeper->id = 77;
  sleeper->flags |= ActorFlag::kDormant;
  // Kind 1 waits for the actor to wake; kind 2 applies while it sleeps.
  cActor* waits = zone(100, 1, false, 1, 77);
  BehaviourWorld::frame({waits});
  EXPECT_EQ(camera().cameraZone, nullptr);
  cActor* sleeps = zone(100, 1, false, 2, 77);
  BehaviourWorld::frame({sleeps});
  EXPECT_EQ(camera().cameraZone, sleeps);
  // Kind 4 goes once the actor wakes, kind 5 once it sleeps; kind 3 once it is gone.
  cActor* goesAwake = zone(100, 1, false, 4, 77);
  cActor* goesAsleep = zone(100, 1, false, 5, 77);
  // No actor has the id 99, so the link of this zone is missing from its first frame.
  cActor* goesGone = zone(100, 1, false, 3, 99);
  BehaviourWorld::frame({goesAwake, goesAsleep, goesGone});
  EXPECT_TRUE(ActorWorld::listed(goesAwake));
  EXPECT_FALSE(ActorWorld::listed(goesAsleep));
  EXPECT_FALSE(ActorWorld::listed(goesGone));
  EXPECT_EQ(camera().cameraZone, nullptr);
  EXPECT_EQ(bounds(), (std::vector<int32_t>{0, 0, 0, 0}));
  sleeper->flags &= ~ActorFlag::kDormant;
  BehaviourWorld::frame({goesAwake});
  EXPECT_FALSE(ActorWorld::listed(goesAwake));
}

TEST_F(CameraZone, NothingHappensWhileThePlayerIsPushedBackOrDying) {
  cActor* z = zone(100, 15, false);
  // This is the spot where an open zone is otherwise claimed, so only the player's state can hold
  // it back.
  world.place(150, 250);
  for (int state : {9, 50}) {
    cActor::setAnim(world.player, state);
    BehaviourWorld::frame({z});
    EXPECT_EQ(camera().cameraZone, nullptr);
  }
}

class ExitCountdown : public ::testing::Test {
 protected:
  void SetUp() override {
    statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
    // The player starts 300 px right of the exit, so a countdown can run without the exit being
    // reached.
    world.place(600, 250);
    linked = ActorWorld::actorAt(900, 900, nullptr, 11);
    linked->id = 77;
    linked->health = 10;
  }
  // Exit rectangle {200, 200, 300, 300}.
  static cActor* exit(int condition, int seconds, int linkedId = 77) {
    return BehaviourWorld::addFromRecord({42, 61, 200, 200, condition, 0, 0, 0, 0, 100, 100, linkedId, seconds});
  }
  static cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
  // The HUD slides the display in and then counts.
  static void displayShown() {
    // The tests move the timer from mode 1 to mode 2 by hand and clear the elapsed time, so that
    // the count starts on a known frame.
    hud().timerMode = 2;
    hud().timerElapsed = 0;
  }

  BehaviourWorld world;
  cActor* linked = nullptr;
};

TEST_F(ExitCountdown, ADeathStartsIt_AndThirtySecondsFailTheLevelAfterSixHundredFrames) {
  cActor* z = exit(0, 30);
  BehaviourWorld::frame({z});
  EXPECT_EQ(hud().timerMode, 0);
  linked->health = 0;
  BehaviourWorld::frame({z});
  EXPECT_EQ(hud().timerMode, 1);
  EXPECT_EQ(hud().timerX, -40);
  EXPECT_EQ(statics<cGameActorStatics>().countdown, 30);
  EXPECT_EQ(z->carrier, nullptr);
  BehaviourWorld::frame({z});  // the display slides in
  displayShown();
  // A frame adds 50 ms, so these 599 frames come to 29950 and the next one completes the 30000.
  for (int i = 1; i < 600; ++i) BehaviourWorld::frame({z});
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kGameplay);
  BehaviourWorld::frame({z});
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kFailureMessage);
  EXPECT_EQ(hud().failureReason, 2);
  EXPECT_EQ(statics<cGameActorStatics>().countdown, -1);
  EXPECT_EQ(hud().timerElapsed, 0);
  EXPECT_FALSE(ActorWorld::listed(z));
}

TEST_F(ExitCountdown, ReachingTheExitInTimeSlidesTheDisplayOutButNotOnTheLastFrame) {
  linked->health = 0;
  cActor* z = exit(0, 30);
  BehaviourWorld::frame({z});
  displayShown();
  world.place(250, 250);
  BehaviourWorld::frame({z});
  EXPECT_EQ(hud().timerMode, 3);
  EXPECT_FALSE(ActorWorld::listed(z));

  cActor* late = exit(0, 30);
  displayShown();
  // The 50 ms of the coming frame complete the 30 s. The player still stands inside the exit at
  // (250, 250), so this shows that running out of time wins over arriving.
  hud().timerElapsed = 29950;
  BehaviourWorld::frame({late});
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kFailureMessage);
}

TEST_F(ExitCountdown, AWakingStartsTheOtherKindAndAMissingActorLeavesItArmed) {
  linked->flags |= ActorFlag::kDormant;
  cActor* z = exit(1, 10);
  BehaviourWorld::frame({z});
  EXPECT_EQ(hud().timerMode, 0);
  // While it waits, the exit holds the linked actor in carrier; once a countdown has started,
  // carrier is null, as the first test checks.
  EXPECT_EQ(z->carrier, linked);
  linked->flags &= ~ActorFlag::kDormant;
  BehaviourWorld::frame({z});
  EXPECT_EQ(hud().timerMode, 1);
  EXPECT_EQ(statics<cGameActorStatics>().countdown, 10);

  hud().timerMode = 0;
  // No actor has the id 99. A missing actor must not pass for a dead one, or the countdown would
  // start at once.
  cActor* armed = exit(0, 10, 99);
  for (int i = 0; i < 5; ++i) BehaviourWorld::frame({armed});
  EXPECT_EQ(hud().timerMode, 0);
  EXPECT_TRUE(armed->flags & ActorFlag::kAlwaysAwake);
}

}  // namespace
