/*
 * Sizes the pool to the highest index plus one, so indexes 0 and 4 give five slots, and registers
 * it before the first string is created.
 */
#include "tests/support/TestStringPool.h"

#include "runtime/Array.h"
#include "runtime/StaticClass.h"
#include "runtime/String.h"

void installStringPool(std::initializer_list<std::pair<int, const char*>> entries) {
  int size = 0;
  for (const auto& [index, text] : entries) size = index + 1 > size ? index + 1 : size;
  ObjectArray* pool = newObjectArray(0, size);
  getStaticClass()->stringPool() = pool;
  for (const auto& [index, text] : entries) {
    String* s = String::create(text);
    s->collectable = 0;
    (*pool)[index] = s;
  }
}
