// The promotion pack's index and entry readers, on packs made by datatool's writer and on
// damaged ones.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "promo/PromvexPackFormat.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "tests/promo/PromvexScreen.h"
#include "tests/support/LogCapture.h"
#include "tools/datatool/ConstantsWriter.h"
#include "tools/datatool/LittleEndianWriter.h"
#include "tools/datatool/PngWriter.h"
#include "tools/datatool/PromvexPackWriter.h"
#include "tools/datatool/StringTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A null array becomes an empty vector, so tests that must tell an absent entry from an empty one
// compare with nullptr instead.
Bytes bytesOf(ByteArray* array) {
  if (!array) return {};
  Bytes out;
  for (int32_t i = 0; i < array->length; ++i) out.push_back(static_cast<uint8_t>((*array)[i]));
  return out;
}

ByteArray* byteArray(const Bytes& bytes) {
  ByteArray* array = newByteArray(static_cast<int32_t>(bytes.size()));
  // Array elements are signed, so 0xFF is stored as -1; bytesOf casts it back.
  for (size_t i = 0; i < bytes.size(); ++i) (*array)[static_cast<int32_t>(i)] = static_cast<int8_t>(bytes[i]);
  return array;
}

// The entries before they are wrapped in a container. A test can shorten one and wrap the list
// again, and the index still fits, so only the entry itself is damaged.
std::vector<Bytes> sampleEntries() {
  std::string error;
  auto pack = datatool::samplePromvexPack(error);
  EXPECT_TRUE(pack) << error;
  return *datatool::promvexPackEntries(*pack);
}

datatool::Properties sampleProperties() { return datatool::samplePromvexProperties(); }

// Three entries need four offsets, 0, 2, 2 and 5, counted from the end of the table, which is why
// packEntryCount is 4. Entry i runs from offset i to offset i + 1: entry 1 is empty and reads as
// null, and index 3 has a start but no end.
TEST(PromvexPack, EntriesCountFromTheTableEndAndEmptyOnesAreAbsent) {
  PromvexScreen screen(datatool::writePromvexContainer({text("AB"), {}, text("CDE")}), {});
  ASSERT_TRUE(Promvex::openPackIndex());
  EXPECT_EQ(screen.fields().packEntryCount, 4);
  EXPECT_EQ(bytesOf(Promvex::readPackEntry(0)), text("AB"));
  EXPECT_EQ(Promvex::readPackEntry(1), nullptr);
  EXPECT_EQ(bytesOf(Promvex::readPackEntry(2)), text("CDE"));
  for (int32_t i : {-1, 3, 4}) EXPECT_EQ(Promvex::readPackEntry(i), nullptr) << i;
}

TEST(PromvexPack, APackWithoutEntriesAnswersNullForEveryEntry) {
  PromvexScreen screen(datatool::writePromvexContainer({}), {});
  ASSERT_TRUE(Promvex::openPackIndex());
  // A single offset marks the end of nothing. The index itself is valid, yet initialize leaves the
  // module disabled because there is no header entry to read.
  EXPECT_EQ(screen.fields().packEntryCount, 1);
  for (int32_t i : {0, 1}) EXPECT_EQ(Promvex::readPackEntry(i), nullptr);
  screen.initialize();
  EXPECT_FALSE(screen.fields().enabled);
}

TEST(PromvexPack, AnIndexThatDescendsPassesTheEndOrIsCutShortIsRefused) {
  // Writes a container by hand so that the count, the offsets and the data can contradict each
  // other, which the real writer would not produce.
  auto table = [](std::vector<uint32_t> offsets, size_t count, size_t data) {
    datatool::LittleEndianWriter out;
    out.u16(static_cast<uint32_t>(count));
    for (uint32_t offset : offsets) out.u32(offset);
    out.raw(Bytes(data, 'x'));
    return out.bytes();
  };
  const struct {
    const char* name;
    Bytes pack;
  } cases[] = {
      {"descending", table({0, 4, 2}, 3, 4)},
      {"past the end", table({0, 2, 9}, 3, 8)},
      {"cut short", table({0, 2}, 5, 0)},
      {"beyond 31 bits", table({0, 0x80000000u}, 2, 4)},
      {"no count", Bytes{1}},
  };
  // Each index breaks one rule: 2 follows 4, 9 exceeds the 8 data bytes, five offsets are promised
  // but two are there, 0x80000000 would be negative as a signed int, and one byte is too short for
  // the count. The properties are good, so the index alone keeps the module disabled.
  for (const auto& c : cases) {
    PromvexScreen screen(c.pack, sampleProperties());
    EXPECT_FALSE(Promvex::openPackIndex()) << c.name;
    EXPECT_EQ(screen.fields().packOffsets, nullptr);
    screen.initialize();
    EXPECT_FALSE(screen.fields().enabled) << c.name;
  }
}

