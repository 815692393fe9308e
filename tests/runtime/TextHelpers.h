/*
 * Copies runtime characters out for comparison with literals, and builds runtime byte arrays from
 * ints.
 */
#pragma once
// Conversions between test literals and runtime texts and arrays.

#include <initializer_list>
#include <string>

#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"

// count takes in one unit past the text, dropped here: count 3 gives two units.
inline std::u16string unitsOf(const String* s) { return std::u16string(s->chars, s->chars + s->count - 1); }

inline std::u16string unitsOf(const StringBuffer* b) { return std::u16string(b->buffer, b->buffer + b->length); }

inline ByteArray* bytesOf(std::initializer_list<int> values) {
  ByteArray* bytes = newByteArray(static_cast<int32_t>(values.size()));
  int32_t i = 0;
  for (int v : values) (*bytes)[i++] = static_cast<int8_t>(v);
  return bytes;
}
