#pragma once
// The typed-array stream, read by `KSLibStream::readArray` and written by datatool's
// TypedArrayWriter: one value is a format byte F (kind = F & 7, two-byte count = F & 8, element
// encoding = F >> 4), the count (one byte, or two little-endian), and the elements, each nested
// value written the same way.

namespace TypedArrayFormat {

inline constexpr int kKindMask = 7;
inline constexpr int kWideCount = 8;
inline constexpr int kEncodingShift = 4;
inline constexpr int kMaxEncoding = 15;

// Kinds: bytes, shorts and ints are numbers; every kind from kFirstNested on holds nested values.
inline constexpr int kBytes = 0;
inline constexpr int kShorts = 1;
inline constexpr int kInts = 2;
inline constexpr int kFirstNested = 3;

// Bytes per element of a number kind under an encoding. Shorts: 0 one signed byte, else two.
// Ints: 0 one signed byte, 1 two signed bytes, else four. Bytes are one byte under every encoding.
constexpr int elementWidth(int kind, int encoding) {
  if (kind == kBytes) return 1;
  if (kind == kShorts) return encoding == 0 ? 1 : 2;
  return encoding == 0 ? 1 : encoding == 1 ? 2 : 4;
}

}  // namespace TypedArrayFormat
