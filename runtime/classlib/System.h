#pragma once
// The class-wide services of the system: array copies, the clock, the collector and the
// standard streams.

#include <cstdint>

#include "runtime/StaticClass.h"

class Array;
class java_io_PrintStream;
class java_util_Hashtable;

class java_lang_System {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_lang_System");

  // Copies `length` elements after checking, in a fixed order, that both arrays exist, are of
  // one kind and hold the ranges; a failed check logs its message and copies nothing.
  static void arraycopy(Array* src, int32_t srcPos, Array* dst, int32_t dstPos, int32_t length);
  // The device's millisecond tick count, high word 0: not wall-clock time.
  static int64_t currentTimeMillis();
  // An ordinary collection.
  static void gc();
};

struct java_lang_SystemStatics {
  static constexpr uint16_t kClassIndex = java_lang_System::kClassIndex;
  java_io_PrintStream* out;
  java_io_PrintStream* err;
  java_util_Hashtable* properties;

  void roots(RootTable& table) { table.add(out, err, properties); }
  void clinit();
};
