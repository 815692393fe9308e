#include <gtest/gtest.h>

#include "tests/actors/ActorWorld.h"

namespace {

// The bank's frames are one 10 x 20 white rectangle with its anchor at the bottom middle.
TEST(ActorPaint, DrawsTheCurrentFrameAtItsPositionMinusTheCamera) {
  ActorWorld world;
  Image* image = Image::createImage(40, 40);
  statics<cActorStatics>().frameGraphics = image->getGraphics();
  cActor* a = ActorWorld::actorAt(120, 125, ActorWorld::sprite(0));
  a->paint(100, 100);
  EXPECT_NE(pixelAt(image, 15, 5), 0);   // left top of the body
  EXPECT_NE(pixelAt(image, 24, 24), 0);  // right bottom
  EXPECT_EQ(pixelAt(image, 25, 24), 0);
  EXPECT_EQ(pixelAt(image, 14, 5), 0);
}

TEST(ActorPaint, StaticDisplayIsAModuleAtWorldCoordinates) {
  ActorWorld world;
  Image* image = Image::createImage(40, 40);
  statics<cActorStatics>().frameGraphics = image->getGraphics();
  cActor* a = ActorWorld::actorAt(3, 4, ActorWorld::sprite(0));
  a->frameTimer = -1;
  a->paint(100, 100);
  EXPECT_NE(pixelAt(image, 3, 4), 0);
  EXPECT_NE(pixelAt(image, 12, 23), 0);
  EXPECT_EQ(pixelAt(image, 13, 23), 0);

  cActor* bare = ActorWorld::actorAt(3, 30, nullptr);
  bare->paint(0, 0);  // no sprite: nothing
  EXPECT_EQ(pixelAt(image, 3, 30), 0);
}

}  // namespace
