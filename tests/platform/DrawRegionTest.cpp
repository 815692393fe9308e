#include <gtest/gtest.h>

#include <random>

#include "platform/RasterLoops.h"
#include "tests/platform/PixelTarget.h"

namespace {

// Where source pixel (c, r) of a w x h region lands in the transformed block, by the meaning of
// the Sprite transforms: 1 vertical flip, 2 mirror, 3 half turn, 4 mirror + 270, 5 quarter turn
// clockwise, 6 quarter turn anticlockwise, 7 mirror + 90.
std::pair<int, int> landing(int transform, int c, int r, int w, int h) {
  switch (transform) {
    case 0: return {c, r};
    case 1: return {c, h - 1 - r};
    case 2: return {w - 1 - c, r};
    case 3: return {w - 1 - c, h - 1 - r};
    case 4: return {r, c};
    case 5: return {h - 1 - r, c};
    case 6: return {r, w - 1 - c};
    default: return {h - 1 - r, w - 1 - c};
  }
}

// One channel of a 4-bit-alpha blend: the source's 4 bits widened by doubling (5-bit channels)
// or quadrupling (6-bit), weighted by alpha x 17 out of 256.
int blendChannel(int d, int s4, int widen, int alpha4) { return (d + ((s4 * widen - d) * alpha4 * 17 >> 8)); }

uint16_t referencePixel(int type, uint16_t d, uint16_t s) {
  if (type == kPixelRgb565) return s;
  if (type == kPixelRgb565Keyed) return s == 0xF81F ? d : s;
  int a = s >> 12;
  int r = blendChannel(d >> 11, (s >> 8) & 0xF, 2, a) & 0x1F;
  int g = blendChannel((d >> 5) & 0x3F, (s >> 4) & 0xF, 4, a) & 0x3F;
  int b = blendChannel(d & 0x1F, s & 0xF, 2, a) & 0x1F;
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

Image* sourceImage(int w, int h, int type, std::mt19937& random) {
  Image* image = Image::createImage(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto value = static_cast<uint16_t>(random());
      if (type == kPixelRgb565Keyed && random() % 3 == 0) value = 0xF81F;
      image->pixelData()[y * image->rowPixels() + x] = value;
    }
  image->pixelType = type;
  return image;
}

}  // namespace

// Every transform, pixel type and anchor, at positions that cross each clip edge: the result
// must equal placing every source pixel by the transform's meaning and keeping those inside the
// clip.
TEST(DrawRegion, MatchesPerPixelReferenceUnderEveryTransformAndClip) {
  constexpr int kW = 23, kH = 19;
  PixelTarget t(kW, kH);
  std::mt19937 random(42);
  const int anchors[] = {0, Anchor::kHCenter | Anchor::kVCenter, Anchor::kRight | Anchor::kBottom};
  for (int type : {kPixelRgb565, kPixelRgb565Keyed, kPixelArgb4444}) {
    Image* source = sourceImage(9, 7, type, random);
    const int xSrc = 1, ySrc = 2, w = 7, h = 4;
    for (int transform = 0; transform < 8; ++transform)
      for (int anchor : anchors)
        for (int xDest = -9; xDest <= 24; xDest += 3)
          for (int yDest = -8; yDest <= 22; xDest % 2 ? yDest += 5 : yDest += 4) {
            fillImage(t.image, static_cast<uint16_t>(random()));
            std::vector<uint16_t> expected = pixelsOf(t.image);
            t.g->translate(-t.g->getTranslateX() + 2, -t.g->getTranslateY() + 1);
            t.g->setClip(1, 2, 15, 11);  // absolute 3..18 x 3..14

            bool swapped = transform >= 4;
            int bw = swapped ? h : w, bh = swapped ? w : h;
            int left = xDest + 2 - ((anchor & Anchor::kHCenter) ? bw / 2 : (anchor & Anchor::kRight) ? bw : 0);
            int top = yDest + 1 - ((anchor & Anchor::kVCenter) ? bh / 2 : (anchor & Anchor::kBottom) ? bh : 0);
            for (int r = 0; r < h; ++r)
              for (int c = 0; c < w; ++c) {
                auto [dx, dy] = landing(transform, c, r, w, h);
                int x = left + dx, y = top + dy;
                if (x < 3 || x >= 18 || y < 3 || y >= 14) continue;
                uint16_t& d = expected[y * kW + x];
                d = referencePixel(type, d, pixelAt(source, xSrc + c, ySrc + r));
              }

            t.g->drawRegion(source, xSrc, ySrc, w, h, transform, xDest, yDest, anchor);
            ASSERT_EQ(pixelsOf(t.image), expected) << "type " << type << " transform " << transform << " anchor "
                                                   << anchor << " at " << xDest << "," << yDest;
          }
  }
}

// Opaque copies whose rows lie end to end in the source, the target, both or neither (even
// widths: odd ones carry a spare pixel per row): every row lands where it belongs, and nothing
// outside the block is touched.
TEST(DrawRegion, OpaqueRowsLandInPlaceWhetherOrNotTheyAreAdjacent) {
  struct Case {
    int sourceWidth, targetWidth, w, x;
  };
  const Case cases[] = {{6, 6, 6, 0}, {8, 6, 6, 0}, {6, 8, 6, 2}, {8, 10, 4, 2}};
  std::mt19937 random(7);
  for (const Case& c : cases) {
    constexpr int kH = 4;
    PixelTarget t(c.targetWidth, kH + 2);
    fillImage(t.image, 1);
    Image* source = sourceImage(c.sourceWidth, kH, kPixelRgb565, random);
    std::vector<uint16_t> expected = pixelsOf(t.image);
    for (int r = 0; r < kH; ++r)
      for (int col = 0; col < c.w; ++col) expected[(r + 1) * c.targetWidth + c.x + col] = pixelAt(source, col, r);
    t.g->drawRegion(source, 0, 0, c.w, kH, 0, c.x, 1, 0);
    EXPECT_EQ(pixelsOf(t.image), expected) << c.sourceWidth << " into " << c.targetWidth;
  }
}

TEST(DrawRegion, MirroredRegionCutAtTheLeftShowsTheSourcesLeftPart) {
  PixelTarget t(6, 1);
  Image* source = Image::createImage(4, 1);
  for (int x = 0; x < 4; ++x) source->pixelData()[x] = static_cast<uint16_t>(x + 1);
  t.g->drawRegion(source, 0, 0, 4, 1, 2, -2, 0, 0);
  EXPECT_EQ(pixelsOf(t.image), (std::vector<uint16_t>{2, 1, 0, 0, 0, 0}));
}

TEST(DrawRegion, BlendsArgb4444IntoTheTarget) {
  struct Case {
    uint16_t target, source, expected;
  };
  // Worked by hand: red 15 widens to 30; alpha 8 weighs 136/256, alpha 15 weighs 255/256.
  const Case cases[] = {
      {0x0000, 0x8F00, 0x7800},
      {0xFFFF, 0x8F00, 0xF3AE},
      {0x0000, 0xFFFF, 0xEF7D},
      {0x1234, 0x0FFF, 0x1234},
  };
  for (const Case& c : cases) {
    PixelTarget t(1, 1);
    fillImage(t.image, c.target);
    Image* source = Image::createImage(1, 1);
    source->pixelData()[0] = c.source;
    source->pixelType = kPixelArgb4444;
    t.g->drawImage(source, 0, 0, 0);
    EXPECT_EQ(pixelAt(t.image, 0, 0), c.expected) << std::hex << c.target << " under " << c.source;
  }
}

TEST(DrawRegion, BadArgumentsAreReportedAndDrawNothing) {
  struct Case {
    int xSrc, ySrc, w, h, transform;
    bool nullImage;
    const char* message;
  };
  const Case cases[] = {
      {0, 0, 2, 2, 8, false, "drawRegion transform"},
      {0, 0, 2, 2, -1, false, "drawRegion transform"},
      {0, 0, 2, 2, 0, true, "drawRegion pSrc"},
      {-1, 0, 2, 2, 0, false, "drawRegion x_src"},
      {3, 0, 2, 2, 5, false, "drawRegion x_src"},
      {0, 2, 2, 2, 0, false, "drawRegion y_src"},
  };
  for (const Case& c : cases) {
    PixelTarget t(6, 6);
    Image* source = Image::createImage(4, 3);
    fillImage(source, 0x1234);
    testing::internal::CaptureStdout();
    t.g->drawRegion(c.nullImage ? nullptr : source, c.xSrc, c.ySrc, c.w, c.h, c.transform, 1, 1, 0);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(c.message), std::string::npos) << c.message << ": " << log;
    EXPECT_NE(log.find("stacktrace:"), std::string::npos);
    EXPECT_EQ(picture(t.image), "......\n......\n......\n......\n......\n......\n") << c.message;
  }
}

TEST(DrawRegion, DrawImageOfNothingIsReported) {
  PixelTarget t(2, 2);
  testing::internal::CaptureStdout();
  t.g->drawImage(nullptr, 0, 0, 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("drawRegion pSrc"), std::string::npos);
}
