#pragma once
// Modified UTF-8, the text encoding of the data streams, the string pool and the archive index:
// one to three bytes per UTF-16 unit.

#include <cstddef>
#include <cstdint>

namespace ModifiedUtf8 {

// Decodes `length` bytes into at most `length` units; the number of units, or -1 when the
// bytes are not modified UTF-8 (a stray continuation byte, a four-byte lead, a cut sequence).
int32_t decode(const uint8_t* bytes, int32_t length, uint16_t* units);

}  // namespace ModifiedUtf8
