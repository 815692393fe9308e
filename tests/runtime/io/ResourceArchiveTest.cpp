/*
 * These tests pin down how entries of data.bar are found and read. Each one builds an archive in
 * memory, writes it into the install folder of a started application and opens entries by name.
 * The index is held in class-wide statics, so a changed file is noticed only once that field is
 * cleared. Runtime errors are left pending and fetched with takeException, where -1 stands for
 * none.
 */
#include <gtest/gtest.h>

#include "runtime/Class.h"
#include "runtime/classlib/DataStreams.h"
#include "runtime/classlib/ResourceArchive.h"
#include "tests/runtime/io/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/ArchiveWriter.h"

namespace {

Bytes tenBytes() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; }

// Replaces the sample archive by `bar` and forgets the index read so far.
class ResourceArchiveTest : public ::testing::Test {
 protected:
  // The index is read again at the first open after the field is cleared; without that the
  // previous archive's entries would still answer.
  void installArchive(const Bytes& bar) {
    writeHostFile(app.installFolder() / "data.bar", bar);
    statics<ResourceArchiveStatics>().archive = nullptr;
  }
  void installArchive(const datatool::ArchiveWriter& archive) { installArchive(archive.build()); }

  java_io_InputStream* open(const char* name) { return Class::openArchiveResource(stringOf(name)); }

  TestApplication app;
};

TEST_F(ResourceArchiveTest, NamesMatchWithoutLeadingSlashAndAsciiCase) {
  datatool::ArchiveWriter archive;
  archive.add("constants.bin", {1});
  archive.add("Level.PAK", {2});
  archive.add("level.pak", {3});  // differs only in case: never found
  installArchive(archive);
  struct Case {
    const char* name;
    int firstByte;  // -1: not found
  };
  // One leading slash is dropped and the rest must match in full length, so "//constants.bin"
  // still holds a slash and fails. Of two entries that differ only in case the earlier one wins,
  // which is why "level.pak" gives 2.
  const Case cases[] = {
      {"/constants.bin", 1}, {"constants.bin", 1}, {"CONSTANTS.BIN", 1}, {"/constants.bi", -1},
      {"/constants.bins", -1}, {"//constants.bin", -1}, {"level.pak", 2}, {"/LEVEL.pak", 2}, {"", -1},
  };
  for (const Case& c : cases) {
    java_io_InputStream* in = open(c.name);
    // A missing entry and an exhausted one would both give -1, so every entry in this archive
    // holds one byte.
    EXPECT_EQ(in ? in->read() : -1, c.firstByte) << c.name;
  }
}