TEST(PromvexPack, ReadersPastTheEntryEndAnswerNothingAndMarkTheEntryShort) {
  PromvexScreen screen(datatool::writePromvexContainer({}), {});
  PromvexStatics& p = screen.fields();
  // The length says 3 but two bytes follow it, so no block is returned and the entry is marked as
  // over.
  ByteArray* data = byteArray({3, 0, 'a', 'b'});
  p.readCursor = 0;
  EXPECT_EQ(Promvex::readBlock(data), nullptr);
  EXPECT_TRUE(Promvex::packEntryOver(data));

  // One byte is left at cursor 3, too few for a 16-bit value.
  p.readCursor = 3;
  EXPECT_EQ(Promvex::readU16(data), -1);
  EXPECT_TRUE(Promvex::packEntryOver(data));

  // The second string claims 5 bytes where one remains. The whole array is then refused, including
  // the string that was read correctly.
  ByteArray* strings = byteArray({2, 0, 1, 0, 'a', 5, 0, 'b'});
  p.readCursor = 0;
  EXPECT_EQ(Promvex::readStringArray(strings), nullptr);

  p.readCursor = 0;
  ObjectArray* whole = Promvex::readStringArray(byteArray({2, 0, 1, 0, 'a', 0, 0}));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(screen.text(static_cast<String*>((*whole)[0])), "a");
  EXPECT_EQ(screen.text(static_cast<String*>((*whole)[1])), "");
  // 2 bytes for the count, 3 for "a" with its length and 2 for the empty string's length make 7,
  // so the cursor stands just past the data.
  EXPECT_EQ(p.readCursor, 7);
}

TEST(PromvexPack, AShortHeaderDisablesTheModule) {
  std::vector<Bytes> entries = sampleEntries();
  // One missing byte is enough: a header is used whole or not at all.
  entries[0].resize(entries[0].size() - 1);
  PromvexScreen screen(datatool::writePromvexContainer(entries), sampleProperties());
  screen.initialize();
  EXPECT_FALSE(screen.fields().enabled);
}

TEST(PromvexPack, ShortImageEntriesEndTheirStepAndMissingImagesAreNotDrawn) {
  std::vector<Bytes> entries = sampleEntries();
  // Half of the common images remain, so the first one loads and a later one is null. The empty
  // page image entry and the 3-byte font each end only their own loading step, and the screen
  // still reaches browsing.
  entries[PromvexPackFormat::kCommonImageEntry].resize(entries[PromvexPackFormat::kCommonImageEntry].size() / 2);
  entries[PromvexPackFormat::kPageImageEntry].clear();
  entries[PromvexPackFormat::kFontEntry].resize(3);
  PromvexScreen screen(datatool::writePromvexContainer(entries), sampleProperties());
  PromvexStatics& p = screen.fields();
  screen.initialize();
  screen.open();
  ASSERT_EQ(p.state, PromvexState::kBrowsing);
  EXPECT_NE((*p.images)[0], nullptr);
  EXPECT_EQ((*p.images)[13], nullptr);
  EXPECT_EQ((*p.pageImages)[0], nullptr);
  EXPECT_EQ(p.glyphTable, nullptr);
  EXPECT_EQ(Promvex::glyphWidth('A'), 0);
  // Every page paints, touches answer, and the list page's rows still have a height.
  for (int32_t page = 0; page < p.pageCount; ++page) {
    screen.frame(PromvexKey::kNext);
    Promvex::pointerHitTest(kScreenWidth / 2, kScreenHeight / 2);
    if (p.listMode) {
      // Without a font the glyph sizes are 0, so the row height needs a lower bound of 1.
      EXPECT_GE(p.rowHeight, 1);
    }
  }
  EXPECT_EQ(screen.pixel(5, 5), rgb565(0xFFFFFF));
}

