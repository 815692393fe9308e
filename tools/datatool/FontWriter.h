#pragma once
// Bitmap fonts: glyphs rasterised with FreeType into a sprite bank, with the character map the
// game hands to the bank. Frame 0 is the metrics frame, frame 1 the glyph of characters missing
// from the map, then one frame per character; every glyph frame starts with an empty box placed
// at the glyph's advance.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datatool/SpriteBankWriter.h"

namespace datatool {

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct FontSpec {
  std::string file = kDefaultFontFile;
  int pixelSize = 16;
  std::u16string characters;  // the space included when text uses it
  char16_t missing = u'?';    // drawn for characters outside the map
  int lineSpacing = 1;
  int buckets = 31;
};

struct FontBank {
  SpriteBank bank;
  // Bucket count, one (character, frame) pair per bucket, then groups of (bucket, count, pairs).
  std::vector<int16_t> charMap;
};

// The font, or an error message when the font file cannot be used.
bool makeFont(const FontSpec& spec, FontBank& font, std::string& error);
// The character map of characters[i] drawn by frame firstFrame + i.
std::vector<int16_t> makeCharMap(const std::u16string& characters, int firstFrame, int buckets);

}  // namespace datatool
