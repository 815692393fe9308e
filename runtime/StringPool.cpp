#include "runtime/StringPool.h"

#include "runtime/Array.h"
#include "runtime/StaticClass.h"
#include "runtime/String.h"

namespace StringPool {

void load(StaticClass&) {}

String* get(int index) {
  ObjectArray* pool = getStaticClass()->stringPool();
  if (!pool || index < 0 || index >= pool->length) return nullptr;
  return static_cast<String*>((*pool)[index]);
}

}  // namespace StringPool
