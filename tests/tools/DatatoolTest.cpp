/*
 * Holds datatool's writers and readers to exact results: text encoding, the archive and constants
 * layouts, the string table, the application descriptor and the record store dump. Most tests
 * compare whole outputs with values spelled out by hand, so a changed length, offset or byte order
 * shows at once. The record store tests write small index and record files into a temporary folder
 * and compare the dumped text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "runtime/StringPoolIndex.h"
#include "tools/datatool/AppDescriptor.h"
#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/ByteWriter.h"
#include "tools/datatool/ConstantsWriter.h"
#include "tools/datatool/RecordStoreDump.h"
#include "tools/datatool/StringTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ModifiedUtf8, EncodesEachUnitAlone) {
  struct Case {
    std::u16string text;
    Bytes bytes;
  };
  // The lengths change at 0x80 and 0x800. U+00A9 splits into 0xC0 | 2 and 0x80 | 0x29, giving C2
  // A9. The last text is the pair D83D DE00, and each half becomes three bytes of its own.
  const Case cases[] = {
      {u"A", {0x41}},
      {std::u16string(1, u'\0'), {0xC0, 0x80}},  // zero is never a single byte
      {u"\u00A9", {0xC2, 0xA9}},
      {u"\u07FF", {0xDF, 0xBF}},
      {u"\u0800", {0xE0, 0xA0, 0x80}},
      {u"\uFFFF", {0xEF, 0xBF, 0xBF}},
      {u"\U0001F600", {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}},  // surrogates one by one
  };
  for (const Case& c : cases) EXPECT_EQ(datatool::encodeModifiedUtf8(c.text), c.bytes);
}

// C3 A9 is a valid UTF-8 pair and becomes one character. E9 followed by 'z' is not valid UTF-8, so
// the byte value itself becomes the character.
TEST(ModifiedUtf8, SourceTextFallsBackToLatin1) {
  EXPECT_EQ(datatool::fromUtf8("a\xC3\xA9"), u"a\u00E9");
  EXPECT_EQ(datatool::fromUtf8("a\xE9z"), u"a\u00E9z");
}

TEST(ByteWriter, RefusesTextLongerThanItsLength) {
  datatool::ByteWriter out;
  // The limit counts encoded bytes, not characters: 0x8000 characters of two bytes make 0x10000,
  // one more than a two-byte length can hold. A refused text leaves nothing behind, not even its
  // length.
  EXPECT_FALSE(out.utf(std::u16string(0x8000, u'\u00E9')));
  EXPECT_EQ(out.size(), 0u);
  EXPECT_TRUE(out.utf(std::u16string(0xFFFF, u'a')));
  EXPECT_EQ(out.size(), 2u + 0xFFFF);
}

TEST(ArchiveWriter, WritesTheIndexThenTheData) {
  datatool::ArchiveWriter archive;
  archive.add("a", {1, 2, 3});
  // An empty entry still gets an offset, 36 + 3 = 39, which the next entry shares because this one
  // adds no data.
  archive.add("bc", {});
  archive.add("d", {9});
  // index: 2 + (2+1+8) + (2+2+8) + (2+1+8) = 36 bytes
  const Bytes expected = {
      0x00, 0x03,                                                    // count
      0x00, 0x01, 'a', 0x00, 0x00, 0x00, 36, 0x00, 0x00, 0x00, 3,    //
      0x00, 0x02, 'b', 'c', 0x00, 0x00, 0x00, 39, 0x00, 0x00, 0x00, 0,  //
      0x00, 0x01, 'd', 0x00, 0x00, 0x00, 39, 0x00, 0x00, 0x00, 1,    //
      1, 2, 3, 9,
  };
  EXPECT_EQ(archive.build(), expected);
}

TEST(ArchiveWriter, RefusesMoreEntriesThanTheCountHolds) {
  datatool::ArchiveWriter archive;
  // 0x8000 entries are one more than a signed 16-bit count can hold; the refusal shows as an empty
  // result.
  for (int i = 0; i < 0x8000; ++i) archive.add("x", {});
  EXPECT_TRUE(archive.build().empty());
}

TEST(ConstantsWriter, WritesCountThenTexts) {
  // A four-byte count, then each text behind a two-byte length in encoded bytes, so the single
  // character U+00A9 has length 2.
  const Bytes expected = {0, 0, 0, 3, 0, 0, 0, 1, 'x', 0, 2, 0xC2, 0xA9};
  EXPECT_EQ(datatool::writeConstants({u"", u"x", u"\u00A9"}), expected);
}

TEST(StringTable, HoldsEveryNamedEntry) {
  using namespace StringPoolIndex;
  std::vector<std::u16string> texts = datatool::stringTable();
  // Has to stop the test on a mismatch, since the lines below index `texts` without a bounds
  // check.
  ASSERT_EQ(texts.size(), static_cast<size_t>(kStringPoolSize));
  EXPECT_EQ(texts[kStrEmpty], u"");
  // Texts the runtime's own behaviour depends on.
  EXPECT_EQ(texts[kStrPathSeparator], u"\\");
  EXPECT_EQ(texts[kStrTrue], u"true");
  EXPECT_EQ(texts[kStrFalse], u"false");
  EXPECT_EQ(texts[kStrZero], u"0");
  for (int level = 0; level <= kStrLevelPack8 - kStrLevelPack0; ++level)
    EXPECT_FALSE(texts[kStrLevelPack0 + level].empty()) << level;
}

TEST(AppDescriptor, ReadsWhatItWrites) {
  // The second value contains colons itself, so it survives only if a line is split at its first
  // colon.
  const datatool::Properties properties = {{"MIDlet-Name", "Ombrevant 2"}, {"Url", "http://x.example/a:b"}};
  EXPECT_EQ(datatool::readAppDescriptor(datatool::writeAppDescriptor(properties)), properties);
}

TEST(AppDescriptor, TrimsAndDropsTheCarriageReturn) {
  const datatool::Properties expected = {{"Key", "a value"}, {"Last", "x"}};
  // The blank line and the line without a colon are skipped, and the last line counts although no
  // line end follows it.
  EXPECT_EQ(datatool::readAppDescriptor("Key:  a value  \r\n\nno colon\nLast:x"), expected);
}

class RecordStoreDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("kastrelo-dump-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void write(const std::string& name, const Bytes& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path folder_;
};

TEST_F(RecordStoreDumpTest, DumpsIndexAndRecords) {
  // Big-endian words of four bytes: last id 2, two records, then the ids 1 and 2. Only record 1
  // gets a file, so record 2 is reported as missing.
  write("rms_s.rms", {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2});
  write("rms_s.rms_1.rms", {0xAB, 0x01});
  EXPECT_EQ(datatool::dumpRecordStore(folder_ / "rms_s.rms"),
            "store rms_s.rms\nlast id 2\nrecords 2\nrecord 1: 2 bytes\n  0000: ab 01\nrecord 2: missing\n");
}

TEST_F(RecordStoreDumpTest, DumpsAShortIndexAsFarAsItReads) {
  // The count promises three ids but one follows: that one is listed before the index is called
  // short. Three bytes, as in the second store, do not even fill the first word.
  write("rms_t.rms", {0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 4});
  EXPECT_EQ(datatool::dumpRecordStore(folder_ / "rms_t.rms"),
            "store rms_t.rms\nlast id 5\nrecords 3\nrecord 4: missing\nshort index: ids missing\n");
  write("rms_u.rms", {0, 0, 0});
  EXPECT_EQ(datatool::dumpRecordStore(folder_ / "rms_u.rms"), "store rms_u.rms\nshort index: 3 bytes\n");
}

}  // namespace
