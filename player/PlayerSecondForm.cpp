// The player's second form, in levels whose view scrolls on its own: it flies in four
// directions against a clock, shoots, charges a burst, and plays scripted sequences under the
// letterbox bars and the pulsing highlight. Its map collision keeps it out of walls and crashes
// it into deadly cells.

#include <algorithm>

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "player/cOmbrist.h"
#include "runtime/JavaInt.h"

namespace {

// Runs one tick of the flying form: collision first, then the clock, then the handling of the
// current state. A crash cuts the tick short, so neither the clock nor input runs after it. States
// open to input go through the controls, which charge or fire, set speeds and then let undriven
// axes settle; the other states settle directly or slow down by themselves. The steps talk through
// shared statics: the pulse, burst and crash flags, the clock and shot counter, and the camera's
// scroll speeds. Speeds end up copied to the linked actor, so a path that skips settling has to
// copy them itself.
constexpr int32_t kLeft = 0x1010, kRight = 0x2040, kUp = 0x4004, kDown = 0x8100, kFire = 0x10020;
constexpr int32_t kKey7 = 0x80, kKey9 = 0x200;
constexpr int32_t kStep = 1024, kMaxSpeed = 3072;  // 4 and 12 px per frame
// A clock unit lasts 6 ticks, so the warning, which starts at 24 units, covers about 144 ticks.
constexpr int kUnitFrames = 6, kWarningUnits = 25, kShotGap = 10, kChargeFrames = 10, kRunFrames = 15;
constexpr int kLetterbox = 20;
constexpr int kMessageState = 12;  // a message over the frozen game
constexpr int kWrapPeriod = 510;   // the map repeats every 17 rows
constexpr int kDeadlyCodes[] = {21, 22};

cActorStatics& actors() { return statics<cActorStatics>(); }
cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
cGameCameraStatics& camera() { return statics<cGameCameraStatics>(); }
cGameKeyStatics& keys() { return statics<cGameKeyStatics>(); }

// The pulsing highlight over the form; lowest -1 leaves its level unbounded.
void pulse(bool on, bool high, bool rising, int lowest) {
  cActorStatics& a = actors();
  a.meterActive = on;
  a.meterHigh = high;
  a.meterRising = rising;
  a.meterHold = 999;
  a.meterLimit = lowest;
}
void pulseOff() {
  actors().meterActive = 0;
  // Later calls that pass the current meterLimit on to the pulse then start from unbounded again.
  actors().meterLimit = -1;
}

int frameCount(cActor* p) { return p->sprite ? p->sprite->getAnimFrameCount(p->state) : 0; }

// The last two frames of the animation repeat.
void repeatLastTwo(cActor* p) {
  // With 8 frames, the animation goes back to frame 6 and so alternates between 6 and 7.
  if (cActor::isAnimOver(p)) p->frame = frameCount(p) - 2;
}

// States that play their own animation: the moves do not replace them.
bool animate(const cActor* p) { return p->state != 0 && p->state != 17 && p->state != 18 && p->state != 20; }

// Low time: the warning bubble once, and the scroll slowed to half while it lasts.
void warn(cOmbrist* p) {
  cActorStatics& a = actors();
  if (!a.formWarningShown) {
    cActor::ensureTargetSlots(p);
    if (IntArray* s = p->targetSlots) {
      (*s)[0] = 0, (*s)[1] = 0, (*s)[2] = -1, (*s)[3] = 25, (*s)[5] = 10, (*s)[6] = 10;
    }
    a.formWarningShown = 1;
  }
  cGameCameraStatics& c = camera();
  // A newly requested speed becomes the one to remember, and only half of it is applied: a pending
  // 6 gives a scroll of 3 with 6 saved.
  if (c.pendingScrollSpeed != 0) {
    a.savedScrollSpeed = c.pendingScrollSpeed;
    c.scrollSpeed = c.pendingScrollSpeed >> 1;
    c.pendingScrollSpeed = 0;
  } else if (a.savedScrollSpeed == 0) {
    // A non-zero saved speed marks the scroll as already halved. This runs on every low-time tick,
    // so without the mark a speed of 4 would drop to 2, 1 and 0.
    a.savedScrollSpeed = c.scrollSpeed;
    c.scrollSpeed >>= 1;
  }
}

// Axes still free to drift back; the movement code clears the one it is driving so that settling
// does not undo the acceleration.
struct Settling {
  bool horizontal = true, vertical = true;
};

// Speeds drift back: across to rest, down to the view's own scroll.
void settle(cOmbrist* p, Settling s) {
  // Moves one step at a time and lands exactly on the goal: 2500 towards 0 goes 1476, 452, 0.
  auto toward = [](int32_t v, int32_t goal) {
    int32_t d = v - goal;
    if (d > kStep) return v - kStep;
    if (d < -kStep) return v + kStep;
    return goal;
  };
  if (s.horizontal) p->vx = toward(p->vx, 0);
  if (s.vertical) p->vy = toward(p->vy, camera().scrollSpeedFine);
  cOmbrist::syncLinkedActor(p);
}

// Holding fire alone for more than 10 frames plays state 17, then 18 once charged. Letting go in
// 18 enters state 20 with the burst pending, which the state handling releases; letting go in 17
// drops back to 4 without a burst. An active pulse blocks charging.
void chargeAndFire(cOmbrist* p) {
  cActorStatics& a = actors();
  if (!a.meterActive && keys().keysHeldFrames > kChargeFrames && cGame::isOnlyKeyHeld(kFire)) {
    if (p->state != 18) cActor::setAnim(p, 17);
    if (cActor::isAnimOver(p)) {
      cActor::setAnim(p, 18);
      cGame::playSound(29, 1);
    }
  } else if (p->state == 18) {
    p->facing = p->x > camera().cameraX + 400 ? 1 : 0;  // towards the middle of the view
    cActor::setAnim(p, 20);
    a.formBurstPending = 1;
  } else if (p->state == 17) {
    cActor::setAnim(p, 4);
  }
  cGameHudStatics& h = hud();
  // A plain shot leaves on release, at least 10 ticks after the last one. The prevState tests keep
  // the release that ends a charge from firing a shot as well.
  if (!a.formBurstPending && p->prevState != 17 && p->prevState != 18 && cGame::isKeyReleased(kFire) &&
      h.formShotFrames >= kShotGap && animate(p)) {
    h.formShotFrames = 0;
    cActor::spawnFlyingFragment(p, false);
  }
}

bool padTapped(int cx, bool leftHalf) {
  const cGameKeyStatics& k = keys();
  // The two pads, centred at 642 and 757, overlap between 695 and 704; the split at 695 gives a
  // tap at 700 to the right one alone.
  return k.touchControlMode == 1 && cGame::isPointInRadius(k.tapX, k.tapY, cx, 397, 62) && (k.tapX < 695) == leftHalf;
}

// The automatic move to the target point, 10 px per frame on each axis.
void moveToTarget(cOmbrist* p) {
  cGameCameraStatics& c = camera();
  cGameKeyStatics& k = keys();
  auto runState = [&](int slow, int fast) {
    if (!animate(p)) return;
    // The automatic move counts as a held key, so the animation changes from slow to fast after
    // the same number of frames as under manual control.
    ++k.keysHeldFrames;
    cActor::setAnim(p, k.keysHeldFrames < kRunFrames ? slow : fast);
  };
  if (p->offsetX < p->x && !p->wallLeft) {
    p->x -= 10;
    runState(33, 30);
  } else if (p->offsetX > p->x && !p->wallRight) {
    p->x += 10;
    runState(32, 31);
  }
  // Target and form both ride along with the scroll, which keeps the target at the same place in
  // the view.
  p->offsetY += c.scrollSpeed;
  p->y += c.scrollSpeed;
  if (p->offsetY > p->y) {
    p->y += 10;
    if (animate(p)) cActor::setAnim(p, 5);
  } else if (p->offsetY < p->y) {
    p->y -= 10;
    if (animate(p)) cActor::setAnim(p, 4);
  }
  // Points behind a wall or beyond the view's limits are given up.
  if ((p->offsetX < p->x && p->leftScanCode >= 10) || (p->offsetX > p->x && p->rightScanCode >= 10)) p->offsetX = p->x;
  if ((p->offsetY < p->y && c.playerViewY <= c.playerViewMinY) || (p->offsetY > p->y && c.playerViewY >= c.playerViewMaxY))
    p->offsetY = p->y;
  // Snapping stops the 10 px steps from swinging around the target: from 100 towards 107 the form
  // reaches 110, then is set to 107.
  if (java::iabs(p->offsetX - p->x) < 10) p->x = p->offsetX;
  if (java::iabs(p->offsetY - p->y) < 10) p->y = p->offsetY;
  // The pair of -1 means that there is no target.
  if (p->x == p->offsetX && p->y == p->offsetY) p->offsetX = p->offsetY = -1;
}

void move(cOmbrist* p, Settling& s) {
  cGameCameraStatics& c = camera();
  const cGameKeyStatics& k = keys();
  if (cGame::isKeyPressed(kKey7) || padTapped(642, true)) {
    if (animate(p)) cActor::setAnim(p, 20);
    p->facing = 1;
  }
  if (cGame::isKeyPressed(kKey9) || padTapped(757, false)) {
    if (animate(p)) cActor::setAnim(p, 20);
    p->facing = 0;
  }
  if (cGame::isKeyHeld(kLeft)) {
    if (p->vx > -kMaxSpeed) p->vx -= kStep;
    if (p->vx < -kMaxSpeed) p->vx = -kMaxSpeed;
    if (animate(p)) cActor::setAnim(p, k.keysHeldFrames < kRunFrames ? 33 : 30);
    p->facing = 0;
    s.horizontal = false;
  }
  if (cGame::isKeyHeld(kRight)) {
    if (p->vx < kMaxSpeed) p->vx += kStep;
    if (p->vx > kMaxSpeed) p->vx = kMaxSpeed;
    if (animate(p)) cActor::setAnim(p, k.keysHeldFrames < kRunFrames ? 32 : 31);
    p->facing = 0;
    s.horizontal = false;
  }
  if (cGame::isKeyHeld(kUp) && c.playerViewY > c.playerViewMinY) {
    // Vertical speed is limited relative to the scroll: with a fine scroll of 512, the upward
    // limit is -2560.
    int32_t limit = c.scrollSpeedFine - kMaxSpeed;
    if (p->vy > limit) p->vy -= kStep;
    if (p->vy < limit) p->vy = limit;
    p->facing = 0;
    if (animate(p)) cActor::setAnim(p, 4);
    s.vertical = false;
  }
  if (cGame::isKeyHeld(kDown) && c.playerViewY < c.playerViewMaxY) {
    int32_t limit = c.scrollSpeedFine + kMaxSpeed;
    if (p->vy < limit) p->vy += kStep;
    if (p->vy > limit) p->vy = limit;
    p->facing = 0;
    if (animate(p)) cActor::setAnim(p, 5);
    s.vertical = false;
  }
  if (k.keysPressed == 0 && k.keysHeld == 0 && cActor::isAnimOver(p) && animate(p)) {
    p->facing = 0;
    cActor::setAnim(p, 4);
  }
  if (p->offsetX != -1 && p->offsetY != -1) {
    // The target overrides the keys. Position is changed directly and already includes the scroll,
    // so speeds are zeroed and settling is switched off on both axes.
    p->vx = p->vy = 0;
    s.horizontal = s.vertical = false;
    moveToTarget(p);
  }
}

// Input, unless a touch prompt or a locked sequence holds the form; then the speeds settle.
void controls(cOmbrist* p) {
  Settling s;
  if (!actors().touchPromptActive && !statics<cOmbristStatics>().actionsLocked) {
    if (hud().curtainTargetHeight == kLetterbox) hud().curtainTargetHeight = 0;
    chargeAndFire(p);
    move(p, s);
  }
  // Runs even while input is locked; both axes are then free and the form drifts to a stop in the
  // view.
  settle(p, s);
}

// A scripted step under the letterbox: at its end the next state (and the pulse as given).
void sequenceStep(cOmbrist* p, int next) {
  hud().curtainTargetHeight = kLetterbox;
  if (cActor::isAnimOver(p)) cActor::setAnim(p, next);
}

void byState(cOmbrist* p) {
  // Read before any animation change, so a pulse change happens on the same tick as the step to
  // the next state.
  bool over = cActor::isAnimOver(p);
  switch (p->state) {
    case 0:
      repeatLastTwo(p);
      controls(p);
      return;
    case 1: case 9: case 12: case 27:
      hud().curtainTargetHeight = kLetterbox;
      if (over) {
        if (actors().meterActive) pulseOff();
        if (hud().curtainTargetHeight == kLetterbox) hud().curtainTargetHeight = 0;
        cActor::setAnim(p, 4);
      }
      break;
    case 2: case 24:
      // Halving replaces settling here, 3072 to 1536 to 768, so the linked actor is synchronised
      // by hand.
      p->vx >>= 1;
      p->vy >>= 1;
      if (over || !cActor::isActive(p)) cGame::setGameState(kMessageState);
      cOmbrist::syncLinkedActor(p);
      return;
    case 3:
      if (over) {
        cActor::setAnim(p, 4);
        break;
      }
      p->facing = 0;
      controls(p);
      return;
    case 4: case 5: case 17: case 18:
      controls(p);
      return;
    case 20:
      // Turning also uses state 20, without a pending burst; then only the animation plays.
      if (actors().formBurstPending) {
        // The burst leaves once, on the first tick of frame 5.
        if (p->frame == 5 && p->frameTimer == 0)
          for (int i = 0; i < 8; ++i) cActor::spawnFlyingFragment(p, true);
        if (p->frame <= 10) pulse(true, true, true, actors().meterLimit);
        else pulse(true, false, false, 100);
      }
      if (over) {
        pulseOff();
        // Plain shots stay blocked until this is cleared.
        actors().formBurstPending = 0;
        cActor::setAnim(p, 4);
      }
      break;
    case 21:
      sequenceStep(p, 22);
      if (over) pulse(true, true, true, actors().meterLimit);
      break;
    case 22:
      sequenceStep(p, 23);
      if (over) pulse(true, false, false, 100);
      break;
    case 23:
      sequenceStep(p, 25);
      if (over) pulse(true, false, false, actors().meterLimit);
      break;
    case 25:
      sequenceStep(p, 4);
      if (over) pulseOff();
      break;
    case 26:
      hud().curtainTargetHeight = kLetterbox;
      repeatLastTwo(p);
      break;
    case 28:
      sequenceStep(p, 29);
      break;
    case 29:
      sequenceStep(p, 26);
      break;
    case 30: case 31: case 32: case 33:
      p->facing = 0;
      controls(p);
      return;
    default:
      break;
  }
  // Reached only by states that break; those that return have settled in the controls or handled
  // their speeds themselves.
  settle(p, Settling{});
}

// Rows of the map repeat every 510 px: any y is read in the band 510..1019.
int wrappedRow(int v) { return java::iadd(v, java::imul(1 - java::idiv(v, kWrapPeriod), kWrapPeriod)) / 30; }

bool deadly(int code) {
  for (int c : kDeadlyCodes)
    if (code == c) return true;
  return false;
}

}  // namespace

