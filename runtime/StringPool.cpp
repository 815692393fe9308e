#include "runtime/StringPool.h"

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"
#include "runtime/StaticClass.h"
#include "runtime/StringPoolFormat.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/String.h"
#include "runtime/classlib/DataStreams.h"

namespace StringPool {

bool read(StaticClass& statics, java_io_InputStream* in) {
  java_io_DataInputStream* data = newObject<java_io_DataInputStream>(in);
  if (!data) return false;
  int32_t count = data->readInt();
  // Every text takes at least its two length bytes: a larger count is damage, not a reason to
  // allocate gigabytes.
  if (exceptionPending() || count < 0 || count > data->available() / StringPoolFormat::kTextLengthBytes) return false;
  ObjectArray* pool = newObjectArray(0, count);
  if (!pool) return false;
  statics.stringPool() = pool;
  for (int32_t i = 0; i < count; ++i) {
    String* s = data->readUTF();
    if (!s) return false;
    s->collectable = 0;
    (*pool)[i] = s;
  }
  return true;
}

bool load(StaticClass& statics) {
  String name;
  name.init(StringPoolFormat::kResourceName);
  java_io_InputStream* in = Class::getResourceAsStream(&name);
  if (!in) {
    logWithStackTrace(StringPoolFormat::kResourceName);
    logLine("%s: no such entry in the archive, cannot start", StringPoolFormat::kResourceName);
    return false;
  }
  bool whole = read(statics, in);
  in->close();
  // A pool shorter than the code's names would answer null for some literal the code relies
  // on, such as a part of the save file's path.
  if (whole && statics.stringPool()->length < StringPoolIndex::kStringPoolSize) whole = false;
  if (!whole) {
    catchException(ExceptionClass::kException);
    statics.stringPool() = nullptr;
    logLine("%s: cut short or damaged, cannot start", StringPoolFormat::kResourceName);
    return false;
  }
  return true;
}

String* get(int index) {
  ObjectArray* pool = getStaticClass()->stringPool();
  if (!pool || index < 0 || index >= pool->length) return nullptr;
  return static_cast<String*>((*pool)[index]);
}

}  // namespace StringPool
