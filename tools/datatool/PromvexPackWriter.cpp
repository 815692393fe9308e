/*
 * Builds the promotion screen's pack as bytes, along with a sample pack and its properties. Each
 * entry builder serialises one part and clears a shared flag when a checked value passes 16 bits;
 * promvexPackEntries() collects the parts in order and returns nothing if the flag was cleared,
 * and the container puts an offset table in front. The sample side draws plain panels and a glyph
 * sheet and fills the same PromvexPack that the writer takes.
 */
#include "tools/datatool/PromvexPackWriter.h"

#include <algorithm>

#include "promo/PromvexPackFormat.h"
#include "runtime/StringPoolIndex.h"
#include "tools/datatool/FontWriter.h"
#include "tools/datatool/LittleEndianWriter.h"
#include "tools/datatool/PngWriter.h"
#include "tools/datatool/StringTable.h"

namespace datatool {

namespace {

using Bytes = std::vector<uint8_t>;
using namespace PromvexPackFormat;

constexpr size_t kMaxU16 = 0xFFFF;

// Elements of one entry; `ok` turns false once a length does not fit its 16 bits.
struct EntryWriter {
  LittleEndianWriter out;
  bool ok = true;

  // A value past 65535 is still written, cut to 16 bits, but `ok` never turns true again, so one
  // check after the last element is enough. A negative int cast to size_t is huge and fails as
  // well.
  void u16(size_t v) {
    ok = ok && v <= kMaxU16;
    out.u16(static_cast<uint32_t>(v));
  }
  // The length comes first, so 3 bytes of content take 5.
  void block(const Bytes& bytes) {
    u16(bytes.size());
    out.raw(bytes);
  }
  void string(const std::string& text) { block(Bytes(text.begin(), text.end())); }
  void strings(const std::vector<std::string>& texts) {
    u16(texts.size());
    for (const std::string& text : texts) string(text);
  }
};

Bytes headerEntry(const PromvexPack& pack, bool& ok) {
  EntryWriter e;
  e.u16(0);
  e.string("");
  e.strings(pack.sourceIds);
  e.strings(pack.entryNames);
  // The number of lists is fixed by the array and not written; an empty list still writes its zero
  // count.
  for (const auto& list : pack.lists) e.strings(list);
  e.u16(pack.variant ? kVariantOn : 0);
  e.string(pack.version);
  ok = ok && e.ok;
  return e.out.bytes();
}

// One block per source: the text bytes, then where each text but the last ends.
Bytes textEntry(const PromvexPack& pack, bool& ok) {
  EntryWriter e;
  for (const auto& texts : pack.texts) {
    // Each source gets a writer of its own, because the block's length has to be known before its
    // content goes into the entry.
    EntryWriter table;
    Bytes data;
    std::vector<size_t> ends;
    for (const std::string& text : texts) {
      data.insert(data.end(), text.begin(), text.end());
      ends.push_back(data.size());
    }
    table.block(data);
    table.u16(0);
    table.u16(texts.size());
    // The texts "AB", "" and "C" have the ends 2, 2 and 3, of which 2 and 2 are written; the
    // data's length gives the last, and equal neighbours mean an empty text. Comparing t + 1 keeps
    // a source without texts from wrapping below zero.
    for (size_t t = 0; t + 1 < ends.size(); ++t) table.u16(ends[t]);
    ok = ok && table.ok;
    e.block(table.out.bytes());
  }
  ok = ok && e.ok;
  return e.out.bytes();
}

Bytes fontEntry(const PromvexPack& pack, bool& ok) {
  EntryWriter e;
  e.block(pack.glyphSheet);
  // Has to agree with what the loop below writes: 6 bytes for a short record, 8 for a wide one,
  // whose x and y take two bytes each. 95 wide glyphs announce 760 bytes.
  int recordBytes = kGlyphCodeBytes + kShortGlyphBytes + (pack.wideGlyphs ? kWideGlyphExtraBytes : 0);
  e.u16(pack.glyphs.size() * static_cast<size_t>(recordBytes));
  e.u16(static_cast<size_t>(pack.maxChar));
  for (const PromvexGlyph& glyph : pack.glyphs) {
    e.u16(static_cast<size_t>(glyph.code));
    if (pack.wideGlyphs) {
      e.u16(static_cast<size_t>(glyph.x));
      e.u16(static_cast<size_t>(glyph.y));
    } else {
      e.out.u8(static_cast<uint32_t>(glyph.x));
      e.out.u8(static_cast<uint32_t>(glyph.y));
    }
    e.out.u8(static_cast<uint32_t>(glyph.w));
    e.out.u8(static_cast<uint32_t>(glyph.h));
  }
  ok = ok && e.ok;
  return e.out.bytes();
}

// The images follow one another as length-prefixed blocks without a count; no images give an empty
// entry.
Bytes imageEntry(const std::vector<Bytes>& images, bool& ok) {
  EntryWriter e;
  for (const Bytes& image : images) e.block(image);
  ok = ok && e.ok;
  return e.out.bytes();
}

// A w x h image of one colour with a darker one-pixel frame.
Bytes panel(int w, int h, uint32_t colour) {
  Bytes pixels(static_cast<size_t>(w) * h, 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) pixels[static_cast<size_t>(y) * w + x] = 0;
  // Halves the three channels in one shift; the mask removes the bit that each channel drops into
  // the top of the next. 0xFFD000 shifts to 0x7FE800 and is masked to 0x7F6800.
  uint32_t dark = 0xFF000000 | ((colour >> 1) & 0x7F7F7F);
  return writeIndexedPng(w, h, pixels, {dark, 0xFF000000 | colour});
}

constexpr int kSheetColumns = 16;
constexpr int kFontPixels = 10;
constexpr int kFirstChar = 32, kLastChar = 126;

// The glyph sheet and records: one cell of the font's line height per character, the ink in
// palette entry 1 and everything else transparent.
bool sampleFont(PromvexPack& pack, std::string& error) {
  FontSpec spec;
  spec.pixelSize = kFontPixels;
  for (int c = kFirstChar; c <= kLastChar; ++c) spec.characters += static_cast<char16_t>(c);
  FontBank font;
  if (!makeFont(spec, font, error)) return false;
  const SpriteBank& bank = font.bank;
  // The bank's layout as read here: the second module of frame 0 has the line height in y, and
  // frame 2 + i belongs to character i, with its width in the first module's x. at() throws should
  // the bank be shorter.
  int lineHeight = bank.frames.at(0).modules.at(1).y;
  int cellWidth = 1;
  for (size_t i = 0; i < spec.characters.size(); ++i) cellWidth = std::max(cellWidth, bank.frames.at(2 + i).modules.at(0).x);
  // Rounds up, so a partly filled last row counts: 95 characters in 16 columns need 6 rows.
  int rows = (static_cast<int>(spec.characters.size()) + kSheetColumns - 1) / kSheetColumns;
  int sheetW = kSheetColumns * cellWidth, sheetH = rows * lineHeight;
  Bytes pixels(static_cast<size_t>(sheetW) * sheetH, 0);
  for (size_t i = 0; i < spec.characters.size(); ++i) {
    const BankFrame& frame = bank.frames.at(2 + i);
    // Character 17 lands in column 1 of row 1, one cell right and one line down.
    int cx = static_cast<int>(i % kSheetColumns) * cellWidth, cy = static_cast<int>(i / kSheetColumns) * lineHeight;
    pack.glyphs.push_back({spec.characters[i], cx, cy, frame.modules.at(0).x, lineHeight});
    // A frame without a second module has nothing to draw, but its record is already added and
    // keeps its width.
    if (frame.modules.size() < 2) continue;
    const BankModule& m = bank.modules.at(static_cast<size_t>(frame.modules[1].index));
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        int px = frame.modules[1].x + x, py = frame.modules[1].y + y;
        // Clipping to the cell keeps ink from spilling into a neighbour's. The sheet knows only
        // ink or nothing, so module pixels below 8 are left out.
        if (px < 0 || py < 0 || px >= cellWidth || py >= lineHeight || m.pixels[static_cast<size_t>(y) * m.w + x] < 8) continue;
        pixels[static_cast<size_t>(cy + py) * sheetW + cx + px] = kGlyphInkIndex;
      }
  }
  pack.maxChar = kLastChar;
  // Entry 0 has alpha 0 and makes the background transparent; entry 1 is the opaque ink.
  pack.glyphSheet = writeIndexedPng(sheetW, sheetH, pixels, {0x00FF00FF, 0xFF202020});
  return true;
}

// The texts by number: the pages', the labels', the confirm text's and the list items'.
std::vector<std::string> sampleTexts(const std::string& source) {
  // Numbers not set below (7 to 10, 15 and 16) stay empty and so count as absent; the size keeps
  // the later numbers in place.
  std::vector<std::string> texts(23);
  // The doubled backslash puts a backslash and an N into the text, not a line break.
  texts[0] = "SKYRUN\\NRUN ACROSS THE ROOFTOPS";
  texts[1] = "DEEPFORT\\NHOLD THE FORT";
  texts[2] = "FEATURED";
  texts[3] = "ALL GAMES";
  texts[4] = "MORE GAMES";
  texts[5] = "VISIT THE PORTAL";
  texts[6] = "SPECIAL";
  texts[11] = "OK";
  texts[12] = "BACK";
  texts[13] = "OPEN";
  texts[14] = "GET IT";
  texts[17] = "OPEN THE BROWSER?";
  texts[18] = "SKYRUN";
  texts[19] = "DEEPFORT";
  texts[20] = "THE PORTAL";
  texts[21] = "MORE FROM " + source;
  texts[22] = "THE PORTAL";
  return texts;
}

}  // namespace

