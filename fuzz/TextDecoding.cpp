// The String decoders over arbitrary bytes: the first byte picks the encoding, the rest is the
// text. Every decoded String must end with its zero unit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzRuntime.h"
#include "runtime/Array.h"
#include "runtime/ObjectManager.h"
#include "runtime/String.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRuntime();
  static const char* const kEncodings[] = {"UTF-8", "SJIS", "ISO-8859-1", "utf8", "UTF", "EUC"};
  if (size == 0) return 0;
  const char* name = kEncodings[data[0] % (sizeof kEncodings / sizeof kEncodings[0])];
  ByteArray* bytes = newByteArray(static_cast<int32_t>(size - 1));
  if (!bytes) return 0;
  if (size > 1) std::memcpy(bytes->elements(), data + 1, size - 1);
  String* text = String::create(bytes, String::create(name));
  if (text && text->chars[text->count - 1] != 0) std::abort();
  static unsigned runs = 0;
  if (++runs % 256 == 0) getObjectManager()->gc(0);
  return 0;
}
