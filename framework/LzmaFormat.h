#pragma once
// The header of an LZMA pack entry (the LZMA-alone layout), read by `LzmaEntryHeader` and
// written by datatool's LzmaCompressor: the properties byte, the 32-bit dictionary size and the
// 64-bit unpacked size, little-endian, then the range-coded stream.

namespace LzmaFormat {

inline constexpr int kPropertiesOffset = 0;
inline constexpr int kDictionarySizeOffset = 1;
inline constexpr int kUnpackedSizeOffset = 5;
inline constexpr int kUnpackedSizeBytes = 8;
inline constexpr int kHeaderSize = kUnpackedSizeOffset + kUnpackedSizeBytes;

}  // namespace LzmaFormat
