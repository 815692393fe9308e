/*
 * Drives the runtime's file and stream classes against a real directory on the host. Device paths
 * go in through File objects, and the results are read back with host file helpers, or the other
 * way round, so path mapping and stream behaviour are checked from both sides. Failures inside
 * streams show up as a pending exception, which takeException hands over; it answers -1 when there
 * is none.
 */
#include <gtest/gtest.h>

#include "runtime/classlib/ByteArrayStreams.h"
#include "runtime/classlib/DataStreams.h"
#include "runtime/classlib/File.h"
#include "runtime/classlib/FileStreams.h"
#include "runtime/classlib/PrintStream.h"
#include "tests/runtime/io/IoTestSupport.h"
#include "tests/support/TestApplication.h"

namespace {

class FileStreams : public ::testing::Test {
 protected:
  javax_microedition_io_File* file(const char* devicePath) {
    // Each call makes a new File, so what one call leaves for the next is on the host disk and not
    // in the object.
    return newObject<javax_microedition_io_File>(stringOf(devicePath));
  }

  TestApplication app;
};

Bytes hundredBytes() {
  Bytes bytes;
  for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<uint8_t>(i));
  return bytes;
}

TEST_F(FileStreams, DevicePathsAreLowerCasedBelowTheDeviceRoot) {
  FileOutputStream* out = file("\\Temp\\Sound1.OGG")->openOutputStream();
  ASSERT_NE(out, nullptr);
  out->write(7);
  out->close();
  EXPECT_EQ(readHostFile(app.deviceRoot() / "temp" / "sound1.ogg"), Bytes{7});
  EXPECT_TRUE(file("\\TEMP\\sound1.ogg")->exists());
  EXPECT_EQ(file("\\temp\\SOUND1.ogg")->fileSize(), 1);
}

TEST_F(FileStreams, DeviceNamesMapToHostNamesOneToOne) {
  const struct {
    std::u16string path;
    // A percent sign is itself escaped as %0025. Without that, a literal "100%0178" would share
    // its host name with "100" followed by U+0178.
    const char* name;  // null: no file
  } cases[] = {
      {u"\\Program Files\\a b~.BIN", "\\program files\\a b~.bin"},
      {u"\\a\\\u0178.bin", "\\a\\%0178.bin"},
      {u"\\a\\x\u015Cy", "\\a\\x%015cy"},
      {u"\\a\\x\u012E\xD800", "\\a\\x%012e%d800"},
      {u"\\a\\100%0178", "\\a\\100%00250178"},
      {u"\\a\\\u00E9\t\x7F", "\\a\\%00e9%0009%007f"},
      {std::u16string(u"\\a\0b", 4), nullptr},
  };
  for (const auto& c : cases) {
    auto* f = newObject<javax_microedition_io_File>(
        String::create(reinterpret_cast<const uint16_t*>(c.path.data()), static_cast<int32_t>(c.path.size())));
    EXPECT_EQ(f->deviceName(), c.name ? c.name : "") << (c.name ? c.name : "no file");
  }
  FileOutputStream* out = newObject<javax_microedition_io_File>(String::create(u"\\a\\\u0178.bin"))->openOutputStream();
  ASSERT_NE(out, nullptr);
  out->close();
  EXPECT_TRUE(std::filesystem::exists(app.deviceRoot() / "a" / "%0178.bin"));
  // U+0178 has the low byte 0x78, the letter x, so a mapping that cut units down to bytes would
  // have created this file.
  EXPECT_FALSE(std::filesystem::exists(app.deviceRoot() / "a" / "x.bin"));
}