void cOmbrist::updateType25(cOmbrist* p) {
  cActorStatics& a = actors();
  cGameHudStatics& h = hud();
  ++h.formShotFrames;
  collideSecondForm(p);
  if (a.formCrashed) {
    if (cActor::isAnimOver(p) || !cActor::isActive(p)) cGame::setGameState(kMessageState);
    return;
  }
  if (a.hurtFlash > 0) --a.hurtFlash;
  bool clockRuns = h.timeOutro < 0;
  // A stopped clock skips the decrement too, so the current unit resumes where it paused.
  if (clockRuns && --h.formTickFrames <= 0) {
    h.formTickFrames = kUnitFrames;
    --h.timeLeft;
  }
  if (h.timeLeft < 0) h.timeLeft = 0;
  // At exactly 25 neither branch runs; once time rises above 25, the warning bubble may show
  // again.
  if (h.timeLeft > kWarningUnits) a.formWarningShown = 0;
  else if (h.timeLeft < kWarningUnits && h.timeBonus == 0 && clockRuns) warn(p);
  if (h.timeLeft == 0 && clockRuns) {
    // State 24 is entered once, so its animation can finish. Health is zeroed below, but the
    // branch order keeps the death state 2 from replacing 24 while time stays at 0.
    if (p->state != 24) {
      a.meterValue = 90;
      pulse(true, false, false, -1);
      cActor::setAnim(p, 24);
    }
    IntArray* life = statics<cOmbristStatics>().playerHealth;
    if (life && life->length > 1) (*life)[1] = 0;
  } else if (isPlayerDead()) {
    cActor::setAnim(p, 2);
  }
  // An active pulse cancels the automatic move.
  if (a.meterActive) p->offsetX = p->offsetY = -1;
  byState(p);
}

