// The debug checks that make reference and memory mistakes loud: the invariant assert, heap
// poisoning under AddressSanitizer and the collector's reference audit.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/Assert.h"
#include "runtime/Class.h"
#include "runtime/HeapPoisoning.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "runtime/StringBuffer.h"
#include "runtime/classlib/Integer.h"
#include "runtime/String.h"
#include "runtime/VirtualMemoryManager.h"
#include "tests/support/DeadStack.h"
#include "tests/support/TestApplication.h"

namespace {

// For tests that rely on the runtime's asserts. Skipping in SetUp keeps the test body from
// running, so a build without asserts reports these tests as skipped and not as failed. Each test
// creates its own TestApplication.
class DebugChecks : public testing::Test {
 protected:
  void SetUp() override {
    // The runtime starts no thread, but the host's audio may: re-run the program in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!kAssertsOn) GTEST_SKIP() << "built without KASTRELO_ASSERTS";
  }
};

// For tests that need the sanitizer to report a bad access. The application is a member, so it
// exists before SetUp and the test body run.
class Poisoning : public testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!poisoning::kOn) GTEST_SKIP() << "heap poisoning needs the AddressSanitizer build";
  }
  TestApplication app;
};

// An address the collector's stack scan cannot take for the object's.
constexpr uintptr_t kHidden = 0x5A5A5A5A5A5A5A5A;

// Kept out of line so that the plain pointer lives in a frame that is gone on return. The caller
// gets just the masked address; applying the same XOR again restores it.
[[gnu::noinline]] uintptr_t hiddenUnreachableInteger() {
  return reinterpret_cast<uintptr_t>(newObject<java_lang_Integer>(42)) ^ kHidden;
}

// Two levels that both stand under one class index: the base completes the table first.
class Base : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cActor");
  Base() : Object(kClassIndex) { Class::registerRefFields(this, {&first}); }
  Object* first = nullptr;
};

// Base's constructor runs first and registers its field under the shared class index. The
// registration of second then comes after that table is complete, which is what the check must
// stop.
class SharesItsBasesIndex : public Base {
 public:
  SharesItsBasesIndex() { Class::registerRefFields(this, {&second}); }
  Object* second = nullptr;
};

// Holds one registered and one forgotten reference.
class Forgetful : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("Waypoint");
  // Only kept enters the table. forgotten is what the audit must find, and self shows that a
  // pointer to the holder itself is not reported.
  Forgetful() : Object(kClassIndex) { Class::registerRefFields(this, {&kept}); }
  Object* kept = nullptr;
  Object* forgotten = nullptr;
  Forgetful* self = this;
};

struct ForgetfulStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("Promvex");
  Object* kept;
  Object* forgotten;
  // Adds kept and leaves out forgotten, so the audit has a class-wide reference to find.
  void roots(RootTable& table) { table.add(kept); }
};

// Byte distance of a field from the start of its holder. Computing it keeps the expected messages
// right when the object layout changes.
size_t offsetIn(const void* holder, const void* field) {
  return static_cast<size_t>(static_cast<const char*>(field) - static_cast<const char*>(holder));
}

}  // namespace

TEST_F(DebugChecks, AnArrayAccessorOutsideTheLengthStops) {
  TestApplication app;
  IntArray* array = newIntArray(3);
  // For length 3, index 3 is the first one past the end and -1 the last one before the start, so
  // both halves of the condition are tried.
  EXPECT_DEATH((*array)[3] = 1, "KASTRELO_ASSERT failed: i >= 0 && i < length");
  EXPECT_DEATH((*array)[-1] = 1, "i >= 0 && i < length");
}

TEST_F(DebugChecks, AFieldRegisteredAfterTheTableIsCompleteStops) {
  TestApplication app;
  EXPECT_DEATH(newObject<SharesItsBasesIndex>(), "hasRefField");
}