std::vector<uint8_t> writePromvexContainer(const std::vector<std::vector<uint8_t>>& entries) {
  LittleEndianWriter out;
  // One offset more than there are entries: entries of 10 and 20 bytes give the count 3 and the
  // offsets 0, 10 and 30, so each length is the difference of two neighbours.
  out.u16(static_cast<uint32_t>(entries.size() + 1));
  uint32_t offset = 0;
  out.u32(offset);
  for (const Bytes& entry : entries) out.u32(offset += static_cast<uint32_t>(entry.size()));
  for (const Bytes& entry : entries) out.raw(entry);
  return out.bytes();
}

std::optional<std::vector<std::vector<uint8_t>>> promvexPackEntries(const PromvexPack& pack) {
  bool ok = true;
  // The position in this list is the entry's number. The builders all run even after one has
  // failed, and the shared flag is checked once at the end.
  std::vector<Bytes> entries = {headerEntry(pack, ok), textEntry(pack, ok), fontEntry(pack, ok)};
  for (const auto& images : pack.images) entries.push_back(imageEntry(images, ok));
  if (!ok) return std::nullopt;
  return entries;
}

std::optional<std::vector<uint8_t>> writePromvexPack(const PromvexPack& pack) {
  auto entries = promvexPackEntries(pack);
  if (!entries) return std::nullopt;
  return writePromvexContainer(*entries);
}

