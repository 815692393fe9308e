/*
 * Feeds small hand-made byte sequences to the ModulePixels functions and compares the results.
 * Pixel tests use a palette whose colours carry their own index, so a decoded pixel shows which
 * entry it came from. The others cover the fields of packed runs, the colour formats and the eight
 * transforms.
 */
#include "framework/ModulePixels.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace ModulePixels;

namespace {

// A palette whose colour i is the opaque value i, so decoded pixels read back as indexes.
std::vector<int32_t> indexPalette(int size) {
  std::vector<int32_t> p(size);
  for (int i = 0; i < size; ++i) p[i] = static_cast<int32_t>(0xFF000000u | i);
  return p;
}

// pixels is what the module needs, written what the decoder stores: bit-packed encodings finish
// their last byte, so 9 one-bit pixels store 16. The entry after those must keep its marker. A
// stored 0 is reported as -1, which stands for an index beyond the palette.
std::vector<int> decodeIndexes(int encoding, std::vector<uint8_t> data, int pixels, int written, int colours = 256) {
  std::vector<int32_t> palette = indexPalette(colours);
  std::vector<int32_t> out(written + 8, 0x12345678);
  Source source{data.data(), data.size(), encoding, runFields(colours)};
  EXPECT_TRUE(decode(source, pixels, {palette.data(), colours}, out.data()));
  EXPECT_EQ(out[written], 0x12345678) << "wrote beyond " << written;
  std::vector<int> indexes;
  for (int i = 0; i < written; ++i) indexes.push_back(out[i] == 0 ? -1 : (out[i] & 0xFF));
  return indexes;
}

}  // namespace

