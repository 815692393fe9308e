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

SystemFont::SystemFont() {
  FT_Library library = nullptr;
  FT_Face loaded = nullptr;
  if (FT_Init_FreeType(&library) != 0) return;
  library_ = library;
  if (FT_New_Face(library, kFontFile, 0, &loaded) != 0 || FT_Set_Pixel_Sizes(loaded, 0, kPixelHeight) != 0) return;
  face_ = loaded;
  lineHeight_ = static_cast<int>(loaded->size->metrics.height >> 6);
  ascent_ = static_cast<int>(loaded->size->metrics.ascender >> 6);
}

bool SystemFont::loadGlyph(wchar_t c) {
  return face_ && FT_Load_Char(face(face_), static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO |
                                                                          FT_LOAD_MONOCHROME) == 0;
}

int SystemFont::advance(wchar_t c) {
  if (!loadGlyph(c)) return 0;
  return static_cast<int>(face(face_)->glyph->advance.x >> 6);
}

void SystemFont::draw(wchar_t c, int penX, int baseline, const std::function<void(int, int)>& plot) {
  if (!loadGlyph(c)) return;
  FT_GlyphSlot glyph = face(face_)->glyph;
  const FT_Bitmap& bitmap = glyph->bitmap;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* bits = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column)
      if (bits[column >> 3] & (0x80 >> (column & 7)))
        plot(penX + glyph->bitmap_left + static_cast<int>(column), baseline - glyph->bitmap_top + static_cast<int>(row));
  }
}

}  // namespace winapi
