#pragma once
// One runtime for a whole fuzzing run, and the small steps every reader's target shares. Each
// target is one source file that includes this header once.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/ObjectManager.h"
#include "runtime/classlib/ByteArrayStreams.h"
#include "tests/support/TestApplication.h"

// Without the sample data the string pool is empty and every reader would fail in places that
// say nothing of why, so a run that cannot start stops here.
inline TestApplication* startFuzzRuntime() {
  auto* app = new TestApplication();
  if (!app->started()) {
    std::fprintf(stderr, "fuzz: the application did not start: no sample data in %s\n", sampleDataFolder().c_str());
    delete app;
    std::exit(1);
  }
  return app;
}

inline TestApplication& fuzzRuntime() {
  static TestApplication* app = startFuzzRuntime();
  return *app;
}

// Before the first input, so that even a target that skips some inputs stops at once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzRuntime();
  return 0;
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
