#include "tools/datatool/SampleScreens.h"

namespace datatool {

namespace {

constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;

// The rows of each block letter, a bit per cell, the leftmost cell the highest bit.
struct BlockGlyph {
  char c;
  uint8_t rows[kGlyphRows];
};

constexpr BlockGlyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'2', {0x0E, 0x11, 0x01, 0x06, 0x08, 0x10, 0x1F}},
};

const BlockGlyph* glyphOf(char c) {
  for (const BlockGlyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

// One letter from its top left corner: each row's runs of set cells as one rectangle.
void blockGlyph(Sketch& s, const BlockGlyph& g, int left, int top, int cell, uint32_t colour) {
  for (int row = 0; row < kGlyphRows; ++row) {
    for (int col = 0; col < kGlyphColumns;) {
      if (!(g.rows[row] >> (kGlyphColumns - 1 - col) & 1)) {
        ++col;
        continue;
      }
      int run = col;
      while (run < kGlyphColumns && g.rows[row] >> (kGlyphColumns - 1 - run) & 1) ++run;
      s.plain(left + col * cell, top + row * cell, (run - col) * cell, cell, colour);
      col = run;
    }
  }
}

constexpr const char* kGameName = "OMBREVANT 2";
constexpr const char* kStudioName = "KASTRELO";

constexpr uint32_t kNight = 0xFF101830, kGold = 0xFFF0C020, kMoon = 0xFFF0F0D0;

// The hooded figure as the player's sprite draws it, twice its size, feet at (x, feet).
void figure(Sketch& s, int x, int feet) {
  s.box(x + 6, feet - 64, 16, 64, 0xFF203080);
  s.box(x + 26, feet - 64, 16, 64, 0xFF203080);
  s.box(x, feet - 130, 44, 70, 0xFF3050C0);
  s.disc(x, feet - 172, 44, 48, 0xFF2838A0);
  s.plain(x + 24, feet - 156, 16, 20, 0xFFF0D0B0);
}

// The studio's mark: a gold bird with spread wings in a night-blue ring, its name beneath.
void studioSplash(Sketch& s) {
  s.disc(-70, -150, 140, 140, kNight);
  s.ring(-78, -158, 156, 156, kGold);
  s.plain(-50, -92, 100, 10, kGold);    // wings
  s.plain(-36, -102, 20, 10, kGold);
  s.plain(16, -102, 20, 10, kGold);
  s.plain(-10, -110, 20, 50, kGold);    // body
  s.plain(-18, -60, 36, 8, kGold);      // tail
  s.plain(-4, -118, 8, 8, kGold);       // head
  blockLetters(s, kStudioName, 0, 20, 8, kNight);
}

// The game's opening picture, above the splash text: the name in gold over a night panel with
// the moon, the hills and the figure; below the panel the screen's black hides the hills' lower
// halves.
void gameSplash(Sketch& s) {
  s.plain(-270, -225, 540, 215, kNight);
  for (int k = 0; k < 16; ++k) s.plain(-260 + (k * 131) % 520, -140 + (k * 37) % 50, 2, 2, 0xFFE0E8FF);
  s.disc(110, -150, 60, 60, kMoon);
  s.disc(-270, -70, 330, 120, 0xFF1C2C40);
  s.disc(-40, -50, 310, 80, 0xFF243850);
  s.plain(-280, -10, 560, 80, 0xFF000000);
  figure(s, 200, -10);
  blockLetters(s, kGameName, -35, -210, 7, kGold);
}

}  // namespace

int blockLettersWidth(const std::string& text, int cell) {
  int n = static_cast<int>(text.size());
  return n == 0 ? 0 : n * (kGlyphColumns + 1) * cell - cell;
}

void blockLetters(Sketch& s, const std::string& text, int centreX, int top, int cell, uint32_t colour) {
  int left = centreX - blockLettersWidth(text, cell) / 2;
  for (char c : text) {
    if (const BlockGlyph* g = glyphOf(c)) blockGlyph(s, *g, left, top, cell, colour);
    left += (kGlyphColumns + 1) * cell;
  }
}

std::vector<uint8_t> sampleSplash() {
  Sketch s;
  int studio = s.frame();
  studioSplash(s);
  int game = s.frame();
  gameSplash(s);
  s.anim({studio});
  s.anim({game});
  return s.bytes();
}

// The title picture: the figure on a moonlit hill under the stars, the game's name on the gold
// banner, and the snow in front where the prompt is written in dark letters.
std::vector<uint8_t> sampleTitlePicture() {
  Sketch s;
  int f = s.frame();
  s.plain(0, 0, 800, 480, kNight);
  for (int k = 0; k < 24; ++k) s.plain((k * 137) % 800, 40 + (k * 71) % 60, 2, 2, 0xFFE0E8FF);  // stars
  s.disc(680, 24, 70, 70, kMoon);
  s.disc(-200, 310, 700, 320, 0xFF1C2C40);
  s.disc(350, 330, 700, 300, 0xFF243850);
  s.disc(-150, 400, 1100, 240, 0xFFC8D4E8);  // the snow
  s.box(60, 110, 680, 120, kGold);
  s.plain(72, 120, 656, 4, 0xFFFFE080);
  s.plain(72, 216, 656, 4, 0xFFC09010);
  blockLetters(s, kGameName, 400, 135, 10, kNight);
  figure(s, 620, 420);
  s.anim({f});
  return s.bytes();
}

}  // namespace datatool
