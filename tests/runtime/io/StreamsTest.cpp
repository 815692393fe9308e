/*
 * These tests fix the behaviour of the runtime's stream classes on byte arrays in memory: typed
 * and text reads, ranges and marks, buffer growth, and printing. Errors do not unwind as C++
 * exceptions; a call returns a neutral value and leaves an exception pending, so tests fetch it
 * with takeException right after the call.
 */
#include <gtest/gtest.h>

#include "runtime/classlib/DataStreams.h"
#include "runtime/classlib/PrintStream.h"
#include "runtime/classlib/System.h"
#include "tests/runtime/io/IoTestSupport.h"
#include "tests/support/TestApplication.h"

namespace {

class Streams : public ::testing::Test {
 protected:
  TestApplication app;
};

java_io_DataInputStream* dataOf(const Bytes& bytes) { return newObject<java_io_DataInputStream>(streamOf(bytes)); }

TEST_F(Streams, TypedReadsAreBigEndianAndRaiseAtTheEnd) {
  enum Reader { Byte, UnsignedShort, Short, Int };
  struct Case {
    Reader reader;
    Bytes bytes;
    int32_t value;
    int exception;  // -1: none
  };
  // The same two bytes FF FE give 65534 unsigned and 65534 - 65536 = -2 signed. A value cut short
  // by the end gives 0, so only the pending EOF tells it from a real zero.
  const Case cases[] = {
      {Byte, {0x80}, -128, -1},
      {Byte, {}, 0, ExceptionClass::kEOF},
      {UnsignedShort, {0xFF, 0xFE}, 65534, -1},
      {Short, {0xFF, 0xFE}, -2, -1},
      {Short, {0xFF}, 0, ExceptionClass::kEOF},
      {Int, {0x80, 0x00, 0x00, 0x01}, -2147483647, -1},
      {Int, {0x01, 0x02, 0x03}, 0, ExceptionClass::kEOF},
  };
  for (const Case& c : cases) {
    java_io_DataInputStream* in = dataOf(c.bytes);
    int32_t value = c.reader == Byte ? in->readByte()
                    : c.reader == UnsignedShort ? in->readUnsignedShort()
                    : c.reader == Short ? in->readShort()
                                        : in->readInt();
    EXPECT_EQ(value, c.value) << c.reader;
    EXPECT_EQ(takeException(), c.exception) << c.reader;
  }
}

TEST_F(Streams, ReadUtfDecodesModifiedUtf8) {
  struct Case {
    Bytes bytes;
    std::u16string text;
    int exception;
  };
  // The first two bytes are the length in bytes, not characters. C2 A9 gives (2 << 6) + 0x29 =
  // 0xA9, and C0 80 is the two-byte form of the zero character. Four-byte sequences do not exist
  // in modified UTF-8, so F0 is refused.
  const Case cases[] = {
      {{0x00, 0x03, 0x41, 0xC2, 0xA9}, u"A\u00A9", -1},
      {{0x00, 0x00}, u"", -1},
      {{0x00, 0x02, 0xC0, 0x80}, std::u16string(1, u'\0'), -1},
      {{0x00, 0x03, 0xE2, 0x82, 0xAC}, u"\u20AC", -1},
      {{0x00, 0x02, 0xC2, 0x41}, u"", ExceptionClass::kUTFDataFormat},  // bad continuation
      {{0x00, 0x01, 0xC2}, u"", ExceptionClass::kUTFDataFormat},        // cut inside the text
      {{0x00, 0x01, 0x80}, u"", ExceptionClass::kUTFDataFormat},        // stray continuation
      {{0x00, 0x04, 0xF0, 0x9F, 0x98, 0x80}, u"", ExceptionClass::kUTFDataFormat},
      {{0x00, 0x05, 0x41, 0x42}, u"", ExceptionClass::kEOF},  // the length runs past the stream
      {{0x00}, u"", ExceptionClass::kEOF},
  };
  for (const Case& c : cases) {
    String* s = dataOf(c.bytes)->readUTF();
    int exception = takeException();
    EXPECT_EQ(exception, c.exception) << testing::PrintToString(c.bytes);
    // A failed read returns null and never the part decoded so far.
    if (c.exception < 0) EXPECT_EQ(textOf(s), c.text);
    else EXPECT_EQ(s, nullptr);
  }
}

TEST_F(Streams, ReadFullyRaisesAfterCopyingWhatThereWas) {
  ByteArray* b = newByteArray(10);
  dataOf({1, 2, 3, 4, 5, 6})->readFully(b, 0, 10);
  EXPECT_EQ(takeException(), ExceptionClass::kEOF);
  // The six bytes stay in the array despite the exception, and the last four keep their zeros.
  EXPECT_EQ(bytesOf(b), (Bytes{1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
}

TEST_F(Streams, ByteArrayInputStreamRangesSkipsAndMarks) {
  ByteArray* bytes = byteArrayOf({10, 11, 12, 13, 14});
  auto* in = newObject<java_io_ByteArrayInputStream>(bytes, 1, 10);
  // `count` is the end position in the array, not the number of bytes: 1 + 10 is cut to 5, which
  // leaves the four bytes 11 to 14.
  EXPECT_EQ(in->count, 5);  // cut at the array's end
  EXPECT_EQ(in->read(), 11);
  // The mark lies behind the byte 11, and its argument sets no limit: the reset below works after
  // three more bytes were passed.
  in->mark(0);
  EXPECT_EQ(in->skip(-3), 0);
  EXPECT_EQ(in->skip(100), 3);
  EXPECT_EQ(in->read(), -1);
  ByteArray* b = newByteArray(4);
  // The end is -1 here, with no 0 and EOF as archive entry streams give.
  EXPECT_EQ(in->read(b, 0, 4), -1);
  in->reset();
  EXPECT_EQ(in->available(), 3);
  // Asking for nothing returns 0 and moves nothing, so three bytes are still there for the next
  // read.
  EXPECT_EQ(in->read(b, 1, 0), 0);
  EXPECT_EQ(in->read(b, 0, 4), 3);
  EXPECT_EQ(bytesOf(b), (Bytes{12, 13, 14, 0}));
}

TEST_F(Streams, ByteArrayOutputStreamGrowsAndCopies) {
  auto* out = newObject<java_io_ByteArrayOutputStream>();
  for (int i = 0; i < 32; ++i) out->write(i);
  EXPECT_EQ(out->buffer->length, 32);
  // The buffer starts with room for 32 bytes, and the 33rd doubles it to 64.
  out->write(32);
  EXPECT_EQ(out->buffer->length, 64);

  auto* big = newObject<java_io_ByteArrayOutputStream>();
  // Doubling to 64 would not hold 100 bytes, so the buffer grows to exactly what is needed.
  big->write(newByteArray(100), 0, 100);
  EXPECT_EQ(big->buffer->length, 100);
  big->write(newByteArray(1), 0, 0);
  EXPECT_EQ(big->size(), 100);

  EXPECT_NE(big->toByteArray(), big->buffer);  // open: always a copy
  big->close();
  // Handing out the buffer itself saves a copy, and is possible only because a closed stream takes
  // part in no more writes here and no spare room would show.
  EXPECT_EQ(big->toByteArray(), big->buffer);  // closed and exactly full: the buffer
  out->close();
  ByteArray* copy = out->toByteArray();
  // Closed but only 33 of 64 bytes full, so a trimmed copy is needed.
  EXPECT_NE(copy, out->buffer);
  EXPECT_EQ(copy->length, 33);
}

TEST_F(Streams, ByteArrayOutputStreamText) {
  auto* out = newObject<java_io_ByteArrayOutputStream>();
  out->write(byteArrayOf({'h', 0xE9}), 0, 2);
  // Each byte becomes the character of the same value; 0xE9 is not decoded as UTF-8.
  EXPECT_EQ(textOf(out->toString()), u"h\u00E9");
  out->reset();
  EXPECT_EQ(textOf(out->toString()), u"");
}

TEST_F(Streams, WriteIntIsMostSignificantFirst) {
  auto* bytes = newObject<java_io_ByteArrayOutputStream>();
  newObject<java_io_DataOutputStream>(bytes)->writeInt(0x01020304);
  // A second wrapper on the same target appends behind the first, so the first has held no bytes
  // back.
  newObject<java_io_DataOutputStream>(bytes)->writeInt(-2);
  EXPECT_EQ(bytesOf(bytes->toByteArray()), (Bytes{1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFE}));
}

TEST_F(Streams, PrintStreamWritesLowBytesAndALineFeed) {
  auto* bytes = newObject<java_io_ByteArrayOutputStream>();
  auto* print = newObject<java_io_PrintStream>(bytes);
  print->print(stringOf("ab"));
  print->println(String::create(u"\u0143!"));
  // Only the low byte of a character is written, so U+0143 becomes 0x43, and the line ends in 10
  // without a carriage return.
  EXPECT_EQ(bytesOf(bytes->toByteArray()), (Bytes{'a', 'b', 0x43, '!', 10}));
}

TEST_F(Streams, SystemStreamsDiscard) {
  java_lang_SystemStatics& system = statics<java_lang_SystemStatics>();
  ASSERT_NE(system.out, nullptr);
  EXPECT_EQ(system.out, system.err);
  EXPECT_TRUE(instanceOf(system.out->out, java_io_ConsoleOutputStream::kClassIndex));
  system.out->println(stringOf("nothing"));
  EXPECT_EQ(takeException(), -1);
}

}  // namespace
