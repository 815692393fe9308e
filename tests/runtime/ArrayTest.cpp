/*
 * Checks the runtime's arrays: how they are created, how arraycopy moves elements between them,
 * and how nested arrays are built from a descriptor string. Most tests run a table of cases
 * through one call and compare the resulting contents with values worked out in the test. Refused
 * calls are observed through the log, so a LogCapture has to exist before the call whose messages
 * are compared. The allocation test at the end stands apart: it creates its own TestApplication
 * and caps the address space of the process to force a failure.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "runtime/Array.h"
#include "runtime/MultiArray.h"
#include "runtime/OperandFrame.h"
#include "runtime/classlib/System.h"
#include "tests/runtime/TextHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/HeapModeTest.h"

namespace {

// Ties a factory to the class index and element size in bytes its arrays must report. The factory
// is a plain function pointer, so the lambdas that fill it cannot capture anything.
struct ArrayKind {
  const char* name;
  Array* (*create)(int32_t length);
  uint16_t classIndex;
  int32_t elementSize;
};

// The class indexes are written out as numbers instead of read from kClassIndex, so a change in
// the runtime's numbering makes a test fail. The object row uses sizeof(Object*) because its
// element size follows the pointer width of the host.
const ArrayKind kKinds[] = {
    {"ObjectArray", [](int32_t n) -> Array* { return newObjectArray(0, n); }, 4, sizeof(Object*)},
    {"BoolArray", [](int32_t n) -> Array* { return newBoolArray(n); }, 5, 1},
    {"ByteArray", [](int32_t n) -> Array* { return newByteArray(n); }, 6, 1},
    {"CharArray", [](int32_t n) -> Array* { return newCharArray(n); }, 7, 2},
    {"ShortArray", [](int32_t n) -> Array* { return newShortArray(n); }, 8, 2},
    {"IntArray", [](int32_t n) -> Array* { return newIntArray(n); }, 9, 4},
    {"Long64Array", [](int32_t n) -> Array* { return newLong64Array(n); }, 10, 8},
    {"FloatArray", [](int32_t n) -> Array* { return newFloatArray(n); }, 11, 4},
    {"DoubleArray", [](int32_t n) -> Array* { return newDoubleArray(n); }, 12, 8},
};

// Builds an array exactly as long as the list and fills it in list order; an empty list gives a
// zero-length array and the loop does not run.
IntArray* intsOf(std::initializer_list<int32_t> values) {
  IntArray* array = newIntArray(static_cast<int32_t>(values.size()));
  int32_t i = 0;
  for (int32_t v : values) (*array)[i++] = v;
  return array;
}

// Copies the elements out so that a whole array can be compared in one expectation. Length 0 makes
// both pointers equal and gives an empty vector.
std::vector<int32_t> contents(IntArray* array) {
  return std::vector<int32_t>(array->elements(), array->elements() + array->length);
}

// Caps the process's address space a little above what it uses, so that the system allocator
// fails too once the library heap is full.
class AddressSpaceLimit {
 public:
  // The first number in statm is the total size of the process in pages. With 50,000 pages of 4096
  // bytes and a headroom of 64 MiB the cap is 204,800,000 + 67,108,864 = 271,908,864 bytes. If the
  // file cannot be read, pages stays 0 and the cap is the headroom alone.
  explicit AddressSpaceLimit(size_t headroom) {
    getrlimit(RLIMIT_AS, &saved_);
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    // Starts from the saved limits and lowers just the soft one. The hard limit stays as it was,
    // which lets the destructor raise the soft limit again without privileges.
    rlimit capped = saved_;
    capped.rlim_cur = pages * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + headroom;
    setrlimit(RLIMIT_AS, &capped);
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }

 private:
  rlimit saved_{};
};

}  // namespace

HEAP_MODE_SUITE(ArrayTest);
HEAP_MODE_SUITE(ArrayCopyTest);
HEAP_MODE_SUITE(MultiArrayTest);

TEST_P(ArrayTest, EveryKindStartsZeroedWithItsClassAndElementSize) {
  for (const ArrayKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    Array* array = kind.create(5);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->classIndex, kind.classIndex);
    EXPECT_EQ(array->length, 5);
    EXPECT_EQ(array->elementSize(), kind.elementSize);
    ASSERT_NE(array->buffer, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(array->buffer);
    // Compares raw bytes, so one loop serves every kind: 5 elements of 8 bytes give 40 bytes to
    // look at.
    for (int32_t i = 0; i < 5 * kind.elementSize; ++i) EXPECT_EQ(bytes[i], 0) << i;

    Array* empty = kind.create(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->length, 0);
    // A zero length still yields an array object, but one without a buffer, so code that reads
    // buffer must accept null here.
    EXPECT_EQ(empty->buffer, nullptr);
  }
}

TEST_P(ArrayTest, NegativeLengthIsLoggedAndGetsNoBuffer) {
  LogCapture log;
  IntArray* array = newIntArray(-3);
  // Comparing the whole vector also proves that nothing else was logged. The call still answers an
  // object, not null.
  EXPECT_EQ(log.messages(), std::vector<std::string>{"length of array should be >= 0"});
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->buffer, nullptr);
}

TEST_P(ArrayTest, CharArrayTextEndsAtTheFirstZeroOrTheLength) {
  CharArray* chars = newCharArray(4);
  // The zero sits inside the length of 4, so the text stops after "ab" and the 'c' is not reached.
  // Once it is replaced by 'x' there is no zero left, and the length ends the text.
  const uint16_t units[] = {'a', 'b', 0, 'c'};
  std::memcpy(chars->elements(), units, sizeof units);
  EXPECT_EQ(unitsOf(chars->toString()), u"ab");
  (*chars)[2] = 'x';
  EXPECT_EQ(unitsOf(chars->toString()), u"abxc");
}

TEST_P(ArrayCopyTest, ChecksInOrderAndCopiesNothingOnFailure) {
  struct Case {
    const char* name;
    int srcLength;
    int srcPos;
    int dstLength;
    int dstPos;
    int length;
    const char* message;  // null: copied
  };
  // The rows fix the order of the checks: negative length first, then an early success for length
  // 0 whatever the positions, then the source range, then the destination. With INT_MAX, position
  // + length would overflow (1 + INT_MAX), so the range check must not depend on that sum. In the
  // second INT_MAX row the source is already too short, which is why it is the source that gets
  // reported.
  const Case cases[] = {
      {"negative length", 4, 0, 4, 0, -1, "arraycopy length"},
      {"negative length before bad positions", 4, -1, 4, -1, -1, "arraycopy length"},
      {"zero length beyond both ends", 0, 9, 0, 9, 0, nullptr},
      {"negative source position", 4, -1, 4, 0, 1, "src_position"},
      {"negative destination position", 4, 0, 4, -1, 1, "dst_position"},
      {"source position before destination position", 4, -1, 4, -1, 1, "src_position"},
      {"source position at the end", 4, 4, 4, 0, 1, "src_position"},
      {"destination position at the end", 4, 0, 4, 4, 1, "dst_position"},
      {"source range past the end", 4, 2, 8, 0, 3, "src_position"},
      {"destination range past the end", 8, 0, 4, 2, 3, "dst_position"},
      {"huge length that would wrap", 4, 1, 4, 0, INT_MAX, "src_position"},
      {"huge length on the destination", 8, 0, 4, 1, INT_MAX, "src_position"},
      {"whole array", 4, 0, 4, 0, 4, nullptr},
      {"tail to head", 4, 2, 4, 0, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntArray* src = newIntArray(c.srcLength);
    IntArray* dst = newIntArray(c.dstLength);
    // Values from 100 upwards cannot be confused with the zeros of an untouched destination.
    for (int32_t i = 0; i < c.srcLength; ++i) (*src)[i] = 100 + i;
    // Created after the arrays, so the capture covers the copy alone.
    LogCapture log;
    java_lang_System::arraycopy(src, c.srcPos, dst, c.dstPos, c.length);
    std::vector<std::string> messages = log.messages();
    // Starts as all zeros and stays so for a refused copy, which exposes a partial copy. For "tail
    // to head" it becomes {102, 103, 0, 0}.
    std::vector<int32_t> expected(static_cast<size_t>(c.dstLength), 0);
    if (c.message) {
      EXPECT_EQ(messages, std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(messages.empty());
      for (int32_t i = 0; i < c.length; ++i) expected[static_cast<size_t>(c.dstPos + i)] = 100 + c.srcPos + i;
    }
    EXPECT_EQ(contents(dst), expected);
  }
}

TEST_P(ArrayCopyTest, RefusesNullAndMixedKinds) {
  IntArray* ints = intsOf({1, 2, 3, 4});
  ByteArray* bytes = newByteArray(16);
  struct Case {
    Array* src;
    Array* dst;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, ints, "NullPointerException"},
      {ints, nullptr, "NullPointerException"},
      {ints, bytes, "ArrayStoreException"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    java_lang_System::arraycopy(c.src, 0, c.dst, 0, 2);
    EXPECT_EQ(log.messages(), std::vector<std::string>{c.message});
  }
  // The byte array has room for the two ints' 8 bytes, so a raw copy that ignored the kinds would
  // show up here as nonzero elements.
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ((*bytes)[i], 0);
}

// A copy that always ran upwards would smear the first value and turn the first case into {1, 1,
// 1, 1, 1}; one that always ran downwards would turn the second into {5, 5, 5, 5, 5}.
TEST_P(ArrayCopyTest, OverlappingRangesWithinOneArrayMoveBothWays) {
  IntArray* up = intsOf({1, 2, 3, 4, 5});
  java_lang_System::arraycopy(up, 0, up, 1, 4);
  EXPECT_EQ(contents(up), (std::vector<int32_t>{1, 1, 2, 3, 4}));
  IntArray* down = intsOf({1, 2, 3, 4, 5});
  java_lang_System::arraycopy(down, 1, down, 0, 4);
  EXPECT_EQ(contents(down), (std::vector<int32_t>{2, 3, 4, 5, 5}));
}

TEST_P(ArrayCopyTest, CopiesWholeElementsOfEachSize) {
  DoubleArray* src = newDoubleArray(3);
  DoubleArray* dst = newDoubleArray(3);
  (*src)[0] = 1.5;
  (*src)[1] = -2.25;
  (*src)[2] = 7.0;
  // Positions count elements, not bytes: destination position 1 is byte 8. The values are exact in
  // binary, so plain equality is enough.
  java_lang_System::arraycopy(src, 0, dst, 1, 2);
  EXPECT_EQ((*dst)[0], 0.0);
  EXPECT_EQ((*dst)[1], 1.5);
  EXPECT_EQ((*dst)[2], -2.25);

  ObjectArray* objects = newObjectArray(0, 3);
  (*objects)[0] = src;
  (*objects)[1] = dst;
  // The ranges overlap here too: {src, dst, null} must become {src, src, dst}.
  java_lang_System::arraycopy(objects, 0, objects, 1, 2);
  EXPECT_EQ((*objects)[0], src);
  EXPECT_EQ((*objects)[1], src);
  EXPECT_EQ((*objects)[2], dst);
}

TEST_P(MultiArrayTest, BuildsEveryDimensionWithItsKind) {
  const int32_t lengths[] = {3, 4};
  ObjectArray* grid = newMultiArray("[[I", 2, lengths);
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->length, 3);
  for (int32_t i = 0; i < 3; ++i) {
    auto* row = static_cast<IntArray*>((*grid)[i]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->classIndex, IntArray::kClassIndex);
    EXPECT_EQ(contents(row), std::vector<int32_t>(4, 0));
  }
  // Rows that were one shared array would pass the checks above, so the pairs (0,1), (0,2) and
  // (1,2) are compared by address.
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = i + 1; j < 3; ++j) EXPECT_NE((*grid)[i], (*grid)[j]);

  // An inner length of 0 must still give five row objects of length 0, not null entries.
  const int32_t actorLengths[] = {5, 0};
  ObjectArray* actors = newMultiArray("[[LcActor;", 2, actorLengths);
  ASSERT_EQ(actors->length, 5);
  for (int32_t i = 0; i < 5; ++i) {
    auto* row = static_cast<Array*>((*actors)[i]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->classIndex, ObjectArray::kClassIndex);
    EXPECT_EQ(row->length, 0);
  }
}

TEST_P(MultiArrayTest, TakesItsLengthsFromTheOperandFrame) {
  OperandStack<4> frame;
  frame.pushInt(-7);  // below the lengths: stays
  frame.pushInt(2);
  frame.pushInt(5);
  multiANewArray(&frame, "[[I", 2);
  // The two lengths were popped and the new array pushed, which leaves -7 and the reference. The
  // length pushed last belongs to the innermost dimension, hence 2 rows of 5.
  ASSERT_EQ(frame.depth(), 2);
  auto* outer = static_cast<ObjectArray*>(frame.popRef());
  EXPECT_EQ(frame.popInt(), -7);
  ASSERT_EQ(outer->length, 2);
  EXPECT_EQ(static_cast<IntArray*>((*outer)[1])->length, 5);
}

TEST_P(MultiArrayTest, ElementLettersPickTheKind) {
  const struct {
    const char* descriptor;
    uint16_t classIndex;
  } cases[] = {{"[[B", 6}, {"[[C", 7}, {"[[D", 12}, {"[[F", 11}, {"[[I", 9},
               {"[[J", 10}, {"[[S", 8},  {"[[Z", 5},  {"[[LString;", 4}};
  // One outer element is enough, since the kind chosen by the letter shows in the row and not in
  // the outer array.
  const int32_t lengths[] = {1, 2};
  for (const auto& c : cases) {
    ObjectArray* outer = newMultiArray(c.descriptor, 2, lengths);
    EXPECT_EQ((*outer)[0]->classIndex, c.classIndex) << c.descriptor;
  }
}

TEST_P(MultiArrayTest, ThreeDimensionsNestObjectArrays) {
  const int32_t lengths[] = {2, 3, 4};
  ObjectArray* cube = newMultiArray("[[[S", 3, lengths);
  // Takes the last index of the outer and middle dimensions, 1 of 2 and 2 of 3, so nesting that
  // stopped early would be noticed.
  auto* plane = static_cast<ObjectArray*>((*cube)[1]);
  ASSERT_EQ(plane->classIndex, ObjectArray::kClassIndex);
  ASSERT_EQ(plane->length, 3);
  auto* row = static_cast<ShortArray*>((*plane)[2]);
  EXPECT_EQ(row->classIndex, ShortArray::kClassIndex);
  EXPECT_EQ(row->length, 4);
}

// Under AddressSanitizer the allocator cannot be starved this way.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KS_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(KS_ADDRESS_SANITIZER)
TEST(ArrayAllocation, ElementsThatFitNowhereAnswerNull) {
  TestApplication app;
  LogCapture log;
  IntArray* array;
  {
    // The request needs 2^28 * 4 bytes = 1 GiB against 64 MiB of headroom. The block ends right
    // after it, so the limit is lifted before the checks below allocate memory of their own.
    AddressSpaceLimit limit(64 << 20);
    array = newIntArray(1 << 28);
  }
  std::vector<std::string> messages = log.messages();
  EXPECT_EQ(array, nullptr);
  auto failed = std::find(messages.begin(), messages.end(), "ksl_malloc returned null");
  ASSERT_NE(failed, messages.end());
  // Searching on from the first match also proves the order: the allocator's message comes before
  // the buffer's.
  EXPECT_NE(std::find(failed, messages.end(), "allocBuffer=null"), messages.end());
  // After the failure the runtime must still be able to serve a small request.
  EXPECT_NE(newIntArray(4), nullptr);
}
#endif
