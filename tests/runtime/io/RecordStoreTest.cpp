/*
 * Drives the record store through its calls and compares return values, pending exceptions, log
 * lines and the exact bytes of the host files below. A store is one index file of big-endian
 * 32-bit ints (last id, number of records, then the ids) and one file of raw bytes for each
 * record. Some tests first write damaged, oversized or left-over files and then open the store on
 * them. Errors stay pending instead of being thrown, so they have to be taken before the next
 * check, or an old one could be mistaken for a new one.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "runtime/classlib/RecordStore.h"
#include "runtime/classlib/Vector.h"
#include "tests/runtime/io/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/RecordStoreDump.h"

namespace {

using Store = javax_microedition_rms_RecordStore;

class RecordStoreTest : public ::testing::Test {
 protected:
  Store* open(const char* name, bool create) { return Store::openRecordStore(stringOf(name), create); }
  // The host file of the store's index ("rms_" + name + ".rms" in the install folder).
  std::filesystem::path indexFile(const std::string& name) const {
    // The name has to be given as it stands on disk, because no characters are replaced or lowered
    // here: a store opened as "A:b" would be looked up as "a_b".
    return app.installFolder() / ("rms_" + name + ".rms");
  }
  // Record 1 of "save" is rms_save.rms_1.rms. A negative id keeps its minus sign in the file name.
  std::filesystem::path recordFile(const std::string& name, int id) const {
    return app.installFolder() / ("rms_" + name + ".rms_" + std::to_string(id) + ".rms");
  }

  TestApplication app;
};

// The length is passed along, so a zero character or half of a surrogate pair stays part of the
// name.
String* storeName(const std::u16string& name) {
  return String::create(reinterpret_cast<const uint16_t*>(name.data()), static_cast<int32_t>(name.size()));
}

// Begins 7, 38, 69. As 31 is odd, each run of 256 bytes holds every byte value once, so signed and
// unsigned mix-ups show in a comparison.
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
  // Last id 1, one record, id 1.
  EXPECT_EQ(readHostFile(indexFile("save")), (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(readHostFile(recordFile("save", 1)), record512());

  // The second open has to take its state from the files, with create off, so it also proves that
  // the first add wrote a usable index.
  Store* again = open("save", false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getNumRecords(), 1);
  EXPECT_EQ(again->getRecordSize(1), 512);
  EXPECT_EQ(again->addRecord(byteArrayOf({5, 6}), 0, 2), 2);
  EXPECT_EQ(readHostFile(indexFile("save")), (Bytes{0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2}));
  // 512 bytes of record 1 plus 2 bytes of record 2.
  EXPECT_EQ(again->getSize(), 514);
  std::string dump = datatool::dumpRecordStore(indexFile("save"));
  // The first 61 characters are the four heading lines and the two-space indent of the first row
  // of bytes, so the check stops just before the record's contents.
  EXPECT_EQ(dump.substr(0, 61), "store rms_save.rms\nlast id 2\nrecords 2\nrecord 1: 512 bytes\n  ");
  EXPECT_NE(dump.find("record 2: 2 bytes\n  0000: 05 06\n"), std::string::npos) << dump;
}

TEST_F(RecordStoreTest, SetRecordReplacesTheFile) {
  Store* store = open("save", true);
  store->addRecord(byteArrayOf(record512()), 0, 512);
  // Offset 2 and length 10 pick the values 3 to 12. The file shrinks from 512 to 10 bytes, with
  // nothing left of the longer record.
  store->setRecord(1, byteArrayOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 2, 10);
  EXPECT_EQ(store->getRecordSize(1), 10);
  EXPECT_EQ(readHostFile(recordFile("save", 1)), (Bytes{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Replacing a record changes neither the last id nor the list of ids.
  EXPECT_EQ(readHostFile(indexFile("save")), (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

// Ids 1 and 2 exist, so 3 is the first one that does not. Both getters return 0 then, and the
// pending exception tells this from an empty record.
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
    // Taken here so that the next call starts with nothing pending and has to raise its own
    // exception.
    takeException();
  }
  // The refused setRecord must not create the record as a side effect.
  EXPECT_FALSE(std::filesystem::exists(recordFile("save", 3)));
}

TEST_F(RecordStoreTest, AMissingStoreWithoutCreateIsNotFound) {
  EXPECT_EQ(open("none", false), nullptr);
  java_lang_Throwable* pending = getPendingException();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->classIndex, ExceptionClass::kRecordStoreNotFound);
  // The message is the path on the device, not the host path behind it.
  EXPECT_EQ(textOf(pending->message), u"\\Program Files\\Kastrelo\\Ombrevant 2\\rms_none.rms");
  takeException();
}

TEST_F(RecordStoreTest, GetRecordNeverWritesPastTheBuffer) {
  Store* store = open("save", true);
  store->addRecord(byteArrayOf({1, 2, 3, 4}), 0, 4);
  ByteArray* buffer = byteArrayOf({9, 9, 9, 9, 9, 9});
  // The record has 4 bytes and the buffer 6: offset 3 would end at 7, -1 starts before the array,
  // and 6 leaves no room at all.
  for (int offset : {3, -1, 6}) {
    EXPECT_EQ(store->getRecord(1, buffer, offset), 0) << offset;
    EXPECT_EQ(takeException(), ExceptionClass::kArrayIndexOutOfBounds) << offset;
  }
  // A refused read copies nothing, not even the part that would fit.
  EXPECT_EQ(bytesOf(buffer), (Bytes{9, 9, 9, 9, 9, 9}));
  // Offset 2 ends exactly at 6, the last offset that fits.
  EXPECT_EQ(store->getRecord(1, buffer, 2), 4);
  EXPECT_EQ(bytesOf(buffer), (Bytes{9, 9, 1, 2, 3, 4}));
}

// The index still lists id 1, so this is not an unknown id: the record reads as 0 bytes and raises
// nothing.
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
  // The device path keeps its upper-case A and turns the seven characters : ? * < > | / into
  // underscores. The host file names checked below are in lower case.
  EXPECT_EQ(textOf(store->path), u"\\Program Files\\Kastrelo\\Ombrevant 2\\rms_A_b_c_d_e_f_g_h.rms");
  store->addRecord(byteArrayOf({1}), 0, 1);
  // The device root's own host path (mixed case from mkdtemp) is left as it is.
  EXPECT_TRUE(std::filesystem::exists(indexFile("a_b_c_d_e_f_g_h")));
  EXPECT_TRUE(std::filesystem::exists(recordFile("a_b_c_d_e_f_g_h", 1)));
}

// The folder is built from vendor and suite together. With an empty suite or a null vendor, the
// default folder is used rather than a path made of one of them.
TEST_F(RecordStoreTest, VendorAndSuiteNameAFolderUnderProgramFiles) {
  String* path = Store::storePath(stringOf("s"), stringOf("Vendor"), stringOf("Suite"));
  EXPECT_EQ(textOf(path), u"\\Program Files\\Vendor\\Suite\\rms_s.rms");
  EXPECT_EQ(textOf(Store::storePath(stringOf("s"), stringOf("Vendor"), stringOf(""))),
            u"\\Program Files\\Kastrelo\\Ombrevant 2\\rms_s.rms");
  EXPECT_EQ(textOf(Store::storePath(stringOf("s"), nullptr, stringOf("Suite"))),
            u"\\Program Files\\Kastrelo\\Ombrevant 2\\rms_s.rms");
}

// Builds the bytes of an index: indexOf(2, {1, 2}) gives 16 bytes holding 2, 2, 1, 2. The count
// comes from the list, so a case with a wrong count has to spell out its bytes.
Bytes indexOf(int32_t lastId, std::vector<int32_t> ids) {
  Bytes bytes;
  auto put = [&](int32_t v) {
    // The cast to unsigned comes before the shift, so negative ids are written as their two's
    // complement bits: -1 becomes four 0xFF bytes.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
  };
  put(lastId);
  put(static_cast<int32_t>(ids.size()));
  for (int32_t id : ids) put(id);
  return bytes;
}

// Gives 0 when the file cannot be looked up. A new file renamed over an old one has another inode
// even when the bytes are equal, which a comparison of contents would miss.
ino_t inodeOf(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The record files are the save: an index that lost them finds them again, says so once, and is
// not rewritten by a store that is only read.
TEST_F(RecordStoreTest, ADamagedIndexIsRebuiltFromTheRecordFilesThereAre) {
  // 16 bytes: the last id ends at 4, the count at 8 and the first id at 12. The cuts below thus
  // fall after the last id, inside the count, after the count, and inside the first and the second
  // id.
  const Bytes whole = indexOf(2, {1, 2});
  struct Case {
    const char* what;
    Bytes index;
    int32_t next;  // the id the next add gives
  } const cases[] = {
      {"empty", {}, 3},
      {"cut to 4 bytes", Bytes(whole.begin(), whole.begin() + 4), 3},
      {"cut to 7 bytes", Bytes(whole.begin(), whole.begin() + 7), 3},
      {"cut to 8 bytes", Bytes(whole.begin(), whole.begin() + 8), 3},
      {"cut to 11 bytes", Bytes(whole.begin(), whole.begin() + 11), 3},
      {"cut in the last id", Bytes(whole.begin(), whole.end() - 1), 3},
      {"a negative count", {0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF}, 3},
      {"only id 5", indexOf(5, {5}), 6},
      {"only id 0", indexOf(2, {0}), 3},
      {"only id -1", indexOf(1, {-1}), 3},
      {"last id 1, no ids", indexOf(1, {}), 3},
      {"one id twice", indexOf(2, {1, 1}), 3},
      {"a larger last id is kept", indexOf(7, {1}), 8},
  };
  // Record files 1 and 2 exist in each case, so the rebuilt list is the same throughout. The next
  // id is one above the larger of the index's last id and the highest record file: last id 1 gives
  // 3 because of file 2, and last id 7 gives 8.
  for (const Case& c : cases) {
    // Some of these indexes are well formed but disagree with the files: the one with last id 7
    // lists only id 1 while record file 2 is there, and that too leads to a rebuild.
    writeHostFile(indexFile("bad"), c.index);
    writeHostFile(recordFile("bad", 1), {11});
    writeHostFile(recordFile("bad", 2), {22, 22});
    LogCapture log;
    Store* store = open("bad", false);
    ASSERT_NE(store, nullptr) << c.what;
    EXPECT_EQ(takeException(), -1) << c.what;
    EXPECT_EQ(store->getNumRecords(), 2) << c.what;
    ByteArray* buffer = newByteArray(2);
    EXPECT_EQ(store->getRecord(2, buffer, 0), 2) << c.what;
    EXPECT_EQ(bytesOf(buffer), (Bytes{22, 22})) << c.what;
    store->closeRecordStore();
    // Opening, reading and closing leave the damaged bytes as they were; the repair lives in
    // memory until something is written.
    EXPECT_EQ(readHostFile(indexFile("bad")), c.index) << c.what;
    std::vector<std::string> lines = log.messages();
    // One line for the whole open, not one for each record file found.
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0].rfind("\\program files\\kastrelo\\ombrevant 2\\rms_bad.rms: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("rebuilt from the record files: kept 2 records (1, 2)"), std::string::npos) << lines[0];

    // The next write puts the rebuilt index in place.
    EXPECT_EQ(store->getNextRecordID(), c.next) << c.what;
    // The store object can still be written to after closeRecordStore.
    store->setRecord(1, byteArrayOf({12}), 0, 1);
    EXPECT_EQ(takeException(), -1) << c.what;
    std::vector<int32_t> listed = {1, 2};
    // The last id is one below the next id, so a larger last id from the damaged index is kept: 7
    // is written although the highest record is 2.
    EXPECT_EQ(readHostFile(indexFile("bad")), indexOf(c.next - 1, listed)) << c.what;
    std::filesystem::remove(recordFile("bad", 1));
    std::filesystem::remove(recordFile("bad", 2));
  }
}

TEST_F(RecordStoreTest, AWholeIndexIsKeptAndAStoreThatWasOnlyReadWritesNothing) {
  Store* store = open("save", true);
  store->closeRecordStore();  // a new store is made on the device by its close
  // A last id of 0 and no ids. Without the close there would be no file yet, since creating a
  // store writes nothing.
  EXPECT_EQ(readHostFile(indexFile("save")), indexOf(0, {}));
  ASSERT_EQ(store->addRecord(byteArrayOf({1, 2}), 0, 2), 1);
  // Noted after the last write, so that a later replacement of the index by an identical one still
  // shows.
  ino_t written = inodeOf(indexFile("save"));
  LogCapture log;
  Store* again = open("save", false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getRecord(1, newByteArray(2), 0), 2);
  again->closeRecordStore();
  EXPECT_EQ(takeException(), -1);
  EXPECT_EQ(inodeOf(indexFile("save")), written);
  // A whole index is accepted without a log line.
  EXPECT_TRUE(log.messages().empty());
}

// 100,000 ids as Integers would not fit the object heap: the open ends in bounded time with the
// index rebuilt from the record files there are, and a line that names the store.
TEST_F(RecordStoreTest, AnIndexLargerThanTheHeapIsRebuiltFromTheRecordFiles) {
  const int32_t count = 100000;
  std::vector<int32_t> many;
  for (int32_t id = 1; id <= count; ++id) many.push_back(id);
  Bytes index = indexOf(count, many);
  // The index is well formed, 8 + 4 * 100000 = 400008 bytes, so its size alone forces the rebuild.
  // A single record file backs it.
  writeHostFile(indexFile("huge"), index);
  writeHostFile(recordFile("huge", 1), {7});
  LogCapture log;
  Store* store = open("huge", false);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(takeException(), -1);
  EXPECT_EQ(store->getNumRecords(), 1);
  // The last id survives the rebuild: the next id is 100001 and not 2, so ids that were once given
  // out are not used again.
  EXPECT_EQ(store->getNextRecordID(), count + 1);
  std::vector<std::string> lines = log.messages();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& line) {
                           return line.find("rms_huge.rms: index of 100000 ids, more than the heap holds, "
                                            "rebuilt from the record files: kept 1 record (1)") !=
                                  std::string::npos;
                         }),
            lines.end());
  // The size has to be noticed before the heap runs out; an open that tried to load the ids first
  // could leave this line in the log.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Malloc failed"), 0);
  // As with other damaged indexes, opening alone does not rewrite the file.
  EXPECT_EQ(readHostFile(indexFile("huge")), index);
  // Another store still opens afterwards, so the heap was left usable.
  EXPECT_NE(open("save", true), nullptr);
}

TEST_F(RecordStoreTest, DeletingAStoreRemovesItsIndexAndRecordsOnly) {
  Store* store = open("save", true);
  store->addRecord(byteArrayOf({1}), 0, 1);
  store->addRecord(byteArrayOf({2}), 0, 1);
  // These two names are near misses: one merely begins with the same letters, and the other has
  // "x" where a record id belongs. Deleting by prefix would take both.
  writeHostFile(app.installFolder() / "rms_saved.rms", {3});
  writeHostFile(app.installFolder() / "rms_save.rms_x.rms", {4});
  Store::deleteRecordStore(stringOf("save"));
  EXPECT_EQ(takeException(), -1);
  for (const auto& gone : {indexFile("save"), recordFile("save", 1), recordFile("save", 2)})
    EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
  EXPECT_TRUE(std::filesystem::exists(app.installFolder() / "rms_saved.rms"));
  EXPECT_TRUE(std::filesystem::exists(app.installFolder() / "rms_save.rms_x.rms"));
  // A second delete finds no index and raises, so deleting is not silently repeatable.
  Store::deleteRecordStore(stringOf("save"));
  EXPECT_EQ(takeException(), ExceptionClass::kRecordStoreNotFound);
  Store* fresh = open("save", true);
  // Ids start again at 1, since the last id went away with the index.
  EXPECT_EQ(fresh->addRecord(byteArrayOf({5}), 0, 1), 1);
}

// A file-size limit makes every write past the first byte fail, also for root.
class FileSizeLimit {
 public:
  // The limit and the signal setting belong to the whole process and also affect files written by
  // the test itself, so an object of this class should live only around the calls meant to fail.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // SIGXFSZ ends the process by default. Ignoring it makes the write fail with an error code
    // instead, and this has to be in place before the limit is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back up before the old handler returns, so no write can meet the low limit with
  // the signal active.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int);
};

TEST_F(RecordStoreTest, AFailedWriteRaisesAndKeepsThePreviousSave) {
  Store* store = open("save", true);
  store->addRecord(byteArrayOf({1, 2, 3}), 0, 3);
  {
    // The new record has two bytes, one more than the limit allows, so its write fails partway.
    FileSizeLimit oneByte(1);
    store->setRecord(1, byteArrayOf({7, 7}), 0, 2);
    java_lang_Throwable* pending = getPendingException();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->classIndex, ExceptionClass::kRecordStore);
    EXPECT_EQ(textOf(pending->message), u"record store not written");
    takeException();
    // The old three bytes are intact, so the failed write did not go straight into the record's
    // own file.
    EXPECT_EQ(readHostFile(recordFile("save", 1)), (Bytes{1, 2, 3}));

    // The record is written, the index is not: the store in memory keeps it and writes the index
    // again at the next add, set or close.
    EXPECT_EQ(store->addRecord(byteArrayOf({4}), 0, 1), 2);
    EXPECT_EQ(takeException(), ExceptionClass::kRecordStore);
    EXPECT_EQ(readHostFile(indexFile("save")), (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
  }
  // The limit is gone here, so the close can write the index that is still owed.
  store->closeRecordStore();
  EXPECT_EQ(takeException(), -1);
  EXPECT_EQ(readHostFile(indexFile("save")), (Bytes{0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2}));
  // No temporary is left behind by the failed writes.
  for (const auto& entry : std::filesystem::directory_iterator(app.installFolder()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(RecordStoreTest, WritesFromOutsideTheArrayAreRefusedAndWriteNothing) {
  Store* store = open("save", true);
  ASSERT_EQ(store->addRecord(byteArrayOf({1, 2, 3}), 0, 3), 1);
  ByteArray* three = byteArrayOf({4, 5, 6});
  // For an array of 3 these are: too long, a negative start, an end at 4, a start past the end
  // even with no length, and a negative length. In the last two, offset + length overflows a
  // 32-bit int, so a plain sum could turn negative and pass a check against the array's length.
  const struct {
    int32_t offset, length;
  } ranges[] = {{0, 200}, {-1, 2}, {2, 2}, {4, 0}, {0, -1}, {INT32_MAX, 2}, {1, INT32_MAX}};
  for (const auto& r : ranges) {
    // The 0 returned by a refused add is not a record id; the store skips 0 when it gives out ids.
    EXPECT_EQ(store->addRecord(three, r.offset, r.length), 0) << r.offset << "," << r.length;
    EXPECT_EQ(takeException(), ExceptionClass::kArrayIndexOutOfBounds) << r.offset << "," << r.length;
    store->setRecord(1, three, r.offset, r.length);
    EXPECT_EQ(takeException(), ExceptionClass::kArrayIndexOutOfBounds) << r.offset << "," << r.length;
  }
  EXPECT_EQ(store->getNumRecords(), 1);
  EXPECT_EQ(readHostFile(recordFile("save", 1)), (Bytes{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists(recordFile("save", 2)));
  // The id is 2, so the seven refused adds used up none.
  EXPECT_EQ(store->addRecord(three, 3, 0), 2);  // an empty range at the end lies inside
  store->setRecord(1, three, 1, 2);
  EXPECT_EQ(takeException(), -1);
  EXPECT_EQ(readHostFile(recordFile("save", 1)), (Bytes{5, 6}));
}

TEST_F(RecordStoreTest, NewIdsAreAboveTheLastAndEveryListedIdAndWrapAsInts) {
  // Each next id is one step past the newest id, counted as a 32-bit int: 0x7FFFFFFF is followed
  // by INT32_MIN, and -1 by 1 because 0 is skipped.
  const struct {
    int32_t lastId;
    std::vector<int32_t> ids;
    int32_t next;
  } cases[] = {
      {1, {1, 5}, 6},                               // a damaged index: 5 is listed, the last id says 1
      {0x7FFFFFFF, {0x7FFFFFFF}, INT32_MIN},        // past the largest int
      {3, {1, 0x7FFFFFFF, INT32_MIN}, INT32_MIN + 1},  // wrapped already: the listed ids stay
      {-1, {-1}, 1},                                // 0 is never an id
  };
  for (const auto& c : cases) {
    writeHostFile(indexFile("ids"), indexOf(c.lastId, c.ids));
    // Each file holds the low byte of its id, for instance 0xFF for 0x7FFFFFFF and 0x00 for
    // INT32_MIN. None of them is 0xAA, so a new record that overwrote an old one would be noticed.
    for (int32_t id : c.ids) writeHostFile(recordFile("ids", id), {static_cast<uint8_t>(id)});
    Store* store = open("ids", false);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->addRecord(byteArrayOf({0xAA}), 0, 1), c.next) << c.lastId;
    EXPECT_EQ(takeException(), -1);
    for (int32_t id : c.ids) EXPECT_EQ(readHostFile(recordFile("ids", id)), Bytes{static_cast<uint8_t>(id)}) << id;
    EXPECT_EQ(readHostFile(recordFile("ids", c.next)), Bytes{0xAA});
    std::vector<int32_t> listed = c.ids;
    listed.push_back(c.next);
    // The new id goes to the end of the list and becomes the last id, even when it has wrapped to
    // a negative number.
    EXPECT_EQ(readHostFile(indexFile("ids")), indexOf(c.next, listed));
    // Left in place, these files would be unlisted records for the next case's index, which would
    // then be rebuilt instead of read as it is.
    for (int32_t id : listed) std::filesystem::remove(recordFile("ids", id));
  }
}

// Sparse files: the sizes are real, the disk holds nothing.
void makeSparse(const std::filesystem::path& file, int64_t size) {
  // The file has to exist first, as truncate does not create one.
  writeHostFile(file, {});
  // A failed ASSERT in a helper returns from the helper only; the calling test is marked as failed
  // but carries on.
  ASSERT_EQ(::truncate(file.c_str(), size), 0);
}

TEST_F(RecordStoreTest, RecordFilesLargerThanARecordAreDamagedAndReadAsAbsent) {
  writeHostFile(indexFile("big"), indexOf(3, {1, 2, 3}));
  // 3221225472 bytes, above the largest 32-bit int, 2147483647.
  makeSparse(recordFile("big", 1), int64_t{3} << 30);
  // Cut to 32 bits this size would be 10, which looks like a small, healthy record, so the size
  // has to be compared in 64 bits.
  makeSparse(recordFile("big", 2), (int64_t{4} << 30) + 10);
  writeHostFile(recordFile("big", 3), {1, 2});
  LogCapture log;
  Store* store = open("big", false);
  ASSERT_NE(store, nullptr);
  // Room for 16 bytes, so a size wrongly cut to 10 would pass the bounds check and be read.
  ByteArray* buffer = newByteArray(16);
  for (int32_t id : {1, 2}) {
    EXPECT_EQ(store->getRecordSize(id), 0) << id;
    EXPECT_EQ(store->getRecord(id, buffer, 0), 0) << id;
    EXPECT_EQ(takeException(), -1) << id;
  }
  EXPECT_EQ(store->getRecord(3, buffer, 0), 2);
  // Just record 3 counts; the two damaged ones add nothing to the total.
  EXPECT_EQ(store->getSize(), 2);
  // The damaged ids stay taken, so the new record is 4 and does not overwrite their files.
  EXPECT_EQ(store->addRecord(byteArrayOf({9}), 0, 1), 4);
  EXPECT_EQ(takeException(), -1);
  std::vector<std::string> lines = log.messages();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "\\program files\\kastrelo\\ombrevant 2\\rms_big.rms_1.rms: 3221225472 bytes, more than a record "
                      "holds: damaged, read as absent"),
            lines.end());
}

TEST_F(RecordStoreTest, TheTotalSizeDoesNotWrap) {
  // 1610612736 bytes fit a 32-bit int, but two such records make 3221225472, which does not. The
  // total stops at INT32_MAX instead of turning negative.
  constexpr int64_t kOneAndAHalfGigabytes = int64_t{3} << 29;
  writeHostFile(indexFile("big"), indexOf(2, {1, 2}));
  makeSparse(recordFile("big", 1), kOneAndAHalfGigabytes);
  makeSparse(recordFile("big", 2), kOneAndAHalfGigabytes);
  Store* store = open("big", false);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getRecordSize(1), kOneAndAHalfGigabytes);
  EXPECT_EQ(store->getSize(), INT32_MAX);
  // A record of this size is still a valid one, so reading it into 4 bytes is refused with an
  // exception, unlike the oversized records that read as absent.
  EXPECT_EQ(store->getRecord(1, newByteArray(4), 0), 0);
  EXPECT_EQ(takeException(), ExceptionClass::kArrayIndexOutOfBounds);
}

TEST_F(RecordStoreTest, StoreNamesMapToFilesOneToOne) {
  // Names whose characters once lost their high byte: "s", "s.", "s\\" and a cut "s" each.
  const std::u16string names[] = {u"s", u"s.", u"s\u0100", u"s\xD800", u"s\u012E", u"s\u015C", u"s\u0100\u012E"};
  // Numbers the names in order, and the number becomes the content of that name's record.
  int n = 0;
  for (const std::u16string& name : names) {
    Store* store = Store::openRecordStore(storeName(name), true);
    ASSERT_NE(store, nullptr);
    // An id of 1 shows that the store was new. Two names sharing one file would give 2 at the
    // second add.
    EXPECT_EQ(store->addRecord(byteArrayOf({static_cast<uint8_t>(n++)}), 0, 1), 1);
    EXPECT_EQ(takeException(), -1);
  }
  // Reading starts after the last store is written, so a later name that overwrote an earlier one
  // would be caught.
  n = 0;
  for (const std::u16string& name : names) {
    Store* store = Store::openRecordStore(storeName(name), false);
    ASSERT_NE(store, nullptr);
    ByteArray* buffer = newByteArray(1);
    EXPECT_EQ(store->getNumRecords(), 1);
    EXPECT_EQ(store->getRecord(1, buffer, 0), 1);
    EXPECT_EQ(bytesOf(buffer), Bytes{static_cast<uint8_t>(n++)});
  }
  // ASCII names keep the files they always had.
  EXPECT_EQ(readHostFile(recordFile("s.", 1)), Bytes{1});
  // The character U+0100 is written as % and four hex digits, which keeps this name apart from a
  // plain "s".
  EXPECT_EQ(readHostFile(app.installFolder() / "rms_s%0100.rms_1.rms"), Bytes{2});
}

TEST_F(RecordStoreTest, ANameWithAZeroCharacterNamesNoFile) {
  const char16_t name[] = {u's', 0, u'x'};
  // The length 3 is given because the zero would otherwise end the name after "s".
  Store* store = Store::openRecordStore(storeName(std::u16string(name, 3)), true);
  ASSERT_NE(store, nullptr);
  // Opening succeeds as nothing is written yet; the add is the first call that needs a file, and
  // it fails with 0 and an exception.
  EXPECT_EQ(store->addRecord(byteArrayOf({1}), 0, 1), 0);
  EXPECT_EQ(takeException(), ExceptionClass::kRecordStore);
  // No file may begin with "rms_": a name cut at the zero would have left files of a store called
  // "s".
  for (const auto& entry : std::filesystem::directory_iterator(app.installFolder()))
    EXPECT_EQ(entry.path().filename().string().rfind("rms_", 0), std::string::npos) << entry.path();
}

TEST_F(RecordStoreTest, OpeningAStoreRemovesItsLeftOverTemporaries) {
  Store* store = open("save", true);
  store->addRecord(byteArrayOf({1}), 0, 1);
  // A temporary is the name of the index or of a record, then optionally a dot and eight hex
  // digits, then ".tmp". Record 7 is not in the store, so the match goes by name and not by the
  // list of ids.
  const char* leftOvers[] = {"rms_save.rms.tmp", "rms_save.rms.0badc0de.tmp", "rms_save.rms_1.rms.12345678.tmp",
                             "rms_save.rms_7.rms.tmp"};
  // The store's own files, the temporaries of other stores, one of which shares the first letters,
  // and an unrelated file.
  const char* kept[] = {"rms_save.rms", "rms_save.rms_1.rms", "rms_saved.rms.tmp", "rms_other.rms.tmp", "data.bar"};
  for (const char* name : leftOvers) writeHostFile(app.installFolder() / name, {1});
  // The store's real index and record are already there and must not be overwritten, or the open
  // below would meet a damaged index.
  for (const char* name : kept)
    if (!std::filesystem::exists(app.installFolder() / name)) writeHostFile(app.installFolder() / name, {2});
  // The open itself does the removing, even with create off.
  ASSERT_NE(open("save", false), nullptr);
  for (const char* name : leftOvers) EXPECT_FALSE(std::filesystem::exists(app.installFolder() / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(app.installFolder() / name)) << name;
}

}  // namespace