// In byte runs, 0x03 0x07 repeats index 7 three times and 0x82 introduces two literal indexes. A
// packed run holds the index in its low bits and the length less 1 above: with 16 colours 0x35 is
// index 5, 3 + 1 = 4 times, while with 256 colours no length bits remain.
TEST(ModulePixels, DecodesEveryEncodingToItsIndexes) {
  struct Case {
    const char* name;
    int encoding;
    std::vector<uint8_t> data;
    int pixels, written, colours;
    std::vector<int> expected;
  } cases[] = {
      {"1 bit, high bit first", kOneBit, {0xA5, 0x80}, 9, 16, 2, {1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"2 bits", kTwoBits, {0x1B, 0xC0}, 5, 8, 4, {0, 1, 2, 3, 3, 0, 0, 0}},
      {"4 bits: 3x3 reads 5 bytes, writes 10", kFourBits, {0x12, 0x34, 0x56, 0x78, 0x9A}, 9, 10, 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"8 bits", kEightBits, {7, 0, 255}, 3, 3, 256, {7, 0, 255}},
      {"byte runs", kByteRuns, {0x03, 0x07, 0x82, 0x01, 0x02}, 5, 5, 256, {7, 7, 7, 1, 2}},
      {"byte run stops at the module's end", kByteRuns, {0x10, 0x04}, 3, 3, 256, {4, 4, 4}},
      {"packed runs, 16 colours", kPackedRuns, {0x35}, 4, 4, 16, {5, 5, 5, 5}},
      {"packed run stops at the module's end", kPackedRuns, {0xF1}, 2, 2, 16, {1, 1}},
      {"packed runs, 256 colours: one pixel each", kPackedRuns, {0x35, 0xFF}, 2, 2, 256, {0x35, 0xFF}},
      {"index beyond the palette is transparent", kEightBits, {1, 5}, 2, 2, 4, {1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeIndexes(c.encoding, c.data, c.pixels, c.written, c.colours), c.expected);
  }
}

// In the alpha values 254 announces a count and a value: 254, 3, 0x80 covers three pixels and the
// plain 0xFF the fourth. They replace the palette's own alpha.
TEST(ModulePixels, AlphaPlaneFollowsTheColourItems) {
  std::vector<int32_t> palette = indexPalette(16);
  struct Case {
    int encoding;
    std::vector<uint8_t> data;
  } cases[] = {
      {kByteRunsAlpha, {0x04, 0x03, 254, 3, 0x80, 0xFF}},
      {kPackedRunsAlpha, {0x33, 254, 3, 0x80, 0xFF}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> out(4);
    Source source{c.data.data(), c.data.size(), c.encoding, runFields(16)};
    ASSERT_TRUE(decode(source, 4, {palette.data(), 16}, out.data()));
    EXPECT_EQ(std::vector<uint32_t>(out.begin(), out.end()), (std::vector<uint32_t>{0x80000003, 0x80000003, 0x80000003, 0xFF000003}));
  }
}

// coversModule and decode must agree on each refusal. Five 4-bit pixels need three bytes, packed
// 0x10 gives two pixels of three, and the last alpha run has a count but no value.
TEST(ModulePixels, RefusesUnknownEncodingsAndShortData) {
  std::vector<int32_t> palette = indexPalette(16), out(64);
  struct Case {
    const char* name;
    int encoding;
    std::vector<uint8_t> data;
    int pixels;
  } cases[] = {
      {"unknown encoding", 0x1234, {1, 2, 3, 4}, 2},
      {"4 bits, one byte short", kFourBits, {0x11, 0x11}, 5},
      {"literal group cut off", kByteRuns, {0x84, 1, 2}, 4},
      {"run without its index", kByteRuns, {0x05}, 5},
      {"packed runs too few", kPackedRuns, {0x10}, 3},
      {"alpha plane missing", kPackedRunsAlpha, {0x30}, 4},
      {"alpha run cut off", kByteRunsAlpha, {0x04, 1, 254, 4}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Source source{c.data.data(), c.data.size(), c.encoding, runFields(16)};
    EXPECT_FALSE(coversModule(source, c.pixels));
    EXPECT_FALSE(decode(source, c.pixels, {palette.data(), 16}, out.data()));
  }
}

// The shift is the number of bits the highest index needs and the mask covers them: 5 colours
// reach index 4, so 3 bits and mask 7.
TEST(ModulePixels, RunFieldsFollowTheColourCount) {
  struct Case {
    int colours, mask, shift;
  } cases[] = {{16, 15, 4}, {256, 255, 8}, {1, 0, 0}, {2, 1, 1}, {5, 7, 3}};
  for (const Case& c : cases) {
    RunFields runs = runFields(c.colours);
    EXPECT_EQ(runs.mask, c.mask) << c.colours;
    EXPECT_EQ(runs.shift, c.shift) << c.colours;
  }
}

// Bytes come low first. Narrow channels are shifted up without filling the low bits, so 31 becomes
// 0xF8 and a 6-bit 63 becomes 0xFC. The exception is magenta, 0xF81F in kRgb565 and 0x7C1F in
// kArgb1555, which gives 0x00FF00FF.
TEST(ModulePixels, DecodesColoursOfTheThreeFormats) {
  struct Case {
    int format;
    std::vector<uint8_t> bytes;
    uint32_t argb;
  } cases[] = {
      {kRgb565, {0x1F, 0xF8}, 0x00FF00FF},
      {kRgb565, {0x00, 0xF8}, 0xFFF80000},
      {kRgb565, {0xE0, 0x07}, 0xFF00FC00},
      {kArgb1555, {0x1F, 0x7C}, 0x00FF00FF},
      {kArgb1555, {0x1F, 0xFC}, 0xFFF800F8},
      {kArgb1555, {0xE0, 0x03}, 0x0000F800},
      {kArgb8888, {0x33, 0x22, 0x11, 0x80}, 0x80112233},
      {0x1234, {0xFF, 0xFF}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeColour(c.format, c.bytes.data()), c.argb) << std::hex << c.format;
}

// Bits 1 and 2 mirror the source left to right and top to bottom, then bit 4 turns the outcome
// clockwise. The width and height passed are those of the result, hence 2 x 3 once bit 4 is set.
TEST(ModulePixels, TransformsMatchTheirMidpMeaning) {
  // A 3 x 2 source: values are 10 * y + x.
  std::vector<int32_t> source = {0, 1, 2, 10, 11, 12};
  struct Case {
    int flags, w, h;
    std::vector<int32_t> result;
  } cases[] = {
      {0, 3, 2, {0, 1, 2, 10, 11, 12}},
      {1, 3, 2, {2, 1, 0, 12, 11, 10}},
      {2, 3, 2, {10, 11, 12, 0, 1, 2}},
      {3, 3, 2, {12, 11, 10, 2, 1, 0}},
      {4, 2, 3, {10, 0, 11, 1, 12, 2}},   // clockwise
      {5, 2, 3, {12, 2, 11, 1, 10, 0}},
      {6, 2, 3, {0, 10, 1, 11, 2, 12}},   // transposed
      {7, 2, 3, {2, 12, 1, 11, 0, 10}},   // counter-clockwise
  };
  for (const Case& c : cases) {
    std::vector<int32_t> out(6);
    transform(source.data(), c.w, c.h, c.flags, out.data());
    EXPECT_EQ(out, c.result) << "flags " << c.flags;
  }
}
