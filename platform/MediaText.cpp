/*
 * Reduces runtime strings to single bytes and compares such text by length, then byte by byte
 * through tolower.
 */
#include "platform/MediaText.h"

#include <cctype>

#include "runtime/String.h"

std::string lowBytesOf(String* text) {
  std::string bytes;
  if (!text) return bytes;
  // The last counted unit is left out: a count of 10 yields nine bytes.
  for (int32_t i = 0; i + 1 < text->count; ++i) bytes.push_back(static_cast<char>(text->chars[i] & 0xFF));
  return bytes;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
