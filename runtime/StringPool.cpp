#include "runtime/StringPool.h"

#include "runtime/StaticClass.h"

namespace StringPool {

void load(StaticClass&) {}

String* get(int) { return nullptr; }

}  // namespace StringPool
