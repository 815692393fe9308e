// The story told before a new game: a portrait fades in, the story types itself out beside it,
// the portrait moves aside for a second one, and the text then scrolls. The left soft key cuts
// each waiting step short; the right soft key starts the level at any time.

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "platform/Graphics.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"

namespace {

constexpr int32_t kPortraits = 43;  // level sprite
constexpr int32_t kTextTop = 165, kTextHeight = 261;

cGameScreenStatics& screens() { return statics<cGameScreenStatics>(); }
int32_t& step() { return statics<cGameStatics>().stateStep; }
int32_t& timer() { return statics<cGameMenuStatics>().titleAlpha; }
javax_microedition_lcdui_Graphics* graphics() { return statics<cGameStatics>().frameGraphics; }

void paintPortrait(int32_t anim, int32_t x) {
  if (Brevix* portraits = cGame::getSprite(kPortraits)) portraits->paintAnimFrame(graphics(), anim, 0, x, 160, 0, 0, 0);
}

// Fades a portrait in; true once it is whole.
bool fadedIn(bool skip) {
  timer() += 10;
  return timer() >= 255 || skip;
}

bool isControlCode(uint16_t c) { return c == 1 || c == 2 || c == '\\'; }

// One character a frame; a control code brings the character it applies to along. The last
// character is not typed. Every read stays inside the text, whatever its end holds.
void typeStory(bool skip) {
  cGameScreenStatics& s = screens();
  String* story = s.storyText;
  int32_t length = story ? story->length() : 0;
  if (!skip && s.storyIndex < length - 1 && s.storyTyped) {
    uint16_t c = story->charAt(s.storyIndex++);
    s.storyTyped->appendChar(c);
    if (isControlCode(c) && s.storyIndex < length) s.storyTyped->appendChar(story->charAt(s.storyIndex++));
  }
  if (skip || s.storyIndex >= length - 1) {
    step() = 3;
    s.storyX = 400;
  }
}

String* typedText() {
  StringBuffer* typed = screens().storyTyped;
  return typed ? typed->toString() : nullptr;
}

// The typed text keeps its newest line in view.
void paintTypedText() {
  cGameScreenStatics& s = screens();
  Brevix* font = statics<cGameStatics>().textFont;
  String* typed = typedText();
  if (!font || !typed) return;
  font->drawString(graphics(), typed, 5, s.storyY, Anchor::kTop | Anchor::kLeft, false);
  int32_t height = statics<BrevixStatics>().textHeight;
  if (height > 180) s.storyY = kTextTop - (height - 180);
}

}  // namespace

void cGame::updateStoryIntro() {
  cGameScreenStatics& s = screens();
  statics<cGameStatics>().redraw = true;
  paintMenuBackground();
  bool skip = isKeyPressed(KeyBits::kLeftSoftKey);
  int32_t current = step();
  switch (current) {
    case 0:
      timer() = 10;
      step() = 1;
      break;
    case 1:
      paintPortrait(2, 400);
      if (fadedIn(skip)) {
        step() = 2;
        s.storyX = 400;
        s.storyY = kTextTop;
        s.storyIndex = 0;
        s.storyTyped = newObject<StringBuffer>(16);
      }
      break;
    case 2: typeStory(skip); break;
    case 3:
      s.storyX -= 2;
      if (s.storyX <= 200 || skip) {
        step() = 4;
        s.storyX = 200;
        timer() = 10;
      }
      break;
    case 4:
      paintPortrait(3, 600);
      if (fadedIn(skip)) {
        s.textScrollPos = s.storyY;
        step() = 5;
      }
      break;
    default:
      paintPortrait(3, 600);
      paintScrollingText(statics<cGameStatics>().textFont, 1, typedText(), 5, kTextTop, 790, kTextHeight, 0, 0,
                         false);
      break;
  }
  if (current >= 2) {
    paintPortrait(2, s.storyX);
    graphics()->setClip(0, kTextTop, kScreenWidth, kTextHeight);
    if (current <= 4) paintTypedText();
  }
  paintSoftKeys(getText(0, GameText::kSoftKeyOk), getText(0, GameText::kSoftKeySkip));
  if (isKeyPressed(KeyBits::kRightSoftKey) || (current == 5 && skip)) setGameState(GameState::kLevelLoading);
}
