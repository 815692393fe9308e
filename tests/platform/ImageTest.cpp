/*
 * Builds images, blank or from ARGB arrays, and checks their stored pixels, their conversion back
 * through getRGB and the drawing of ARGB arrays through drawRGB. Each test sets up a
 * TestApplication or a PixelTarget before it makes arrays or images. Faulty arguments are reported
 * on standard output, so those tests run the call inside logOf, look for the message and then
 * check that no pixel or array element changed.
 */
#include <gtest/gtest.h>

#include "platform/RasterLoops.h"
#include "tests/platform/PixelTarget.h"

namespace {

// Returns what the action prints. Results of the call itself leave the action through variables it
// captures by reference, as the createRGBImage checks do.
std::string logOf(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

std::vector<int32_t> readBack(Image* image) {
  // The filler 0x5A5A5A5A exposes an element getRGB failed to write; a filler of 0 would look like
  // a clear pixel.
  IntArray* argb = intArray(std::vector<int32_t>(static_cast<size_t>(image->width) * image->height, 0x5A5A5A5A));
  image->getRGB(argb, 0, image->width, 0, 0, image->width, image->height);
  return elementsOf(argb);
}

}  // namespace

TEST(Image, BlankImageHasEvenRowsAndStartsBlack) {
  TestApplication app;
  Image* image = Image::createImage(3, 2);
  // Three pixels of two bytes make 6, rounded up to 8, so each row holds four pixels, the last of
  // them spare.
  EXPECT_EQ(image->pitch, 8);
  EXPECT_EQ(image->rowPixels() * image->height, 8);
  EXPECT_TRUE(image->isMutable);
  EXPECT_EQ(image->pixelType, kPixelRgb565);
  // Runs over the spare pixels too: two rows of four make 8.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(image->pixelData()[i], 0);
}

TEST(Image, RGBImagePicksTheCheapestPixelType) {
  struct Case {
    const char* name;
    std::vector<int32_t> argb;
    bool processAlpha;
    int type;
    std::vector<uint16_t> pixels;
    std::vector<uint32_t> readBack;
  };
  // With processAlpha a pixel that is partly clear normally forces 4444, which keeps four bits of
  // alpha, so 0x80 comes back as 0x88. A fully clear pixel needs only the key 0xF81F and reads
  // back as 0. Partly clear magenta takes the keyed type as well and so turns fully clear. In
  // plain 565 the blue 0x30 is stored as 6 and widened to 0x31, which gives 0xFF102031. Without
  // processAlpha the alpha is ignored, and 0x00000000 reads back as opaque black.
  const Case cases[] = {
      {"opaque and clear become keyed", {int32_t(0xFFFF0000), 0x00123456}, true, kPixelRgb565Keyed,
       {0xF800, 0xF81F}, {0xFFFF0000, 0}},
      {"partial alpha becomes 4444", {int32_t(0x80FF0000), int32_t(0xFF00FF00)}, true, kPixelArgb4444,
       {0x8F00, 0xF0F0}, {0x88FF0000, 0xFF00FF00}},
      {"partly clear magenta is still all-or-nothing", {0x40FF00FF, int32_t(0xFF0000FF)}, true, kPixelRgb565Keyed,
       {0xF81F, 0x001F}, {0, 0xFF0000FF}},
      {"opaque everywhere stays plain", {int32_t(0xFF102030), int32_t(0xFFFFFFFF)}, true, kPixelRgb565,
       {0x1106, 0xFFFF}, {0xFF102031, 0xFFFFFFFF}},
      {"magenta without alpha processing is a plain colour", {int32_t(0xFFFF00FF), 0x00000000}, false, kPixelRgb565,
       {0xF81F, 0x0000}, {0xFFFF00FF, 0xFF000000}},
  };
  for (const Case& c : cases) {
    TestApplication app;
    Image* image = Image::createRGBImage(intArray(c.argb), 2, 1, c.processAlpha);
    // ASSERT, because the lines after it read through the pointer.
    ASSERT_NE(image, nullptr) << c.name;
    EXPECT_EQ(image->pixelType, c.type) << c.name;
    EXPECT_FALSE(image->isMutable);
    EXPECT_EQ(pixelsOf(image), c.pixels) << c.name;
    std::vector<int32_t> argb = readBack(image);
    // The table writes its values as unsigned literals, so the signed elements are converted
    // before comparing.
    EXPECT_EQ(std::vector<uint32_t>(argb.begin(), argb.end()), c.readBack) << c.name;
  }
}

TEST(Image, RGBImageChecksAreReported) {
  TestApplication app;
  IntArray* argb = intArray({-1, 0, 0, 0});
  Image* image = nullptr;
  EXPECT_NE(logOf([&] { image = Image::createRGBImage(nullptr, 1, 1, false); }).find("createRGBImage rgbData"),
            std::string::npos);
  EXPECT_EQ(image, nullptr);
  EXPECT_NE(logOf([&] { image = Image::createRGBImage(argb, 0, 2, false); }).find("createRGBImage width, height"),
            std::string::npos);
  EXPECT_EQ(image, nullptr);
  // Six elements are needed and four are there. Unlike the null array and the zero width, this is
  // reported but still yields an image, left black.
  EXPECT_NE(logOf([&] { image = Image::createRGBImage(argb, 3, 2, false); }).find("createRGBImage length"),
            std::string::npos);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(pixelsOf(image), std::vector<uint16_t>(6, 0)) << "nothing is copied from a short array";
}

TEST(Image, GetRGBWidensChannelsAndSkipsTheSparePixel) {
  TestApplication app;
  Image* image = Image::createImage(3, 2);
  const uint16_t pixels[] = {0xFFFF, 0x0841, 0xF800, 0x001F, 0x07E0, 0x0000};
  // Row 1 starts at rowPixels(), which is 4 and not 3: pixel 3 of the list goes to index 4.
  for (int i = 0; i < 6; ++i) image->pixelData()[(i / 3) * image->rowPixels() + i % 3] = pixels[i];
  image->pixelData()[3] = 0x1234;  // the spare pixel of row 0
  IntArray* argb = intArray(std::vector<int32_t>(8, 7));
  // Offset 1 and scanlength 4 put row 0 into elements 1 to 3 and row 1 into 5 to 7, so elements 0
  // and 4 must keep their 7. The pixel 0x0841 has red 1, green 2 and blue 1, which widen to 8
  // each.
  image->getRGB(argb, 1, 4, 0, 0, 3, 2);
  std::vector<int32_t> read = elementsOf(argb);
  EXPECT_EQ(std::vector<uint32_t>(read.begin(), read.end()),
            (std::vector<uint32_t>{7, 0xFFFFFFFF, 0xFF080808, 0xFFFF0000, 7, 0xFF0000FF, 0xFF00FF00, 0xFF000000}));
}

TEST(Image, GetRGBChecksAreReportedAndCopyNothing) {
  struct Case {
    int length, offset, scanlength, x, y, w, h;
    const char* message;
  };
  // In the first case the last element would be 1 + 2 + 1 = 4, one past an array of 4. The cases
  // outside the 3 by 3 image have 8 elements where 4 would do, so only the check of the area can
  // refuse them.
  const Case cases[] = {
      {4, 1, 2, 0, 0, 2, 2, "getRGB length"},
      {4, 0, 3, 0, 0, 2, 2, "getRGB length"},   // rows 3 apart: the last element written is [4]
      {8, 0, -2, 0, 0, 2, 2, "getRGB length"},  // a negative scan writes before the offset
      {8, 0, 2, -1, 0, 2, 2, "getRGB x,y outside"},
      {8, 0, 2, 0, 2, 2, 2, "getRGB width,height outside"},
      {8, 0, 2, 2, 0, 2, 2, "getRGB width,height outside"},
  };
  for (const Case& c : cases) {
    TestApplication app;
    Image* image = Image::createImage(3, 3);
    // The 7s reveal a copy that began before the error was found.
    IntArray* argb = intArray(std::vector<int32_t>(static_cast<size_t>(c.length), 7));
    std::string log = logOf([&] { image->getRGB(argb, c.offset, c.scanlength, c.x, c.y, c.w, c.h); });
    EXPECT_NE(log.find(c.message), std::string::npos) << c.message << " / " << log;
    EXPECT_EQ(elementsOf(argb), std::vector<int32_t>(static_cast<size_t>(c.length), 7)) << c.message;
  }
  TestApplication app;
  Image* image = Image::createImage(2, 2);
  EXPECT_NE(logOf([&] { image->getRGB(nullptr, 0, 2, 0, 0, 2, 2); }).find("getRGB argb null"), std::string::npos);
}

TEST(Image, GraphicsOfAnImmutableImageIsReported) {
  TestApplication app;
  Image* image = Image::createRGBImage(intArray({-1}), 1, 1, false);
  // The call is reported, yet it still hands out a Graphics rather than null.
  EXPECT_NE(logOf([&] { EXPECT_NE(image->getGraphics(), nullptr); }).find("!mutable"), std::string::npos);
  EXPECT_EQ(logOf([&] { Image::createImage(1, 1)->getGraphics(); }), "");
}

TEST(DrawRGB, ConvertsBlendsAndClips) {
  PixelTarget t(4, 3);
  fillImage(t.image, 0xFFFF);
  // The target is 4 wide and the block only 3, so the fourth element of each row is never drawn.
  IntArray* argb = intArray({int32_t(0xFF102030), 0x00FFFFFF, int32_t(0x80000000), 0,  //
                             int32_t(0xFFFF0000), int32_t(0xFF00FF00), int32_t(0xFF0000FF), 0});
  // Leaves columns 1 to 3, which cuts away argb[0] and argb[4] in the first call.
  t.g->setClip(1, 0, 3, 3);
  // The clear argb[1] leaves the white beneath it, and the half clear black of argb[2] turns white
  // into the grey 0x7BEF.
  t.g->drawRGB(argb, 0, 4, 0, 1, 3, 2, true);
  // Column 0 is clipped: the first element read is argb[1].
  EXPECT_EQ(pixelsOf(t.image), (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,  //
                                                      0xFFFF, 0xFFFF, 0x7BEF, 0xFFFF,  //
                                                      0xFFFF, 0x07E0, 0x001F, 0xFFFF}));
  // Starts at argb[0], the element the clip had cut away, and places it inside the clip.
  t.g->drawRGB(argb, 0, 4, 1, 0, 1, 1, false);
  EXPECT_EQ(pixelAt(t.image, 1, 0), raster::toRgb565(0x102030));
}

