/*
 * Checks how a StringBuffer grows, inserts, appends, cuts and turns into a String. The tests read
 * its capacity, length and buffer directly, since room for a terminating zero counts towards the
 * capacity: 16 units take 15 characters. As TEST_P tests they run once for each parameter of the
 * suite.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/classlib/Integer.h"
#include "tests/runtime/TextHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/HeapModeTest.h"

namespace {

StringBuffer* bufferOf(const char* text) { return newObject<StringBuffer>(String::create(text)); }

}  // namespace

HEAP_MODE_SUITE(StringBufferTest);

TEST_P(StringBufferTest, GrowsByDoublingAtLeastToWhatIsNeeded) {
  StringBuffer* b = newObject<StringBuffer>(16);
  // Fifteen characters and the zero fill the 16 units exactly; the sixteenth character makes the
  // buffer double to 32.
  for (int i = 0; i < 15; ++i) b->appendChar('a');
  EXPECT_EQ(b->capacity, 16);
  b->appendChar('b');
  EXPECT_EQ(b->capacity, 32);
  EXPECT_EQ(b->buffer[b->length], 0);

  StringBuffer* empty = newObject<StringBuffer>(0);
  EXPECT_EQ(empty->buffer, nullptr);
  // Doubling 0 would still give 0, so the size comes from what is needed: one character and the
  // zero.
  empty->appendChar('a');
  EXPECT_EQ(empty->capacity, 2);

  StringBuffer* small = newObject<StringBuffer>(2);
  small->append(String::create("a text much longer than four"));
  // Twice 2 is 4, but the text has 28 characters and needs 29 units with its zero, so the larger
  // number wins.
  EXPECT_EQ(small->capacity, 29);
  EXPECT_EQ(unitsOf(small), u"a text much longer than four");
}

TEST_P(StringBufferTest, FromTextHoldsItWithOneSpareUnit) {
  StringBuffer* b = bufferOf("abc");
  EXPECT_EQ(b->capacity, 4);
  EXPECT_EQ(b->length, 3);
  EXPECT_EQ(unitsOf(b), u"abc");
  EXPECT_EQ(b->buffer[3], 0);
}

TEST_P(StringBufferTest, InsertAtEveryOffset) {
  const struct {
    int32_t offset;
    const char16_t* result;
    // Offsets from 0 to the length are accepted, and 3 inserts at the very end. With 4 or -1 a
    // message is logged and the text stays as it was.
    bool logged;
  } cases[] = {{0, u"xyabc", false}, {1, u"axybc", false}, {3, u"abcxy", false},
               {4, u"abc", true},    {-1, u"abc", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    StringBuffer* b = bufferOf("abc");
    LogCapture log;
    b->insert(c.offset, String::create("xy"));
    EXPECT_EQ(log.messages(), c.logged ? std::vector<std::string>{"StringBuffer insert offset"} : std::vector<std::string>{});
    EXPECT_EQ(unitsOf(b), c.result);
    EXPECT_EQ(b->buffer[b->length], 0);
  }
}

TEST_P(StringBufferTest, AppendsValuesAsText) {
  StringBuffer* b = newObject<StringBuffer>(4);
  // The casts choose the overload for a null argument, and both print null. Every call returns the
  // buffer, which makes the chain possible. appendBoolean counts 1 alone as true, so 2 prints
  // false. The smallest int is written as a subtraction because 2147483648 does not fit in an int.
  b->append(static_cast<String*>(nullptr))
      ->appendChar(' ')
      ->append(static_cast<Object*>(nullptr))
      ->appendChar(' ')
      ->appendBoolean(1)
      ->appendBoolean(2)
      ->appendBoolean(0)
      ->appendChar(' ')
      ->append(int32_t{-2147483647 - 1})
      ->appendChar(' ')
      ->append(int64_t{1} << 40)
      ->appendChar(' ')
      ->append(INT64_MIN)
      ->appendChar(' ')
      ->append(static_cast<Object*>(newObject<java_lang_Integer>(7)));
  EXPECT_EQ(unitsOf(b), u"null null truefalsefalse -2147483648 1099511627776 -9223372036854775808 7");
}

TEST_P(StringBufferTest, SetLengthCutsAndGrows) {
  StringBuffer* b = bufferOf("abc");
  // Cutting also writes the zero at the new end, here in unit 0.
  b->setLength(0);
  EXPECT_EQ(unitsOf(b->toString()), u"");
  EXPECT_EQ(b->buffer[0], 0);

  StringBuffer* grown = bufferOf("abc");
  grown->setLength(10);
  // Twice the old capacity of 4 falls short of 10, so the capacity becomes exactly 10. The seven
  // new units are zeros that belong to the text, and no unit is left behind them.
  EXPECT_EQ(grown->capacity, 10);
  EXPECT_EQ(unitsOf(grown), std::u16string(u"abc") + std::u16string(7, u'\0'));
  grown->setLength(2);
  EXPECT_EQ(unitsOf(grown->toString()), u"ab");
}

TEST_P(StringBufferTest, ToStringCopiesTheCurrentText) {
  StringBuffer* b = bufferOf("abc");
  String* before = b->toString();
  // The append outgrows the four units that bufferOf allotted; the String taken earlier must not
  // change with the buffer.
  b->append(String::create(" and a tail beyond inline"));
  EXPECT_EQ(unitsOf(before), u"abc");
  EXPECT_EQ(unitsOf(b->toString()), u"abc and a tail beyond inline");
}