TEST(PromvexPack, TextsOutsideTheirDataOrWithEmptyRangesAreAbsent) {
  datatool::PromvexPack pack;
  pack.sourceIds = {"GAME", "END"};
  pack.entryNames = {"ONE"};
  pack.texts = {{"ZERO", "ONE"}, {"FIRST", "", "THIRD"}};
  auto entries = *datatool::promvexPackEntries(pack);
  // A text table whose second end offset passes its text data.
  datatool::LittleEndianWriter bad;
  // The block length is 14: 2 for the text size, 4 for ABCD and 8 for the offsets. The starts are
  // 0 and 3 and the ends 2 and 9, so text 0 is AB while text 1 would run past the 4 bytes.
  bad.u16(14), bad.u16(4), bad.raw(text("ABCD")), bad.u16(0), bad.u16(3), bad.u16(2), bad.u16(9);
  entries[PromvexPackFormat::kTextEntry].insert(entries[PromvexPackFormat::kTextEntry].end(), bad.bytes().begin(),
                                                bad.bytes().end());
  pack.sourceIds.push_back("BAD");
  // The header is rebuilt after BAD joins the sources, so that it announces the third text table
  // just added by hand.
  entries[PromvexPackFormat::kHeaderEntry] = (*datatool::promvexPackEntries(pack))[0];
  datatool::Properties properties = {{"Promo-Url", "http://x.example/[VALUE]"}, {"Promo-Entries", "ONE=1;"}};
  PromvexScreen screen(datatool::writePromvexContainer(entries), properties);
  screen.initialize();
  ASSERT_TRUE(screen.fields().enabled);
  const struct {
    int32_t source;
    std::vector<std::string> texts;
  } cases[] = {{0, {"ZERO", "ONE", "null"}}, {1, {"FIRST", "null", "THIRD", "null"}}, {2, {"AB", "null", "null"}}};
  // An index past the last text, an empty range, a range outside the data and a negative index all
  // read as "null", and the texts around them stay readable.
  for (const auto& c : cases) {
    screen.open(c.source);
    for (size_t t = 0; t < c.texts.size(); ++t)
      EXPECT_EQ(screen.text(Promvex::getText(static_cast<int32_t>(t))), c.texts[t]) << c.source << " " << t;
    EXPECT_EQ(screen.text(Promvex::getText(-1)), "null");
    // The back key and one more frame take the screen out before it is opened with the next
    // source.
    screen.frame(PromvexKey::kBack);
    screen.frame();
  }
}

// A text that is not UTF-8 is read as far as it decodes, with a line naming the pack, the entry
// and the text.
TEST(PromvexPack, ATextThatIsNotUtf8NamesThePackEntryAndText) {
  datatool::PromvexPack pack;
  pack.sourceIds = {"GAME"};
  pack.entryNames = {"ONE"};
  // The byte 0xFF cannot occur in UTF-8. Text 0 is in order and must not be affected by its
  // neighbour.
  pack.texts = {{"ZERO", "O\xFFNE"}};
  auto entries = *datatool::promvexPackEntries(pack);
  datatool::Properties properties = {{"Promo-Url", "http://x.example/[VALUE]"}, {"Promo-Entries", "ONE=1;"}};
  PromvexScreen screen(datatool::writePromvexContainer(entries), properties);
  screen.initialize();
  ASSERT_TRUE(screen.fields().enabled);
  // The capture has to start before open, because the texts are decoded while the screen opens.
  LogCapture log;
  screen.open(0);
  std::vector<std::string> lines = log.messages();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "promotion pack /promo.pak entry 1: text 1 is not UTF-8"),
            lines.end());
  EXPECT_EQ(screen.text(Promvex::getText(0)), "ZERO");
}

// A 2 x 1 palette PNG: pixel 0 in colour 0, pixel 1 in colour 1.
Bytes twoColourPng() { return datatool::writeIndexedPng(2, 1, {0, 1}, {0xFF000000, 0xFFFFFFFF}); }

TEST(PromvexPack, RecolouringChangesThreePaletteBytesAndTheCrcAndTheDecodedColour) {
  PromvexScreen screen(datatool::writePromvexContainer({}), {});
  Bytes png = twoColourPng();
  ByteArray* data = byteArray(png);
  // The CRC has to follow the colour change, since a PNG chunk carries a checksum over its type
  // and data.
  auto* image = Promvex::recolorPngAndCreate(data, 0, data->length, 1, 0x00B4EF);
  Bytes changed = bytesOf(data);
  std::vector<size_t> differ;
  for (size_t i = 0; i < png.size(); ++i)
    if (png[i] != changed[i]) differ.push_back(i);
  // White to 0x00B4EF changes all three colour bytes, and the four CRC bytes may change too, hence
  // 3 to 7 differences. The first and last difference are read below, so the list must not be
  // empty.
  ASSERT_GE(differ.size(), 3u);
  EXPECT_LE(differ.size(), 7u);
  EXPECT_LE(differ.back() - differ.front(), 3u + 4u + 3u - 1u) << "the colour and the CRC right after the palette";
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelData()[0], rgb565(0x000000));
  EXPECT_EQ(image->pixelData()[1], rgb565(0x00B4EF));
}

