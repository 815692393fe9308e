#include <gtest/gtest.h>

#include <functional>

#include "runtime/classlib/RecordStore.h"
#include "runtime/classlib/Vector.h"
#include "tests/runtime/io/IoTestSupport.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/RecordStoreDump.h"

namespace {

using Store = javax_microedition_rms_RecordStore;

class RecordStoreTest : public ::testing::Test {
 protected:
  Store* open(const char* name, bool create) { return Store::openRecordStore(stringOf(name), create); }
  // The host file of the store's index ("rms_" + name + ".rms" in the install folder).
  std::filesystem::path indexFile(const std::string& name) const {
    return app.installFolder() / ("rms_" + name + ".rms");
  }
  std::filesystem::path recordFile(const std::string& name, int id) const {
    return app.installFolder() / ("rms_" + name + ".rms_" + std::to_string(id) + ".rms");
  }

  TestApplication app;
};

Bytes record512() {
  Bytes bytes(512);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + 7);
  return bytes;
}

TEST_F(RecordStoreTest, AddReadAndReopen) {
  Store* store = open("save", true);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(std::filesystem::exists(indexFile("save")));  // nothing written before the first add
  EXPECT_EQ(store->addRecord(byteArrayOf(record512()), 0, 512), 1);
  ByteArray* buffer = newByteArray(512);
  EXPECT_EQ(store->getRecord(1, buffer, 0), 512);
  EXPECT_EQ(bytesOf(buffer), record512());
  EXPECT_EQ(readHostFile(indexFile("save")), (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(readHostFile(recordFile("save", 1)), record512());

  Store* again = open("save", false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getNumRecords(), 1);
  EXPECT_EQ(again->getRecordSize(1), 512);
  EXPECT_EQ(again->addRecord(byteArrayOf({5, 6}), 0, 2), 2);
  EXPECT_EQ(readHostFile(indexFile("save")), (Bytes{0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2}));
  EXPECT_EQ(again->getSize(), 514);
  std::string dump = datatool::dumpRecordStore(indexFile("save"));
  EXPECT_EQ(dump.substr(0, 61), "store rms_save.rms\nlast id 2\nrecords 2\nrecord 1: 512 bytes\n  ");
  EXPECT_NE(dump.find("record 2: 2 bytes\n  0000: 05 06\n"), std::string::npos) << dump;
}

TEST_F(RecordStoreTest, SetRecordReplacesTheFile) {
  Store* store = open("save", true);
  store->addRecord(byteArrayOf(record512()), 0, 512);
  store->setRecord(1, byteArrayOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 2, 10);
  EXPECT_EQ(store->getRecordSize(1), 10);
  EXPECT_EQ(readHostFile(recordFile("save", 1)), (Bytes{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(readHostFile(indexFile("save")), (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(RecordStoreTest, UnknownIdsAreRefusedWithTheIdAsMessage) {
  Store* store = open("save", true);
  store->addRecord(byteArrayOf({1}), 0, 1);
  store->addRecord(byteArrayOf({2}), 0, 1);
  ByteArray* buffer = newByteArray(4);
  const std::function<void()> calls[] = {
      [&] { EXPECT_EQ(store->getRecord(3, buffer, 0), 0); },
      [&] { EXPECT_EQ(store->getRecordSize(3), 0); },
      [&] { store->setRecord(3, buffer, 0, 4); },
  };
  for (int which = 0; which < 3; ++which) {
    calls[which]();
    java_lang_Throwable* pending = getPendingException();
    ASSERT_NE(pending, nullptr) << which;
    EXPECT_EQ(pending->classIndex, ExceptionClass::kInvalidRecordID);
    EXPECT_EQ(textOf(pending->message), u"3");
    takeException();
  }
  EXPECT_FALSE(std::filesystem::exists(recordFile("save", 3)));
}

TEST_F(RecordStoreTest, AMissingStoreWithoutCreateIsNotFound) {
  EXPECT_EQ(open("none", false), nullptr);
  java_lang_Throwable* pending = getPendingException();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->classIndex, ExceptionClass::kRecordStoreNotFound);
  EXPECT_EQ(textOf(pending->message), u"\\Program Files\\Kastrelo\\Ombrevant 2\\rms_none.rms");
  takeException();
}

TEST_F(RecordStoreTest, GetRecordNeverWritesPastTheBuffer) {
  Store* store = open("save", true);
  store->addRecord(byteArrayOf({1, 2, 3, 4}), 0, 4);
  ByteArray* buffer = byteArrayOf({9, 9, 9, 9, 9, 9});
  for (int offset : {3, -1, 6}) {
    EXPECT_EQ(store->getRecord(1, buffer, offset), 0) << offset;
    EXPECT_EQ(takeException(), ExceptionClass::kArrayIndexOutOfBounds) << offset;
  }
  EXPECT_EQ(bytesOf(buffer), (Bytes{9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(store->getRecord(1, buffer, 2), 4);
  EXPECT_EQ(bytesOf(buffer), (Bytes{9, 9, 1, 2, 3, 4}));
}

TEST_F(RecordStoreTest, AMissingRecordFileReadsAsEmpty) {
  Store* store = open("save", true);
  store->addRecord(byteArrayOf({1, 2}), 0, 2);
  std::filesystem::remove(recordFile("save", 1));
  EXPECT_EQ(store->getRecord(1, newByteArray(2), 0), 0);
  EXPECT_EQ(store->getRecordSize(1), 0);
  EXPECT_EQ(takeException(), -1);
}

TEST_F(RecordStoreTest, PathCharactersBecomeUnderscoresOnTheDevicePathOnly) {
  Store* store = open("A:b?c*d<e>f|g/h", true);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(textOf(store->path), u"\\Program Files\\Kastrelo\\Ombrevant 2\\rms_A_b_c_d_e_f_g_h.rms");
  store->addRecord(byteArrayOf({1}), 0, 1);
  // The device root's own host path (mixed case from mkdtemp) is left as it is.
  EXPECT_TRUE(std::filesystem::exists(indexFile("a_b_c_d_e_f_g_h")));
  EXPECT_TRUE(std::filesystem::exists(recordFile("a_b_c_d_e_f_g_h", 1)));
}

TEST_F(RecordStoreTest, VendorAndSuiteNameAFolderUnderProgramFiles) {
  String* path = Store::storePath(stringOf("s"), stringOf("Vendor"), stringOf("Suite"));
  EXPECT_EQ(textOf(path), u"\\Program Files\\Vendor\\Suite\\rms_s.rms");
  EXPECT_EQ(textOf(Store::storePath(stringOf("s"), stringOf("Vendor"), stringOf(""))),
            u"\\Program Files\\Kastrelo\\Ombrevant 2\\rms_s.rms");
  EXPECT_EQ(textOf(Store::storePath(stringOf("s"), nullptr, stringOf("Suite"))),
            u"\\Program Files\\Kastrelo\\Ombrevant 2\\rms_s.rms");
}

TEST_F(RecordStoreTest, ADamagedIndexKeepsWhatItHolds) {
  struct Case {
    Bytes index;
    int records;
    int32_t lastId;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{0, 0, 0, 7}, 0, 7},
      {{0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0}, 1, 7},
      {{0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 2},  // negative count
  };
  for (const Case& c : cases) {
    writeHostFile(indexFile("bad"), c.index);
    Store* store = open("bad", false);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(takeException(), -1);
    EXPECT_EQ(store->getNumRecords(), c.records);
    EXPECT_EQ(store->lastId, c.lastId);
  }
}

TEST_F(RecordStoreTest, AFailedWriteRaisesAndKeepsThePreviousSave) {
  Store* store = open("save", true);
  store->addRecord(byteArrayOf({1, 2, 3}), 0, 3);
  // A folder where the temporary record file would go: the new record cannot be written.
  std::filesystem::create_directories(app.installFolder() / "rms_save.rms_1.rms.tmp");
  store->setRecord(1, byteArrayOf({7, 7}), 0, 2);
  java_lang_Throwable* pending = getPendingException();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->classIndex, ExceptionClass::kRecordStore);
  EXPECT_EQ(textOf(pending->message), u"record store not written");
  takeException();
  EXPECT_EQ(readHostFile(recordFile("save", 1)), (Bytes{1, 2, 3}));

  std::filesystem::create_directories(app.installFolder() / "rms_save.rms.tmp");
  // The record is written, the index is not: the store in memory keeps it and writes the index
  // again at the next add, set or close.
  EXPECT_EQ(store->addRecord(byteArrayOf({4}), 0, 1), 2);
  EXPECT_EQ(takeException(), ExceptionClass::kRecordStore);
  EXPECT_EQ(readHostFile(indexFile("save")), (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
  std::filesystem::remove(app.installFolder() / "rms_save.rms.tmp");
  store->closeRecordStore();
  EXPECT_EQ(takeException(), -1);
  EXPECT_EQ(readHostFile(indexFile("save")), (Bytes{0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2}));
}

}  // namespace
