// In-game text: an actor's dialogue bubble, paged over its head, and the popups of the popup state,
// filled from one or more texts cut into chunks of a few lines; and wrapped text drawn page by
// page, as the popups, banners and screens show it.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameStatics.h"
#include "platform/Graphics.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

namespace {

constexpr int32_t kPageLines = 12;
constexpr int32_t kLevelTable = 1;

// Slots of a speaking actor's dialogue state.
namespace Dialogue {
constexpr int32_t kFirstLine = 0;
constexpr int32_t kLineCount = 1;
constexpr int32_t kPageTimer = 2;  // -1: the current text is not prepared
constexpr int32_t kFramesPerPage = 3;
constexpr int32_t kPageLines = 4;
constexpr int32_t kText = 5;
constexpr int32_t kLastText = 6;
constexpr int32_t kEndsWithScene = 7;
constexpr int32_t kOtherSide = 8;
constexpr int32_t kEndSkipsScene = 9;
}  // namespace Dialogue

constexpr int32_t kBubbleWidth = 140;
constexpr int32_t kBubbleRise = 100;  // from the feet to the bubble's bottom edge

// Popup layout: the box at the top or at the bottom, the text beside the portrait or across.
constexpr int32_t kPopupTop = 50, kPopupBottom = 334;
constexpr int32_t kWrapWidth = 796, kPortraitWrapWidth = 698;
constexpr int32_t kPopupSprite = 43;
constexpr int32_t kHudSprite = 13;
constexpr int32_t kContinueMarkerAnim = 41;

String* emptyText() { return StringPool::get(StringPoolIndex::kStrEmpty); }
javax_microedition_lcdui_Graphics* graphics() { return statics<cGameStatics>().frameGraphics; }

bool sceneRunning() {
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  return scene && cActor::isScriptRunning(scene);
}

// The bubble is gone: nothing more is shown, and the speaker is let go.
void clearSpeech(cActor* a) {
  IntArray& slots = *a->targetSlots;
  slots[Dialogue::kPageLines] = 0;
  slots[Dialogue::kLineCount] = -1;
  a->speechLines = nullptr;
  a->speechText = emptyText();
  a->speaker = nullptr;
}

// A dialogue that ends the scene skips it, the view jumping to where the scene leaves it.
void skipScene() {
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  if (!scene->scriptFlags) return;
  (*scene->scriptFlags)[ScriptFlag::kSkippable] = 1;
  (*scene->scriptFlags)[ScriptFlag::kSkipRequested] = 1;
  if (!cGame::isLevelKind3()) cGame::updateCamera(CameraMask::kSnap);
}

// The page timer ran out: the next page, or the next text, or the dialogue's end.
void turnPage(cActor* a) {
  IntArray& slots = *a->targetSlots;
  if (slots[Dialogue::kFirstLine] + slots[Dialogue::kPageLines] == slots[Dialogue::kLineCount]) {
    if (++slots[Dialogue::kText] > slots[Dialogue::kLastText]) {
      clearSpeech(a);
      if (slots[Dialogue::kEndSkipsScene] == 1 && sceneRunning()) skipScene();
      return;
    }
    cActor::prepareSpeechText(a);
  } else {
    slots[Dialogue::kFirstLine] += slots[Dialogue::kPageLines];
  }
  IntArray& now = *a->targetSlots;
  if (now[Dialogue::kFirstLine] + now[Dialogue::kPageLines] > now[Dialogue::kLineCount])
    now[Dialogue::kPageLines] = now[Dialogue::kLineCount] - now[Dialogue::kFirstLine];
  now[Dialogue::kPageTimer] = now[Dialogue::kFramesPerPage];
}

void paintBubble(cActor* a) {
  Brevix* font = statics<cGameStatics>().textFont;
  javax_microedition_lcdui_Graphics* g = graphics();
  if (!font || !g) return;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  int32_t lines = (*a->targetSlots)[Dialogue::kPageLines];
  int32_t h = (lines - 1) * font->lineSpacing + lines * font->lineHeight + 10;
  int32_t sy = a->y - camera.cameraY;
  int32_t bottom = sy - kBubbleRise, top = bottom - h;
  int32_t x0 = a->x - camera.cameraX;
  int32_t d = 1;
  bool facingLeft = false;
  if (cGame::isLevelKind3()) {
    // Above the top of the screen the bubble hangs below the feet, its tail pointing up.
    if (top < 0) {
      top = bottom = sy;
      d = -1;
    }
    cGame::drawTextBox(x0, top, kBubbleWidth, h);
  } else {
    facingLeft = (a->facing != 0) != ((*a->targetSlots)[Dialogue::kOtherSide] == 1);
    if (facingLeft) x0 -= kBubbleWidth;
    g->setColor(0xFFFFFF);
    g->fillRoundRect(x0 - 5, top, kBubbleWidth + 10, h, 10, 10);
    g->setColor(0x000000);
    g->drawRoundRect(x0 - 5, top, kBubbleWidth + 10, h, 10, 10);
  }
  if (facingLeft) cActor::drawShadowLines(x0 + 110, x0 + 120, bottom, x0 + 130, bottom + 10 * d);
  else cActor::drawShadowLines(x0 + 20, x0 + 30, bottom, x0 + 10, bottom + 10 * d);
  if (font->paletteCount >= 2) cGame::selectPalette(font, 1);
  ShortArray* layout = font->wrapText(a->speechText, kBubbleWidth);
  a->speechLines = layout;
  if (!layout) return;
  IntArray& slots = *a->targetSlots;
  if (slots[Dialogue::kFirstLine] + slots[Dialogue::kPageLines] > slots[Dialogue::kLineCount])
    slots[Dialogue::kPageLines] = slots[Dialogue::kLineCount] - slots[Dialogue::kFirstLine];
  font->drawTextPage(g, a->speechText, layout, x0 + kBubbleWidth / 2, top + 5, slots[Dialogue::kFirstLine],
                     slots[Dialogue::kPageLines], Anchor::kTop | Anchor::kHCenter, -1);
}

bool hasSpeech(cActor* a) {
  IntArray* slots = a->targetSlots;
  return slots && slots->length >= 10 && (*slots)[Dialogue::kText] >= 0 &&
         (*slots)[Dialogue::kText] <= (*slots)[Dialogue::kLastText];
}

}  // namespace

