// The typed-array stream over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "framework/KSLibStream.h"
#include "runtime/Array.h"
#include "runtime/ObjectManager.h"
#include "runtime/classlib/ByteArrayStreams.h"
#include "tests/support/TestApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TestApplication app;
  ByteArray* bytes = newByteArray(static_cast<int32_t>(size));
  if (!bytes) return 0;
  for (size_t i = 0; i < size; i++) (*bytes)[static_cast<int32_t>(i)] = static_cast<int8_t>(data[i]);
  auto* in = newObject<java_io_ByteArrayInputStream>(bytes);
  if (in) KSLibStream::readArray(in);
  static unsigned runs = 0;
  if (++runs % 64 == 0) getObjectManager()->gc(0);
  return 0;
}
