// The typed-array stream over arbitrary bytes.
#include "framework/KSLibStream.h"
#include "fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRuntime();
  KSLibStream::readArray(fuzzStream(data, size));
  fuzzInputDone();
  return 0;
}
