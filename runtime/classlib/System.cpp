#include "runtime/classlib/System.h"

#include <cstring>

#include "runtime/Array.h"
#include "runtime/ObjectManager.h"
#include "runtime/StackTrace.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/Hashtable.h"
#include "runtime/classlib/PrintStream.h"

namespace {

bool rejected(const char* message) {
  logWithStackTrace(message);
  return true;
}

// The checks in their fixed order; sums are taken in 64 bits so that a huge length cannot wrap
// past them.
bool rejectCopy(Array* src, int32_t srcPos, Array* dst, int32_t dstPos, int32_t length) {
  if (!src || !dst) return rejected("NullPointerException");
  if (src->classIndex != dst->classIndex) return rejected("ArrayStoreException");
  if (length < 0) return rejected("arraycopy length");
  if (length == 0) return true;
  if (srcPos < 0) return rejected("src_position");
  if (dstPos < 0) return rejected("dst_position");
  if (srcPos >= src->length) return rejected("src_position");
  if (dstPos >= dst->length) return rejected("dst_position");
  if (int64_t{srcPos} + length > src->length) return rejected("src_position");
  if (int64_t{dstPos} + length > dst->length) return rejected("dst_position");
  return false;
}

}  // namespace

void java_lang_System::arraycopy(Array* src, int32_t srcPos, Array* dst, int32_t dstPos, int32_t length) {
  if (rejectCopy(src, srcPos, dst, dstPos, length)) return;
  auto size = static_cast<size_t>(src->elementSize());
  // One move serves both a copy between arrays and an overlapping copy within one.
  std::memmove(static_cast<char*>(dst->buffer) + dstPos * size, static_cast<char*>(src->buffer) + srcPos * size,
               static_cast<size_t>(length) * size);
}

void java_lang_System::gc() { getObjectManager()->gc(0); }

// Standard output and error are one stream that discards everything: the device has no console.
// A pool too short for the property's texts leaves the table empty.
void java_lang_SystemStatics::clinit() {
  out = err = newObject<java_io_PrintStream>(newObject<java_io_ConsoleOutputStream>());
  properties = java_util_Hashtable::create();
  String* key = StringPool::get(StringPoolIndex::kStrSystemPropertyKey);
  String* value = StringPool::get(StringPoolIndex::kStrSystemPropertyValue);
  if (properties && key && value) properties->put(key, value);
}