void cActor::paintSpeechBubble(cActor* a) {
  if (!hasSpeech(a)) return;
  if ((*a->targetSlots)[Dialogue::kEndsWithScene] == 1 && !sceneRunning()) {
    clearSpeech(a);
    a->targetSlots = nullptr;
    return;
  }
  if ((*a->targetSlots)[Dialogue::kPageTimer] == -1) prepareSpeechText(a);
  if (!a->targetSlots) return;
  if (--(*a->targetSlots)[Dialogue::kPageTimer] <= 0) {
    turnPage(a);
    return;
  }
  paintBubble(a);
}

namespace {

cGameHudStatics& hud() { return statics<cGameHudStatics>(); }

String* chunkText(String* text, ShortArray* layout, int32_t firstLine, int32_t endLine) {
  int32_t start = firstLine == 0 ? 0 : (*layout)[2 * firstLine - 1];
  if (start < text->length() && text->charAt(start) == '\n') ++start;
  int32_t end = (*layout)[1 + 2 * (endLine - 1)];
  // A line broken at a space ends after the spaces; the chunk does not.
  while (end > start && text->charAt(end - 1) == ' ') --end;
  return text->substring(start, end < start ? start : end);
}

void storeChunk(int32_t index, String* text, int32_t portrait) {
  cGameHudStatics& h = hud();
  (*h.popupLines)[index] = text;
  (*h.popupPortraits)[index] = portrait;
}

}  // namespace

// A text of n >= 4 wrapped lines is cut before lines 2, 5, 8, ...: a first chunk of two lines,
// then chunks of three, the rest after the last cut being the final chunk. Every chunk takes the
// text's portrait code. Chunks past the table's end are dropped.
int32_t cGame::wrapPopupText(String* text, int32_t index, bool readPortrait, int32_t type) {
  cGameHudStatics& h = hud();
  if (!text || !h.popupLines || !h.popupPortraits || index >= cGameHudStatics::kPopupChunks) return index;
  int32_t portrait = (*h.popupPortraits)[index];
  if (readPortrait && type != 9) {
    // An empty text has no first character to give a portrait code.
    portrait = text->length() > 0 ? text->charAt(0) - '0' : -1;
  }
  int32_t width = readPortrait && portrait >= 1 && portrait <= 3 ? kPortraitWrapWidth : kWrapWidth;
  Brevix* font = statics<cGameStatics>().textFont;
  ShortArray* layout = font ? font->wrapText(text, width) : nullptr;
  int32_t n = layout ? (*layout)[0] : 0;
  if (n < 4) {
    storeChunk(index, text, portrait);
    return index;
  }
  int32_t cuts = (n - 4) / 3 + 1;
  int32_t last = index;
  for (int32_t c = 0, first = 0; c <= cuts && index + c < cGameHudStatics::kPopupChunks; ++c) {
    int32_t end = c < cuts ? 2 + 3 * c : n;
    last = index + c;
    String* chunk = chunkText(text, layout, first, end);
    storeChunk(last, chunk ? chunk : emptyText(), portrait);
    first = end;
  }
  return last;
}

