/*
 * Exercises crowd figures that hide a player standing at them by setting a bit in the player's
 * mode and taking the player to their own layer. The figure that hides the player is kept in a
 * shared pointer, and the same figure must run again in a hiding pose to release the player. Poses
 * alternate on a frame count from the record. Once the shared effect flag is set, the figures
 * expose the player and start pacing about their starting point.
 */
#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

constexpr int kHidden = 8;

class CrowdHidingPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed keeps the random range and speed of the wandering figures the same in each run.
    KSLibMath::setRandomSeed(7);
    world.place(200, 100);
    world.player->layer = 100;
  }
  // Record words: 5 pose, 7 layer, 8 script (-1 none), 9 frames per pose.
  static cActor* figure(int pose, int x = 200, int period = 0) {
    // Layer 60 differs from the player's 100, so a change of layer shows who hid the player.
    return BehaviourWorld::addFromRecord({45, -1, x, 100, 0, pose, 0, 60, -1, period});
  }
  static cActorStatics& a() { return statics<cActorStatics>(); }
  int mode() const { return world.player->mode & kHidden; }

  BehaviourWorld world;
};

TEST_F(CrowdHidingPlace, OnlyFiguresInTheStillPosesHideThePlayerAgainstThem) {
  for (int pose : {0, 1, 2, 3, 5, 6, 8, 9, 4, 7}) {
    SCOPED_TRACE(pose);
    world.player->mode = 0;
    // A period of 1000 frames keeps the figure in the pose under test.
    cActor* f = figure(pose, 200, 1000);
    BehaviourWorld::frame({f});
    bool hides = pose != 3 && pose != 9 && pose != 4 && pose != 7;
    EXPECT_EQ(mode(), hides ? kHidden : 0);
    EXPECT_EQ(world.player->layer, hides ? 60 : 100);
    EXPECT_EQ(a().hidingPlace, hides ? f : nullptr);
    // With an enemy targeted it lets go, and never hides meanwhile.
    a().playerTarget = f;
    BehaviourWorld::frame({f});
    EXPECT_EQ(mode(), 0);
    EXPECT_EQ(a().hidingPlace, nullptr);
    EXPECT_EQ(world.player->layer, 100);
    a().playerTarget = nullptr;
    cGame::removeActor(f);
  }
}

// In pose 3 the figure does nothing either way: the player moves far off and stays hidden until
// the figure is back in pose 2, whose update notices the absence.
TEST_F(CrowdHidingPlace, AFigureOutOfItsHidingPoseNeitherHidesNorReleases) {
  cActor* f = figure(2, 200, 1000);
  BehaviourWorld::frame({f});
  ASSERT_EQ(mode(), kHidden);
  cActor::setAnim(f, 3);
  world.place(600, 100);
  BehaviourWorld::frame({f});
  EXPECT_EQ(mode(), kHidden);
  cActor::setAnim(f, 2);
  BehaviourWorld::frame({f});
  EXPECT_EQ(mode(), 0);
}

TEST_F(CrowdHidingPlace, FiguresSwitchPosesAtTheirPeriod) {
  cActor* f = figure(5);  // no period in the record: 30 frames
  std::vector<int> switches;
  for (int i = 1; i <= 95; ++i) {
    int before = f->state;
    BehaviourWorld::frame({f});
    if (f->state != before) switches.push_back(i);
  }
  // The first switch comes in frame 31 and the next ones 30 frames apart. Three switches from pose
  // 5 end in pose 6.
  EXPECT_EQ(switches, (std::vector<int>{31, 61, 91}));
  EXPECT_EQ(f->state, 6);
}

TEST_F(CrowdHidingPlace, WithHidingOffThePlayerIsExposedAndTheFiguresWander) {
  cActor* still = figure(0);
  cActor* other = figure(8, 260);
  BehaviourWorld::frame({still, other});
  ASSERT_EQ(mode(), kHidden);
  a().effectFlag = 1;
  BehaviourWorld::frame({still, other});
  EXPECT_EQ(mode(), 0);
  EXPECT_EQ(still->state, 4);
  EXPECT_EQ(other->state, 7);
  for (cActor* f : {still, other}) {
    // Word 1 is half the pacing range, 60 to 119 px, and word 2 the speed, a whole 3 to 7 px a
    // frame at 256 units to the pixel.
    int half = (*f->params)[1], speed = (*f->params)[2];
    EXPECT_GE(half, 60);
    EXPECT_LT(half, 120);
    EXPECT_EQ(speed % 256, 0);
    EXPECT_GE(speed, 3 * 256);
    EXPECT_LT(speed, 8 * 256);
  }
  // They pace within their range of the starting point, and hide no one any more.
  int least = 1 << 20, most = -(1 << 20);
  for (int i = 0; i < 300; ++i) {
    BehaviourWorld::frame({still});
    // Follows the figure so that the player stands at it in each frame, where a hiding figure
    // would take effect.
    world.place(still->x, 100);
    least = std::min(least, still->x), most = std::max(most, still->x);
    EXPECT_EQ(mode(), 0);
  }
  // The turning points may miss the range by up to two steps either way. With a half of 60 and a
  // step of 3, the leftmost x must be from 134 to 145 and the rightmost from 255 to 266.
  int half = (*still->params)[1], step = (*still->params)[2] >> 8;
  EXPECT_LE(200 - half - 2 * step, least);
  EXPECT_GE(200 + half + 2 * step, most);
  EXPECT_LT(least, 200 - half + 2 * step);
  EXPECT_GT(most, 200 + half - 2 * step);
}

}  // namespace
