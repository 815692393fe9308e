/*
 * Turns characters into an advance and a list of set pixels, using one FreeType face that is
 * loaded when the instance is first requested. A lookup goes to a table for codes below kLatinEnd
 * and to a map for the rest, and renders on a miss. If loading fails, face_ stays null and
 * rendering yields empty glyphs.
 */
#include "platform/winapi/SystemFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace winapi {

namespace {
constexpr char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPixelHeight = 20;

FT_Face face(void* handle) { return static_cast<FT_Face>(handle); }
}  // namespace

SystemFont& SystemFont::instance() {
  static SystemFont font;
  return font;
}

SystemFont::SystemFont() : latin_(kLatinEnd), haveLatin_(kLatinEnd) {
  FT_Library library = nullptr;
  FT_Face loaded = nullptr;
  if (FT_Init_FreeType(&library) != 0) return;
  library_ = library;
  if (FT_New_Face(library, kFontFile, 0, &loaded) != 0 || FT_Set_Pixel_Sizes(loaded, 0, kPixelHeight) != 0) return;
  face_ = loaded;
  // FreeType gives these metrics in 26.6 fixed point, so shifting by 6 leaves whole pixels: 1536
  // becomes 24.
  lineHeight_ = static_cast<int>(loaded->size->metrics.height >> 6);
  ascent_ = static_cast<int>(loaded->size->metrics.ascender >> 6);
}

SystemFont::~SystemFont() {
  // The face must go first: FT_Done_FreeType also destroys the faces of its library.
  if (face_) FT_Done_Face(face(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

const SystemFont::Glyph& SystemFont::glyph(wchar_t c) {
  if (c >= 0 && c < kLatinEnd) {
    auto index = static_cast<size_t>(c);
    if (!haveLatin_[index]) {
      latin_[index] = render(c);
      haveLatin_[index] = true;
      ++latinCount_;
    }
    return latin_[index];
  }
  if (auto found = glyphs_.find(c); found != glyphs_.end()) return found->second;
  // The map holds at most 1024 - 256 = 768 glyphs. Emptying it invalidates references returned
  // earlier for these characters, so do not keep one across another lookup.
  if (glyphs_.size() >= kMaxCachedGlyphs - kLatinEnd) glyphs_.clear();
  return glyphs_.emplace(c, render(c)).first->second;
}

// A character the font cannot render is cached too, as an empty glyph: it measures 0.
SystemFont::Glyph SystemFont::render(wchar_t c) {
  Glyph rendered;
  ++renderCount_;
  if (!face_ || FT_Load_Char(face(face_), static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO |
                                                                         FT_LOAD_MONOCHROME) != 0)
    return rendered;
  FT_GlyphSlot slot = face(face_)->glyph;
  rendered.advance = static_cast<int>(slot->advance.x >> 6);
  const FT_Bitmap& bitmap = slot->bitmap;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* bits = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    // A byte holds eight pixels, the leftmost in the highest bit: column 10 is byte 1, mask 0x80
    // >> 2 = 0x20. Rows above the baseline get a negative y.
    for (unsigned column = 0; column < bitmap.width; ++column)
      if (bits[column >> 3] & (0x80 >> (column & 7)))
        rendered.pixels.push_back({static_cast<int16_t>(slot->bitmap_left + static_cast<int>(column)),
                                   static_cast<int16_t>(static_cast<int>(row) - slot->bitmap_top)});
  }
  return rendered;
}

}  // namespace winapi