bool cGame::openPopupText(int32_t type, int32_t table, int32_t first, int32_t last) {
  if (first == -1) return false;
  cGameHudStatics& h = hud();
  h.popupType = type;
  if (type == 0 || type == 4 || type == 5 || type == 7) {
    h.popupLineCount = wrapPopupText(getText(table, first), 0, false, type) + 1;
    return true;
  }
  int32_t next = 0;
  for (int32_t id = first; id <= (last > first ? last : first) && next < cGameHudStatics::kPopupChunks; ++id)
    next = wrapPopupText(getText(table, id), next, type != 6, type) + 1;
  h.popupLineCount = next;
  h.popupLine = 0;
  return true;
}

bool cGame::openScriptPopup(int32_t portrait, int32_t textId, int32_t placement) {
  cGameHudStatics& h = hud();
  h.popupPlacement = placement;
  if (h.popupPortraits) (*h.popupPortraits)[0] = portrait > 0 ? portrait : -1;
  return openPopupText(9, kLevelTable, textId, textId);
}

void cGame::showTutorialHint(int32_t hint) {
  cActorStatics& s = statics<cActorStatics>();
  if (statics<cGameLevelStatics>().level != 0 || !s.tutorialHints || !s.tutorialHintTexts) return;
  if (hint < 0 || hint >= s.tutorialHints->length || !(*s.tutorialHints)[hint]) return;
  hud().popupWaitKey = hint == 1 ? KeyBits::kUpMask : KeyBits::kFireMask;
  if (cActor* companion = statics<cGameActorStatics>().companionActor) companion->flags |= ActorFlag::kHidden;
  (*s.tutorialHints)[hint] = 0;
  int32_t text = (*s.tutorialHintTexts)[hint];
  if (openPopupText(10, kLevelTable, text, text)) setGameState(GameState::kPopup);
}

void cGame::paintPopup() {
  cGameHudStatics& h = hud();
  int32_t line = h.popupLine;
  if (!h.popupLines || !h.popupPortraits || line < 0 || line >= cGameHudStatics::kPopupChunks) return;
  int32_t code = (*h.popupPortraits)[line];
  int32_t portraitAnim = -1, y = kPopupTop;
  if (h.popupType == 6) {
    y = kPopupBottom;
  } else if (code == 1) {
    portraitAnim = 2, y = kPopupBottom;
  } else if (code == 2 || code == 3) {
    portraitAnim = code + 1;
  } else {
    // The box keeps clear of the player.
    const cActor* player = statics<cGameActorStatics>().player;
    int32_t screenY = player ? player->y - statics<cGameCameraStatics>().cameraY : 0;
    y = screenY >= 240 ? kPopupTop : kPopupBottom;
  }
  if (h.popupType == 9) y = h.popupPlacement == 0 ? kPopupTop : kPopupBottom;
  h.popupY = y;
  paintPopupBox(0, y);
  Brevix* font = statics<cGameStatics>().textFont;
  auto* text = static_cast<String*>((*h.popupLines)[line]);
  if (portraitAnim >= 0) {
    if (Brevix* portraits = getSprite(kPopupSprite)) portraits->paintAnimFrame(graphics(), portraitAnim, 0, 50, y + 90, 0, 0, 0);
    drawTextPageAt(font, 0, text, 100, y + 4, kPortraitWrapWidth, 480, 0, Anchor::kTop | Anchor::kLeft);
  } else {
    drawTextPageAt(font, 0, text, 400, y + 46, kWrapWidth, 480, 0, Anchor::kVCenter | Anchor::kHCenter);
  }
}

void cGame::paintPopupBox(int32_t x, int32_t y) {
  javax_microedition_lcdui_Graphics* g = graphics();
  if (Brevix* box = getSprite(kPopupSprite)) {
    box->paintAnimFrame(g, 0, 0, x, y, 0, 0, 0);
    box->paintAnimFrame(g, 1, 0, x, y, 0, 0, 0);
  }
  if (hud().popupType == 8) return;
  Brevix* marker = getSprite(kHudSprite);
  if (!marker || !marker->animFrameCount || kContinueMarkerAnim >= marker->animFrameCount->length) return;
  int32_t frames = static_cast<uint8_t>((*marker->animFrameCount)[kContinueMarkerAnim]);
  if (frames < 1) return;
  int32_t frame = statics<KSLibLoopStatics>().frameCounter % frames;
  marker->paintAnimFrame(g, kContinueMarkerAnim, frame, 790, y + 82, 0, 0, 0);
}

void cGame::drawTextBox(int32_t x, int32_t y, int32_t w, int32_t h) {
  javax_microedition_lcdui_Graphics* g = graphics();
  if (!g) return;
  g->setColor(0xFFFFFF);
  g->fillRect(x, y, w, h);
  g->setColor(0x000000);
  g->drawRect(x, y, w, h);
}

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
  font->drawTextPage(graphics(), text, lines, x, y, firstLine, kPageLines, anchor, -1);
  return (*lines)[0];
}
