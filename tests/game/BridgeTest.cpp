// The bridge played by keys within its countdown: the player climbs the tall crate onto the
// ledge, stands on a plank till it gives way and crashes, is bounced by the springboard up to
// the grab bar and launched from it, is held and thrown on by the holding object, runs into the
// target and reaches the exit.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "platform/ApplicationImpl.h"
#include "player/cOmbrist.h"
#include "runtime/Application.h"
#include "tests/game/GameRun.h"

namespace {

// Ids of the level's objects (content/levels.txt, level 4).
constexpr int kTimedExit = 3, kCrate = 10, kSecondPlank = 12, kSpringboard = 13, kBar = 14, kHolder = 15,
              kTarget = 16;
// The countdown's frames: 60 s at 50 ms a frame.
constexpr int kCountdownFrames = 1200;

class Bridge : public GameRun {
 protected:
  static cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  static cActor* player() { return actors().player; }
  static cActor* actor(int id) { return cGame::findActorById(id); }
  // The state of the actor of that id, -1 once it is gone.
  static int stateOf(int id) { return actor(id) ? actor(id)->state : -1; }
  static cActor* under() { return statics<cActorStatics>().platformUnderPlayer; }
  static Application* app() { return ApplicationImpl::instance().application; }

  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
    ASSERT_TRUE(loadLevel(4));
    holdAndRelease(kFire);
    ASSERT_EQ(state(), GameState::kGameplay);
  }
};

// Each milestone notes the first frame it was seen; -1 never.
struct Milestones {
  int climbed = -1, onPlank = -1, plankCrashed = -1, plankGone = -1, bounced = -1, boardBack = -1, caught = -1,
      launched = -1, held = -1, thrown = -1, struck = -1, targetGone = -1, inTime = -1;
  int thrownVx = 0, landedAfterPlank = 0;
};

void note(int& at, bool now, int f) {
  if (at < 0 && now) at = f;
}

TEST_F(Bridge, ThePlayerClimbsRidesAPlankDownIsBouncedLaunchedHeldThrownAndBreaksTheTargetInTime) {
  Milestones m;
  bool walking = true, up = false;
  app()->keyPressed(kRight);
  int f = 0;
  for (; f < kCountdownFrames && state() == GameState::kGameplay; ++f) {
    frame();
    cActor* p = player();
    note(m.climbed, p->state == 109 && under() == actor(kCrate), f);
    note(m.onPlank, under() && under() == actor(kSecondPlank), f);
    note(m.plankCrashed, stateOf(kSecondPlank) == 10, f);
    note(m.plankGone, m.plankCrashed >= 0 && !actor(kSecondPlank), f);
    note(m.bounced, p->state == 22 && stateOf(kSpringboard) == 1, f);
    note(m.boardBack, m.bounced >= 0 && stateOf(kSpringboard) == 0, f);
    note(m.caught, p->state == 65 && stateOf(kBar) == 1, f);
    note(m.launched, m.caught >= 0 && p->state == 19, f);
    note(m.held, p->state == 313 && stateOf(kHolder) == 1, f);
    if (m.thrown < 0 && m.held >= 0 && p->state == 43) m.thrownVx = p->vx;
    note(m.thrown, m.held >= 0 && p->state == 43, f);
    note(m.struck, stateOf(kTarget) == 20 && p->state == 3, f);
    note(m.targetGone, m.struck >= 0 && !actor(kTarget), f);
    note(m.inTime, !actor(kTimedExit), f);
    // Stand still on the second plank until it is gone, then walk on; tap up on the bar.
    bool stand = m.onPlank >= 0 && m.plankGone < 0;
    if (m.plankGone == f) m.landedAfterPlank = p->y;
    if (stand == walking) {
      walking = !stand;
      walking ? app()->keyPressed(kRight) : app()->keyReleased(kRight);
    }
    if (up) app()->keyReleased(kUp), up = false;
    else if (p->state == 65) app()->keyPressed(kUp), up = true;
    // The launch clears every key: the walk key goes down again.
    if (m.launched == f) app()->keyPressed(kRight);
  }
  app()->keyReleased(kRight);
  ASSERT_GE(m.climbed, 0);
  ASSERT_GT(m.onPlank, m.climbed);
  ASSERT_GT(m.plankCrashed, m.onPlank);
  ASSERT_GT(m.plankGone, m.plankCrashed);
  EXPECT_EQ(m.landedAfterPlank, 449);  // down on the floor below
  ASSERT_GT(m.bounced, m.plankGone);
  EXPECT_GT(m.boardBack, m.bounced);
  ASSERT_GT(m.caught, m.bounced);
  ASSERT_GT(m.launched, m.caught);
  ASSERT_GT(m.held, m.launched);
  ASSERT_GT(m.thrown, m.held);
  EXPECT_EQ(m.thrownVx, 3072);
  ASSERT_GT(m.struck, m.thrown);
  EXPECT_GT(m.targetGone, m.struck);
  EXPECT_GE(m.inTime, 0);
  // The level ends at its exit, before the countdown runs out.
  EXPECT_LT(f, kCountdownFrames);
  EXPECT_EQ(state(), GameState::kLevelResults);
}

}  // namespace
