/*
 * Builds one small well-formed sample for each reader and saves it as folder/target/name. The
 * sample functions return fixed data, so each run feeds the writers the same input; seeds()
 * gathers the results, and writeFuzzSeeds stops at the first one that a writer refused or that
 * cannot be saved.
 */
#include "tools/datatool/FuzzSeeds.h"

#include <fstream>
#include <optional>
#include <vector>

#include "tools/datatool/AppDescriptor.h"
#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/ByteWriter.h"
#include "tools/datatool/ConstantsWriter.h"
#include "tools/datatool/LzmaCompressor.h"
#include "tools/datatool/PackWriter.h"
#include "tools/datatool/PromvexPackWriter.h"
#include "tools/datatool/LevelPacks.h"
#include "tools/datatool/SpriteBankWriter.h"
#include "tools/datatool/StringTable.h"
#include "tools/datatool/TypedArrayWriter.h"

namespace datatool {

namespace {

using Bytes = std::vector<uint8_t>;

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The phrase repeats with only a digit changing, which gives the compressor long matches to
// encode.
Bytes sampleText() {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "the level text " + std::to_string(i % 7) + " repeats; ";
  return textBytes(text);
}

TypedArray sampleTable() {
  // The values call for different element widths: -300 does not fit a byte and 70000 does not fit
  // 16 bits. The last child is itself nested, so a reader has to recurse twice.
  return TypedArray::nested({TypedArray::bytes({1, -2, 255}), TypedArray::shorts({-300, 7}),
                             TypedArray::ints({70000, -1, 0}), TypedArray::nested({TypedArray::ints({5})})});
}

SpriteBank sampleBank() {
  SpriteBank bank;
  bank.flags = BankFlag::kPalettes | BankFlag::kPalettedModules | BankFlag::kFrameRects;
  bank.colourCount = 4;
  bank.palettes = {{0x00FF00FF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF}};
  BankModule image;
  image.w = 3, image.h = 2, image.pixels = {0, 1, 2, 3, 2, 1};
  BankModule box;
  box.kind = ModuleKind::kFilledRect, box.w = 5, box.h = 4, box.colour = 0xFF808080;
  bank.modules = {image, box};
  BankFrame frame;
  // Each entry starts with an index into bank.modules, then an x and y offset: the image at (-1,
  // 2), the box at (3, 0).
  frame.modules = {{0, -1, 2, 0, 0}, {1, 3, 0, 0, 1}};
  frame.rects = {{0, 0, 8, 4}};
  // Encloses both modules: x runs from the image's -1 to the box's 3 + 5 = 8, nine wide, and y
  // from 0 to 4. It has to follow any change to the sizes or offsets above.
  frame.bounds = {-1, 0, 9, 4};
  bank.frames = {frame};
  // Two steps that both show frame 0, the first for two ticks and the second for one.
  bank.anims = {{{{0, 2, 0, 0, 0}, {0, 1, 1, 1, 1}}}};
  return bank;
}

// An indexed PNG: the template image of a bank whose one module sits at its corner.
Bytes pngImage() {
  SpriteBank bank = sampleBank();
  bank.flags = BankFlag::kPngTemplate | BankFlag::kModulePositions;
  // Keeps the image and drops the box, which has no pixels. The 5 by 3 template is larger than the
  // 3 by 2 image, so some of it lies outside the module.
  bank.modules.resize(1);
  bank.templateWidth = 5, bank.templateHeight = 3;
  return writePngTemplate(bank);
}

Bytes recordStoreIndex() {
  ByteWriter index;
  index.s32(3);  // the last record id given
  index.s32(2);  // records
  // The ids of the two records: 1 and 3, with a gap at 2, which is why the last id given is above
  // the record count.
  index.s32(1);
  index.s32(3);
  return index.bytes();
}

Bytes dataStream() {
  ByteWriter data;
  data.u8(7);
  data.u16(0xBEEF);
  data.s32(-123456);
  // The text covers each encoded length: ASCII takes one byte, U+00E4 two and U+20AC three. The
  // empty text after it is just a zero length.
  data.utf(u"K\u00E4stchen \u20AC");
  data.utf(u"");
  return data.bytes();
}

// A small level: the player, a type-67 record and a cut-scene script.
LevelSource sampleLevel() {
  LevelSource level = flatLevel(12, 8, 6);
  level.actors = {{{0, 1, 60, 179, 0, 0, 0}}, {{67, 2, 120, 179, 0, 0, 0, 3}}};
  return level;
}

// An empty optional means the writer refused its input, which is different from a seed of zero
// bytes.
struct Seed {
  const char* target;
  const char* name;
  std::optional<Bytes> bytes;
};

std::vector<Seed> seeds() {
  ArchiveWriter archive;
  archive.add("constants.bin", writeConstants({u"", u"first"}));
  archive.add("/Level1.pak", sampleText());
  PackWriter pack;
  pack.add(PackEntry::plain(1, sampleText()));
  pack.add(PackEntry::packed(2, sampleText()));
  // A refused table only leaves this pack one entry short; the TypedArray seed below, made from
  // the same table, then has no bytes and makes writeFuzzSeeds fail.
  if (auto table = writeTypedArray(sampleTable())) pack.add(PackEntry::plain(0, *table));
  auto packFiles = pack.build();
  std::string error;
  auto promo = samplePromvexPack(error);
  // In the TextDecoding seed, 0xE9 followed by a space is not valid UTF-8, so it exercises the
  // ISO-8859-1 fallback.
  return {
      {"ArchiveIndex", "two-entries.bar", archive.build()},
      {"ConstantsFile", "string-table.bin", writeConstants(stringTable())},
      {"DataStream", "values.bin", dataStream()},
      {"RecordStoreFiles", "two-records.rms", recordStoreIndex()},
      {"AppDescriptor", "app.jad",
       textBytes("MIDlet-Name: Ombrevant 2\nMIDlet-Vendor: Kastrelo\nMIDlet-Version: 1.0.0\nURL: http://example.com/a\n")},
      {"TextDecoding", "latin.txt", textBytes("Caf\xE9 au lait")},
      {"LzmaEntry", "text.lzma", lzmaCompress(sampleText())},
      {"PackFile", "three-entries.pak", packFiles ? std::optional<Bytes>(packFiles->front()) : std::nullopt},
      {"TypedArray", "nested.bin", writeTypedArray(sampleTable())},
      {"SpriteBank", "sample.bank", writeSpriteBank(sampleBank())},
      {"PngImage", "indexed.png", pngImage()},
      {"PromvexPack", "sample.pak", promo ? writePromvexPack(*promo) : std::nullopt},
      {"LevelData", "sample-level.bin", levelFuzzInput(levelEntries(sampleLevel(), sampleScriptBlock()))},
  };
}

}  // namespace

bool writeFuzzSeeds(const std::filesystem::path& folder, std::string& error) {
  // Files written before a failure stay on disk; a later run truncates and rewrites them.
  for (const Seed& seed : seeds()) {
    if (!seed.bytes) {
      error = std::string("no seed for ") + seed.target;
      return false;
    }
    std::error_code code;
    std::filesystem::create_directories(folder / seed.target, code);
    std::ofstream out(folder / seed.target / seed.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.bytes->data()), static_cast<std::streamsize>(seed.bytes->size()));
    // A folder that could not be created shows up here too: its error code is not looked at, but
    // the file in it then fails to open.
    if (!out) {
      error = "cannot write " + (folder / seed.target / seed.name).string();
      return false;
    }
  }
  return true;
}

}  // namespace datatool
