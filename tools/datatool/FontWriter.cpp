/*
 * Renders characters with FreeType into a sprite bank and builds the hash map that finds each
 * one's frame. makeFont sets up the bank, adds the fixed modules and frames, then calls addGlyph
 * per character; makeCharMap works out the same frame numbers from the characters' positions
 * alone. The two agree only while each character adds exactly one frame, in order.
 */
#include "tools/datatool/FontWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "framework/FontFormat.h"

namespace datatool {
namespace {

constexpr int kGreyLevels = 16;
constexpr int kAdvanceMarker = 0;  // the empty box every glyph frame starts with

// Frees FreeType on every way out of makeFont. The face goes before the library it belongs to, and
// handles that were never opened stay null and are skipped.
struct FreeTypeLibrary {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeTypeLibrary() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// White in 16 steps of alpha: index 0 is transparent.
std::vector<uint32_t> greyRamp() {
  std::vector<uint32_t> palette;
  // 17 spreads the steps over the full range: 15 * 17 = 255, opaque.
  for (int i = 0; i < kGreyLevels; ++i) palette.push_back(static_cast<uint32_t>(i * 17) << 24 | 0xFFFFFF);
  return palette;
}

BankFrame metricsFrame(int lineHeight, int lineSpacing) {
  BankFrame frame;
  // The markers' heights carry the numbers: a line height of 19 and spacing of 1 give 0, 19 and
  // 20.
  frame.modules = {{kAdvanceMarker, 0, 0, 0, 0},
                   {kAdvanceMarker, 0, lineHeight, 0, 0},
                   {kAdvanceMarker, 0, lineHeight + lineSpacing, 0, 0}};
  return frame;
}

// One glyph: its image module (when it has pixels) and its frame.
void addGlyph(FT_Face face, char16_t c, int ascender, SpriteBank& bank) {
  BankFrame frame;
  // A character that fails to load still gets a frame, with no advance and no image, so that later
  // frame numbers stay in step with the map.
  if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
    frame.modules.push_back({kAdvanceMarker, 0, 0, 0, 0});
    bank.frames.push_back(frame);
    return;
  }
  FT_GlyphSlot slot = face->glyph;
  // FreeType gives the advance in 1/64 pixel; the shift makes it whole pixels.
  frame.modules.push_back({kAdvanceMarker, static_cast<int>(slot->advance.x >> 6), 0, 0, 0});
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width > 0 && bitmap.rows > 0) {
    BankModule m;
    m.w = static_cast<int>(bitmap.width), m.h = static_cast<int>(bitmap.rows);
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        int grey = bitmap.buffer[y * bitmap.pitch + x];
        // Rounds 0..255 to the nearest of the 16 palette indices: 128 gives (1920 + 127) / 255 =
        // 8.
        m.pixels.push_back(static_cast<uint8_t>((grey * (kGreyLevels - 1) + 127) / 255));
      }
    // The index is the size before the push below, so this line must come first. bitmap_top counts
    // up from the baseline; subtracting it from the ascender gives the offset down from the line's
    // top: 15 - 12 = 3.
    frame.modules.push_back({static_cast<int>(bank.modules.size()), slot->bitmap_left, ascender - slot->bitmap_top, 0, 0});
    bank.modules.push_back(std::move(m));
  }
  bank.frames.push_back(frame);
}

}  // namespace

// Characters hash by code modulo buckets, which must be above zero. With 31 buckets and first
// frame 2, "A`" (65 and 96) both land in bucket 3: its pair is (65, 2), and the group 3, 1, 96, 3
// follows after all the pairs.
std::vector<int16_t> makeCharMap(const std::u16string& characters, int firstFrame, int buckets) {
  std::vector<std::vector<std::pair<int16_t, int16_t>>> table(buckets);
  for (size_t i = 0; i < characters.size(); ++i)
    table[characters[i] % buckets].push_back({static_cast<int16_t>(characters[i]), static_cast<int16_t>(firstFrame + i)});
  // An empty bucket still has its first pair: character 0, which text never looks up.
  std::vector<int16_t> map = {static_cast<int16_t>(buckets)};
  for (const auto& bucket : table) {
    auto first = bucket.empty() ? std::pair<int16_t, int16_t>{0, FontFormat::kMissingGlyphFrame} : bucket.front();
    map.insert(map.end(), {first.first, first.second});
  }
  for (int b = 0; b < buckets; ++b) {
    if (table[b].size() < 2) continue;
    map.insert(map.end(), {static_cast<int16_t>(b), static_cast<int16_t>(table[b].size() - 1)});
    for (size_t i = 1; i < table[b].size(); ++i) map.insert(map.end(), {table[b][i].first, table[b][i].second});
  }
  return map;
}

bool makeFont(const FontSpec& spec, FontBank& font, std::string& error) {
  FreeTypeLibrary ft;
  if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Face(ft.library, spec.file.c_str(), 0, &ft.face) != 0 ||
      FT_Set_Pixel_Sizes(ft.face, 0, spec.pixelSize) != 0) {
    error = "cannot use font " + spec.file;
    return false;
  }
  int ascender = static_cast<int>(ft.face->size->metrics.ascender >> 6);
  // The descender is normally negative, so subtracting it adds the depth below the baseline.
  int lineHeight = ascender - static_cast<int>(ft.face->size->metrics.descender >> 6);

  SpriteBank& bank = font.bank;
  bank = SpriteBank{};
  bank.flags = BankFlag::kPalettes | BankFlag::kPalettedModules | BankFlag::kComputedBounds | BankFlag::kWideFrameValues;
  bank.colourFormat = ModulePixels::kArgb8888;
  bank.colourCount = kGreyLevels;
  bank.palettes = {greyRamp()};
  bank.encoding = ModulePixels::kPackedRuns;
  // The order from here on is fixed: the marker must be module 0, as kAdvanceMarker says, then
  // come the metrics frame, the missing glyph and the characters, matching the frame constants the
  // map uses.
  BankModule marker;
  marker.kind = ModuleKind::kEmptyBox;
  bank.modules.push_back(marker);
  bank.frames.push_back(metricsFrame(lineHeight, spec.lineSpacing));
  addGlyph(ft.face, spec.missing, ascender, bank);
  for (char16_t c : spec.characters) addGlyph(ft.face, c, ascender, bank);
  font.charMap = makeCharMap(spec.characters, FontFormat::kFirstGlyphFrame, spec.buckets);
  return true;
}

}  // namespace datatool