void cOmbrist::collideSecondForm(cOmbrist* p) {
  cActorStatics& a = actors();
  cGameCameraStatics& c = camera();
  // The first call only arms the check; tiles are tested from the next call on.
  if (!a.formCollisionArmed) {
    a.formCollisionArmed = 1;
    return;
  }
  if (a.formCrashed) {
    p->vx = p->vy = 0;
    p->y -= c.scrollSpeed;
    return;
  }
  if (c.cameraLocked || a.burstFrames > 0) {
    p->wallLeft = p->wallRight = 0;
    // With tile tests skipped, the 800 px width of the view is the only limit.
    p->x = std::clamp(p->x, c.cameraX, c.cameraX + 800);
    return;
  }
  if (!p->bodyBox) return;
  const IntArray& box = *p->bodyBox;
  int left = box[0], top = box[1], right = box[2], bottom = box[3];
  // Only rows wrap; columns are used as they are. A y of 1200 becomes 690, row 23, and 100 becomes
  // 610, row 20.
  int topRow = wrappedRow(top), bottomRow = wrappedRow(bottom);
  p->leftScanCode = cActor::getTileAt(p, left / 30, topRow);
  p->rightScanCode = cActor::getTileAt(p, right / 30, topRow);
  p->leftFootCode = cActor::getTileAt(p, left / 30, bottomRow);
  p->rightFootCode = cActor::getTileAt(p, right / 30, bottomRow);
  p->wallLeft = p->wallRight = 0;
  // Only the two upper corners crash the form; a deadly code at a lower corner counts merely as a
  // code of 10 or more.
  if (deadly(p->leftScanCode) || deadly(p->rightScanCode)) {
    p->vx = p->vy = 0;
    p->y -= c.scrollSpeed;
    a.formCrashed = 1;
    cActor::setAnim(p, 34);
  } else if (!cActor::isActive(p) && p->y > c.cameraY) {
    cGame::setGameState(kMessageState);
  } else if ((p->leftScanCode >= 10 && p->leftFootCode >= 10) || (p->rightScanCode >= 10 && p->rightFootCode >= 10)) {
    // Wraps the top edge as the rows are wrapped, but keeps it in pixels. Getting here takes codes
    // of at least 10 at both corners of one side; a single corner pushes nothing.
    int edgeY = java::iadd(top, java::imul(1 - java::idiv(top, kWrapPeriod), kWrapPeriod));
    if (cActor::isLeftSideOpenFirst(p)) cActor::pushOutLeft(p, right, right, edgeY);
    else cActor::pushOutRight(p, right, right, edgeY);
  }
}
