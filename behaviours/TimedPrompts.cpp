// The type-10 controllers that stop the action and ask for input against time: the timing gate,
// passed only while the player's pulse is low once a tap has armed it, and the key-sequence
// prompt, a row of key icons over a shrinking time bar answered key by key or tap by tap.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ControllerVariants.h"
#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "framework/KSLibPlayer.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "platform/Graphics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

using actorlists::param;
using controller::playerTouches;

namespace {

constexpr int kMarkerSprite = 70;
constexpr int kMarkerIdle = 0, kMarkerPressed = 1;
constexpr int kZeroKey = 0x1;
constexpr int kDeathIcon = 71, kPassIcon = 35, kSpentIcon = 39;
constexpr int kIconAbove = 115;
constexpr int kDeadly = 999;
// Player states around the gate.
constexpr int kArmed = 4, kPulseRunning = 28, kPassed = 27;
constexpr int kViewCentreX = 400, kViewCentreY = 240;
constexpr int kPulseStart = 100;

// Timing gate params.
constexpr int kOuterBand = 0, kInnerBand = 1, kLowestPass = 2, kHighestPass = 3, kPulseRepeats = 4;

// Key-sequence params.
constexpr int kFreezes = 0, kSequence = 1, kTimeLimit = 2, kSuccess = 3, kRunning = 4;
constexpr int kFinishedFlag = 0x2000;
constexpr int kFailed = 10;  // added to the awaited icon's index once the sequence has failed
constexpr int kDigits = 4;
constexpr int kNoBar = 9999;
constexpr int kPromptLayer = 300;
constexpr int kIconRowY = 400;
constexpr int kIconTouch = 45;  // half the side of an icon's tap square
constexpr int kBarX = 20, kBarY = 420, kBarWidth = 760, kBarHeight = 10;
constexpr int kBarColour = static_cast<int>(0xFFFFFF00), kBarFrameColour = static_cast<int>(0xFFFFFFFF);

cActor* player() { return actorlists::player(); }
cActorStatics& actors() { return statics<cActorStatics>(); }
cGameHudStatics& hud() { return statics<cGameHudStatics>(); }

void requestStillFrame() {
  hud().stillFrameRequested = true;
  hud().stillFrameTaken = false;
}

// ---- Timing gate

// From the controller's bottom edge up to the player's top.
int gateDistance(cActor* c, cActor* p) { return (*p->bodyBox)[1] - (*c->bodyBox)[3]; }

bool pulseIn(cActor* c) {
  const cActorStatics& m = actors();
  return m.meterValue >= param(c, kLowestPass) && m.meterValue <= param(c, kHighestPass);
}

void placeIcon(cActor* p, int x, int y) {
  p->icon->x = x;
  p->icon->y = y;
}

void showPassIcon(cActor* p) {
  if (p->icon && p->icon->state != kPassIcon) cActor::removeIcon(p);
  cActor::showIcon(p, kPassIcon, p->x, p->y - kIconAbove);
  if (p->icon) placeIcon(p, p->x, p->y - kIconAbove);
}

bool showsMarker(cActor* p) {
  return p->icon && p->icon->sprite == cGame::getSprite(kMarkerSprite) && p->icon->state == kMarkerIdle;
}

// The world holds still on the marker until the player taps it or presses '0'.
void askForTap(cActor* p) {
  if (actors().meterActive) return;
  requestStillFrame();
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  int x = camera.cameraX + kViewCentreX, y = camera.cameraY + kViewCentreY;
  if (!showsMarker(p)) {
    cActor::removeIcon(p);
    cActor::ensureTouchMarker(p, x, y);
  }
  if (!p->icon) return;
  placeIcon(p, x, y);
  if (cActor::isPointerNearTouchMarker(p)) cActor::setAnim(p->icon, kMarkerPressed);
  if (!cGame::isKeyPressed(kZeroKey) && !cActor::isTapNearTouchMarker(p)) return;
  cActor::removeIcon(p);
  cActorStatics& m = actors();
  m.meterValue = m.meterLimit = -1;
  m.meterActive = 1;
  cGame::resetKeys();
  cActor::setAnim(p, kArmed);
  m.touchPromptActive = 1;
}

void crossGate(cActor* c, cActor* p) {
  if (!actors().meterActive || !pulseIn(c)) {
    cActor::removeIcon(p);
    cActor::showIcon(p, kDeathIcon, p->x, p->y - kIconAbove);
    cGame::damagePlayer(kDeadly);
    return;
  }
  showPassIcon(p);
}

// The tap given, the pulse starts once the player leaves the band towards the gate.
void startPulse(cActor* c, cActor* p) {
  cActorStatics& m = actors();
  if (!m.meterActive || !m.touchPromptActive || m.meterValue != -1) return;
  cActor::setAnim(p, kPulseRunning);
  m.meterValue = kPulseStart;
  m.meterHigh = m.meterRising = 0;
  m.meterHold = param(c, kPulseRepeats);
}

void awayFromGate(cActor* c, cActor* p, int d) {
  if (p->icon && p->icon->state == kSpentIcon) cActor::removeIcon(p);
  startPulse(c, p);
  if (d > 0 && d < param(c, kOuterBand)) {
    if (pulseIn(c)) showPassIcon(p);
    return;
  }
  cActor::removeIcon(p);
  if (d < 0) {
    actors().touchPromptActive = 0;
    cGame::removeActor(c);
    if (p->state == 26 || p->state == kPulseRunning || p->state == 29) cActor::setAnim(p, kPassed);
  }
  cGame::endStillFrame();
}

// ---- Key-sequence prompt

ObjectArray* icons() { return actors().keyIcons; }

KSLibPlayer* iconAt(int i) {
  ObjectArray* all = icons();
  return all && i >= 0 && i < all->length ? static_cast<KSLibPlayer*>((*all)[i]) : nullptr;
}

bool iconFinished(const KSLibPlayer* icon) { return icon->anim < 0 || (icon->loops >= 0 && icon->finished); }

int digitAt(cActor* c, int i) {
  IntArray* digits = c->attackBox;
  return digits && i >= 0 && i < digits->length ? (*digits)[i] : 0;
}

// A digit the keypad lacks cannot be pressed.
int keyMaskOf(int digit) {
  IntArray* masks = actors().keypadMasks;
  return masks && digit >= 0 && digit < masks->length ? (*masks)[digit] : 0;
}

bool freezes(cActor* c) { return param(c, kFreezes) != 0; }

void clearFireKeys() {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  k.keysPressed &= ~KeyBits::kFireMask;
  k.keysHeld &= ~KeyBits::kFireMask;
}

// A vertical level keeps running under the prompt: only fire, which answers it, is taken back.
void takeBackKeys() {
  if (cGame::isLevelKind3()) clearFireKeys();
  else cGame::resetKeys();
}

void endCutsceneOfOther() {
  cGameActorStatics& game = statics<cGameActorStatics>();
  cActor* scene = game.cutsceneActor;
  if (!scene || !cActor::isScriptRunning(scene)) return;
  cActor::onScriptFinished(scene);
  cGame::removeActor(scene);
  game.cutsceneActor = nullptr;
}

// A script the level lacks is not started: the controller would stay the cut-scene actor once gone.
bool startSuccessScript(cActor* c) {
  int script = cGame::findScriptIndex(c->mode);
  if (script < 0) return false;
  cActor::setScript(c, script);
  c->flags |= ActorFlag::kCutsceneProof | ActorFlag::kAlwaysAwake;
  statics<cGameActorStatics>().cutsceneActor = c;
  cActor::startScript(c, c->scriptId);
  c->flags |= ActorFlag::kHidden;
  return true;
}

void finishSequence(cActor* c) {
  c->flags |= kFinishedFlag;
  c->health = 0;
  c->valueE = 0;
  c->attackBox = nullptr;
  for (int i = 0; icons() && i < icons()->length; ++i) (*icons())[i] = nullptr;
  statics<cOmbristStatics>().actionsLocked = 0;
  if (freezes(c)) actors().actorsFrozen = 0;
  bool vertical = cGame::isLevelKind3();
  if (!(c->mode > 0 && startSuccessScript(c)) && vertical) cGame::removeActor(c);
  if (vertical) {
    clearFireKeys();
    cGame::endStillFrame();
    cActor::stopSlowMotion();
  } else {
    cGame::resetKeys();
  }
}

void ensureIcon(int i) {
  ObjectArray* all = icons();
  if (!all || i >= all->length) return;
  if (!(*all)[i]) {
    KSLibPlayer* icon = newObject<KSLibPlayer>();
    (*icons())[i] = icon;
  }
  KSLibPlayer* icon = iconAt(i);
  if (!icon) return;
  icon->setSprite(cGame::getSprite(kMarkerSprite));
  icon->setAnim(0, -1);
}

// The digits from the first non-zero one on are shown; the last always is.
void setUpSequence(cActor* c) {
  takeBackKeys();
  c->flags = (c->flags & ~ActorFlag::kHidden) | ActorFlag::kAlwaysAwake;
  c->subState = c->valueG = 0;
  c->mode = param(c, kRunning);
  c->valueA = 0;
  c->layer = kPromptLayer;
  if (!c->attackBox || c->attackBox->length < kDigits) {
    IntArray* digits = newIntArray(kDigits);
    c->attackBox = digits;
  }
  if (!c->attackBox) return;
  for (int i = 0; i < kDigits; ++i) {
    int digit = (param(c, kSequence) >> (12 - 4 * i)) & 15;
    (*c->attackBox)[i] = digit;
    if (i == kDigits - 1 || c->valueA > 0 || digit != 0) {
      c->valueA += 1;
      ensureIcon(i);
    }
  }
  c->valueE = 0;
  while (c->valueG == 0 && c->subState < kDigits) c->valueG = digitAt(c, c->subState++);
  c->valueB = c->valueC = c->subState - 1;
}

bool answered(cActor* c) {
  if (cGame::isKeyPressed(keyMaskOf(c->valueG))) return true;
  KSLibPlayer* icon = iconAt(c->valueB);
  return icon && cGame::isTapInRect(icon->x - kIconTouch, icon->y - kIconTouch, 2 * kIconTouch, 2 * kIconTouch);
}

// A wrong input on the first awaited digit is ignored; any later one fails the sequence.
void awaitDigit(cActor* c) {
  if (c->health >= param(c, kTimeLimit)) {
    if (c->valueB < kFailed) c->valueB += kFailed;
    return;
  }
  if (c->valueB >= kFailed || c->mode == param(c, kSuccess)) return;
  c->health += 1;
  if (answered(c)) {
    if (KSLibPlayer* icon = iconAt(c->valueB)) icon->setAnim(1, 1);
    if (c->subState > kDigits - 1) {
      c->mode = param(c, kSuccess);
    } else {
      c->valueB = c->subState;
      c->valueG = digitAt(c, c->subState++);
    }
  } else if (cGame::isAnyInput() && c->valueB != c->valueC) {
    c->valueB += kFailed;
  }
}

// The icon whose last animation ends the prompt: the answered last one, or the one that failed.
KSLibPlayer* closingIcon(cActor* c) {
  if (c->valueB >= kFailed) return iconAt(c->valueB - kFailed);
  return c->mode == param(c, kSuccess) ? iconAt(c->valueB) : nullptr;
}

void paintTimeBar(cActor* c) {
  int limit = param(c, kTimeLimit);
  if (limit <= 0 || limit >= kNoBar) return;
  javax_microedition_lcdui_Graphics* g = actors().frameGraphics;
  if (!g) return;
  g->setColor(kBarColour);
  g->fillRect(kBarX, kBarY, (limit - c->health) * kBarWidth / limit, kBarHeight);
  g->setColor(kBarFrameColour);
  g->drawRect(kBarX, kBarY, kBarWidth, kBarHeight);
}

void paintIcons(cActor* c) {
  int shown = c->valueA;
  int spacing = 800 / (shown + 1), first = kDigits - shown;
  for (int i = 0; i < shown; ++i) {
    KSLibPlayer* icon = iconAt(first + i);
    if (!icon) continue;
    icon->x = spacing - 10 + i * spacing;
    icon->y = kIconRowY;
    icon->update(statics<KSLibLoopStatics>().frameTime);
    icon->render();
  }
}

}  // namespace

