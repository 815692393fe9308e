// Links, FIFOs and folders that someone left in the device root at the names the program uses:
// nothing outside the root is read or changed, and nothing waits for ever.
#include <gtest/gtest.h>

#include "runtime/Class.h"
#include "runtime/classlib/File.h"
#include "runtime/classlib/FileStreams.h"
#include "runtime/classlib/RecordStore.h"
#include "runtime/classlib/ResourceArchive.h"
#include "tests/runtime/io/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlantedFiles.h"
#include "tests/support/TestApplication.h"

namespace {

namespace fs = std::filesystem;
using Store = javax_microedition_rms_RecordStore;

// Each test plants something under the application's device root and then checks that the folder
// outside it still matches the snapshot taken at the start.
class PlantedFiles : public ::testing::Test {
 protected:
  PlantedFiles() : outside(makeDeviceRoot("kastrelo-outside")) {
    writeHostFile(outside / "secret", {'s', 'e', 'c', 'r', 'e', 't'});
    // A well-formed store index in big-endian ints: last id 1, one record, id 1. A store opened
    // through a link to it would therefore succeed, which makes a followed link visible.
    writeHostFile(outside / "index", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    // Taken after both files are written, since later comparisons expect exactly this state.
    before = folderSnapshot(outside);
  }
  ~PlantedFiles() override { fs::remove_all(outside); }

  javax_microedition_io_File* file(const char* devicePath) {
    return newObject<javax_microedition_io_File>(stringOf(devicePath));
  }
  fs::path store(const std::string& leaf) const { return app.installFolder() / leaf; }

  TestApplication app;
  fs::path outside;
  std::string before;
};

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// The link's target exists and holds six bytes, so following it would give exists() true and a
// size of 6 instead of false and 0.
TEST_F(PlantedFiles, ALinkAtAFileNameIsNeitherReadNorWrittenThrough) {
  plantLink(app.deviceRoot() / "in.bin", outside / "secret");
  LogCapture log;
  EXPECT_FALSE(file("\\in.bin")->exists());
  EXPECT_EQ(file("\\in.bin")->openInputStream(), nullptr);
  EXPECT_EQ(file("\\in.bin")->fileSize(), 0);
  EXPECT_EQ(file("\\in.bin")->openOutputStream(), nullptr);
  EXPECT_TRUE(anyLineHas(log.messages(), "\\in.bin: a link, not used"));
  EXPECT_EQ(folderSnapshot(outside), before);
}

// Here the link is a folder in the middle of the path and the last name is an ordinary one, so
// checking the last name alone would not be enough.
TEST_F(PlantedFiles, AFolderLinkLeadingOutOfTheRootIsRefused) {
  plantLink(app.deviceRoot() / "out", outside);
  EXPECT_FALSE(file("\\out\\secret")->exists());
  EXPECT_EQ(file("\\out\\new.bin")->openOutputStream(), nullptr);
  EXPECT_EQ(file("\\out\\deeper\\new.bin")->openOutputStream(), nullptr);
  EXPECT_FALSE(file("\\out\\secret")->remove());
  EXPECT_EQ(folderSnapshot(outside), before);
  // The refused open of \out\deeper\new.bin must not leave even an empty folder behind the link.
  EXPECT_FALSE(fs::exists(outside / "deeper"));
}

TEST_F(PlantedFiles, ANewFileIsMadeOnlyWhereNothingIs) {
  plantLink(app.deviceRoot() / "link.tmp", outside / "secret");
  writeHostFile(app.deviceRoot() / "file.tmp", {1});
  fs::create_directories(app.deviceRoot() / "folder.tmp");
  // A link, a regular file and a folder each count as something being there, so the exclusive open
  // gives null for the three of them.
  for (const char* name : {"\\link.tmp", "\\file.tmp", "\\folder.tmp"})
    EXPECT_EQ(file(name)->openNewOutputStream(), nullptr) << name;
  FileOutputStream* fresh = file("\\fresh.tmp")->openNewOutputStream();
  ASSERT_NE(fresh, nullptr);
  fresh->write(5);
  fresh->close();
  EXPECT_EQ(readHostFile(app.deviceRoot() / "fresh.tmp"), Bytes{5});
  EXPECT_EQ(folderSnapshot(outside), before);
}

// Opening a FIFO for reading normally blocks until a writer appears, so its kind has to be found
// out without a blocking open.
TEST_F(PlantedFiles, FifosAndFoldersAreMissingFilesAndNothingWaits) {
  fs::path fifo = app.deviceRoot() / "fifo.bin";
  plantFifo(fifo);
  fs::create_directories(app.deviceRoot() / "folder.bin");
  // Set up before the first call that touches the FIFO; its fired() is read once the calls are
  // done.
  FifoWatchdog watchdog({fifo});
  LogCapture log;
  for (const char* name : {"\\fifo.bin", "\\folder.bin"}) {
    EXPECT_FALSE(file(name)->exists()) << name;
    EXPECT_EQ(file(name)->openInputStream(), nullptr) << name;
    EXPECT_EQ(file(name)->fileSize(), 0) << name;
    EXPECT_EQ(file(name)->openOutputStream(), nullptr) << name;
  }
  EXPECT_FALSE(watchdog.fired());
  EXPECT_TRUE(anyLineHas(log.messages(), "\\fifo.bin: not a regular file, not used"));
}

TEST_F(PlantedFiles, AFifoAsTheArchiveIsNoArchive) {
  fs::path bar = app.installFolder() / "data.bar";
  fs::remove(bar);
  plantFifo(bar);
  // Cleared so that the lookups below cannot be answered from an archive already held in the
  // statics.
  statics<ResourceArchiveStatics>().archive = nullptr;
  FifoWatchdog watchdog({bar});
  LogCapture log;
  EXPECT_EQ(Class::getResourceAsStream(stringOf("/constants.bin")), nullptr);
  EXPECT_EQ(Class::getResourceAsStream(stringOf("data.bar")), nullptr);
  EXPECT_FALSE(watchdog.fired());
  EXPECT_TRUE(anyLineHas(log.messages(), "data.bar: no archive"));
  // An archive that cannot be used shows as a null stream, with no exception left pending.
  EXPECT_EQ(takeException(), -1);
}

// A link in place of an index means there is no such store. A link in place of a record file reads
// as an empty record, and a write replaces the link itself with a regular file.
TEST_F(PlantedFiles, LinksAtStoreFilesLeadNowhere) {
  plantLink(store("rms_other.rms"), outside / "index");
  EXPECT_EQ(Store::openRecordStore(stringOf("other"), false), nullptr);
  EXPECT_EQ(takeException(), ExceptionClass::kRecordStoreNotFound);

  // This index is a real file that lists id 1, so the store opens although its record file is a
  // link.
  writeHostFile(store("rms_save.rms"), {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
  plantLink(store("rms_save.rms_1.rms"), outside / "secret");
  plantLink(store("rms_save.rms_2.rms"), outside / "secret");
  // The names earlier versions wrote their temporaries under.
  plantLink(store("rms_save.rms.tmp"), outside / "index");
  plantLink(store("rms_save.rms_1.rms.tmp"), outside / "secret");
  plantLink(store("rms_save.rms_2.rms.tmp"), outside / "secret");
  Store* save = Store::openRecordStore(stringOf("save"), false);
  ASSERT_NE(save, nullptr);
  ByteArray* buffer = byteArrayOf(Bytes(8, 0));
  EXPECT_EQ(save->getRecord(1, buffer, 0), 0);
  // The buffer keeps its zeros: none of the six bytes behind the link were copied.
  EXPECT_EQ(bytesOf(buffer), Bytes(8, 0));
  EXPECT_EQ(save->getRecordSize(1), 0);
  save->setRecord(1, byteArrayOf({7, 7}), 0, 2);
  // The new id is 2, one above the last id, although a link already stands at that record's file
  // name.
  EXPECT_EQ(save->addRecord(byteArrayOf({8}), 0, 1), 2);
  EXPECT_EQ(takeException(), -1);

  EXPECT_EQ(folderSnapshot(outside), before);
  EXPECT_FALSE(fs::is_symlink(store("rms_save.rms_1.rms")));
  EXPECT_EQ(readHostFile(store("rms_save.rms_1.rms")), (Bytes{7, 7}));
  EXPECT_EQ(readHostFile(store("rms_save.rms_2.rms")), Bytes{8});
  // Last id 2, two records, ids 1 and 2: both writes went into the store's own files.
  EXPECT_EQ(readHostFile(store("rms_save.rms")), (Bytes{0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2}));
}

// The same rules as for links, with FIFOs: reads find nothing, and writes put regular files in
// their place.
TEST_F(PlantedFiles, FifosAtStoreFilesAreMissingAndNothingWaits) {
  writeHostFile(store("rms_save.rms"), {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
  // The third FIFO stands where record 2 will go, though the index lists only id 1.
  std::vector<fs::path> fifos = {store("rms_other.rms"), store("rms_save.rms_1.rms"), store("rms_save.rms_2.rms")};
  for (const fs::path& fifo : fifos) plantFifo(fifo);
  FifoWatchdog watchdog(fifos);

  EXPECT_EQ(Store::openRecordStore(stringOf("other"), false), nullptr);
  EXPECT_EQ(takeException(), ExceptionClass::kRecordStoreNotFound);
  // With create set, the FIFO at the index name does not stop a new store from being made, and its
  // first record gets id 1.
  Store* other = Store::openRecordStore(stringOf("other"), true);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->addRecord(byteArrayOf({1}), 0, 1), 1);

  Store* save = Store::openRecordStore(stringOf("save"), false);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->getRecord(1, newByteArray(4), 0), 0);
  EXPECT_EQ(save->getRecordSize(1), 0);
  EXPECT_EQ(save->getSize(), 0);
  save->setRecord(1, byteArrayOf({3}), 0, 1);
  EXPECT_EQ(save->addRecord(byteArrayOf({4}), 0, 1), 2);
  EXPECT_EQ(takeException(), -1);
  // Checked before the files are read back, so it covers the store calls alone.
  EXPECT_FALSE(watchdog.fired());
  EXPECT_EQ(readHostFile(store("rms_save.rms_1.rms")), Bytes{3});
  EXPECT_EQ(readHostFile(store("rms_save.rms_2.rms")), Bytes{4});
  EXPECT_EQ(readHostFile(store("rms_other.rms")), (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

}  // namespace