TEST_F(Poisoning, WritingOneElementPastAnArrayStops) {
  IntArray* array = newIntArray(3);
  // The raw pointer goes round the accessor's own index check, leaving the poisoned memory to
  // catch the write. volatile keeps the compiler from dropping the access.
  volatile int32_t* elements = array->elements();
  EXPECT_DEATH(elements[3] = 1, "use-after-poison(.|\n)*WRITE of size 4");
}

TEST_F(Poisoning, ReadingAFreedObjectAfterACollectionStops) {
  uintptr_t hidden = hiddenUnreachableInteger();
  // The collector also scans the stack, where an old copy of the address could keep the object
  // alive. This step therefore stands between creating the object and collecting it.
  clearDeadStack();
  getObjectManager()->gc(0);
  auto* freed = reinterpret_cast<volatile java_lang_Integer*>(hidden ^ kHidden);
  EXPECT_DEATH(static_cast<void>(freed->value), "use-after-poison(.|\n)*READ of size");
}

TEST_F(Poisoning, WritingPastAStringBuffersLengthStops) {
  StringBuffer* text = newObject<StringBuffer>(16);
  text->append(String::create("abc"));
  volatile uint16_t* units = text->buffer;
  units[2] = 'C';  // inside the text
  units[3] = 0;    // its zero unit
  // Poisoning follows the text and not the 16 the buffer was created with: units 0 to 2 are text,
  // 3 is the closing zero, and 4 is already out of bounds.
  EXPECT_DEATH(units[4] = 'd', "use-after-poison(.|\n)*WRITE of size 2");
}

TEST_F(Poisoning, AMovedBufferKeepsItsBounds) {
  VirtualMemoryManager::setCompactOnEveryAllocation(true);
  IntArray* array = newIntArray(3);
  int32_t* before = array->elements();
  newIntArray(1);  // moves every owned buffer
  // Switched off before the first assertion, because a failing ASSERT leaves the test at once and
  // the static setting would stay on for later tests.
  VirtualMemoryManager::setCompactOnEveryAllocation(false);
  // If the buffer had not moved, the checks below would say nothing about bounds after a move.
  ASSERT_NE(array->elements(), before);
  volatile int32_t* elements = array->elements();
  elements[2] = 7;
  EXPECT_DEATH(elements[3] = 1, "use-after-poison");
}

TEST_F(DebugChecks, TheAuditNamesAnObjectFieldMissingFromItsClassTable) {
  TestApplication app;
  auto* holder = newObject<Forgetful>();
  statics<ForgetfulStatics>().kept = holder;  // the audit looks into live objects only
  holder->kept = newObject<Object>();
  getObjectManager()->gc(0);  // registered references and a pointer to itself pass

  holder->forgotten = newObject<Object>();
  // The expected text is a regular expression, hence the escaped parentheses around the class of
  // the referenced object.
  std::string message = "reference audit: Waypoint holds an unregistered reference at offset " +
                        std::to_string(offsetIn(holder, &holder->forgotten)) + " \\(to a Object\\)";
  // The collection that dies runs in a child process, so this process carries on and clears the
  // static reference.
  EXPECT_DEATH(getObjectManager()->gc(0), message);
  statics<ForgetfulStatics>().kept = nullptr;
}

TEST_F(DebugChecks, TheAuditNamesAClassWideFieldMissingFromTheRoots) {
  TestApplication app;
  ForgetfulStatics& fields = statics<ForgetfulStatics>();
  fields.kept = newObject<Object>();
  // A collection with just the registered reference set must pass, which ties the later failure to
  // forgotten.
  getObjectManager()->gc(0);

  fields.forgotten = newObject<Object>();
  std::string message = "ForgetfulStatics \\(class Promvex\\) holds an unregistered reference at offset " +
                        std::to_string(offsetIn(&fields, &fields.forgotten));
  EXPECT_DEATH(getObjectManager()->gc(0), message);
  fields.forgotten = nullptr;
}
