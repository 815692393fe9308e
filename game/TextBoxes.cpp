// Wrapped text drawn page by page, as the popups, banners and screens show it.

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameStatics.h"
#include "runtime/Array.h"

namespace {

constexpr int32_t kPageLines = 12;

}  // namespace

void cGame::selectPalette(Brevix* font, int32_t palette) {
  if (font && palette >= 0 && palette < font->paletteCount) font->currentPalette = palette;
}

// Height and flags have no effect: the page is the help pages' current one, twelve lines long.
int32_t cGame::drawTextPageAt(Brevix* font, int32_t palette, String* text, int32_t x, int32_t y, int32_t width,
                              int32_t, int32_t, int32_t anchor) {
  if (!text || !font) return 0;
  ShortArray* lines = font->wrapText(text, width);
  if (!lines) return 0;
  selectPalette(font, palette);
  int32_t firstLine = (statics<cGameScreenStatics>().helpPage - 1) * kPageLines;
  font->drawTextPage(statics<cGameStatics>().frameGraphics, text, lines, x, y, firstLine, kPageLines, anchor, -1);
  return (*lines)[0];
}

void cGame::paintPopup() {}

void cGame::paintPopupBox(int32_t, int32_t) {}
