#pragma once
// The typed-array stream: one array value (bytes, shorts, ints, or nested values), written as
// a format byte F (kind = F & 7, two-byte count = F & 8, element encoding = F >> 4), the count,
// and the elements.

#include <cstdint>
#include <optional>
#include <vector>

namespace datatool {

struct TypedArray {
  static constexpr int kBytes = 0;
  static constexpr int kShorts = 1;
  static constexpr int kInts = 2;
  static constexpr int kNested = 3;  // 3..7 all hold nested values
  static constexpr int kSmallestEncoding = -1;

  int kind = kBytes;
  // 0..15; the smallest that holds every element when kSmallestEncoding. Shorts: 0 one signed
  // byte, 1..15 two bytes. Ints: 0 one signed byte, 1 two signed bytes, 2..15 four bytes. Bytes
  // and nested values are written the same for every encoding.
  int encoding = kSmallestEncoding;
  bool wideCount = false;  // a two-byte count even when the count fits one byte
  std::vector<int32_t> elements;
  std::vector<TypedArray> children;

  static TypedArray bytes(std::vector<int32_t> values) { return {kBytes, kSmallestEncoding, false, std::move(values), {}}; }
  static TypedArray shorts(std::vector<int32_t> values) { return {kShorts, kSmallestEncoding, false, std::move(values), {}}; }
  static TypedArray ints(std::vector<int32_t> values) { return {kInts, kSmallestEncoding, false, std::move(values), {}}; }
  static TypedArray nested(std::vector<TypedArray> values) { return {kNested, kSmallestEncoding, false, {}, std::move(values)}; }
};

// Nothing when a count is above 65535, the kind or encoding is out of range, or an element does
// not fit its encoding (bytes take -128..255, shorts -32768..32767).
std::optional<std::vector<uint8_t>> writeTypedArray(const TypedArray& value);

}  // namespace datatool