// The entry "next" lies behind "ten" so that a read running over the end would show up as 0xEE.
TEST_F(ResourceArchiveTest, EntryStreamsStopAtTheEntry) {
  datatool::ArchiveWriter archive;
  archive.add("empty", {});
  archive.add("ten", tenBytes());
  archive.add("next", {0xEE});
  installArchive(archive);

  java_io_InputStream* empty = open("empty");
  EXPECT_EQ(empty->read(), -1);
  // At the end the array read returns 0 and leaves an EOF pending, while the single-byte read
  // returns -1. Callers that loop on the array form have to look at the exception.
  EXPECT_EQ(empty->read(newByteArray(4), 0, 4), 0);
  EXPECT_EQ(takeException(), ExceptionClass::kEOF);

  java_io_InputStream* ten = open("ten");
  ByteArray* b = newByteArray(8);
  EXPECT_EQ(ten->read(b, 0, 8), 8);
  EXPECT_EQ(ten->available(), 2);
  // Only 10 - 8 = 2 bytes are left, so the read is short and raises nothing yet; the EOF comes
  // with the next call.
  EXPECT_EQ(ten->read(b, 0, 8), 2);
  EXPECT_EQ(bytesOf(b, 2), (Bytes{8, 9}));
  EXPECT_EQ(ten->read(b, 0, 8), 0);
  EXPECT_EQ(takeException(), ExceptionClass::kEOF);
  EXPECT_EQ(ten->read(), -1);

  // The skip is cut to the 10 bytes of the entry.
  EXPECT_EQ(open("ten")->skip(100), 10);

  // A skip of nothing or less moves nowhere: the next entry's bytes stay out of reach.
  java_io_InputStream* back = open("ten");
  EXPECT_EQ(back->skip(4), 4);
  EXPECT_EQ(back->skip(-5), 0);
  EXPECT_EQ(back->skip(0), 0);
  EXPECT_EQ(back->available(), 6);
  EXPECT_EQ(back->read(b, 0, 8), 6);
  EXPECT_EQ(bytesOf(b, 6), (Bytes{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(back->read(), -1);
}

// A name ending in .bar is looked up under the device root first, in any case, and falls back to
// the archive entry of that name. The lookup is made anew per request, so the file written between
// the two calls hides the entry.
TEST_F(ResourceArchiveTest, BarNamesArePlainFilesFirst) {
  datatool::ArchiveWriter archive;
  archive.add("\\extra.bar", {0xA1});
  installArchive(archive);
  EXPECT_EQ(Class::getResourceAsStream(stringOf("\\extra.bar"))->read(), 0xA1);  // no such file: the entry
  writeHostFile(app.deviceRoot() / "extra.bar", {0xB2});
  EXPECT_EQ(Class::getResourceAsStream(stringOf("\\EXTRA.bar"))->read(), 0xB2);
}

TEST_F(ResourceArchiveTest, AMissingArchiveGivesNoResourcesAndLogsOnce) {
  std::filesystem::remove(app.installFolder() / "data.bar");
  // Start-up has already read the index to load the string pool, so removing the file alone would
  // change nothing.
  statics<ResourceArchiveStatics>().archive = nullptr;
  LogCapture log;
  EXPECT_EQ(open("constants.bin"), nullptr);
  EXPECT_EQ(open("app.jad"), nullptr);
  // Two failed opens give one line, so the failure is remembered and the file is not tried again
  // for each name.
  EXPECT_EQ(log.messages(), std::vector<std::string>{"\\program files\\kastrelo\\ombrevant 2\\data.bar: no archive"});
  EXPECT_EQ(takeException(), -1);
}

TEST_F(ResourceArchiveTest, ACutIndexKeepsTheEntriesReadWhole) {
  datatool::ArchiveWriter archive;
  archive.add("first", {0x11});
  archive.add("second", {0x22});
  archive.add("third", {0x33});
  // The cut leaves 2 + 15 + 4 = 21 bytes, so the file still declares three entries but holds only
  // one whole record.
  Bytes bar = archive.build();
  // Keep the count, the first record and half of the second's name.
  bar.resize(2 + (2 + 5 + 8) + 4);
  installArchive(bar);
  LogCapture log;
  EXPECT_EQ(open("second"), nullptr);
  EXPECT_EQ(open("third"), nullptr);
  // The count drops from the declared 3 to the records that were read whole, which keeps lookups
  // off the unfilled ones.
  EXPECT_EQ(statics<ResourceArchiveStatics>().count, 1);
  EXPECT_EQ(log.messages(),
            std::vector<std::string>{"\\program files\\kastrelo\\ombrevant 2\\data.bar: index unreadable after 1 entries"});
  EXPECT_EQ(takeException(), -1);
  java_io_InputStream* first = open("first");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->read(), -1);  // its data was cut away too
}

TEST_F(ResourceArchiveTest, DamagedIndexesOpenNothing) {
  const Bytes cases[] = {
      {},
      {0xFF, 0xFF},                   // negative count
      {0x00, 0x01, 0x00, 0x01, 0x80},  // a name that is not modified UTF-8
  };
  for (const Bytes& bar : cases) {
    installArchive(bar);
    EXPECT_EQ(open("x"), nullptr);
    // The count must be 0 even where the file declares one entry, and the failure to parse must
    // not stay pending for unrelated code to find.
    EXPECT_EQ(statics<ResourceArchiveStatics>().count, 0);
    EXPECT_EQ(takeException(), -1);
  }
}

TEST_F(ResourceArchiveTest, AnEntryRunningPastTheFileEndsTheReadsWithoutHanging) {
  datatool::ArchiveWriter archive;
  archive.add("long", tenBytes());
  Bytes bar = archive.build();
  // The only entry's data ends the file, so 10 - 4 = 6 bytes remain while the index still says 10.
  bar.resize(bar.size() - 4);
  installArchive(bar);

  // The bytes that were there are returned along with the pending EOF. Since the array read
  // answers 0 at the end, a loop waiting only for a negative count would never finish.
  ByteArray* all = readStreamFully(open("long"));
  EXPECT_EQ(takeException(), ExceptionClass::kEOF);
  EXPECT_EQ(bytesOf(all), (Bytes{0, 1, 2, 3, 4, 5}));

  auto* data = newObject<java_io_DataInputStream>(open("long"));
  data->readFully(newByteArray(10), 0, 10);
  EXPECT_EQ(takeException(), ExceptionClass::kEOF);
}

TEST_F(ResourceArchiveTest, ReadStreamFullyCollectsAWholeEntry) {
  Bytes big(1300);
  // The values wrap at a byte, so i = 37 gives 259 and is stored as 3. Neighbouring bytes differ,
  // which makes a shifted chunk visible.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  datatool::ArchiveWriter archive;
  archive.add("big", big);
  installArchive(archive);
  java_io_InputStream* in = open("big");
  EXPECT_EQ(bytesOf(readStreamFully(in)), big);
  EXPECT_EQ(in->available(), 0);
  EXPECT_EQ(readStreamFully(nullptr), nullptr);
}

}  // namespace
