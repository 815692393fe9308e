#include <gtest/gtest.h>

#include <vector>

#include "platform/RasterLoops.h"

namespace {

constexpr uint16_t kBefore = 0x1111, kColour = 0xABCD;

// The wide fill takes two pixels per store from a 4-byte boundary: every start alignment and
// odd and even counts set exactly their pixels and leave the neighbours alone.
TEST(RasterFill, Fill16SetsExactlyItsUnitsAtEveryAlignment) {
  for (size_t start = 0; start < 4; ++start) {
    for (size_t count = 0; count < 40; ++count) {
      SCOPED_TRACE(testing::Message() << "start " << start << " count " << count);
      std::vector<uint16_t> row(48, kBefore);
      raster::Fill16(row.data() + start, count, kColour);
      for (size_t i = 0; i < row.size(); ++i)
        ASSERT_EQ(row[i], i >= start && i < start + count ? kColour : kBefore) << "at " << i;
    }
  }
}

// A block narrower than the rows fills row by row; one as wide as its rows is a single run.
TEST(RasterFill, FillRect16CoversItsBlockOnly) {
  struct Case {
    int pitch, offset, w, h;
  };
  const Case cases[] = {{10, 0, 10, 3}, {10, 11, 7, 4}, {9, 1, 3, 5}, {8, 3, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " offset " << c.offset << " " << c.w << " x " << c.h);
    std::vector<uint16_t> pixels(static_cast<size_t>(c.pitch) * 8, kBefore);
    raster::FillRect16(pixels.data() + c.offset, c.pitch, c.w, c.h, kColour);
    for (int i = 0; i < static_cast<int>(pixels.size()); ++i) {
      int at = i - c.offset, x = at % c.pitch, y = at / c.pitch;
      bool inside = at >= 0 && x < c.w && y < c.h;
      ASSERT_EQ(pixels[static_cast<size_t>(i)], inside ? kColour : kBefore) << "at " << i;
    }
  }
}

}  // namespace
