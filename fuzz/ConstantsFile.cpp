// The string pool file "/constants.bin".
#include "fuzz/FuzzRuntime.h"
#include "runtime/StaticClass.h"
#include "runtime/StringPool.h"

// Reads the input as a string pool, then puts the saved pool back so that the next input starts
// with it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRuntime();
  StaticClass& statics = *getStaticClass();
  ObjectArray* pool = statics.stringPool();
  StringPool::read(statics, fuzzStream(data, size));
  statics.stringPool() = pool;
  fuzzInputDone();
  return 0;
}
