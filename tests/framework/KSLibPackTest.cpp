/*
 * Builds pack files in memory, installs them as the application's archive and reads them back
 * through KSLibPack. Packs come either from PackWriter, which can split them over several files,
 * or from byte-level helpers that can also lay out broken ones. The tests compare the returned
 * bytes and also the reader's state in KSLibPackStatics: name, stream, position, entry type. The
 * reader remembers the current pack by name, so a test that replaces the file under the same name
 * clears packName before it opens again.
 */
#include "framework/KSLibPack.h"

#include <gtest/gtest.h>

#include "framework/KSLibStream.h"
#include "runtime/Array.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "tests/framework/LzmaSamples.h"
#include "tests/framework/LzmaTestEncoder.h"
#include "tests/framework/PackTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tools/datatool/LittleEndianWriter.h"
#include "tools/datatool/PackWriter.h"
#include "tools/datatool/TypedArrayWriter.h"

namespace {

using datatool::PackEntry;
using datatool::PackWriter;

// The bytes count up from first and wrap after 255, so run(3, 254) is 254, 255, 0. Entries with
// different starts can be told apart from their first byte.
Bytes run(size_t n, uint8_t first) {
  Bytes bytes(n);
  for (size_t i = 0; i < n; i++) bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

// A one-file pack of entries given as their stored bytes, type bytes included.
Bytes packOfStoredEntries(const std::vector<Bytes>& entries) {
  datatool::LittleEndianWriter out;
  out.u16(static_cast<uint32_t>(entries.size()));
  out.u16(1);
  out.u16(0);
  // Data begins after three 16-bit header fields and one 32-bit offset per entry plus a closing
  // one: with one entry, 6 + 4 * 2 = 14.
  uint32_t position = 6 + 4 * static_cast<uint32_t>(entries.size() + 1);
  for (const Bytes& entry : entries) {
    out.u32(position);
    position += static_cast<uint32_t>(entry.size());
  }
  // The closing offset marks the end of the last entry, whose size is the difference of two
  // neighbouring offsets.
  out.u32(position);
  for (const Bytes& entry : entries) out.raw(entry);
  return out.bytes();
}

// The entry is taken by value, so the caller's bytes stay without the type byte and can be used
// again.
Bytes withTypeByte(int typeByte, Bytes entry) {
  entry.insert(entry.begin(), static_cast<uint8_t>(typeByte));
  return entry;
}

// Offers two ways to put a pack in place: install takes a PackWriter with all its sub-packs,
// installRaw takes the exact bytes of a single main file. Both use the name that open() then asks
// for.
class KSLibPackTest : public ::testing::Test {
 protected:
  // Installs the pack's files under "pack.pak" and its sub-pack names.
  void install(const PackWriter& pack, std::vector<std::pair<std::string, Bytes>> more = {}) {
    auto files = pack.build();
    ASSERT_TRUE(files);
    // The separator is taken from the game's own string pool, so the sub-pack files get the names
    // the reader will look for.
    std::u16string separator = textOf(StringPool::get(StringPoolIndex::kStrSubPackSeparator));
    auto names = PackWriter::fileNames("pack.pak", std::string(separator.begin(), separator.end()),
                                       static_cast<int>(files->size()));
    for (size_t k = 0; k < files->size(); k++) more.emplace_back(names[k], (*files)[k]);
    installArchive(app, more);
  }
  void installRaw(const Bytes& main) { installArchive(app, {{"pack.pak", main}}); }

  void open() { KSLibPack::packOpen(stringOf("/pack.pak")); }
  Bytes data(int32_t entry) {
    ByteArray* array = KSLibPack::packReadData(entry);
    EXPECT_NE(array, nullptr) << "entry " << entry;
    return bytesOf(array);
  }
  TestApplication app;
};

TEST_F(KSLibPackTest, ReadsEntriesOfOneFileWithTheirTypes) {
  PackWriter pack;
  pack.add(PackEntry::plain(5, {1, 2, 3}));
  pack.add(PackEntry::empty());
  pack.add(PackEntry::plain(126, {}));
  pack.add(PackEntry::packed(3, run(5000, 7)));
  pack.add(PackEntry::plain(0, run(700, 1)));
  install(pack);
  open();
  struct Expected {
    Bytes bytes;
    int type;
    bool compressed;
  };
  // Entry 1 stores nothing, not even a type byte, so the type stays at the 5 left by entry 0.
  // Entry 2 is a type byte with no data and does change it to 126.
  const Expected expected[] = {
      {{1, 2, 3}, 5, false}, {{}, 5, false}, {{}, 126, false}, {run(5000, 7), 3, true}, {run(700, 1), 0, false},
  };
  for (int32_t i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(data(i), expected[i].bytes);
    EXPECT_EQ(statics<KSLibPackStatics>().packEntryType, expected[i].type);
    EXPECT_EQ(statics<KSLibPackStatics>().packCompressed, expected[i].compressed);
  }
}

TEST_F(KSLibPackTest, EntriesOfFurtherSubPacksComeFromTheirOwnFiles) {
  PackWriter pack;
  // Entries 2, 5 and 8 are compressed, which puts one in each of the three files. The length 300 +
  // i and the first byte i both identify an entry.
  for (int i = 0; i < 9; i++) pack.add(i % 3 == 2 ? PackEntry::packed(i, run(300 + i, uint8_t(i))) : PackEntry::plain(i, run(300 + i, uint8_t(i))));
  // These are the first entries of each file: 0 to 2, 3 to 6, and 7 to 8.
  pack.splitAt({0, 3, 7});
  install(pack);
  open();
  EXPECT_EQ(statics<KSLibPackStatics>().packEntryCount, 9);
  EXPECT_EQ(statics<KSLibPackStatics>().packSubCount, 3);
  // The order jumps between files in both directions and ends with a step back inside one file,
  // from 6 to 5.
  for (int32_t entry : {3, 8, 0, 4, 7, 1, 2, 6, 5}) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(data(entry), run(300 + entry, uint8_t(entry)));
    EXPECT_EQ(statics<KSLibPackStatics>().packSub, entry < 3 ? 0 : entry < 7 ? 1 : 2);
    EXPECT_EQ(statics<KSLibPackStatics>().packEntryType, entry);
  }
}

TEST_F(KSLibPackTest, ForwardReadsKeepTheStreamAndBackwardReadsReopenIt) {
  PackWriter pack;
  for (int i = 0; i < 7; i++) pack.add(PackEntry::plain(1, run(600, uint8_t(i))));
  install(pack);
  open();
  EXPECT_EQ(data(1), run(600, 1));
  // The stream's address serves as its identity: the same pointer after a later read means that
  // the file was not opened again.
  java_io_InputStream* stream = statics<KSLibPackStatics>().packStream;
  EXPECT_EQ(data(2), run(600, 2));
  // Entries 3 and 4 have to be skipped on the open stream.
  EXPECT_EQ(data(5), run(600, 5));
  EXPECT_EQ(statics<KSLibPackStatics>().packStream, stream);

  // Entry 2 lies behind the position reached after entry 5, and the stream cannot go back, so a
  // new one is needed.
  EXPECT_EQ(data(2), run(600, 2));
  auto* reopened = static_cast<javax_microedition_io_ResourceInputStream*>(statics<KSLibPackStatics>().packStream);
  // The new stream was read from the start of the file to the end of entry 2.
  EXPECT_EQ(reopened->readCount, statics<KSLibPackStatics>().packPosition);
  // Three 16-bit header fields, eight offsets for seven entries, then entries 0 to 2 of 601 bytes
  // each, type byte included: 6 + 32 + 1803 = 1841.
  EXPECT_EQ(statics<KSLibPackStatics>().packPosition, 2 + 2 + 2 + 8 * 4 + 3 * 601);
}

TEST_F(KSLibPackTest, OpeningTheClosedCurrentPackWaitsForTheNextRead) {
  PackWriter pack;
  pack.add(PackEntry::plain(1, {9}));
  pack.add(PackEntry::plain(1, {8}));
  // One entry per file, so the loop tries the reopening once in the main file and once in a
  // further sub-pack.
  pack.splitAt({0, 1});
  install(pack);
  for (int32_t entry : {0, 1}) {
    SCOPED_TRACE(entry);
    open();
    EXPECT_EQ(data(entry), Bytes{uint8_t(9 - entry)});
    KSLibPack::packClose();
    open();
    // Closing keeps the name, so opening the same pack again has nothing to look up. The stream
    // stays null until data() asks for bytes.
    EXPECT_EQ(statics<KSLibPackStatics>().packStream, nullptr);
    EXPECT_NE(statics<KSLibPackStatics>().packName, nullptr);
    EXPECT_EQ(data(entry), Bytes{uint8_t(9 - entry)});
    EXPECT_NE(statics<KSLibPackStatics>().packStream, nullptr);
  }
}

TEST_F(KSLibPackTest, TypedArrayEntriesPlainAndCompressed) {
  // 70000 does not fit 16 bits and -1 needs its sign kept, so a wrong element width would show.
  auto value = *datatool::writeTypedArray(datatool::TypedArray::ints({-1, 70000, 3}));
  PackWriter pack;
  pack.add(PackEntry::plain(2, value));
  pack.add(PackEntry::packed(2, value));
  pack.add(PackEntry::plain(4, {0x55}));
  install(pack);
  open();
  for (int32_t entry : {0, 1}) {
    auto* array = static_cast<IntArray*>(KSLibPack::packReadArray(entry));
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->classIndex, IntArray::kClassIndex);
    EXPECT_EQ((std::vector<int32_t>{(*array)[0], (*array)[1], (*array)[2]}), (std::vector<int32_t>{-1, 70000, 3}));
  }
  // The plain read advanced the position by what it consumed: entry 2 follows without a reopen.
  KSLibPack::packClose();
  open();
  KSLibPack::packReadArray(0);
  java_io_InputStream* stream = statics<KSLibPackStatics>().packStream;
  // A position that counted too few or too many bytes would not match the start of entry 1; if too
  // high, it would force a new stream.
  KSLibPack::packPositionAt(1);
  EXPECT_EQ(statics<KSLibPackStatics>().packStream, stream);