TEST(DrawRGB, OffsetAndScanlengthMustKeepEveryReadInTheArray) {
  struct Case {
    int length, offset, scanlength, w, h;
    bool draws;
  };
  // The last element read is offset + (h - 1) * scanlength + w - 1: 5 in the first case, which
  // fits 6 elements but not 5. A negative scanlength is fine while the lowest row stays in the
  // array: from offset 3 the second row starts at 0, from offset 2 at -1. With a scanlength of 1
  // the rows overlap, and that is allowed.
  const Case cases[] = {
      {6, 0, 3, 3, 2, true},   {5, 0, 3, 3, 2, false}, {6, 1, 3, 3, 2, false}, {6, -1, 3, 2, 2, false},
      {6, 3, -3, 3, 2, true},  {6, 2, -3, 3, 2, false}, {9, 0, 1, 3, 3, true},
  };
  for (const Case& c : cases) {
    PixelTarget t(3, 3);
    IntArray* argb = intArray(std::vector<int32_t>(static_cast<size_t>(c.length), -1));
    std::string log = logOf([&] { t.g->drawRGB(argb, c.offset, c.scanlength, 0, 0, c.w, c.h, false); });
    // The array is all opaque white and the target starts black, so one pixel tells whether
    // anything was drawn.
    EXPECT_EQ(pixelAt(t.image, 0, 0) != 0, c.draws) << c.offset << "/" << c.scanlength;
    EXPECT_EQ(log.find("drawRGB") != std::string::npos, !c.draws) << log;
  }
  PixelTarget t(2, 2);
  EXPECT_NE(logOf([&] { t.g->drawRGB(nullptr, 0, 2, 0, 0, 2, 2, false); }).find("drawRGB rgbData"),
            std::string::npos);
}
