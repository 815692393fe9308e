/*
 * Serialises a TypedArray tree depth first into one little-endian stream. Each value gets a header
 * byte with kind, encoding and count width, then its count, then its elements or its children
 * written the same way. write() may fail after bytes have gone out, so writeTypedArray() drops the
 * whole buffer on failure.
 */
#include "tools/datatool/TypedArrayWriter.h"

#include <algorithm>

#include "tools/datatool/LittleEndianWriter.h"

namespace datatool {

namespace {

bool allWithin(const std::vector<int32_t>& values, int32_t low, int32_t high) {
  return std::all_of(values.begin(), values.end(), [&](int32_t v) { return v >= low && v <= high; });
}

// Elements 0..127 give 0, a 128 among them gives 1, and 40000 in an int array gives 2. Shorts stop
// at 1 without a range check here; fits() makes that check later.
int smallestEncoding(const TypedArray& value) {
  if (value.kind == TypedArray::kBytes || value.kind >= TypedArray::kNested) return 0;
  if (allWithin(value.elements, -128, 127)) return 0;
  if (value.kind == TypedArray::kShorts || allWithin(value.elements, -32768, 32767)) return 1;
  return 2;
}

// Bytes may be given signed or unsigned: -1 and 255 are both stored as FF. Wider kinds squeezed
// into one byte must be within the signed range.
bool fits(const TypedArray& value, int width) {
  if (value.kind == TypedArray::kBytes) return allWithin(value.elements, -128, 255);
  if (width == 1) return allWithin(value.elements, -128, 127);
  if (width == 2) return allWithin(value.elements, -32768, 32767);
  return true;
}

bool write(const TypedArray& value, LittleEndianWriter& out) {
  if (value.kind < 0 || value.kind > TypedArrayFormat::kKindMask || value.encoding < TypedArray::kSmallestEncoding ||
      value.encoding > TypedArrayFormat::kMaxEncoding)
    return false;
  bool nested = value.kind >= TypedArray::kNested;
  size_t count = nested ? value.children.size() : value.elements.size();
  if (count > 0xFFFF) return false;
  // The -1 marker must be replaced before the shift below puts the encoding into the header byte.
  int encoding = value.encoding == TypedArray::kSmallestEncoding ? smallestEncoding(value) : value.encoding;
  // A count of 255 fits the short form; 256 forces the two-byte form whatever wideCount says.
  bool wide = value.wideCount || count > 0xFF;

  out.u8(static_cast<uint32_t>(encoding << TypedArrayFormat::kEncodingShift | (wide ? TypedArrayFormat::kWideCount : 0) |
                              value.kind));
  if (wide) {
    out.u16(static_cast<uint32_t>(count));
  } else {
    out.u8(static_cast<uint32_t>(count));
  }
  // Each child carries its own header, so kinds and encodings may differ between siblings. The
  // first child that fails stops the walk.
  if (nested) return std::all_of(value.children.begin(), value.children.end(), [&](const TypedArray& c) { return write(c, out); });

  int width = TypedArrayFormat::elementWidth(value.kind, encoding);
  if (!fits(value, width)) return false;
  for (int32_t v : value.elements) {
    auto bits = static_cast<uint32_t>(v);
    if (width == 1) out.u8(bits);
    if (width == 2) out.u16(bits);
    if (width == 4) out.u32(bits);
  }
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> writeTypedArray(const TypedArray& value) {
  LittleEndianWriter out;
  if (!write(value, out)) return std::nullopt;
  return std::move(out.bytes());
}

}  // namespace datatool