  // A compressed array is positioned once: reading it does not go back to its own start.
  KSLibPack::packClose();
  open();
  KSLibPack::packReadArray(0);
  stream = statics<KSLibPackStatics>().packStream;
  EXPECT_NE(KSLibPack::packReadArray(1), nullptr);
  EXPECT_EQ(statics<KSLibPackStatics>().packStream, stream);
}

TEST_F(KSLibPackTest, CompressedEntriesComeBackWholeUpToMegabytes) {
  struct Case {
    datatool::LzmaSettings settings;
    size_t size;
  };
  // The sizes run from nothing and one byte to 3 << 20 = 3145728 bytes, with several literal,
  // position and alignment settings.
  const Case cases[] = {{{3, 0, 2}, 0}, {{3, 0, 2}, 1}, {{0, 2, 0}, 3000}, {{4, 0, 4}, 70000}, {{3, 0, 2, 1u << 22, 1}, 3 << 20}};
  PackWriter pack;
  // The size doubles as the seed of the sample, so the expected bytes can be made again below
  // instead of being kept.
  for (const Case& c : cases) pack.add(PackEntry::packed(1, mixedSample(c.size, uint32_t(c.size)), c.settings));
  install(pack);
  open();
  // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of bytes.
  for (int32_t i = 0; i < 5; i++) EXPECT_TRUE(data(i) == mixedSample(cases[i].size, uint32_t(cases[i].size))) << i;

  // lc + lp above 4 comes from the tests' own encoder.
  Bytes sample = mixedSample(20000, 2);
  installRaw(packOfStoredEntries({withTypeByte(127, LzmaTestEncoder::compress(sample, 5, 2, 1))}));
  // The new file has the same name as the pack just read. Without this the reader would take it
  // for the current pack and go on with the old offsets.
  statics<KSLibPackStatics>().packName = nullptr;
  open();
  EXPECT_EQ(data(0), sample);
}

