/*
 * Writes small PNG files in memory with libpng, decodes them through Image::createImage, and
 * compares the size, pixel type and 16-bit pixels with expected values. A PngSpec goes through
 * writePng to become file bytes, which decode copies into a runtime byte array. Images and arrays
 * live in the application's heaps, so decoding needs a live TestApplication, while writePng does
 * not. The failure tests damage a valid file at known offsets and check the printed log as well as
 * the result.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>

#include "platform/RasterLoops.h"
#include "tests/support/HeapModeTest.h"
#include "tests/platform/PixelTarget.h"

namespace {

struct PngSpec {
  int width, height, colorType, bitDepth;
  std::vector<uint8_t> samples;  // packed rows as libpng takes them
  std::vector<png_color> palette;
  // One alpha value for each palette entry, from entry 0 on. Entries past its end are opaque, so
  // {255, 0} makes only entry 1 transparent.
  std::vector<uint8_t> transparency;
  bool interlaced = false;
};

// libpng calls this for each piece of output. The io pointer is the vector that writePng handed to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

PngSpec spec(int w, int h, int colorType, int bitDepth, std::vector<uint8_t> samples,
             std::vector<png_color> palette = {}, std::vector<uint8_t> transparency = {}) {
  return PngSpec{w, h, colorType, bitDepth, std::move(samples), std::move(palette), std::move(transparency), false};
}

std::vector<uint8_t> writePng(const PngSpec& spec) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, where setjmp then returns nonzero. The
  // fixture counts as failed and the caller gets empty bytes.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write the fixture";
    return {};
  }
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height), spec.bitDepth,
               spec.colorType, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  if (!spec.transparency.empty())
    png_set_tRNS(png, info, spec.transparency.data(), static_cast<int>(spec.transparency.size()), nullptr);
  png_write_info(png, info);
  // The row length follows from the sample count, so samples must hold exactly `height` equal
  // rows: 45 bytes in 3 rows give 15 each.
  size_t rowBytes = spec.samples.size() / static_cast<size_t>(spec.height);
  std::vector<png_bytep> rows;
  for (int y = 0; y < spec.height; ++y) rows.push_back(const_cast<png_bytep>(spec.samples.data() + y * rowBytes));
  // This call makes all the interlace passes itself, so the same full rows serve plain and
  // interlaced files.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Image* decode(const std::vector<uint8_t>& bytes) {
  return Image::createImage(byteArray(bytes), 0, static_cast<int32_t>(bytes.size()));
}

// Returns what the action printed to standard output. GoogleTest allows only one such capture at a
// time, so calls must not be nested.
std::string logOf(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

constexpr uint16_t rgb565(uint32_t rgb) { return raster::toRgb565(rgb); }

PngSpec rgbFixture(bool interlaced) {
  PngSpec fixture = spec(5, 3, PNG_COLOR_TYPE_RGB, 8, {});
  fixture.interlaced = interlaced;
  // Fifteen pixels with different values that all fit a byte: the last, i = 14, is red 238, green
  // 129, blue 73. A swapped row or column therefore shows up.
  for (int i = 0; i < 15; ++i) {
    fixture.samples.push_back(static_cast<uint8_t>(i * 17));
    fixture.samples.push_back(static_cast<uint8_t>(255 - i * 9));
    fixture.samples.push_back(static_cast<uint8_t>(i * 5 + 3));
  }
  return fixture;
}

}  // namespace

// Opaque images become RGB565. A transparent palette entry that is really used gives the keyed
// type, with 0xF81F in its place, and an alpha channel gives ARGB4444. There each channel keeps
// its high four bits: 0x10, 0x20, 0x30 with alpha 0xFF becomes 0xF123.
TEST(Png, DecodesEveryColourTypeIntoTheCheapestPixelType) {
  struct Case {
    const char* name;
    PngSpec spec;
    int type;
    std::vector<uint16_t> pixels;
  };
  const std::vector<png_color> palette = {{255, 0, 0}, {0, 0, 0}, {0x10, 0x20, 0x30}};
  // The 2-bit byte 0b00011000 reads from the top as entries 0, 1, 2, 0. 16-bit samples are scaled
  // with rounding, not cut: 0x10FF / 257 is about 16.9, so it becomes 0x11.
  const Case cases[] = {
      {"RGB, odd width", spec(3, 1, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 0, 255, 0, 0x10, 0x20, 0x30}), kPixelRgb565,
       {0xF800, 0x07E0, rgb565(0x102030)}},
      {"RGBA", spec(2, 1, PNG_COLOR_TYPE_RGBA, 8, {255, 0, 0, 0x80, 0x10, 0x20, 0x30, 0xFF}), kPixelArgb4444,
       {0x8F00, 0xF123}},
      {"palette with a transparent entry", spec(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2}, palette, {255, 0}),
       kPixelRgb565Keyed, {0xF800, 0xF81F, rgb565(0x102030)}},
      {"palette whose transparent entry is unused", spec(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 2}, palette, {255, 0}),
       kPixelRgb565, {0xF800, rgb565(0x102030)}},
      {"2-bit palette", spec(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {0b00011000}, palette, {}), kPixelRgb565,
       {0xF800, 0x0000, rgb565(0x102030), 0xF800}},
      {"grey", spec(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0x80, 0xFF}), kPixelRgb565, {rgb565(0x808080), 0xFFFF}},
      {"16-bit grey", spec(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x80, 0x00, 0x10, 0xFF}), kPixelRgb565,
       {rgb565(0x808080), rgb565(0x111111)}},
      {"grey with alpha", spec(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0xFF, 0x40}), kPixelArgb4444, {0x4FFF}},
      {"16-bit RGB", spec(1, 1, PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00}), kPixelRgb565,
       {rgb565(0xFF0010)}},
  };
  for (const Case& c : cases) {
    TestApplication app;
    Image* image = decode(writePng(c.spec));
    ASSERT_NE(image, nullptr) << c.name;
    EXPECT_EQ(image->width, c.spec.width) << c.name;
    EXPECT_EQ(image->pixelType, c.type) << c.name;
    EXPECT_FALSE(image->isMutable) << c.name;
    EXPECT_EQ(pixelsOf(image), c.pixels) << c.name;
  }
}

TEST(Png, InterlacedImageDecodesLikeThePlainOne) {
  TestApplication app;
  Image* plain = decode(writePng(rgbFixture(false)));
  Image* interlaced = decode(writePng(rgbFixture(true)));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(interlaced, nullptr);
  EXPECT_EQ(pixelsOf(interlaced), pixelsOf(plain));
  EXPECT_EQ(pixelAt(plain, 4, 2), rgb565(uint32_t{14 * 17} << 16 | uint32_t{255 - 14 * 9} << 8 | (14 * 5 + 3)));
  // The image is 5 pixels wide, so index 5 of a row lies past the picture, in the row's padding,
  // which must be zero.
  for (int y = 0; y < 3; ++y) EXPECT_EQ(plain->pixelData()[y * plain->rowPixels() + 5], 0) << "spare pixel";
}

TEST(Png, DecodesFromAnOffsetInsideLargerData) {
  TestApplication app;
  std::vector<uint8_t> png = writePng(rgbFixture(false));
  // Seven bytes of filler before the file and five after it, so the decoder has to start at the
  // offset and keep to the given length.
  std::vector<uint8_t> data(7 + png.size() + 5, 0xEE);
  std::copy(png.begin(), png.end(), data.begin() + 7);
  Image* image = Image::createImage(byteArray(data), 7, static_cast<int32_t>(png.size()));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(pixelsOf(image), pixelsOf(decode(png)));
}

// Bad data never crashes or hangs: the pre-scan refuses what it cannot walk, libpng's errors
// leave a blank image of the announced size.
TEST(Png, BadDataTakesTheFailurePath) {
  const std::vector<uint8_t> good = writePng(rgbFixture(false));
  auto withByte = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // PNG stores numbers with the high byte first. The vector is taken by value, so `good` stays
  // intact for the other cases.
  auto bigEndian = [](std::vector<uint8_t> bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // False where the scan refuses the file before an image exists, true where libpng fails after
    // the image was made.
    bool imageMade;
    const char* log;
  };
  // Width is at byte 16, height at 20, the header's checksum at 29 and the next chunk's length at
  // 33. The last 12 bytes are the IEND chunk, and 20 bytes from the end lies inside the compressed
  // data. The scan does not verify checksums, so the last two cases get past it and fail in
  // libpng.
  const Case cases[] = {
      {"empty", {}, false, "createImage"},
      {"not a PNG", std::vector<uint8_t>(64, 'x'), false, "not a PNG"},
      {"cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), false, "not a PNG"},
      {"cut before IEND", std::vector<uint8_t>(good.begin(), good.end() - 12), false, "not a PNG"},
      {"chunk length past the end", bigEndian(good, 33, 0x00FFFFFF), false, "not a PNG"},
      {"width 0", bigEndian(good, 16, 0), false, "not a PNG"},
      {"absurd height", bigEndian(good, 20, 0x7FFFFFFF), false, "not a PNG"},
      {"damaged image data", withByte(good.size() - 20, good[good.size() - 20] ^ 0x5A), true, "PngLoader:"},
      {"damaged header", withByte(29, good[29] ^ 1), true, "PngLoader:"},
  };
  for (const Case& c : cases) {
    TestApplication app;
    Image* image = nullptr;
    std::string log = logOf([&] { image = decode(c.bytes); });
    EXPECT_EQ(image != nullptr, c.imageMade) << c.name;
    EXPECT_NE(log.find(c.log), std::string::npos) << c.name << ": " << log;
    if (image) {
      EXPECT_EQ(image->width, 5) << c.name;
    }
  }
}

TEST(Png, RangeOutsideTheArrayIsRefused) {
  TestApplication app;
  std::vector<uint8_t> png = writePng(rgbFixture(false));
  auto size = static_cast<int32_t>(png.size());
  ByteArray* data = byteArray(png);
  // In turn: one byte past the end, a negative offset, a negative length, and a start exactly at
  // the end.
  for (auto [offset, length] : {std::pair{1, size}, std::pair{-1, 10}, std::pair{0, -1}, std::pair{size, 1}}) {
    Image* image = nullptr;
    std::string log = logOf([&] { image = Image::createImage(data, offset, length); });
    EXPECT_EQ(image, nullptr) << offset << "+" << length;
    EXPECT_NE(log.find("createImage"), std::string::npos);
  }
}

// Creating the image moves the data's buffer when the library heap compacts.
HEAP_MODE_SUITE(PngHeaps);
TEST_P(PngHeaps, DecodesDataThatMovesWhileTheImageIsMade) {
  std::vector<uint8_t> png = writePng(rgbFixture(false));
  Image* image = decode(png);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(pixelAt(image, 4, 2), rgb565(uint32_t{14 * 17} << 16 | uint32_t{255 - 14 * 9} << 8 | (14 * 5 + 3)));
  // An opaque red pixel and one with alpha 0. The second becomes the key colour 0xF81F, the same
  // value the decoder gives a transparent palette entry.
  IntArray* argb = intArray({int32_t(0xFFFF0000), 0});
  Image* keyed = Image::createRGBImage(argb, 2, 1, true);
  EXPECT_EQ(pixelsOf(keyed), (std::vector<uint16_t>{0xF800, 0xF81F}));
}
