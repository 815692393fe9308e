#pragma once
// The class-wide services of the system: the clock, the collector and the standard streams.

#include <cstdint>

class java_lang_System {
 public:
  static constexpr uint16_t kClassIndex = 47;

  // The device's millisecond tick count, high word 0: not wall-clock time.
  static int64_t currentTimeMillis();
  // An ordinary collection.
  static void gc();
};