// A main file laid out by hand: E, S, first[], the offset table, then the data.
Bytes rawPack(int e, std::vector<int> firsts, std::vector<uint32_t> offsets, const Bytes& tail) {
  datatool::LittleEndianWriter out;
  // Nothing is checked here, so that a test can write counts and offsets that contradict each
  // other. An e of -1 is written as 0xFFFF.
  out.u16(static_cast<uint32_t>(e));
  out.u16(static_cast<uint32_t>(firsts.size()));
  for (int first : firsts) out.u16(static_cast<uint32_t>(first));
  for (uint32_t offset : offsets) out.u32(offset);
  out.raw(tail);
  return out.bytes();
}

TEST_F(KSLibPackTest, BadHeadersTablesAndEntryNumbersAnswerNull) {
  // Each case breaks one rule of the layout. In "offset inside the table" the data would start at
  // 12, before the table ends at 14; in "offset past the end" it would end at 17 in a file of 16
  // bytes. The last two cases use a good file and ask for entries outside 0..E-1.
  struct Case {
    const char* name;
    Bytes file;
    int32_t entry;
  };
  // A good pack of one entry {1, 7}: 2 + 2 + 2 + 8 = 14 bytes of header and table.
  const Case cases[] = {
      {"negative E", rawPack(-1, {0}, {14, 16}, {1, 7}), 0},
      {"no sub-pack", rawPack(1, {}, {10, 12}, {1, 7}), 0},
      {"first not 0", rawPack(1, {1}, {14, 16}, {1, 7}), 0},
      {"first beyond E", rawPack(1, {0, 2}, {16, 18}, {1, 7}), 0},
      {"descending firsts", rawPack(3, {0, 2, 1}, {18, 19, 20, 21}, {1, 1, 1}), 0},
      {"offset inside the table", rawPack(1, {0}, {12, 16}, {1, 7}), 0},
      {"descending offsets", rawPack(2, {0}, {18, 17, 19}, {1, 7}), 0},
      {"offset past the end", rawPack(1, {0}, {14, 17}, {1, 7}), 0},
      {"offset above 2^31", rawPack(1, {0}, {14, 0x80000010u}, {1, 7}), 0},
      {"table cut short", rawPack(1, {0}, {14}, {}), 0},
      {"header cut short", {1, 0, 1}, 0},
      {"no file", {}, 0},
      {"entry -1", rawPack(1, {0}, {14, 16}, {1, 7}), -1},
      {"entry E", rawPack(1, {0}, {14, 16}, {1, 7}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case installs its file under the same name, so the header must be read afresh each
    // time.
    statics<KSLibPackStatics>().packName = nullptr;
    if (c.file.empty()) installArchive(app, {});
    else installRaw(c.file);
    // Capturing starts before the open, because a bad header may be reported there and a bad entry
    // number not until the read.
    LogCapture log;
    open();
    ByteArray* data = KSLibPack::packReadData(c.entry);
    Object* array = KSLibPack::packReadArray(c.entry);
    bool logged = !log.messages().empty();
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(array, nullptr);
    EXPECT_TRUE(logged);
  }
  // After all the failures a good pack must still open and read: no state of a failed attempt may
  // linger.
  statics<KSLibPackStatics>().packName = nullptr;
  installRaw(rawPack(1, {0}, {14, 16}, {1, 7}));
  open();
  EXPECT_EQ(data(0), Bytes{7});
}

TEST_F(KSLibPackTest, CorruptCompressedEntriesAnswerNull) {
  LzmaTestEncoder badDistance(3, 0, 2);
  badDistance.literal(1);
  // With one literal written, there is one byte of output to copy from; this match reaches further
  // back than that.
  badDistance.match(5, 4);
  Bytes goodHeader = LzmaTestEncoder(3, 0, 2).finish(0);
  Bytes badProperties = goodHeader;
  // LZMA packs its three settings as (pb * 5 + lp) * 9 + lc. The largest legal value is (4 * 5 +
  // 4) * 9 + 8 = 224, so 225 is the first that means nothing.
  badProperties[0] = 225;
  Bytes negativeSize = goodHeader;
  // The unpacked size starts at byte 5, low byte first, so byte 8 holds bit 31 and 0x80 makes the
  // 32-bit size negative.
  negativeSize[8] = 0x80;
  Bytes hugeSize = goodHeader;  // found by fuzzing: the host would have served 2 GB
  hugeSize[5] = hugeSize[6] = hugeSize[7] = 0xFF;
  hugeSize[8] = 0x7F;
  struct Case {
    const char* name;
    Bytes entry;  // after the type byte
    bool valid;
  };
  const Case cases[] = {
      {"header only, size 0", goodHeader, true},
      {"shorter than 13", Bytes(goodHeader.begin(), goodHeader.begin() + 12), false},
      {"properties 225", badProperties, false},
      {"negative size", negativeSize, false},
      {"larger than the device's memory", hugeSize, false},
      {"distance before the start", badDistance.finish(), false},
  };
  std::vector<Bytes> entries;
  // Adding 4 to the compressed marker makes these compressed entries of type 4, the type expected
  // after each read below.
  for (const Case& c : cases) entries.push_back(withTypeByte(PackFormat::kCompressedType + 4, c.entry));
  installRaw(packOfStoredEntries(entries));
  open();
  // All entries share one pack and one opening, so a failed entry must also leave the reader able
  // to reach the next.
  for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); i++) {
    SCOPED_TRACE(cases[i].name);
    LogCapture log;
    ByteArray* result = KSLibPack::packReadData(i);
    bool logged = !log.messages().empty();
    EXPECT_EQ(result != nullptr, cases[i].valid);
    if (result) {
      EXPECT_EQ(result->length, 0);
    }
    EXPECT_EQ(logged, !cases[i].valid);
    // The type is known even when unpacking fails, and the decoder's working references are
    // cleared on success and failure alike.
    EXPECT_EQ(statics<KSLibPackStatics>().packEntryType, 4);
    EXPECT_EQ(statics<KSLibPackStatics>().lzmaInput, nullptr);
    EXPECT_EQ(statics<KSLibPackStatics>().lzmaProbs, nullptr);
  }
}

