/*
 * Checks the bits KSLib keeps in renderOptions and the clipping of the translucent fill, reading
 * the painted result as text.
 */
#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "tests/framework/SpriteBankFixture.h"

TEST(RenderRequests, RequestBitsFollowTheirOptions) {
  TestApplication app;
  KSLib::initBackBuffer();
  KSLib::setRenderFlag(4, 0);
  EXPECT_TRUE(KSLib::needsBackBuffer());
  // 0x27F is bits 0 to 6 and 9. Flag 4 falls in that group, so its bit is gone although the back
  // buffer is still wanted; flag 7 is outside it and stays set.
  EXPECT_EQ(statics<KSLibRenderStatics>().renderOptions & 0x27F, 0) << "back-buffer options clear themselves";
  KSLib::clearRenderFlag(4, 0);
  EXPECT_FALSE(KSLib::needsBackBuffer());
  KSLib::setRenderFlag(7, 0);
  EXPECT_FALSE(KSLib::needsBackBuffer());
  EXPECT_EQ(statics<KSLibRenderStatics>().renderOptions, 1 << 7);
  KSLib::setRenderFlag(11, 0);
  KSLib::clearRenderFlag(11, 0);
  EXPECT_EQ(statics<KSLibRenderStatics>().renderOptions, 1 << 7);
}

TEST(RenderRequests, TranslucentFillIsClippedToItsGraphics) {
  PaintTarget target(40, 40);
  KSLib::prepareFillTile(static_cast<int>(0x80FFFFFF));
  Image* tile = statics<KSLibRenderStatics>().fillTileImage;
  KSLib::prepareFillTile(static_cast<int>(0x80FFFFFF));
  EXPECT_EQ(statics<KSLibRenderStatics>().fillTileImage, tile) << "the same colour builds the tile once";

  target.g->setClip(2, 2, 30, 30);
  KSLib::fillAlphaRect(target.g, 0, 0, 20, 20);
  std::string picture = target.picture();
  // A picture row is 40 characters and a newline, so row 2 starts at 41 * 2. There the fill spans
  // x 0 to 19 and the clip begins at 2, leaving 18 painted.
  EXPECT_EQ(picture.substr(0, 41 * 2), std::string(41 * 2, '.').replace(40, 1, "\n").replace(81, 1, "\n"));
  EXPECT_EQ(picture.substr(41 * 2, 41), std::string("..") + std::string(18, '#') + std::string(20, '.') + "\n");
  EXPECT_EQ(target.g->getClipX(), 2);
  EXPECT_EQ(target.g->getClipWidth(), 30);

  target.clear();
  // The clip covers 2 to 31, so a fill starting at 35 must draw nothing.
  KSLib::fillAlphaRect(target.g, 35, 35, 5, 5);
  EXPECT_EQ(target.picture().find('#'), std::string::npos) << "outside the clip";
  EXPECT_EQ(target.g->getClipY(), 2);
}