TEST_F(FileStreams, PathsLeavingTheDeviceRootAreRefused) {
  EXPECT_EQ(file("\\..\\escaped.bin")->openOutputStream(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(app.deviceRoot().parent_path() / "escaped.bin"));
  // The first ".." only undoes "a"; the second one climbs above the root.
  EXPECT_FALSE(file("\\a\\..\\..\\etc\\passwd")->exists());
  EXPECT_EQ(file("\\..\\x")->fileSize(), 0);
}

TEST_F(FileStreams, OpenOutputStreamTruncates) {
  writeHostFile(app.deviceRoot() / "old.bin", {1, 2, 3});
  file("\\old.bin")->openOutputStream()->close();
  EXPECT_EQ(readHostFile(app.deviceRoot() / "old.bin"), Bytes{});
}

TEST_F(FileStreams, InputStreamAvailableMarkResetAndSkip) {
  writeHostFile(app.deviceRoot() / "f.bin", hundredBytes());
  FileInputStream* in = file("\\f.bin")->openInputStream();
  ASSERT_NE(in, nullptr);
  ByteArray* b = newByteArray(10);
  EXPECT_EQ(in->read(b), 10);
  EXPECT_EQ(in->available(), 90);
  // The limit of 0 does not matter: five bytes are read after the mark, and reset still returns to
  // position 10.
  in->mark(0);
  for (int i = 0; i < 5; ++i) in->read();
  in->reset();
  EXPECT_EQ(in->read(), 10);
  // A negative skip answers its argument but does not move: the next byte is 11, the one after the
  // 10 just read.
  EXPECT_EQ(in->skip(-5), -5);
  EXPECT_EQ(in->read(), 11);
  // Only 88 bytes remain at position 12, yet skip answers the full 200. The end shows up at the
  // next read.
  EXPECT_EQ(in->skip(200), 200);
  EXPECT_EQ(in->read(), -1);
  EXPECT_EQ(in->read(b, 0, 10), 0);  // block reads end with 0, never -1
  in->close();
  in->close();
}

TEST_F(FileStreams, ReadFullyEndsWhenTheFileReadsNothing) {
  writeHostFile(app.deviceRoot() / "short.bin", {1, 2, 3});
  auto* in = newObject<java_io_DataInputStream>(file("\\short.bin")->openInputStream());
  ByteArray* b = newByteArray(10);
  // A block read at the end of the file gives 0, so readFully has to take 0 as the end or it would
  // loop forever. The three bytes already read stay in the array.
  in->readFully(b, 0, 10);
  EXPECT_EQ(takeException(), ExceptionClass::kEOF);
  EXPECT_EQ(bytesOf(b, 3), (Bytes{1, 2, 3}));
}

TEST_F(FileStreams, AFailedWriteRaisesButPrintingDropsIt) {
  FileOutputStream* out = file("\\w.bin")->openOutputStream();
  // Closing first makes the later writes through both wrappers fail.
  out->close();
  auto* data = newObject<java_io_DataOutputStream>(out);
  data->writeInt(1);
  EXPECT_EQ(takeException(), ExceptionClass::kIO);
  newObject<java_io_PrintStream>(out)->println(stringOf("x"));
  EXPECT_EQ(takeException(), -1);
}

// Every block write checks the range against the array before it writes anything.
TEST_F(FileStreams, BlockWritesOutsideTheArrayRaiseAndWriteNothing) {
  auto* collected = newObject<java_io_ByteArrayOutputStream>();
  // The local variable hides the fixture's method of the same name, hence this->.
  FileOutputStream* file = this->file("\\w.bin")->openOutputStream();
  ASSERT_NE(file, nullptr);
  // The data stream writes into collected and the print stream into file, so each of these two
  // targets is written through two of the streams.
  java_io_OutputStream* streams[] = {collected, file, newObject<java_io_DataOutputStream>(collected),
                                     newObject<java_io_PrintStream>(file), newObject<java_io_ConsoleOutputStream>()};
  ByteArray* three = byteArrayOf({1, 2, 3});
  const struct {
    // With {INT32_MAX, 1} and {1, INT32_MAX}, offset plus length overflows 32 bits and turns
    // negative, so a plain comparison of the sum with the array length would let them through. {4,
    // 0} is refused although it has no bytes to write.
    int32_t offset, length;
  } ranges[] = {{0, 200}, {-1, 1}, {2, 2}, {4, 0}, {0, -1}, {INT32_MAX, 1}, {1, INT32_MAX}};
  for (java_io_OutputStream* out : streams) {
    for (const auto& r : ranges) {
      out->write(three, r.offset, r.length);
      EXPECT_EQ(takeException(), ExceptionClass::kArrayIndexOutOfBounds) << out->classIndex << ": " << r.offset;
    }
    // A null array raises even when the length is 0.
    out->write(nullptr, 0, 0);
    EXPECT_EQ(takeException(), ExceptionClass::kNullPointer) << out->classIndex;
    // An offset equal to the array length is allowed with length 0 and writes nothing.
    out->write(three, 3, 0);
    out->write(three, 1, 2);
    EXPECT_EQ(takeException(), -1) << out->classIndex;
  }
  file->close();
  // Only the valid {1, 2} range leaves bytes, 2 and 3, once for each of the two streams ending
  // here. Any byte from a refused range would show up as an extra.
  EXPECT_EQ(bytesOf(collected->toByteArray()), (Bytes{2, 3, 2, 3}));
  EXPECT_EQ(readHostFile(app.deviceRoot() / "w.bin"), (Bytes{2, 3, 2, 3}));
}

TEST_F(FileStreams, RenameReplacesTheTarget) {
  writeHostFile(app.deviceRoot() / "new.bin", {9});
  writeHostFile(app.deviceRoot() / "old.bin", {1, 2});
  EXPECT_TRUE(file("\\NEW.bin")->renameTo(file("\\old.bin")));
  EXPECT_EQ(readHostFile(app.deviceRoot() / "old.bin"), Bytes{9});
  EXPECT_FALSE(file("\\new.bin")->exists());
  // The target lies outside the device root, so the rename is refused even though the source
  // exists.
  EXPECT_FALSE(file("\\old.bin")->renameTo(file("\\..\\out.bin")));
}

}  // namespace
