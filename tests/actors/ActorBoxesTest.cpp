/*
 * Tests the rectangles an actor carries and the checks built on them: overlap, boxes placed by
 * frame, facing and position, the mirrored probe, and the distance and zones measured against the
 * camera. A rectangle is four numbers: left, top, right, bottom. An actor's boxes are in world
 * coordinates, so the expected values are its position plus the frame's offsets.
 */
#include <gtest/gtest.h>

#include "tests/actors/ActorWorld.h"

namespace {

class ActorBoxes : public ::testing::Test {
 protected:
  ActorWorld world;
};

TEST_F(ActorBoxes, OverlapTestsIncludeEdgesButNotPoints) {
  struct Case {
    std::vector<int32_t> a, b;
    bool overlap;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, true},   // one shared edge
      {{0, 0, 10, 10}, {11, 0, 20, 10}, false},
      {{5, 5, 5, 5}, {0, 0, 10, 10}, false},     // a point overlaps nothing
      {{0, 0, 10, 10}, {5, 5, 5, 5}, false},
      {{5, 0, 5, 10}, {0, 0, 10, 10}, true},     // a line does
  };
  for (const Case& c : cases) {
    // Each case runs through both forms of the test, arrays and loose coordinates, which must
    // agree.
    IntArray* a = intArrayOf({c.a[0], c.a[1], c.a[2], c.a[3]});
    IntArray* b = intArrayOf({c.b[0], c.b[1], c.b[2], c.b[3]});
    EXPECT_EQ(cActor::rectsOverlap(a, b), c.overlap) << c.a[0] << "," << c.a[1] << " vs " << c.b[0];
    EXPECT_EQ(cActor::rectOverlapsCoords(c.a[0], c.a[1], c.a[2], c.a[3], b), c.overlap);
  }
  EXPECT_FALSE(cActor::rectsOverlap(nullptr, intArrayOf({0, 0, 1, 1})));
  EXPECT_TRUE(cActor::rectContains(intArrayOf({1, 1, 9, 9}), intArrayOf({0, 0, 10, 10})));
  // The point is a corner of the rectangle: edges count as inside.
  EXPECT_TRUE(cActor::pointInRect(10, 0, intArrayOf({0, 0, 10, 10})));
}

TEST_F(ActorBoxes, BoxesFollowTheFrameFacingAndPosition) {
  cActor* a = ActorWorld::actorAt(100, 200, actorBank());
  // Around the actor at (100, 200) the body spans -5..5 across and -20..0 down, so y is the bottom
  // of the body.
  EXPECT_EQ(valuesOf(a->bodyBox), (std::vector<int32_t>{95, 180, 105, 200}));
  EXPECT_EQ(valuesOf(a->attackBox), (std::vector<int32_t>{100, 190, 115, 195}));
  EXPECT_EQ(valuesOf(a->boundsBox), (std::vector<int32_t>{95, 180, 105, 200}));
  IntArray* body = a->bodyBox;
  a->flags |= ActorFlag::kMirrored;
  cActor::updateRects(a);
  EXPECT_EQ(a->bodyBox, body);  // rewritten in place
  // The attack offsets 0..15 turn into -15..0, giving 85..100, while the vertical range stays. The
  // body is symmetric, so only this box shows the mirroring.
  EXPECT_EQ(valuesOf(a->attackBox), (std::vector<int32_t>{85, 190, 100, 195}));
}

TEST_F(ActorBoxes, ABankWithoutRectanglesGivesAPointBoxThatDoesNotDrift) {
  cActor* a = ActorWorld::actorAt(100, 200, actorBank(4, false));
  // Repeated updates must start from the actor's position each time; adding it to the previous box
  // would turn (100, 200) into (200, 400).
  cActor::updateRects(a);
  cActor::updateRects(a);
  EXPECT_EQ(valuesOf(a->bodyBox), (std::vector<int32_t>{100, 200, 100, 200}));
  EXPECT_EQ(valuesOf(a->attackBox), (std::vector<int32_t>{100, 200, 100, 200}));

  cActor* bare = ActorWorld::actorAt(30, 40, nullptr);
  cActor::updateRects(bare);
  EXPECT_EQ(valuesOf(bare->bodyBox), (std::vector<int32_t>{30, 40, 30, 40}));
}

TEST_F(ActorBoxes, AnActorWithoutStateGetsStateZeroAtItsFirstBoxUpdate) {
  cActor* a = newObject<cActor>();
  a->sprite = actorBank();
  a->prevState = 7;
  cActor::updateRects(a);
  EXPECT_EQ(a->state, 0);
  EXPECT_EQ(a->prevState, 7);
  // This first update only settled the state; the boxes are not made yet.
  EXPECT_EQ(a->bodyBox, nullptr);
}

