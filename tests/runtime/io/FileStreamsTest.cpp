#include <gtest/gtest.h>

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

TEST_F(FileStreams, AUnitAboveByteRangeNamesTheFileByItsLowByte) {
  writeHostFile(app.deviceRoot() / "a" / "x.bin", {1});
  EXPECT_TRUE(newObject<javax_microedition_io_File>(String::create(u"\\a\\\u0178.bin"))->exists());  // 0x178 -> 'x'
}

TEST_F(FileStreams, PathsLeavingTheDeviceRootAreRefused) {
  EXPECT_EQ(file("\\..\\escaped.bin")->openOutputStream(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(app.deviceRoot().parent_path() / "escaped.bin"));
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
  in->mark(0);
  for (int i = 0; i < 5; ++i) in->read();
  in->reset();
  EXPECT_EQ(in->read(), 10);
  EXPECT_EQ(in->skip(-5), -5);
  EXPECT_EQ(in->read(), 11);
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
  in->readFully(b, 0, 10);
  EXPECT_EQ(takeException(), ExceptionClass::kEOF);
  EXPECT_EQ(bytesOf(b, 3), (Bytes{1, 2, 3}));
}

TEST_F(FileStreams, AFailedWriteRaisesButPrintingDropsIt) {
  FileOutputStream* out = file("\\w.bin")->openOutputStream();
  out->close();
  auto* data = newObject<java_io_DataOutputStream>(out);
  data->writeInt(1);
  EXPECT_EQ(takeException(), ExceptionClass::kIO);
  newObject<java_io_PrintStream>(out)->println(stringOf("x"));
  EXPECT_EQ(takeException(), -1);
}

TEST_F(FileStreams, RenameReplacesTheTarget) {
  writeHostFile(app.deviceRoot() / "new.bin", {9});
  writeHostFile(app.deviceRoot() / "old.bin", {1, 2});
  EXPECT_TRUE(file("\\NEW.bin")->renameTo(file("\\old.bin")));
  EXPECT_EQ(readHostFile(app.deviceRoot() / "old.bin"), Bytes{9});
  EXPECT_FALSE(file("\\new.bin")->exists());
  EXPECT_FALSE(file("\\old.bin")->renameTo(file("\\..\\out.bin")));
}

}  // namespace
