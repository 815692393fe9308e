// The title (state 18), the completion message shown once after the first finished game
// (state 1), and the fading text that closes the ending (state 25).

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "game/Promotion.h"
#include "game/SaveRecord.h"
#include "platform/Graphics.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

namespace {

constexpr int32_t kTitlePicture = 0;
constexpr int32_t kWipeTriangles = 16;

cGameStatics& game() { return statics<cGameStatics>(); }
javax_microedition_lcdui_Graphics* graphics() { return game().frameGraphics; }
int32_t frameCounter() { return statics<KSLibLoopStatics>().frameCounter; }

void clearScreen(int32_t rgb) {
  graphics()->setClip(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
  graphics()->setColor(rgb);
  graphics()->fillRect(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
}

void paintTitlePicture() {
  clearScreen(0xFFFFFF);
  if (Brevix* title = cGame::interfaceSprite(kTitlePicture)) title->paintAnimFrame(graphics(), 0, 0, 0, 0, 0, 0, 0);
  if (Brevix* backdrop = cGame::interfaceSprite(1)) backdrop->paintAnimFrame(graphics(), 2, 0, 400, 0, 0, 0, 0);
}

// The fade runs eleven frames, 100 down to -10 percent, then the main menu opens.
void fadeTitle() {
  auto& menu = statics<cGameMenuStatics>();
  menu.titleAlpha -= 10;
  game().redraw = true;
  // updateTitle paints before it comes here, so an alpha set in this frame shows in the next one,
  // and alpha 0 still gets a painted frame before the menu opens.
  cGame::setPaletteAlpha(cGame::interfaceSprite(kTitlePicture), 0, menu.titleAlpha, false);
  if (menu.titleAlpha >= 0) return;
  menu.titleFading = false;
  // Only music that is both enabled and already playing skips this call, so a running tune is not
  // started over. With music off the call is still made.
  if (!statics<cGameSoundStatics>().musicOn || !cGame::isMusicPlaying()) cGame::playSound(0, 1);
  cGame::setGameState(GameState::kMainMenu);
  if (game().interfaceSprites) (*game().interfaceSprites)[kTitlePicture] = nullptr;
  menu.titleAlpha = 0;
}

// A blinking prompt: shown in four frames of every ten.
bool blinkOn() { return frameCounter() % 10 > 5; }

// Moves the colours one place towards index 0 and wraps the first round to the end. The triangles
// stay put, so the colours travel across them.
void turnWipe(IntArray* cycle) {
  int32_t first = (*cycle)[0];
  for (int32_t i = 0; i + 1 < kWipeTriangles; ++i) (*cycle)[i] = (*cycle)[i + 1];
  (*cycle)[kWipeTriangles - 1] = first;
}

void paintWipe() {
  auto& screens = statics<cGameScreenStatics>();
  for (int32_t i = 0; i < kWipeTriangles; ++i) {
    IntArray* t = static_cast<IntArray*>((*screens.wipeTriangles)[i]);
    graphics()->setColor((*screens.wipeCycle)[i]);
    graphics()->fillTriangle((*t)[0], (*t)[1], (*t)[2], (*t)[3], (*t)[4], (*t)[5]);
  }
  if (frameCounter() % 2 == 0) turnWipe(screens.wipeCycle);
}

void paintCompletionText() {
  Brevix* font = game().textFont;
  String* text = cGame::getText(0, GameText::kCompletion);
  if (!font || text->length() == 0) return;
  ShortArray* lines = font->wrapText(text, 796);
  cGame::selectPalette(font, 0);
  int32_t firstLine = (statics<cGameScreenStatics>().helpPage - 1) * 12;
  font->drawTextPage(graphics(), text, lines, 400, 240, firstLine, 12, Anchor::kHCenter | Anchor::kVCenter, -1);
}

}  // namespace

void cGame::updateTitle() {
  paintTitlePicture();
  if (statics<cGameMenuStatics>().titleFading) {
    fadeTitle();
    return;
  }
  Brevix* font = game().font;
  selectPalette(font, 0);
  if (font && blinkOn())
    font->drawString(graphics(), getText(0, GameText::kPressFire), 400, 430, Anchor::kTop | Anchor::kHCenter, false);
  if (isKeyPressed(KeyBits::kFireMask) || isTapOutsideSoftKeys()) {
    // The alpha is set afresh because the story intro counts its portrait fades in the same field.
    // The first fade step comes on the next call.
    statics<cGameMenuStatics>().titleAlpha = 100;
    statics<cGameMenuStatics>().titleFading = true;
  }
}

void cGame::updateCompletionMessage() {
  auto& screens = statics<cGameScreenStatics>();
  // A null wipeCycle marks the first frame of the message, and the left soft key sets it back to
  // null so that a later visit builds it anew. If the array is refused, the text is painted
  // without the wipe and the next frame tries again.
  if (!screens.wipeCycle) {
    screens.wipeCycle = newIntArray(kWipeTriangles);
    for (int32_t i = 0; screens.wipeCycle && i < kWipeTriangles; ++i)
      (*screens.wipeCycle)[i] = (*screens.wipeColours)[i % 4];
  }
  clearScreen(0);
  if (screens.wipeCycle) paintWipe();
  paintCompletionText();
  if (isKeyPressed(KeyBits::kLeftSoftKey)) {
    screens.wipeCycle = nullptr;
    setGameState(GameState::kFadingText);
    resetKeys();
  }
  paintSoftKeys(getText(0, GameText::kSoftKeyOk), nullptr);
}

void cGame::updateFadingText() {
  auto& screens = statics<cGameScreenStatics>();
  graphics()->setClip(0, 0, kScreenWidth, kScreenHeight);
  // The first call only sets the flag and goes to the about screen. The invitation is painted when
  // this state runs again, and only while a promotion is available.
  if (!screens.fadingTextShown) {
    screens.fadingTextShown = true;
    setGameState(GameState::kAbout);
    return;
  }
  if (!isPromotionAvailable()) {
    setGameState(GameState::kMainMenu);
    return;
  }
  uint32_t v = static_cast<uint8_t>(screens.endingFade);
  int32_t colour = 0;
  // The fade value goes into all four colour bytes: 100 gives 0x64646464 and leaves 80 for the
  // next frame. From 0 down the colour stays 0 and the countdown stops. The shifts are done
  // unsigned because a byte of 128 or more moved up by 24 does not fit a signed int.
  if (screens.endingFade >= 1) {
    colour = static_cast<int32_t>(v << 24 | v << 16 | v << 8 | v);
    screens.endingFade -= 20;
  }
  prepareFillTile(colour);
  fillAlphaRect(graphics(), 0, 0, kScreenWidth, kScreenHeight);
  drawTextPageAt(game().font, 0, getText(0, GameText::kPromotionInvitation), 400, 200, 800, 460, 0,
                 Anchor::kHCenter | Anchor::kVCenter);
  drawTextPageAt(game().font, 0, getText(0, GameText::kPressFire), 400, 280, 800, 500, 0,
                 Anchor::kHCenter | Anchor::kVCenter);
  if (isKeyPressed(KeyBits::kFireMask) || isTapOutsideSoftKeys()) {
    Promotion::enter(getText(0, GameText::kLoading), 0);
    setGameState(GameState::kPromotion);
    markPromotionVisited();
  }
}
