/*
 * Checks the String type from construction and decoding through comparing and searching to the
 * texts derived from it. count includes the terminating zero, so the last character sits at count
 * - 2, and texts of up to 15 characters live in the object's own inline array. Bad input is
 * logged, not thrown, and still yields a String, so those tests wrap the call in a LogCapture and
 * check both the messages and the text. As TEST_P tests they run once for each parameter of the
 * suite.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "tests/runtime/TextHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/HeapModeTest.h"

namespace {

String* str(const char* text) { return String::create(text); }

}  // namespace

HEAP_MODE_SUITE(StringTest);

TEST_P(StringTest, CountIncludesTheZeroAndShortTextsStayInline) {
  // Fifteen characters and the zero make 16 units and still fit inline; a sixteenth character
  // moves the text to storage of its own.
  const struct {
    const char* text;
    bool inlined;
  } cases[] = {{"", true}, {"abc", true}, {"123456789012345", true}, {"1234567890123456", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    String* s = str(c.text);
    EXPECT_EQ(s->count, static_cast<int32_t>(std::char_traits<char>::length(c.text)) + 1);
    EXPECT_EQ(s->chars[s->count - 1], 0);
    EXPECT_EQ(s->chars == s->inlineChars, c.inlined);
  }
}

TEST_P(StringTest, OnTheStackShortTextsNeedNoHeap) {
  // Counted before the local String is set up, so that an allocation by init would show as a
  // longer list.
  size_t objects = getObjectManager()->objectCount();
  String temporary;
  temporary.init("/constants.bin");
  EXPECT_EQ(temporary.chars, temporary.inlineChars);
  EXPECT_EQ(unitsOf(&temporary), u"/constants.bin");
  EXPECT_EQ(getObjectManager()->objectCount(), objects);
}

TEST_P(StringTest, HashCodeRunsOverTheTerminatingZero) {
  EXPECT_EQ(str("")->hashCode(), 0);
  // The zero counts as one more character: 97 * 31 + 0 = 3007, where the usual hash of "a" is 97.
  EXPECT_EQ(str("a")->hashCode(), 97 * 31);
  // 31 x the usual hash of a long text, wrapping in 32 bits.
  uint32_t usual = 0;
  // Unsigned arithmetic, because its overflow wraps by definition while overflow of a signed int
  // is undefined.
  for (char c : std::string("a longer text that overflows the hash")) usual = usual * 31 + static_cast<uint8_t>(c);
  EXPECT_EQ(str("a longer text that overflows the hash")->hashCode(), static_cast<int32_t>(usual * 31));
}

TEST_P(StringTest, CompareToAndEquals) {
  const struct {
    const char* a;
    const char* b;
    // The result is the difference between the first two units that differ, and the zero takes
    // part: "ab" against "abc" gives 0 - 99 = -99.
    int32_t compared;
  } cases[] = {{"abc", "abd", -1}, {"ab", "abc", -99}, {"abc", "ab", 99}, {"abc", "abc", 0}, {"", "", 0}, {"b", "a", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    String* a = str(c.a);
    String* b = str(c.b);
    EXPECT_EQ(a->compareTo(b), c.compared);
    EXPECT_EQ(a->equals(b), c.compared == 0);
  }
  String* text = str("abc");
  EXPECT_TRUE(text->equals(text));
  EXPECT_FALSE(text->equals(nullptr));
  // A StringBuffer with the same characters is still not equal, because the other object must
  // itself be a String.
  EXPECT_FALSE(text->equals(newObject<StringBuffer>(text)));
}

TEST_P(StringTest, IndexOf) {
  String* s = str("aXbXc");
  // The text has five characters. An empty search text is found at 5, the end, but not at 6; "Xc"
  // from 4 has a single character left to match; a negative start counts as 0.
  const struct {
    const char* text;
    int32_t from;
    int32_t found;
  } texts[] = {{"X", 2, 3}, {"bX", 0, 2}, {"Xc", 4, -1}, {"Xc", 0, 3}, {"", 5, 5}, {"", 6, -1},
               {"aXbXcY", 0, -1}, {"a", -4, 0}};
  for (const auto& c : texts) EXPECT_EQ(s->indexOf(str(c.text), c.from), c.found) << c.text << " from " << c.from;
  const struct {
    char unit;
    int32_t from;
    int32_t found;
  } units[] = {{'X', 0, 1}, {'X', 2, 3}, {'c', 5, -1}, {'Y', 0, -1}, {'a', -1, 0}};
  // Position 5 lies behind the last character, so even 'c' is not found from there.
  for (const auto& c : units) EXPECT_EQ(s->indexOf(c.unit, c.from), c.found) << c.unit << " from " << c.from;
}

TEST_P(StringTest, StartsWithAndEndsWith) {
  String* s = str("hello");
  // Prefix and offset together must stay within the five characters: an empty prefix fits at 5 but
  // not at 6, and "lo!" at 3 would run past the end.
  const struct {
    const char* prefix;
    int32_t offset;
    bool starts;
  } cases[] = {{"he", 0, true}, {"", 0, true}, {"", 5, true}, {"llo", 2, true}, {"lo!", 3, false},
               {"he", -1, false}, {"", 6, false}, {"hello!", 0, false}, {"el", 0, false}};
  for (const auto& c : cases) EXPECT_EQ(s->startsWith(str(c.prefix), c.offset), c.starts) << c.prefix << " at " << c.offset;
  EXPECT_FALSE(s->startsWith(nullptr));
  EXPECT_TRUE(s->endsWith(str("llo")));
  EXPECT_TRUE(s->endsWith(str("")));
  EXPECT_FALSE(s->endsWith(str("hell")));
  EXPECT_FALSE(s->endsWith(str("oh hello")));
}

TEST_P(StringTest, RegionMatchesMayReachTheZero) {
  // Four characters give a count of 5, and a region may take in the zero. Comparing 5 units
  // therefore tests for the whole text, while 4 would also accept "Menus".
  String* s = str("Menu");
  const struct {
    bool ignoreCase;
    int32_t offset;
    const char* other;
    int32_t otherOffset;
    int32_t len;
    bool matches;
  } cases[] = {
      {false, 0, "Menu", 0, 5, true},     // over the count: exact length
      {false, 0, "Menus", 0, 5, false},   // the zero differs from 's'
      {false, 0, "Men", 0, 5, false},     // past the other count
      {true, 0, "MENU", 0, 5, true},
      {false, 0, "MENU", 0, 4, false},
      {true, 1, "xeNU", 1, 3, true},
      {false, -1, "Menu", 0, 1, false},
      {false, 0, "Menu", -1, 1, false},
      {true, 0, "\xC9", 0, 1, false},      // only ASCII letters fold
  };
  for (const auto& c : cases)
    EXPECT_EQ(s->regionMatches(c.ignoreCase, c.offset, str(c.other), c.otherOffset, c.len), c.matches)
        << c.other << " " << c.offset << " " << c.len;
  // The C string's byte becomes the unit 0xE9 unchanged. Its capital is 0xC9, and the two stay
  // different even when case is ignored.
  String* accented = str("\xE9");
  EXPECT_FALSE(accented->regionMatches(true, 0, str("\xC9"), 0, 1));
}

TEST_P(StringTest, MatchesCStringIsAPrefixTestOverAscii) {
  // The String has to be a prefix of the C string and not the other way round: "UTF" and the empty
  // text match "UTF-8", whereas "UTF-8x" is too long. The byte 0xE9 does not match even itself,
  // since it lies outside ASCII.
  const struct {
    const char* text;
    const char* cText;
    bool exact;
    bool ignoringCase;
  } cases[] = {{"UTF", "UTF-8", true, true},   {"UTF-16", "UTF-8", false, false}, {"", "UTF-8", true, true},
               {"utf-8", "UTF-8", false, true}, {"UTF-8x", "UTF-8", false, false}, {"\xE9", "\xE9", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(str(c.text)->matchesCString(c.cText), c.exact) << c.text;
    EXPECT_EQ(str(c.text)->matchesCStringIgnoreCase(c.cText), c.ignoringCase) << c.text;
  }
}

TEST_P(StringTest, Encodings) {
  // In UTF-8 the lead byte's low bits come first: 0xC3 0xA9 gives 3 * 64 + 0x29 = 0xE9. A bad
  // second byte is masked in the same way, so 0xC3 0x41 gives 0xC0 + 1 = 0xC1 together with a
  // message. SJIS pairs are not translated: 0x82 0xA0 becomes the unit 0x82A0. A sequence cut off
  // at the end yields no unit, and an unknown encoding yields an empty text.
  const struct {
    const char* name;
    const char* encoding;  // null: none given
    std::vector<int> bytes;
    std::u16string units;
    std::vector<std::string> log;
  } cases[] = {
      {"no encoding is ISO-8859-1", nullptr, {0x41, 0xE9, 0xFF}, u"A\u00E9\u00FF", {}},
      {"ISO-8859-1", "ISO-8859-1", {0x41, 0x80}, u"A\u0080", {}},
      {"UTF-8 of one, two and three bytes", "UTF-8", {0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}, u"A\u00E9\u20AC", {}},
      {"utf8 in any case", "utf8", {0xC3, 0xA9}, u"\u00E9", {}},
      {"overlong zero", "UTF-8", {0xC0, 0x80}, std::u16string(1, u'\0'), {}},
      {"lone continuation skipped", "UTF-8", {0x61, 0x80, 0x62}, u"ab", {"UTFDataFormatException"}},
      {"four-byte lead skipped", "UTF-8", {0xF0, 0x61}, u"a", {"UTFDataFormatException"}},
      {"bad continuation kept", "UTF-8", {0xC3, 0x41}, u"\u00C1", {"UTFDataFormatException"}},
      {"cut two-byte sequence", "UTF-8", {0x61, 0xC3}, u"a", {"UTFDataFormatException"}},
      {"cut three-byte sequence", "UTF-8", {0x61, 0xE2, 0x82}, u"a", {"UTFDataFormatException"}},
      {"SJIS as raw codes", "SJIS", {0x41, 0x82, 0xA0, 0xB1}, u"A\u82A0\u00B1", {}},
      {"SJIS high lead", "SJIS", {0xE0, 0x40, 0x7F}, u"\uE040\u007F", {}},
      {"SJIS cut lead", "SJIS", {0x41, 0x82}, u"A", {"SJISDataFormatException"}},
      {"unknown encoding", "Shift_JIS", {0x41}, u"", {"encoding not supported"}},
      {"SJIS is case-sensitive", "sjis", {0x41}, u"", {"encoding not supported"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteArray* bytes = newByteArray(static_cast<int32_t>(c.bytes.size()));
    // The table holds ints so that values such as 0xE9 can be written plainly; the cast keeps
    // their bits in the signed array element.
    for (size_t i = 0; i < c.bytes.size(); ++i) (*bytes)[static_cast<int32_t>(i)] = static_cast<int8_t>(c.bytes[i]);
    String* encoding = c.encoding ? str(c.encoding) : nullptr;
    // Starts after the array and the encoding's name are ready, so that just the messages of the
    // decoding are compared.
    LogCapture log;
    String* s = String::create(bytes, encoding);
    EXPECT_EQ(log.messages(), c.log);
    EXPECT_EQ(unitsOf(s), c.units);
    EXPECT_EQ(s->chars[s->count - 1], 0);
  }
}

TEST_P(StringTest, DecodesLongTextsOffAnArrayRange) {
  std::vector<int> bytes;
  std::u16string expected;
  for (int i = 0; i < 300; ++i) {
    // Four bytes decode to two units, the euro sign and a letter, so 300 rounds turn 1200 bytes
    // into 600 units.
    bytes.insert(bytes.end(), {0xE2, 0x82, 0xAC, 0x41 + i % 26});
    expected += u'\u20AC';
    expected += static_cast<char16_t>(u'A' + i % 26);
  }
  // One byte more on either side; decoding starts at offset 1 and must leave both out.
  ByteArray* array = newByteArray(static_cast<int32_t>(bytes.size()) + 2);
  for (size_t i = 0; i < bytes.size(); ++i) (*array)[static_cast<int32_t>(i) + 1] = static_cast<int8_t>(bytes[i]);
  String* s = String::create(array, 1, static_cast<int32_t>(bytes.size()), str("UTF-8"));
  EXPECT_EQ(unitsOf(s), expected);
  EXPECT_NE(s->chars, s->inlineChars);
}

TEST_P(StringTest, DecodersStopAtTheEndOfTheirRange) {
  ByteArray* bytes = bytesOf({0x41, 0x82, 0xA0, 0xE2, 0x82, 0xAC});
  // The missing bytes are there in the array but lie outside the range. SJIS from 0 with 2 bytes
  // ends at the lead 0x82, and its partner 0xA0 right behind it must not be read.
  const struct {
    const char* encoding;
    int32_t offset;
    int32_t count;
    std::u16string units;
    const char* log;
  } cases[] = {
      {"SJIS", 0, 2, u"A", "SJISDataFormatException"},
      {"UTF-8", 2, 3, u"", "UTFDataFormatException"},  // 0xA0 skipped, 0xE2 0x82 cut
      {"UTF-8", 3, 2, u"", "UTFDataFormatException"},
      {"UTF-8", 3, 3, u"\u20AC", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + " from " + std::to_string(c.offset));
    LogCapture log;
    String* s = String::create(bytes, c.offset, c.count, str(c.encoding));
    std::vector<std::string> messages = log.messages();
    EXPECT_EQ(unitsOf(s), c.units);
    if (c.log) {
      ASSERT_FALSE(messages.empty());
      // Compares the last message alone, since a range can hold more than one fault, such as a
      // stray byte followed by a cut sequence.
      EXPECT_EQ(messages.back(), c.log);
    } else {
      EXPECT_TRUE(messages.empty());
    }
  }
}

// Sources in the library heap move while the new text allocates; each must be read afterwards.
TEST_P(StringTest, LongTextsFromMovableSources) {
  const std::u16string text = u"a text well beyond the inline characters";
  const auto n = static_cast<int32_t>(text.size());
  ByteArray* bytes = newByteArray(n);
  CharArray* chars = newCharArray(n);
  for (int32_t i = 0; i < n; ++i) {
    (*bytes)[i] = static_cast<int8_t>(text[static_cast<size_t>(i)]);
    (*chars)[i] = text[static_cast<size_t>(i)];
  }
  EXPECT_EQ(unitsOf(String::create(bytes)), text);
  // The typed null picks the overload that takes an encoding, and stands for none given.
  EXPECT_EQ(unitsOf(String::create(bytes, 2, n - 2, static_cast<String*>(nullptr))), text.substr(2));
  EXPECT_EQ(unitsOf(String::create(chars, 0, n)), text);
  EXPECT_EQ(unitsOf(chars->toString()), text);
  String* whole = String::create(chars, 0, n);
  EXPECT_EQ(unitsOf(whole->substring(2)), text.substr(2));
  EXPECT_EQ(unitsOf(whole->toUpperCase()), u"A TEXT WELL BEYOND THE INLINE CHARACTERS");
  EXPECT_EQ(unitsOf(whole->replace(' ', '_')), u"a_text_well_beyond_the_inline_characters");
  ByteArray* low = whole->getBytes();
  for (int32_t i = 0; i < n; ++i) EXPECT_EQ((*low)[i], static_cast<int8_t>(text[static_cast<size_t>(i)]));
  StringBuffer* buffer = newObject<StringBuffer>(1);
  // The buffer starts with a capacity of 1, so it has to grow while it copies from a String that
  // is itself in the heap.
  buffer->append(whole)->insert(0, whole);
  EXPECT_EQ(unitsOf(buffer), text + text);
  EXPECT_EQ(unitsOf(String::create(buffer)), text + text);
}

TEST_P(StringTest, FillersFromUnitsArraysAndBuffers) {
  CharArray* chars = newCharArray(5);
  for (int32_t i = 0; i < 5; ++i) (*chars)[i] = static_cast<uint16_t>(u"hello"[i]);
  EXPECT_EQ(unitsOf(String::create(chars, 1, 3)), u"ell");
  EXPECT_EQ(unitsOf(String::create(u"\u00E9t\u00E9")), u"\u00E9t\u00E9");
  // Where wchar_t has 32 bits the literal holds this character as one unit, and the String must
  // split it into the pair 0xD83D 0xDE00; where it has 16 bits the pair is already there.
  EXPECT_EQ(unitsOf(String::create(L"a\U0001F600")), u"a\U0001F600");
  // No terminating zero: the count alone tells where the text ends.
  const uint16_t units[] = {'x', 'y', 'z'};
  EXPECT_EQ(unitsOf(String::create(units, 1, 2)), u"yz");
  StringBuffer* buffer = newObject<StringBuffer>(str("buffered"));
  EXPECT_EQ(unitsOf(String::create(buffer)), u"buffered");

  LogCapture log;
  String* fromNullArray = String::create(static_cast<CharArray*>(nullptr), 0, 3);
  String* fromNullBuffer = String::create(static_cast<StringBuffer*>(nullptr));
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"String::init ca=null", "String::_init_ sb=null"}));
  // A null array still gives a text of the requested length, filled with zeros, while a null
  // buffer gives an empty one.
  EXPECT_EQ(unitsOf(fromNullArray), std::u16string(3, u'\0'));
  EXPECT_EQ(unitsOf(fromNullBuffer), u"");

  // Found by fuzzing: empty sources without a buffer copy nothing (the sanitizers check the copy).
  EXPECT_EQ(unitsOf(String::create(newCharArray(0), 0, 0)), u"");
  EXPECT_EQ(unitsOf(String::create(static_cast<const uint16_t*>(nullptr), 0, 0)), u"");
  EXPECT_EQ(unitsOf(String::create(newObject<StringBuffer>(0))), u"");
}

TEST_P(StringTest, NewTexts) {
  EXPECT_EQ(unitsOf(str("abcdef")->substring(2, 4)), u"cd");
  EXPECT_EQ(unitsOf(str("abcdef")->substring(3)), u"def");
  EXPECT_EQ(unitsOf(str("a longer text than inline")->substring(2)), u"longer text than inline");
  EXPECT_EQ(unitsOf(str("aBc-Z")->toLowerCase()), u"abc-z");
  // Only ASCII letters change case, so the unit 0xE9 stays.
  EXPECT_EQ(unitsOf(str("aBc-z\xE9")->toUpperCase()), u"ABC-Z\u00E9");
  EXPECT_EQ(unitsOf(str("  a b  ")->trim()), u"a b");
  EXPECT_EQ(unitsOf(str("   ")->trim()), u"");
  EXPECT_EQ(unitsOf(str("\t\nx\r")->trim()), u"x");
  String* plain = str("abc");
  // trim makes a new String even when there is nothing to cut, but replace hands back the same
  // object when the text would not change, whether the character is absent or replaced by itself.
  // Callers cannot count on either a fresh or a shared object across both.
  EXPECT_NE(plain->trim(), plain);
  EXPECT_EQ(plain->replace('x', 'y'), plain);
  EXPECT_EQ(plain->replace('a', 'a'), plain);
  String* replaced = str("banana")->replace('a', 'o');
  EXPECT_EQ(unitsOf(replaced), u"bonono");

  LogCapture log;
  // The end lies before the start, so a message is logged and the result is an empty String, not
  // null.
  String* bad = plain->substring(2, 1);
  EXPECT_EQ(log.messages(), std::vector<std::string>{"substring index"});
  EXPECT_EQ(unitsOf(bad), u"");
}

TEST_P(StringTest, GetBytesKeepsTheLowByte) {
  ByteArray* bytes = String::create(u"A\u00E9\u20AC")->getBytes();
  ASSERT_EQ(bytes->length, 3);
  EXPECT_EQ((*bytes)[0], 0x41);
  // Elements are signed, so 0xE9 would read as -23 without the cast. The euro sign 0x20AC loses
  // its high byte and leaves 0xAC.
  EXPECT_EQ(static_cast<uint8_t>((*bytes)[1]), 0xE9);
  EXPECT_EQ(static_cast<uint8_t>((*bytes)[2]), 0xAC);
}

TEST_P(StringTest, DecimalTexts) {
  const struct {
    int32_t value;
    // The smallest int has no positive counterpart, so its digits cannot be had by negating it
    // within 32 bits.
    const char16_t* text;
  } cases[] = {{0, u"0"}, {-42, u"-42"}, {2147483647, u"2147483647"}, {-2147483647 - 1, u"-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(unitsOf(String::valueOf(c.value)), c.text);
}
