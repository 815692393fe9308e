#pragma once
// The LZMA decoder of pack entries: a whole stream of known unpacked size, decoded straight into
// the output array, which is also the dictionary (no window, no copying).
//
// An entry is the 13-byte header (properties byte, dictionary size, 64-bit unpacked size) and the
// range-coded stream. The stream has no end marker: decoding stops after exactly the unpacked size.

#include <cstddef>
#include <cstdint>

#include "framework/LzmaFormat.h"

struct LzmaProperties {
  int lc;  // literal context bits
  int lp;  // literal position bits
  int pb;  // position bits

  // Properties byte d: lc = d mod 9, lp = (d / 9) mod 5, pb = d / 45. False for d >= 225.
  static bool fromByte(int d, LzmaProperties& properties);
  // Cells of the probability array: 1846 + (768 << (lc + lp)).
  size_t probabilityCount() const;
};

// The header of an entry. The dictionary size is not used: the output is the dictionary. Only the
// low 32 bits of the size field count, as a signed value; the high 32 bits are ignored.
struct LzmaEntryHeader {
  LzmaProperties properties;
  int32_t unpackedSize;

  // False for an entry shorter than the header, a properties byte of 225 or more, or a
  // negative size.
  static bool parse(const uint8_t* entry, size_t length, LzmaEntryHeader& header);
};

class LzmaDecoder {
 public:
  static constexpr int kHeaderSize = LzmaFormat::kHeaderSize;
  static constexpr int kRangeCoderStartBytes = 5;

  // Decodes `input` into all `outputSize` bytes of `output`, using `probabilities` (at least
  // properties.probabilityCount() cells) as scratch. Input bytes past the end read as 0xFF.
  // False when the stream names a distance before the start of the output.
  static bool decode(const LzmaProperties& properties, uint16_t* probabilities, const uint8_t* input,
                     size_t inputLength, uint8_t* output, size_t outputSize);
};
