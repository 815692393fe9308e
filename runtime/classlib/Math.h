#pragma once
// The integer operations of the class library, with Java's results.

#include <cstdint>

#include "runtime/JavaInt.h"

class java_lang_Math {
 public:
  // The most negative int is its own absolute value.
  static int32_t abs(int32_t v) { return java::iabs(v); }
  static int32_t max(int32_t a, int32_t b) { return a > b ? a : b; }
  static int32_t min(int32_t a, int32_t b) { return a < b ? a : b; }
  static int64_t max(int64_t a, int64_t b) { return a > b ? a : b; }
  static int64_t min(int64_t a, int64_t b) { return a < b ? a : b; }
};
