#pragma once
// The typed-array stream (framework/TypedArrayFormat.h): one array value (bytes, shorts, ints,
// or nested values).

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/TypedArrayFormat.h"

namespace datatool {

struct TypedArray {
  static constexpr int kBytes = TypedArrayFormat::kBytes;
  static constexpr int kShorts = TypedArrayFormat::kShorts;
  static constexpr int kInts = TypedArrayFormat::kInts;
  static constexpr int kNested = TypedArrayFormat::kFirstNested;  // every kind from here on holds nested values
  static constexpr int kSmallestEncoding = -1;

  int kind = kBytes;
  // 0..15 (TypedArrayFormat::elementWidth); the smallest that holds every element when
  // kSmallestEncoding. Bytes and nested values are written the same for every encoding.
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
