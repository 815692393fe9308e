/*
 * Converts one UTF-16 unit at a time; a null String gives an empty result.
 */
#include "runtime/LogText.h"

#include "runtime/String.h"

std::string logTextOf(String* text) {
  std::string out;
  for (int32_t i = 0; text && i < text->length(); ++i) {
    uint16_t c = text->chars[i];
    out += c >= 0x20 && c <= 0x7E ? static_cast<char>(c) : '?';
  }
  return out;
}
