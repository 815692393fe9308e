/*
 * Checks that objects nested several levels deep in library collections survive when a single root
 * holds the outermost one. The table is built in a helper's frame, the dead stack is cleared, and
 * two collections run before the contents are read back through the root. As a TEST_P, the test
 * runs once for each parameter of its suite.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/Array.h"
#include "runtime/MultiArray.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "runtime/String.h"
#include "runtime/classlib/Hashtable.h"
#include "runtime/classlib/Integer.h"
#include "runtime/classlib/Vector.h"
#include "tests/runtime/TextHelpers.h"
#include "tests/support/DeadStack.h"
#include "tests/support/HeapModeTest.h"

namespace {

struct ReachabilityStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("Promvex");
  Object* held;
  void roots(RootTable& table) { table.add(held); }
};

constexpr int kEntries = 40;

// The number makes the keys distinct. Lookups build a new String with the same text, so an entry
// is found by its content and not by the key's address.
String* keyText(int i) {
  char text[64];
  std::snprintf(text, sizeof text, "a key long enough for the library heap %d", i);
  return String::create(text);
}

// A hashtable of vectors of 2-D int arrays, held only by the root.
[[gnu::noinline]] void buildRootedTable() {
  java_util_Hashtable* table = java_util_Hashtable::create();
  // The root takes the table before it is filled, so a collection during one of the allocations
  // below still finds it.
  statics<ReachabilityStatics>().held = table;
  for (int i = 0; i < kEntries; ++i) {
    java_util_Vector* v = java_util_Vector::create(1, 0);
    // Two rows of three ints; the last cell, [1][2], carries i.
    const int32_t lengths[] = {2, 3};
    ObjectArray* grid = newMultiArray("[[I", 2, lengths);
    (*static_cast<IntArray*>((*grid)[1]))[2] = i;
    v->addElement(grid);
    v->addElement(newObject<java_lang_Integer>(i));
    table->put(keyText(i), v);
  }
}

}  // namespace

HEAP_MODE_SUITE(ReachabilityTest);

TEST_P(ReachabilityTest, CollectionsKeepWhatTheyHoldAcrossCollections) {
  buildRootedTable();
  clearDeadStack();
  getObjectManager()->gc(0);
  getObjectManager()->gc(0);

  auto* table = static_cast<java_util_Hashtable*>(statics<ReachabilityStatics>().held);
  ASSERT_EQ(table->size(), kEntries);
  for (int i = 0; i < kEntries; ++i) {
    auto* v = static_cast<java_util_Vector*>(table->get(keyText(i)));
    ASSERT_NE(v, nullptr) << i;
    auto* grid = static_cast<ObjectArray*>(v->elementAt(0));
    EXPECT_EQ((*static_cast<IntArray*>((*grid)[1]))[2], i);
    EXPECT_EQ(static_cast<java_lang_Integer*>(v->elementAt(1))->value, i);
  }
  statics<ReachabilityStatics>().held = nullptr;
}
