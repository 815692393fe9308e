/*
 * Checks the touch marker that an actor carries as its icon: how it is made, and when the pointer
 * or a tap counts as near it. The marker is placed in world coordinates while touches arrive in
 * screen coordinates, so the camera offset set in the fixture takes part in every distance. Since
 * the marker is never listed, the owner's icon is the way to reach it.
 */
#include <gtest/gtest.h>

#include "game/cGameKeyStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

class TouchMarker : public ::testing::Test {
 protected:
  TouchMarker() {
    markerSprite = ActorWorld::sprite(70, 2);
    owner = ActorWorld::actorAt(300, 300, world.bank, 69);
    statics<cGameCameraStatics>().cameraX = 100;
    statics<cGameCameraStatics>().cameraY = 50;
  }
  static void pointAt(int x, int y) {
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    k.pointerX = x, k.pointerY = y;
  }
  static void tapAt(int x, int y) {
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    k.tapX = x, k.tapY = y;
  }

  BehaviourWorld world;
  Brevix* markerSprite = nullptr;
  cActor* owner = nullptr;
};

TEST_F(TouchMarker, ItIsMadeOnceAtItsWorldPointOutsideTheActorList) {
  int listedBefore = statics<cGameActorStatics>().actorCount;
  cActor::ensureTouchMarker(owner, 393, 185);
  cActor* marker = owner->icon;
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->sprite, markerSprite);
  EXPECT_EQ(marker->state, 0);
  EXPECT_EQ(marker->layer, 302);
  EXPECT_EQ(marker->screenDistance, 0);
  EXPECT_EQ(marker->x, 393);
  EXPECT_EQ(marker->y, 185);
  ASSERT_NE(marker->bodyBox, nullptr);
  EXPECT_FALSE(ActorWorld::listed(marker));
  EXPECT_EQ(statics<cGameActorStatics>().actorCount, listedBefore);
  // A second call neither moves nor replaces it.
  cActor::ensureTouchMarker(owner, 0, 0);
  EXPECT_EQ(owner->icon, marker);
  EXPECT_EQ(marker->x, 393);
}

// The marker at world (393, 185) is at screen (293, 135) under the camera at (100, 50).
TEST_F(TouchMarker, ThePointerAndTheTapAreNearWithinNinetyScreenPixels) {
  cActor::ensureTouchMarker(owner, 393, 185);
  struct Case {
    int x, y;
    // Near includes the limit itself: 383 - 293 = 90 passes and 384 - 293 = 91 does not. The
    // vertical cases, 225 and 45, are both exactly 90 away from 135.
    bool near;
  } cases[] = {
      {293, 135, true},  {383, 135, true},  {384, 135, false}, {293, 225, true},
      {293, 45, true},   {393, 185, false},  // the world point itself is far on screen
      {-1, -1, false},                       // no pointer down, no tap this frame
  };
  for (const Case& c : cases) {
    // Only one of pointer and tap is set at a time, and the other query must then say no, so each
    // query is shown to read its own point.
    pointAt(c.x, c.y);
    tapAt(-1, -1);
    EXPECT_EQ(cActor::isPointerNearTouchMarker(owner), c.near) << c.x << "," << c.y;
    EXPECT_FALSE(cActor::isTapNearTouchMarker(owner));
    tapAt(c.x, c.y);
    pointAt(-1, -1);
    EXPECT_EQ(cActor::isTapNearTouchMarker(owner), c.near) << c.x << "," << c.y;
    EXPECT_FALSE(cActor::isPointerNearTouchMarker(owner));
  }
}

TEST_F(TouchMarker, WithoutAnIconNothingIsNear) {
  pointAt(0, 0);
  tapAt(0, 0);
  // Touches and owner now share the coordinates (0, 0), so a query that compared them with the
  // owner's position for want of an icon would wrongly say yes.
  owner->x = owner->y = 0;
  EXPECT_FALSE(cActor::isPointerNearTouchMarker(owner));
  EXPECT_FALSE(cActor::isTapNearTouchMarker(owner));
}

}  // namespace
