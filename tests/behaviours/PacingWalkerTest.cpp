#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

// A walker at x 200 between 150 and 250, pausing 3 frames at the left end and 4 at the right.
class PacingWalker : public ::testing::Test {
 protected:
  void SetUp() override {
    walker = BehaviourWorld::addFromRecord({1, 7, 200, 100, 0, 5, 0, 50, 50, 3, 4});
    world.place(1000, 100);
  }

  void frame() { BehaviourWorld::frame({walker}); }

  // Frames until the walker is in `state`, at most `limit`.
  int framesUntil(int state, int limit = 200) {
    int n = 0;
    while (walker->state != state && n < limit) frame(), ++n;
    return n;
  }

  BehaviourWorld world;
  cActor* walker = nullptr;
};

TEST_F(PacingWalker, WalksToEachLimitPausesThereAndTurns) {
  walker->facing = 0;
  int startY = walker->y;
  framesUntil(2);
  EXPECT_GE(walker->x, 250);
  EXPECT_LE(walker->x, 253);
  // The pause counts its frames down past 0.
  EXPECT_EQ(framesUntil(5), 5);
  EXPECT_EQ(walker->facing, 1);
  int turnedAt = walker->x;
  frame(), frame();
  EXPECT_EQ(walker->x, turnedAt - 3);
  framesUntil(2);
  EXPECT_LE(walker->x, 150);
  EXPECT_EQ(framesUntil(5), 4);
  EXPECT_EQ(walker->facing, 0);
  EXPECT_EQ(walker->y, startY);  // no vertical motion of its own
}

TEST_F(PacingWalker, PlacedBeyondItsLimitsItTurnsBackAtTheFirstPause) {
  walker->x = 400, walker->fineX = 400 << 8;
  walker->facing = 0;
  frame();
  EXPECT_EQ(walker->state, 2);
  framesUntil(5);
  EXPECT_EQ(walker->facing, 1);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_LT(walker->x, 400);
}

TEST_F(PacingWalker, StartledItRunsFromThePlayerThenWalksOnTheSameWay) {
  for (bool alarmed : {false, true}) {
    SCOPED_TRACE(alarmed);
    walker->x = 160, walker->fineX = 160 << 8;
    walker->facing = 1;
    world.place(140, 100);  // on the walker's left: it runs right, staying within its limits
    world.player->mode = alarmed ? 0x80 : 0;
    cActor::setAnim(walker, 20);
    // Alarmed, it runs at once; otherwise when its startle animation has played.
    int waited = framesUntil(8);
    EXPECT_EQ(waited > 1, !alarmed);
    EXPECT_EQ(walker->facing, 0);
    int from = walker->x;
    EXPECT_EQ(framesUntil(2), 30);
    EXPECT_NEAR(walker->x - from, 90, 3);
    EXPECT_EQ(framesUntil(5), 1);
    EXPECT_EQ(walker->facing, 0);
  }
}

}  // namespace