TEST_F(ActorBoxes, MovingBlockBodyReachesItsTravelEnd) {
  cActor* a = ActorWorld::actorAt(100, 200, actorBank(20), 60);
  a->params = intArrayOf({0, 0, 0, 0, 0, 400});
  cActor::setAnim(a, 16);
  cActor::updateRects(a);
  // Element 3 is the bottom edge. It takes the 400 from the end of params instead of stopping near
  // the actor's y of 200.
  EXPECT_EQ((*a->bodyBox)[3], 400);
}

TEST_F(ActorBoxes, ProbeMirrorsWithTheFacing) {
  cActor* a = ActorWorld::actorAt(100, 100, actorBank());
  cActor* b = ActorWorld::actorAt(-40, 100, actorBank());
  a->facing = 1;
  EXPECT_TRUE(cActor::probeRectHitsActor(a, b, 0, -32, 140, 32));
  // With this facing the offsets 0..140 run to the left: 100 - 140 = -40 up to 100. Vertically,
  // 100 - 32 = 68 and 100 + 32 = 132.
  EXPECT_EQ(valuesOf(statics<cActorStatics>().probeBox), (std::vector<int32_t>{-40, 68, 100, 132}));
  // At -40 the other actor stood exactly on the probe's left edge, which counts. One unit further
  // misses although its body, 5 units to each side, would still reach in: its position decides.
  b->x = -41;
  EXPECT_FALSE(cActor::probeRectHitsActor(a, b, 0, -32, 140, 32));
}

TEST_F(ActorBoxes, ScreenDistanceCountsWholeViews) {
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  camera.cameraX = 1000, camera.cameraY = 500;
  cActor* a = newObject<cActor>();
  // Measured from the middle of an 800 by 480 view, (1400, 740), the offsets 799 and 479 are each
  // one short of a whole view. One more unit both ways adds a view per axis, 2 in all.
  a->x = 1000 + 400 + 799, a->y = 500 + 240 + 479;
  cActor::computeScreenDistance(a);
  EXPECT_EQ(a->screenDistance, 0);
  a->x += 1, a->y += 1;
  cActor::computeScreenDistance(a);
  EXPECT_EQ(a->screenDistance, 2);
}

TEST_F(ActorBoxes, ActivityAndVisibilityZones) {
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  IntArray* view = intArrayOf({0, 0, 800, 480});
  camera.cameraRect = view;
  cActor* inView = ActorWorld::actorAt(400, 240, actorBank());
  EXPECT_TRUE(cActor::isActive(inView));
  EXPECT_EQ(cActor::getVisibilityZone(inView), 0);
  cActor* near = ActorWorld::actorAt(900, 240, actorBank());
  EXPECT_FALSE(cActor::isActive(near));
  EXPECT_EQ(cActor::getVisibilityZone(near), 1);
  // The zone follows the new x with no updateRects call in between.
  near->x = 1000;
  EXPECT_EQ(cActor::getVisibilityZone(near), 2);
  // Stands where `near` was inactive; the last argument, 33, makes the difference.
  cActor* boss = ActorWorld::actorAt(900, 240, actorBank(), 33);
  EXPECT_TRUE(cActor::isActive(boss));
  cActor* far = ActorWorld::actorAt(5000, 240, actorBank(), 33);
  EXPECT_FALSE(cActor::isActive(far));  // beyond its active range
}

// A frame with no modules measures as the measuring start values; moved to the actor, at any
// position, that box is in no view (and the move must not overflow).
TEST_F(ActorBoxes, AnEmptyFrameGivesBoundsOutOfEveryView) {
  datatool::SpriteBank source;
  source.frames.push_back(frameOf({}));
  source.anims.push_back({{{0, 2, 0, 0, 0}}});
  Brevix* empty = loadBank(source);
  statics<cGameCameraStatics>().cameraRect = intArrayOf({-1200, -600, 1200, 600});
  // All three positions lie well within the view, so an ordinary box there would be seen.
  for (int x : {-999, 0, 400}) {
    SCOPED_TRACE(x);
    cActor* a = ActorWorld::actorAt(x, 240, empty);
    const IntArray& b = *a->boundsBox;
    // Either outcome passes: a box beyond the view, or an inverted one whose left lies right of
    // its right edge.
    EXPECT_FALSE(b[0] <= 1200 && b[2] >= -1200 && b[0] <= b[2]) << b[0] << ".." << b[2];
    EXPECT_FALSE(cActor::isActive(a));
  }
}

}  // namespace
