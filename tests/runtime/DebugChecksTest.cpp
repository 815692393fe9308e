// The debug checks that make reference and memory mistakes loud: the invariant assert, heap
// poisoning under AddressSanitizer and the collector's reference audit.

#include <gtest/gtest.h>

#include "runtime/Array.h"
#include "runtime/Assert.h"
#include "runtime/Class.h"
#include "tests/support/TestApplication.h"

namespace {

class DebugChecks : public testing::Test {
 protected:
  void SetUp() override {
    // The runtime starts no thread, but the host's audio may: re-run the program in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!kAssertsOn) GTEST_SKIP() << "built without KASTRELO_ASSERTS";
  }
};

// Two levels that both stand under one class index: the base completes the table first.
class Base : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cActor");
  Base() : Object(kClassIndex) { Class::registerRefFields(this, {&first}); }
  Object* first = nullptr;
};

class SharesItsBasesIndex : public Base {
 public:
  SharesItsBasesIndex() { Class::registerRefFields(this, {&second}); }
  Object* second = nullptr;
};

}  // namespace

TEST_F(DebugChecks, AnArrayAccessorOutsideTheLengthStops) {
  TestApplication app;
  IntArray* array = newIntArray(3);
  EXPECT_DEATH((*array)[3] = 1, "KASTRELO_ASSERT failed: i >= 0 && i < length");
  EXPECT_DEATH((*array)[-1] = 1, "i >= 0 && i < length");
}

TEST_F(DebugChecks, AFieldRegisteredAfterTheTableIsCompleteStops) {
  TestApplication app;
  EXPECT_DEATH(newObject<SharesItsBasesIndex>(), "hasRefField");
}
