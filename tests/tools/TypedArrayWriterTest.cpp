/*
 * Pins the exact bytes writeTypedArray produces and the inputs it refuses. The expected arrays
 * show the layout: a tag byte with the kind in its low bits, 0x08 for a two-byte count and the
 * encoding in the high four bits, then the count, then the elements, low byte first.
 */
#include "tools/datatool/TypedArrayWriter.h"

#include <gtest/gtest.h>

namespace datatool {
namespace {

using Bytes = std::vector<uint8_t>;

TypedArray withEncoding(TypedArray value, int encoding) {
  value.encoding = encoding;
  return value;
}

TEST(TypedArrayWriter, ChoosesTheSmallestEncodingOrTheOneAsked) {
  struct Case {
    const char* name;
    TypedArray value;
    Bytes expected;
  };
  // One element would fit a one-byte count, so this case shows that wideCount alone sets 0x08 and
  // writes the count as 1, 0.
  TypedArray wide = TypedArray::bytes({7});
  wide.wideCount = true;
  // Bytes may be given signed or unsigned: -56 and 200 both become 0xC8. Wider elements go low
  // byte first: -200 is 0xFF38, written 0x38, 0xFF. Encoding 9 gives the tag 0x92 and four bytes
  // per int.
  const Case cases[] = {
      {"bytes", TypedArray::bytes({-56, 200, 1}), {0x00, 3, 0xC8, 0xC8, 0x01}},
      {"shorts in a byte", TypedArray::shorts({-128, 127}), {0x01, 2, 0x80, 0x7F}},
      {"shorts", TypedArray::shorts({-128, 300}), {0x11, 2, 0x80, 0xFF, 0x2C, 0x01}},
      {"shorts asked wide", withEncoding(TypedArray::shorts({-128}), 1), {0x11, 1, 0x80, 0xFF}},
      {"ints in a byte", TypedArray::ints({-1, 1}), {0x02, 2, 0xFF, 0x01}},
      {"ints in 16 bits", TypedArray::ints({-200}), {0x12, 1, 0x38, 0xFF}},
      {"ints asked 16 bits", withEncoding(TypedArray::ints({-1, 1}), 1), {0x12, 2, 0xFF, 0xFF, 0x01, 0x00}},
      {"ints", TypedArray::ints({0x12345678}), {0x22, 1, 0x78, 0x56, 0x34, 0x12}},
      {"ints as encoding 9", withEncoding(TypedArray::ints({5}), 9), {0x92, 1, 5, 0, 0, 0}},
      {"two-byte count", wide, {0x08, 1, 0, 7}},
      {"nested", TypedArray::nested({TypedArray::bytes({}), TypedArray::ints({2})}), {0x03, 2, 0x00, 0, 0x02, 1, 2}},
      {"empty", TypedArray::ints({}), {0x02, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(writeTypedArray(c.value), c.expected);
  }
}

TEST(TypedArrayWriter, CountsAbove255TakeTwoBytes) {
  auto bytes = writeTypedArray(TypedArray::bytes(std::vector<int32_t>(300, 1)));
  ASSERT_TRUE(bytes);
  // 300 is 0x012C, so the count bytes are 0x2C, 0x01; with the tag and 300 elements that makes
  // 303.
  EXPECT_EQ((*bytes)[0], 0x08);
  EXPECT_EQ((*bytes)[1], 300 & 0xFF);
  EXPECT_EQ((*bytes)[2], 300 >> 8);
  EXPECT_EQ(bytes->size(), 303u);
}

TEST(TypedArrayWriter, RefusesValuesThatDoNotFit) {
  TypedArray nestedKind7 = TypedArray::nested({TypedArray::shorts({40000})});
  nestedKind7.kind = 7;
  // Most of these sit just past a limit: 255 and -128 for bytes, 32767 for shorts, 15 for the
  // encoding, 65535 for the count. 200 fails at encoding 0 because shorts and ints are signed
  // there.
  const TypedArray cases[] = {
      TypedArray::bytes({256}),
      TypedArray::bytes({-129}),
      TypedArray::shorts({32768}),
      withEncoding(TypedArray::shorts({200}), 0),
      withEncoding(TypedArray::ints({70000}), 1),
      withEncoding(TypedArray::ints({1}), 16),
      TypedArray::bytes(std::vector<int32_t>(65536)),
      nestedKind7,
  };
  for (const TypedArray& value : cases) EXPECT_FALSE(writeTypedArray(value));
}

}  // namespace
}  // namespace datatool
