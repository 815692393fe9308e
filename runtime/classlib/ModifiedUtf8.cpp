/*
 * Turns bytes into UTF-16 units in one pass, taking each sequence's length from the high four bits
 * of its lead byte.
 */
#include "runtime/classlib/ModifiedUtf8.h"

namespace ModifiedUtf8 {

namespace {
bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }
}  // namespace

int32_t decode(const uint8_t* bytes, int32_t length, uint16_t* units) {
  int32_t count = 0;
  for (int32_t i = 0; i < length;) {
    uint32_t c = bytes[i];
    switch (c >> 4) {
      case 0x0: case 0x1: case 0x2: case 0x3: case 0x4: case 0x5: case 0x6: case 0x7:
        units[count++] = static_cast<uint16_t>(c);
        i += 1;
        break;
      case 0xC: case 0xD:
        // The length is tested first, so a cut sequence is refused without reading past the end.
        if (i + 2 > length || !isContinuation(bytes[i + 1])) return -1;
        // For example, C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        units[count++] = static_cast<uint16_t>(((c & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
        i += 2;
        break;
      case 0xE:
        if (i + 3 > length || !isContinuation(bytes[i + 1]) || !isContinuation(bytes[i + 2])) return -1;
        units[count++] = static_cast<uint16_t>(((c & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
        i += 3;
        break;
      default:  // 10xxxxxx, 1111xxxx
        return -1;
    }
  }
  return count;
}

}  // namespace ModifiedUtf8
