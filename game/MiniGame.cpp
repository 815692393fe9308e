// The overlay mini-game: a row of pins to lift and set one after the other, each at the moment it
// is up. It takes the whole frame while it runs; a wrong move drops the progress to the first pin.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLibMath.h"
#include "framework/KSLibPlayer.h"
#include "framework/KSLibRender.h"
#include "game/GameText.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameHudStatics.h"
#include "game/cGameStatics.h"
#include "platform/Graphics.h"
#include "runtime/Array.h"

namespace {

// Runs one frame of the mini-game at a time: updateMiniGame decides whether the frame is its own,
// then calls setUp, play or finish by miniGamePhase. The state is kept in cGameHudStatics, where
// miniGameCurrent is the index of the pin to work on and every pin before it counts as set. The
// touch button only presses the up or fire key, so keys and touch both end in stepPin.
// resetMiniGame closes a round and puts the phase back to set-up for the next one.
constexpr int32_t kSprite = 58;
constexpr int32_t kButtonSprite = 70;
namespace Anim {
constexpr int32_t kBack = 0, kCursor = 1, kPinDown = 2, kPinLifting = 3, kPinSlot = 4, kFrame = 5;
constexpr int32_t kButton = 2;
}  // namespace Anim
constexpr int32_t kOnce = 1, kEndless = -1;

namespace Phase {
constexpr int32_t kSetUp = 0, kPlay = 1, kFinish = 2;
}

// Where things stand: the row's first pin, the centre of the board, the button's two places.
constexpr int32_t kRowX = 367, kRowY = 187;
constexpr int32_t kCentreX = 400, kCentreY = 195;
constexpr int32_t kCursorX = 402, kCursorY = 200;
constexpr int32_t kLiftButtonY = 127, kSetButtonX = 482, kSetButtonY = 150;
constexpr int32_t kHoldFrames = 32;
// Taken off miniGameCurrent once a frame in the last phase: 100 becomes 80, 60, 40 and 20, four
// frames with the board, and the fifth reaches 0 and ends the game.
constexpr int32_t kCountdown = 100, kCountdownStep = 20;
constexpr int32_t kSuccessState = 6;
constexpr int32_t kSuccessSound = 8;
constexpr int32_t kDoneRenderFlag = 4;

cGameHudStatics& mini() { return statics<cGameHudStatics>(); }

KSLibPlayer* newPlayer(Brevix* sprite, int32_t x, int32_t y, int32_t anim, int32_t loops) {
  KSLibPlayer* p = newObject<KSLibPlayer>(sprite, x, y);
  if (p) p->setAnim(anim, loops);
  return p;
}

KSLibPlayer* pin(int32_t i) {
  ObjectArray* pins = mini().miniGamePinPlayers;
  return pins && i < pins->length ? static_cast<KSLibPlayer*>((*pins)[i]) : nullptr;
}

// Up means that the lifting animation has run to its end. A pin still on its way does not count,
// so fire pressed too early is a wrong move.
bool isUp(const KSLibPlayer* p) { return p->anim == Anim::kPinLifting && p->finished; }

// The height also tells which key the button stands for: pressButton takes kSetButtonY as fire and
// any other height as up.
void placeButton(int32_t x, int32_t y) {
  mini().miniGameButtonX = x;
  mini().miniGameButtonY = y;
}

// Runs for a single frame and paints nothing itself. It leaves miniGameCurrent and miniGameHold
// alone; resetMiniGame has them at 0 and -1.
void setUp(Brevix* sprite) {
  cGameHudStatics& h = mini();
  int32_t n = h.miniGamePins;
  // The row is 64 wide whatever the number of pins: 3 pins stand 32 apart, 4 stand 21 and 5 stand
  // 16. updateMiniGame lets no count below 3 through, so the divisor is at least 2.
  h.miniGameSpacing = 64 / (n - 1);
  if (!h.miniGamePinPlayers || h.miniGamePinPlayers->length != n) {
    ObjectArray* pins = newObjectArray(classIndexOf("KSLibPlayer"), n);
    h.miniGamePinPlayers = pins;
  }
  for (int32_t i = 0; h.miniGamePinPlayers && i < n; ++i) {
    KSLibPlayer* p = newPlayer(sprite, kCursorX, kCursorY, Anim::kPinDown, kOnce);
    (*h.miniGamePinPlayers)[i] = p;
  }
  KSLibPlayer* back = newPlayer(sprite, kCentreX, kCentreY, Anim::kBack, kOnce);
  h.miniGameBack = back;
  KSLibPlayer* frame = newPlayer(sprite, kCentreX, kCentreY, Anim::kFrame, kOnce);
  h.miniGameFrame = frame;
  KSLibPlayer* cursor = newPlayer(sprite, kCentreX, kCentreY, Anim::kCursor, kOnce);
  h.miniGameCursor = cursor;
  placeButton(kRowX, kLiftButtonY);
  KSLibPlayer* button = newPlayer(cGame::getSprite(kButtonSprite), kRowX, kLiftButtonY, Anim::kButton, kEndless);
  h.miniGameButton = button;
  h.miniGamePhase = Phase::kPlay;
}

void render(KSLibPlayer* p) {
  if (p) p->render();
}

void advance(KSLibPlayer* p) {
  if (p) p->update();
}

// Without advancing, the animations stand still and the frame sprite is left out; finish paints
// the board this way.
void paintBoard(bool advancing) {
  cGameHudStatics& h = mini();
  javax_microedition_lcdui_Graphics* g = statics<cGameStatics>().frameGraphics;
  g->setClip(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
  g->setColor(0x000000);
  g->fillRect(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
  if (advancing) advance(h.miniGameBack);
  render(h.miniGameBack);
  if (advancing) render(h.miniGameFrame);
  if (KSLibPlayer* cursor = h.miniGameCursor) {
    cursor->x = kCursorX + h.miniGameSpacing * h.miniGameCurrent;
    cursor->y = kCursorY;
    if (advancing) cursor->update();
    cursor->render();
  }
}

// The slot is painted straight from the sprite, under the pin. The player gets its place here on
// each paint, so the coordinates it was created with do not matter.
void paintPin(Brevix* sprite, int32_t i) {
  int32_t x = kRowX + mini().miniGameSpacing * i;
  sprite->paintAnimFrame(statics<cGameStatics>().frameGraphics, Anim::kPinSlot, 0, x, kRowY, 0, 0, 0);
  if (KSLibPlayer* p = pin(i)) {
    p->x = x;
    p->y = kRowY;
    p->render();
  }
}

// The lifted pin stays up for a while drawn anew each time it is up: the farther along the row,
// the less likely it stays.
void holdOrDrop(KSLibPlayer* p, int32_t i) {
  cGameHudStatics& h = mini();
  int32_t x = h.miniGameSpacing * h.miniGameCurrent;
  if (h.miniGameHold < 0) {
    // With 5 pins the step is 12, giving a threshold of 60 for the first pin and 12 for the last;
    // with 3 pins it is 20, giving 60, 40 and 20.
    int32_t threshold = (h.miniGamePins - i) * (60 / h.miniGamePins);
    if (KSLibMath::randomRange(0, 100) <= threshold) {
      h.miniGameHold = kHoldFrames;
      placeButton(kSetButtonX + x, kSetButtonY);
    } else {
      // Zero falls to -1 in the decrement below, so the pin drops in this same call. A hold of 32
      // lets it drop on the 33rd.
      h.miniGameHold = 0;
      placeButton(kRowX + x, kLiftButtonY);
    }
  }
  if (--h.miniGameHold < 0) p->setAnim(Anim::kPinDown, kOnce);
}

// Setting the current pin: right while it is up, else the progress starts over.
void setPin(KSLibPlayer* p) {
  cGameHudStatics& h = mini();
  if (isUp(p)) {
    ++h.miniGameCurrent;
    placeButton(kRowX + h.miniGameSpacing * h.miniGameCurrent, kLiftButtonY);
    if (h.miniGameCurrent == h.miniGamePins) {
      h.miniGamePhase = Phase::kFinish;
      // From here on miniGameCurrent is no longer a pin index but the countdown that finish runs
      // down.
      h.miniGameCurrent = kCountdown;
    }
  } else {
    // The pins set before are not lowered here. From the next frame on, those after the first lie
    // beyond the current pin and stepPin lowers them, while the first is the current one again.
    h.miniGameCurrent = 0;
    p->setAnim(Anim::kPinDown, kOnce);
    placeButton(kRowX, kLiftButtonY);
  }
}

// Pins before the current one are watched, those after it are kept down, and only the current one
// answers to keys. Up is tested before fire, so a lift wins if both are pressed.
void stepPin(KSLibPlayer* p, int32_t i) {
  cGameHudStatics& h = mini();
  if (i < h.miniGameCurrent) {
    // A set pin that has dropped sends the progress back.
    if (p->anim != Anim::kPinLifting) {
      h.miniGameCurrent = 0;
      p->setAnim(Anim::kPinDown, kEndless);
    }
    if (!p->finished) p->update();
  } else if (i > h.miniGameCurrent) {
    p->setAnim(Anim::kPinDown, kOnce);
    p->update();
  } else if (cGame::isKeyPressed(KeyBits::kUpMask)) {
    p->setAnim(Anim::kPinLifting, kOnce);
    p->update();
    cGame::resetKeys();
  } else if (cGame::isKeyPressed(KeyBits::kFireMask)) {
    setPin(p);
    // The press is used up here: a successful set makes the next pin current within the same loop
    // of play, and it must not take the same press.
    cGame::resetKeys();
  } else if (!isUp(p)) {
    p->update();
  } else {
    holdOrDrop(p, i);
  }
}

void pressButton() {
  cGameHudStatics& h = mini();
  KSLibPlayer* button = h.miniGameButton;
  if (button) {
    button->x = h.miniGameButtonX;
    button->y = h.miniGameButtonY;
    button->render();
    button->update();
  }
  // The touch area is 60 by 60, centred on the button's x and starting 15 below its y: at 367, 127
  // it spans 337 to 397 and 142 to 202. The pins have been stepped already, so the key reaches
  // them in a later frame at the earliest.
  if (cGame::isTapInRect(h.miniGameButtonX - 30, h.miniGameButtonY + 15, 60, 60))
    cGame::pressTouchKey(h.miniGameButtonY == kSetButtonY ? KeyBits::kFireMask : KeyBits::kUpMask);
}

void play(Brevix* sprite) {
  paintBoard(true);
  cGame::drawTextPageAt(statics<cGameStatics>().textFont, 0, cGame::getText(0, GameText::kMiniGameHelp), 400, 360,
                        790, 480, 0, Anchor::kHCenter | Anchor::kVCenter);
  for (int32_t i = 0; i < mini().miniGamePins; ++i) {
    if (KSLibPlayer* p = pin(i)) stepPin(p, i);
    paintPin(sprite, i);
  }
  pressButton();
}

// The board stays up for a few frames; then the starter takes its success and the game goes on.
void finish(Brevix* sprite) {
  cGameHudStatics& h = mini();
  h.miniGameCurrent -= kCountdownStep;
  if (h.miniGameCurrent >= 10) {
    paintBoard(false);
    for (int32_t i = 0; i < h.miniGamePins; ++i) paintPin(sprite, i);
    return;
  }
  // The starter must be looked up before resetMiniGame, which sets its id to -1. The animation is
  // changed only if the sprite has one with that index.
  cActor* starter = cGame::findActorById(h.miniGameStarter);
  if (starter && starter->type == 27 && starter->state != kSuccessState && starter->sprite &&
      starter->sprite->animFrameCount && starter->sprite->animFrameCount->length > kSuccessState)
    cActor::setAnim(starter, kSuccessState);
  cGame::playSound(kSuccessSound, 1);
  cGame::resetMiniGame();
  KSLib::setRenderFlag(kDoneRenderFlag, 1);
}

}  // namespace

bool cGame::updateMiniGame() {
  cGameHudStatics& h = mini();
  // The count is 0 after a reset, which also keeps the mini-game off.
  if (!h.miniGameActive || h.miniGamePins < 3 || h.miniGamePins > 5) return false;
  if (statics<KSLibLoopStatics>().gameState == GameState::kPauseMenu) return false;
  // A frame the library wants for its back buffer is not the mini-game's.
  bool backBufferAsked = needsBackBuffer();
  // Cleared only after needsBackBuffer has been asked, and also when the frame is then given up.
  statics<KSLibRenderStatics>().renderRequests = 0;
  if (backBufferAsked) return false;
  Brevix* sprite = getSprite(kSprite);
  if (!sprite) {
    resetMiniGame();
    return false;
  }
  switch (h.miniGamePhase) {
    case Phase::kSetUp: setUp(sprite); break;
    case Phase::kPlay: play(sprite); break;
    case Phase::kFinish: finish(sprite); break;
    default: break;
  }
  paintPauseButton();
  return true;
}

// Ends a round, whether won or given up for want of the sprite. The pin array itself is kept with
// empty entries, and setUp uses it again if the next round has as many pins.
void cGame::resetMiniGame() {
  cGameHudStatics& h = mini();
  h.miniGameActive = false;
  h.miniGamePins = 0;
  h.miniGameStarter = -1;
  h.miniGameCurrent = 0;
  h.miniGameSpacing = 0;
  h.miniGameHold = -1;
  h.miniGameBack = h.miniGameCursor = h.miniGameFrame = nullptr;
  for (int32_t i = 0; h.miniGamePinPlayers && i < h.miniGamePinPlayers->length; ++i) (*h.miniGamePinPlayers)[i] = nullptr;
  statics<cGameStatics>().backgroundDirty = true;
  h.miniGamePhase = 0;
}
