#pragma once
// The numbers of a resource pack, read by `KSLibPack` and written by datatool's PackWriter. The
// main file starts with the entry count E, the sub-pack count S and the first entry number of
// every sub-pack; each file then holds its sub-pack's offset table (one position per entry, plus
// one, from the start of that file) and the entries. An entry is its type byte and its data.
// All numbers are little-endian.

#include <cstdint>

namespace PackFormat {

// Bytes of the counts and first entry numbers, and of each position of an offset table.
inline constexpr int kCountBytes = 2;
inline constexpr int kPositionBytes = 4;
// Counts are read as signed 16-bit values, positions as non-negative 32-bit ones.
inline constexpr int kMaxCount = 0x7FFF;
inline constexpr uint32_t kMaxPosition = 0x7FFFFFFF;
// A type byte from this on marks an LZMA entry of type (byte - kCompressedType).
inline constexpr int kCompressedType = 127;

}  // namespace PackFormat
