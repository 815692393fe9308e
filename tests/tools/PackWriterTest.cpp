/*
 * Pins down the pack format byte by byte: a header and offset table in the main file, a table of
 * their own in the following files, and a type byte before each non-empty entry. It also covers
 * the limits at which a pack or a text table is refused, which shows as a result without a value.
 */
#include "tools/datatool/PackWriter.h"

#include <gtest/gtest.h>

#include "tools/datatool/TextTableWriter.h"

namespace datatool {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PackWriter, LaysOutHeaderOffsetTablesAndTypeBytes) {
  PackWriter pack;
  pack.add(PackEntry::plain(5, {0xAA, 0xBB}));
  // An empty entry takes no space, not even a type byte: its start and its end in the table are
  // both 23.
  pack.add(PackEntry::empty());
  pack.add(PackEntry::plain(126, {0xCC}));
  pack.splitAt({0, 2});
  auto files = pack.build();
  ASSERT_TRUE(files);
  ASSERT_EQ(files->size(), 2u);
  // E = 3, S = 2, first = {0, 2}; sub-pack 0's table of 3 positions starts at 8.
  const Bytes main = {3, 0, 2, 0, 0, 0, 2, 0, 20, 0, 0, 0, 23, 0, 0, 0, 23, 0, 0, 0, 5, 0xAA, 0xBB};
  // The second file has no header. Its two positions fill 8 bytes, so the entry starts at 8 and
  // ends at 10, after its type byte and one data byte.
  const Bytes sub = {8, 0, 0, 0, 10, 0, 0, 0, 126, 0xCC};
  EXPECT_EQ((*files)[0], main);
  EXPECT_EQ((*files)[1], sub);
}

TEST(PackWriter, CompressedEntriesCarryTheTypePlus127AndTheRealSize) {
  PackWriter pack;
  pack.add(PackEntry::packed(3, Bytes(1000, 'x')));
  auto files = pack.build();
  ASSERT_TRUE(files);
  // With one entry in one sub-pack, the header takes 6 bytes and the two positions 8, so the entry
  // starts at 14. Its type byte is 3 + 127 = 130, followed by the 13-byte LZMA header: properties,
  // four bytes of dictionary size, then the real size in eight bytes, low byte first.
  const Bytes& file = files->front();
  ASSERT_GT(file.size(), 14u + 13u);
  EXPECT_EQ(file[14], 130);
  EXPECT_EQ(file[14 + 1], 0x5D);
  EXPECT_EQ(file[14 + 6] | file[14 + 7] << 8, 1000);
  EXPECT_EQ(file[14 + 10], 0);
}

TEST(PackWriter, RefusesBadSplitsAndEntries) {
  struct Case {
    const char* name;
    std::vector<PackEntry> entries;
    std::vector<int> split;
  };
  auto two = [] { return std::vector<PackEntry>{PackEntry::plain(0, {}), PackEntry::plain(0, {})}; };
  // A plain type 127 would look like compressed type 0, and compressed type 129 would need 129 +
  // 127 = 256, too much for a byte. The last case has 4 + 1 = 5.
  const Case cases[] = {
      {"no sub-pack", two(), {}},
      {"first not 0", two(), {1}},
      {"not ascending", two(), {0, 0}},
      {"past the entries", two(), {0, 2}},
      {"plain type 127", {PackEntry::plain(127, {})}, {0}},
      {"compressed type 129", {PackEntry::packed(129, {})}, {0}},
      {"lc + lp above 4", {PackEntry::packed(0, {1}, {4, 1, 2})}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackWriter pack;
    for (const PackEntry& entry : c.entries) pack.add(entry);
    pack.splitAt(c.split);
    EXPECT_FALSE(pack.build());
  }
}

TEST(PackWriter, NamesSubPackFilesAfterThePack) {
  EXPECT_EQ(PackWriter::fileNames("/l1.pak", ".", 3), (std::vector<std::string>{"/l1.pak", "/l1.pak.1", "/l1.pak.2"}));
}

TEST(TextTableWriter, WritesCountLengthsAndBytesWithinTheirLimits) {
  // Count and lengths are single bytes, hence the limit of 255 for both. A length counts bytes, so
  // the last text has 2.
  EXPECT_EQ(writeTextTable({"ab", "", "\xC3\xA9"}), (Bytes{3, 2, 'a', 'b', 0, 2, 0xC3, 0xA9}));
  EXPECT_EQ(writeTextTable({}), Bytes{0});
  EXPECT_TRUE(writeTextTable({std::string(255, 'a')}));
  EXPECT_FALSE(writeTextTable({std::string(256, 'a')}));
  EXPECT_FALSE(writeTextTable(std::vector<std::string>(256, "a")));
}

}  // namespace
}  // namespace datatool