// An entry that unpacks to more than any heap holds says which pack and entry failed, and its
// sizes read as the unsigned numbers they are.
TEST_F(KSLibPackTest, AnEntryTooLargeToUnpackNamesThePackAndEntry) {
  Bytes header = LzmaTestEncoder(3, 0, 2).finish(0);
  header[5] = 0xF0, header[6] = header[7] = 0xFF, header[8] = 0x7F;  // 0x7FFFFFF0 bytes
  installRaw(packOfStoredEntries({withTypeByte(PackFormat::kCompressedType, header)}));
  open();
  LogCapture log;
  EXPECT_EQ(KSLibPack::packReadData(0), nullptr);
  std::vector<std::string> lines = log.messages();
  // One line comes from the unpacking and one from the pack reader, which knows the name and
  // entry. Their order is not checked.
  for (const char* line : {"LZMA entry of 2147483632 bytes unpacked: no room", "pack /pack.pak entry 0 not read"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  for (const std::string& line : lines) {
    // The rfind from position 0 tests for a prefix. A minus sign in such a line would mean that a
    // large size was printed as a signed number.
    if (line.rfind("totalFragmentSizeNeeded=", 0) == 0) {
      EXPECT_EQ(line.find('-'), std::string::npos) << line;
    }
  }
}

}  // namespace
