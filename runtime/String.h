#pragma once
// Immutable UTF-16 text.

#include <cstdint>

#include "runtime/Object.h"

class String : public Object {
 public:
  static constexpr uint16_t kClassIndex = 2;

  String() : Object(kClassIndex) {}

  // From zero-terminated 8-bit text, ISO-8859-1.
  static String* create(const char* text);

  int32_t count = 0;  // units, the terminating zero included
  uint16_t* chars = nullptr;
};
