/*
 * Checks number arithmetic, the random sequence, boxed values, memory figures and the objects made
 * by static initialisers. Tests that allocate runtime objects construct a TestApplication first,
 * since the allocations and static state depend on it. Expected values are mostly literals, while
 * the pool texts and shared streams are compared by pointer, so those checks demand the same
 * object and not just equal contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/String.h"
#include "runtime/StaticClass.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/Application.h"
#include "runtime/Array.h"
#include "runtime/classlib/Boolean.h"
#include "runtime/classlib/Hashtable.h"
#include "runtime/classlib/Integer.h"
#include "runtime/classlib/Math.h"
#include "runtime/classlib/PrintStream.h"
#include "runtime/classlib/Random.h"
#include "runtime/classlib/Runtime.h"
#include "runtime/classlib/System.h"
#include "tests/runtime/TextHelpers.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestStringPool.h"

TEST(Math, IntAndLongResultsWithoutOverflow) {
  const struct {
    int32_t v;
    // The smallest int has no positive counterpart, so abs gives it back unchanged. It is written
    // as -2147483647 - 1 because 2147483648 does not fit an int.
    int32_t abs;
  } absCases[] = {{5, 5}, {-5, 5}, {0, 0}, {-2147483647 - 1, -2147483647 - 1}, {2147483647, 2147483647}};
  for (const auto& c : absCases) EXPECT_EQ(java_lang_Math::abs(c.v), c.abs) << c.v;
  // The second value has a low half of zero and needs all 64 bits: cut to 32 bits it would be 0,
  // and max would answer 0. An unsigned comparison would take -1 for the larger.
  EXPECT_EQ(java_lang_Math::min(int64_t{-1}, int64_t{0x100000000}), -1);
  EXPECT_EQ(java_lang_Math::max(int64_t{-1}, int64_t{0x100000000}), 0x100000000);
  EXPECT_EQ(java_lang_Math::min(-3, 2), -3);
  EXPECT_EQ(java_lang_Math::max(-3, 2), 2);
}

TEST(Random, ReproducesTheJavaSequence) {
  TestApplication app;
  const struct {
    int64_t seed;
    std::vector<int32_t> ints;
  } cases[] = {
      {0, {-1155484576, -723955400, 1033096058, -1690734402}},
      {42, {-1170105035, 234785527, -1360544799, 205897768}},
      {-1, {1155099827, 1887904451, 52699159, -1941176418}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    java_util_Random* random = newObject<java_util_Random>();
    random->setSeed(c.seed);
    for (int32_t expected : c.ints) EXPECT_EQ(random->nextInt(), expected);
    // The generator's state is 48 bits wide, so the part above the low 32 must stay within 16
    // bits. Seed -1 has every higher bit set and shows that they are masked off.
    EXPECT_LE(random->seedHigh, 0xFFFFu);
  }
}

TEST(Integer, EqualsOnlyAnotherIntegerOfTheSameValue) {
  TestApplication app;
  java_lang_Integer* five = newObject<java_lang_Integer>(5);
  EXPECT_TRUE(five->equals(newObject<java_lang_Integer>(5)));
  EXPECT_FALSE(five->equals(newObject<java_lang_Integer>(6)));
  // Holds the same number 5 in another class, so equality has to look at the class before the
  // value.
  EXPECT_FALSE(five->equals(newObject<java_lang_Boolean>(5)));
  EXPECT_FALSE(five->equals(nullptr));
  EXPECT_EQ(five->hashCode(), 5);
  EXPECT_EQ(five->intValue(), 5);
  EXPECT_EQ(unitsOf(newObject<java_lang_Integer>(-42)->toString()), u"-42");
  EXPECT_EQ(unitsOf(java_lang_Integer::toString(-42)), u"-42");
}

TEST(Boolean, SharedInstancesAndPoolTexts) {
  TestApplication app;
  // The pool must hold both texts before toString looks them up by these ids.
  installStringPool({{251, "true"}, {252, "false"}});
  java_lang_Boolean* yes = java_lang_Boolean::valueOf(true);
  java_lang_Boolean* no = java_lang_Boolean::valueOf(false);
  ASSERT_NE(yes, nullptr);
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(yes->value, 1);
  EXPECT_EQ(no->value, 0);
  EXPECT_EQ(yes->toString(), StringPool::get(251));
  EXPECT_EQ(no->toString(), StringPool::get(252));
  EXPECT_EQ(yes->hashCode(), 1);
  EXPECT_EQ(no->hashCode(), 0);
  // A separate instance with the same value is equal, so equals cannot rely on there being only
  // the two shared objects.
  EXPECT_TRUE(yes->equals(newObject<java_lang_Boolean>(1)));
  EXPECT_FALSE(yes->equals(no));
  EXPECT_FALSE(yes->equals(newObject<java_lang_Integer>(1)));
}

// The runtime's memory figures are the two heaps': an array taken from the library heap is gone
// from the free figure, and the total is both heaps' size.
TEST(RuntimeMemory, FreeAndTotalAreTheHeapsFigures) {
  TestApplication app;
  java_lang_Runtime* runtime = java_lang_Runtime::getRuntime();
  ASSERT_NE(runtime, nullptr);
  // One operand is widened first so that the sum is computed in 64 bits.
  EXPECT_EQ(runtime->totalMemory(), int64_t{Application::kObjectHeapSize} + Application::kLibraryHeapSize);
  int64_t before = runtime->freeMemory();
  EXPECT_GT(before, 0);
  EXPECT_LT(before, runtime->totalMemory());
  ByteArray* block = newByteArray(100 * 1024);
  ASSERT_NE(block, nullptr);
  int64_t after = runtime->freeMemory();
  // The block is 102400 bytes. The free figure must fall by at least that and by less than 103424,
  // which leaves under 1024 bytes for headers and rounding.
  EXPECT_LE(after, before - 100 * 1024);
  EXPECT_GT(after, before - 101 * 1024);
}

TEST(StaticInitialisers, CreateTheClassWideObjectsAsRoots) {
  TestApplication app;
  EXPECT_NE(java_lang_Runtime::getRuntime(), nullptr);
  java_util_Hashtable* properties = statics<java_lang_SystemStatics>().properties;
  ASSERT_NE(properties, nullptr);
  EXPECT_EQ(properties->table->length, java_util_Hashtable::kInitialCapacity);
  EXPECT_EQ(properties->size(), 1);
  EXPECT_EQ(properties->get(StringPool::get(StringPoolIndex::kStrSystemPropertyKey)),
            StringPool::get(StringPoolIndex::kStrSystemPropertyValue));
  java_lang_SystemStatics& system = statics<java_lang_SystemStatics>();
  EXPECT_EQ(system.out, system.err);
  EXPECT_TRUE(instanceOf(system.out, java_io_PrintStream::kClassIndex));

  const auto& roots = getStaticClass()->rootTable().entries();
  // The root table holds addresses of static fields, not of the objects they point to, so the
  // search is for the field's own address.
  auto isRoot = [&](void* field) {
    return std::find(roots.begin(), roots.end(), reinterpret_cast<Object**>(field)) != roots.end();
  };
  EXPECT_TRUE(isRoot(&statics<java_lang_SystemStatics>().properties));
  EXPECT_TRUE(isRoot(&statics<java_lang_SystemStatics>().out));
  EXPECT_TRUE(isRoot(&statics<java_lang_RuntimeStatics>().instance));
  EXPECT_TRUE(isRoot(&statics<java_lang_BooleanStatics>().trueValue));
  EXPECT_TRUE(isRoot(&statics<java_lang_BooleanStatics>().falseValue));
}
