/*
 * Steps a type-30 actor through frames to check how it follows waypoints, waits at a start line,
 * fires and leaves the level. A test registers its waypoints, builds the shooter from a record
 * naming their ids, then runs frames and reads its position, state and path index.
 */
#include <gtest/gtest.h>

#include "framework/Waypoint.h"
#include "tests/behaviours/ObjectWorld.h"

namespace {

class PathShooter : public ::testing::Test {
 protected:
  void SetUp() override {
    world.scrollingLevel();
    // The waypoint table is static and the tests reuse ids such as 1, so points left by one test
    // would be found by the next.
    Waypoint::resetTable();
    statics<cGameCameraStatics>().cameraY = 0;
    statics<cGameCameraStatics>().scrollSpeedFine = 0;
    world.place(300, 300);
  }
  // Record words: 4 mode, 7-10 the path, 11 the aiming point, 12 reload, 13 start line,
  // 19 frames before the first attack.
  static cActor* shooter(int mode, std::initializer_list<int> path, int startLine = 0, int firstAttack = 50,
                         int aim = -1) {
    std::vector<int> ids(path);
    // Counted before the padding below, so {1, 2} gives 2 although four ids go into the record,
    // the last two as -1.
    int count = static_cast<int>(ids.size());
    ids.resize(4, -1);
    cActor* s = BehaviourWorld::addFromRecord(
        {30, 4, 100, 100, mode, 0, 0, ids[0], ids[1], ids[2], ids[3], aim, 20, startLine, 0, 0, 0, 0, 0, firstAttack});
    s->workValue0 = count;  // the level's start counts the path
    return s;
  }
  // Record words: 5 the pause, 7 the speed.
  static Waypoint* waypoint(int id, int x, int y, int speed, int pause) {
    return Waypoint::createFromRecord(ActorWorld::record({55, id, x, y, 0, pause, 0, speed, 0}));
  }
  static void run(cActor* s, int frames) {
    for (int i = 0; i < frames && ObjectWorld::listed(s); ++i) BehaviourWorld::frame({s});
  }

  ObjectWorld world;
};

TEST_F(PathShooter, BelowItsStartLineItOnlyCountsDownItsFirstAttack) {
  waypoint(1, 200, 100, 4, 0);
  cActor* s = shooter(0, {1}, 100);
  s->screenDistance = 9;
  s->activeRange = 0;
  run(s, 10);
  EXPECT_TRUE(ObjectWorld::listed(s));
  EXPECT_EQ(s->x, 100);
  // Record word 19 is read back here: the default 50 less one for each of the 10 frames.
  EXPECT_EQ((*s->params)[13], 40);
  EXPECT_FALSE(s->pathActive);
}

TEST_F(PathShooter, ItTravelsToEachWaypointPausesThereAndMovesOn) {
  waypoint(1, 140, 100, 4, 3);
  waypoint(2, 140, 60, 8, 0);
  cActor* s = shooter(3, {1, 2});
  int frames = 0;
  while (s->x != 140 && frames < 30) BehaviourWorld::frame({s}), ++frames;
  EXPECT_EQ(frames, 11);  // 40 px at 4 px a frame, after the frame that sets off
  run(s, 1);
  EXPECT_TRUE(s->workFlag6);
  EXPECT_EQ(s->pathIndex, 0);
  run(s, 4);
  EXPECT_EQ(s->pathIndex, 1);
  run(s, 10);
  // The second leg is 40 px at 8 px a frame, so ten frames leave time to spare.
  EXPECT_EQ(s->y, 60);
  EXPECT_EQ(s->x, 140);
}

TEST_F(PathShooter, ItFiresOnlyOutsideTheNeverFiringMode) {
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    cActor* s = shooter(mode, {}, 0, 0);
    s->workValue0 = 1, s->pathIndex = 0;  // a path point that is not there: it stands
    s->timer = 0;
    run(s, 3);
    // States 5 to 9 count as attacking; mode 0 must be in one of them, mode 2 in none.
    EXPECT_EQ(s->state >= 5 && s->state <= 9, mode == 0);
    cGame::removeActor(s);
  }
}

TEST_F(PathShooter, WithItsPathDoneItIsRemovedOnceInactiveUnlessItKeepsItsPlace) {
  for (int mode : {0, 3}) {
    SCOPED_TRACE(mode);
    cActor* s = shooter(mode, {});
    run(s, 2);
    EXPECT_TRUE(ObjectWorld::listed(s));
    s->x = 5000, s->fineX = 5000 << 8;
    run(s, 2);
    EXPECT_EQ(ObjectWorld::listed(s), mode == 3);
    cGame::removeActor(s);
  }
}

TEST_F(PathShooter, TheAimingPointMovesWithTheShooter) {
  waypoint(1, 160, 100, 4, 0);
  Waypoint* aim = waypoint(9, 130, 150, 0, 0);
  cActor* s = shooter(3, {1}, 0, 50, 9);
  run(s, 8);
  EXPECT_EQ(aim->x - s->x, 30);
  EXPECT_EQ(aim->y - s->y, 50);
  // Shows that the shooter did move; the offsets 30 and 50 would also hold if both had stood
  // still.
  EXPECT_GT(s->x, 120);
}

}  // namespace