std::optional<PromvexPack> samplePromvexPack(std::string& error) {
  PromvexPack pack;
  pack.sourceIds = {"GAME", "END", "DIRECT"};
  pack.entryNames = {"SKYRUN", "DEEPFORT"};
  pack.lists = {std::vector<std::string>{"SKYRUN", "DEEPFORT", "PORTAL"}, {"MORE", "PORTAL"}, {}};
  // The writer does not derive wideGlyphs, left at its default of true, from the version, so a
  // change to one may need a change to the other.
  pack.version = "2";
  // One list of texts per source, in the order of sourceIds; only text 21, which names the source,
  // differs.
  for (const std::string& source : pack.sourceIds) pack.texts.push_back(sampleTexts(source));
  if (!sampleFont(pack, error)) return std::nullopt;
  auto& images = pack.images;
  // The common images: four unused, the arrows, the soft-key icons, the title, the last row's
  // image and the soft-key background.
  images[0] = {panel(8, 8, 0x808080), panel(8, 8, 0x808080), panel(8, 8, 0x808080), panel(8, 8, 0x808080),
               panel(24, 40, 0xFFD000), panel(24, 40, 0x0080FF), panel(24, 40, 0xFFD000), panel(24, 40, 0x0080FF),
               panel(20, 20, 0xFFFFFF), panel(20, 20, 0xC0C0C0), panel(300, 40, 0x2040A0), panel(40, 40, 0xA000A0),
               panel(60, 36, 0x404040), panel(60, 36, 0xFF8000)};
  images[1] = {panel(200, 150, 0x20A020), panel(200, 150, 0xA02020)};
  images[2] = {panel(240, 160, 0x2080C0), panel(60, 30, 0xC0C020), panel(60, 30, 0xC020C0), panel(60, 30, 0x20C0C0)};
  images[3] = {panel(40, 40, 0x20A020), panel(40, 40, 0xA02020)};
  images[4] = {panel(40, 40, 0x606060)};
  images[5] = {panel(300, 200, 0xE0A000), panel(100, 50, 0x000080)};
  images[6] = {panel(200, 100, 0x800000)};
  return pack;
}

Properties samplePromvexProperties() {
  using namespace StringPoolIndex;
  // The keys come from the string table rather than being spelled out here. The names before the
  // equals signs repeat those in the sample pack's entryNames and lists, so rename them together.
  return {
      {stringTableText(kStrPromoTemplateKey), "http://games.kastrelo.example/promo?game=[VALUE]"},
      {stringTableText(kStrPromoEntryKey), "SKYRUN=skyrun;DEEPFORT=deepfort;"},
      {stringTableText(kStrPromoPortalKey), "PORTAL=http://games.kastrelo.example/portal?from=list;FEATURED=featured;"},
      {stringTableText(kStrPromoPortalUrlKey), "http://games.kastrelo.example/portal?game=omv2"},
      {stringTableText(kStrPromoMessageKey), "New games every month"},
      {stringTableText(kStrPromoList0Key), "SKYRUN=skyrun;DEEPFORT=deepfort;"},
      {stringTableText(kStrPromoDirectLinkKey), "http://games.kastrelo.example/direct"},
  };
}

}  // namespace datatool
