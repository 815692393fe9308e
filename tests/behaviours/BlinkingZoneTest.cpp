#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

class BlinkingZone : public ::testing::Test {
 protected:
  // A zone at (200, 100): on for `on` s, off for `off` s, starting on or off.
  cActor* zone(int on, int off, bool startOn, int flags = 0) {
    return BehaviourWorld::addFromRecord({31, 5, 200, 100, 0, 0, flags, 10, on, off, startOn ? 1 : 0});
  }
  static void frameTime(int ms) { statics<KSLibLoopStatics>().frameTime = ms; }
  void playerInTimedMode(bool timed) {
    world.player->params = newIntArray(3);
    world.player->mode = timed ? 0x100 : 0;
  }
  int meter() { return (*world.player->params)[1]; }

  BehaviourWorld world;
};

TEST_F(BlinkingZone, SwitchesOnAndOffByTheMillisecondsOfItsFrames) {
  cActor* z = zone(1, 2, true);
  world.place(1000, 100);
  frameTime(400);
  std::vector<int> on;
  for (int i = 0; i < 12; ++i) {
    BehaviourWorld::frame({z});
    on.push_back((*z->params)[2]);
    EXPECT_EQ(bool(z->flags & ActorFlag::kHidden), on.back() == 0);
  }
  // Off past 1000 ms at the third frame, on again past 2000 ms at the sixth after that.
  EXPECT_EQ(on, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}));
}

TEST_F(BlinkingZone, ItsRecordVisibilityHoldsUntilTheFirstSwitch) {
  cActor* z = zone(0, 5, true, ActorFlag::kHidden);
  world.place(1000, 100);
  frameTime(0);
  BehaviourWorld::frame({z});
  EXPECT_EQ((*z->params)[2], 1);
  EXPECT_TRUE(z->flags & ActorFlag::kHidden);
  // An on time of 0 ends at the first frame that takes any time.
  frameTime(16);
  BehaviourWorld::frame({z});
  EXPECT_EQ((*z->params)[2], 0);
}

TEST_F(BlinkingZone, AnOnZoneFillsTheTimedModeMeterOfThePlayerInIt) {
  struct Case {
    bool timed, inside, startOn;
    int meter;
  };
  for (Case c : {Case{true, true, true, 120}, Case{false, true, true, 0}, Case{true, false, true, 0},
                 Case{true, true, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.timed << c.inside << c.startOn);
    cActor* z = zone(60, 60, c.startOn);
    playerInTimedMode(c.timed);
    world.place(c.inside ? 200 : 1000, 100);
    frameTime(16);
    for (int i = 0; i < 11; ++i) BehaviourWorld::frame({z});
    EXPECT_EQ(meter(), c.timed && c.inside && c.startOn ? 110 : 0);
    for (int i = 0; i < 5; ++i) BehaviourWorld::frame({z});
    EXPECT_EQ(meter(), c.meter);
    cGame::removeActor(z);
  }
}

}  // namespace