void controller::updateTimingGate(cActor* c) {
  cActor* p = player();
  if (actors().formCrashed) {
    cGame::removeActor(c);
    return;
  }
  if (!p || !p->bodyBox || !c->bodyBox) return;
  int d = gateDistance(c, p);
  if (d > param(c, kInnerBand) && d < param(c, kOuterBand)) askForTap(p);
  else if (playerTouches(c)) crossGate(c, p);
  else awayFromGate(c, p, d);
}

void controller::updateKeySequence(cActor* c) {
  if (actors().formCrashed) {
    cGame::removeActor(c);
    return;
  }
  if (cActor::isScriptRunning(c)) {
    cActor::updateScript(c);
    return;
  }
  if (c->flags & kFinishedFlag) {
    cGame::removeActor(c);
    return;
  }
  c->flags |= ActorFlag::kHidden;
  if (!playerTouches(c)) {
    statics<cOmbristStatics>().actionsLocked = 0;
    return;
  }
  endCutsceneOfOther();
  c->flags &= ~ActorFlag::kHidden;
  statics<cOmbristStatics>().actionsLocked = 1;
  if (freezes(c)) actors().actorsFrozen = 1;
  if (c->health != 0 && c->valueE) {
    finishSequence(c);
    return;
  }
  if (c->health == 0 && c->valueE) return;
  if (cGame::isLevelKind3() && !(actors().slowMotion && hud().stillFrameRequested)) {
    cActor::startSlowMotion(2);
    requestStillFrame();
  }
  if (c->health == 0) setUpSequence(c);
  awaitDigit(c);
}

void controller::paintKeySequence(cActor* c) {
  if (!playerTouches(c) || (c->flags & ActorFlag::kHidden)) return;
  KSLibPlayer* closing = closingIcon(c);
  if (closing && iconFinished(closing)) {
    c->valueE = 1;
    return;
  }
  paintTimeBar(c);
  paintIcons(c);
}