TEST(PromvexPack, RecolouringWithoutAPaletteOrOutsideItDecodesUnchanged) {
  PromvexScreen screen(datatool::writePromvexContainer({}), {});
  Bytes png = twoColourPng();
  Bytes noPalette = png;
  // Renames the palette chunk so that the search for it fails while the length of the data stays
  // the same.
  for (size_t i = 0; i + 4 <= noPalette.size(); ++i)
    if (noPalette[i] == 'P' && noPalette[i + 1] == 'L' && noPalette[i + 2] == 'T') noPalette[i + 3] = 'X';
  const struct {
    const char* name;
    Bytes bytes;
    int32_t index;
  } cases[] = {{"no palette", noPalette, 1}, {"entry beyond the palette", png, 2}, {"negative entry", png, -1}};
  for (const auto& c : cases) {
    ByteArray* data = byteArray(c.bytes);
    Promvex::recolorPngAndCreate(data, 0, data->length, c.index, 0xFF0000);
    // The palette has two colours, so index 2 is the first one outside it. In all three cases not
    // a byte may change, not even in the CRC.
    EXPECT_EQ(bytesOf(data), c.bytes) << c.name;
  }
  ByteArray* cut = byteArray(png);
  // The PNG signature and the IHDR chunk take 33 bytes, so a range of 40 leaves no room for a
  // palette with its CRC. The bytes stay untouched, and the cut image does not decode.
  EXPECT_EQ(Promvex::recolorPngAndCreate(cut, 0, 40, 1, 0xFF0000), nullptr) << "the CRC lies outside the range";
  EXPECT_EQ(bytesOf(cut), png);
}

TEST(PromvexPack, GlyphRecordsAboveTheLastCodeAreSkipped) {
  std::string error;
  auto pack = datatool::samplePromvexPack(error);
  ASSERT_TRUE(pack) << error;
  // Code 200 is skipped when the font is read, so its width of 9 must not appear. Asking for it,
  // or for 0x7FFF, gives 0 like a glyph that is not in the font.
  pack->glyphs.push_back({200, 0, 0, 9, 9});
  pack->glyphs.push_back({'A', 0, 0, 3, 4});  // a later record replaces an earlier one
  PromvexScreen screen(*datatool::writePromvexPack(*pack), sampleProperties());
  screen.initialize();
  screen.open();
  EXPECT_EQ(Promvex::glyphWidth(200), 0);
  EXPECT_EQ(Promvex::glyphWidth('A'), 3);
  EXPECT_EQ(Promvex::glyphHeight('A'), 4);
  EXPECT_EQ(Promvex::glyphWidth(0x7FFF), 0);
}

}  // namespace

namespace {

// An archive cut inside the pack: the index promises bytes the file no longer has.
TEST(PromvexPack, AnEntryCutShortByTheFileEndIsAbsent) {
  std::vector<Bytes> entries = {text("HEAD"), Bytes(4000, 'x')};
  Bytes pack = datatool::writePromvexContainer(entries);
  PromvexScreen screen(pack, {});
  std::filesystem::path bar = screen.app.installFolder() / "data.bar";
  // The pack is the archive's first entry, then come the string pool and an empty app.jad.
  size_t after = datatool::writeConstants(datatool::stringTable()).size() + datatool::writeAppDescriptor({}).size();
  // The start is found from the end of the file, by taking off the two entries behind the pack and
  // the pack itself.
  size_t packStart = std::filesystem::file_size(bar) - after - pack.size();
  // The pack is 2 + 12 + 4004 = 4018 bytes. Cutting 100 off leaves entry 1 with 3900 of its 4000
  // bytes and removes whatever came after the pack.
  std::filesystem::resize_file(bar, packStart + pack.size() - 100);
  // The offsets lie at the front and survive the cut, so the index still opens and the loss only
  // shows when entry 1 is read. The result is null rather than a shortened array.
  ASSERT_TRUE(Promvex::openPackIndex());
  EXPECT_EQ(bytesOf(Promvex::readPackEntry(0)), text("HEAD"));
  EXPECT_EQ(Promvex::readPackEntry(1), nullptr);
  EXPECT_FALSE(exceptionPending());
}

}  // namespace
