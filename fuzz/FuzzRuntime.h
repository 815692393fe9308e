#pragma once
// One runtime for a whole fuzzing run, and the small steps every reader's target shares.

#include <cstddef>
#include <cstdint>

#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/ObjectManager.h"
#include "runtime/classlib/ByteArrayStreams.h"
#include "tests/support/TestApplication.h"

inline TestApplication& fuzzRuntime() {
  static TestApplication* app = new TestApplication();
  return *app;
}

inline java_io_ByteArrayInputStream* fuzzStream(const uint8_t* data, size_t size) {
  ByteArray* bytes = newByteArray(static_cast<int32_t>(size));
  for (size_t i = 0; i < size; ++i) (*bytes)[static_cast<int32_t>(i)] = static_cast<int8_t>(data[i]);
  return newObject<java_io_ByteArrayInputStream>(bytes);
}

// Drops what one input left behind: its pending exception and, now and then, its objects.
inline void fuzzInputDone() {
  static unsigned inputs = 0;
  catchException(java_lang_Throwable::kClassIndex);
  if (++inputs % 64 == 0) getObjectManager()->gc(0);
}
