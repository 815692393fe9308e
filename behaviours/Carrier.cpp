// Type 69, the boarded carrier: the player drops into it from above and rides it behind
// everything else; movable carriers go left and right with the keys. A soldier standing beside
// it that does not look at the player can be taken down: a touch marker shows, and a tap on it
// or the fire key starts the take-down of carrier, player and soldier together.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameHudStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

using actorlists::param;
using actorlists::player;

constexpr int kSideKeys = 0x3050;
constexpr int kRightKeys = 0x2040;
constexpr int kLeftKeys = 0x1010;
constexpr int kRideSpeed = 1536;
constexpr int kBeside = 40;  // px between the carrier's side and a soldier it can take down

// Kinds, in params[0]; kind 2 is movable without a target of its own.
constexpr int kFixed = 0;
constexpr int kPickingMovable = 1;
// A carrier whose take-down ends the level as failed.
constexpr int kFailingMode = 1;

// Carrier states.
constexpr int kWaiting = 0;
constexpr int kBoarding = 1;
constexpr int kTakeDown = 2;
constexpr int kMoving = 6;
constexpr int kStill = 7;

// The player's and the target's states.
constexpr int kRiding = 250;
constexpr int kTakingDown = 244;
constexpr int kTakenDown = 117;

int kind(cActor* k) { return param(k, 0, -1); }
int left(cActor* a) { return (*a->bodyBox)[0]; }
int top(cActor* a) { return (*a->bodyBox)[1]; }
int right(cActor* a) { return (*a->bodyBox)[2]; }
int bottom(cActor* a) { return (*a->bodyBox)[3]; }

bool touchesPlayer(cActor* k) {
  cActor* p = player();
  return p && cActor::rectsOverlap(p->bodyBox, k->bodyBox);
}

// The take-down's states have a second set of animations for the alternative content.
int stepState(int normal, int alternative) {
  return statics<cGameStatics>().altContentFlag ? alternative : normal;
}

void highlightWhenPointedAt(cActor* k) {
  if (cActor::isPointerNearTouchMarker(k) && k->icon) cActor::setAnim(k->icon, 1);
}

void dropTarget(cActor* k) {
  k->owner = nullptr;
  cActor::removeIcon(k);
}

bool standsBeside(cActor* k, cActor* d) {
  return (d->x - right(k) < kBeside && left(d) > right(k)) || (left(k) - d->x < kBeside && right(d) < left(k));
}

bool isPickable(cActor* k, cActor* d, cActor* p) {
  return d->type == 11 && d->bodyBox && !cActor::isFacing(d, p) && bottom(d) > top(k) && top(d) < bottom(k) &&
         standsBeside(k, d);
}

// A target that has moved away, has come against the carrier or is gone is dropped.
bool hasLeft(cActor* k, cActor* t) {
  if (!t->bodyBox) return true;
  return (t->x - right(k) > kBeside && left(t) > right(k)) || (left(k) - t->x > kBeside && right(t) < left(k)) ||
         cActor::rectsOverlap(t->bodyBox, k->bodyBox);
}

}  // namespace

void cActor::pickSoldierTargetFromCarrier(cActor* k) {
  cActor* p = player();
  if (!p || !k->bodyBox || kind(k) != kPickingMovable || k->mode == kFailingMode ||
      (k->state != kMoving && k->state != kStill) || p->owner != k)
    return;
  if (cActor* t = k->owner) {
    if (hasLeft(k, t)) dropTarget(k);
    return;
  }
  actorlists::forEachDrawn([&](cActor* d) {
    if (k->owner || !isPickable(k, d, p)) return;
    k->owner = d;
    ensureTouchMarker(k, k->x + 93, k->y - 115);
    highlightWhenPointedAt(k);
  });
}

namespace {

void board(cActor* k, cActor* p, int state) {
  cActor::setAnim(p, kRiding);
  p->facing = 0;
  p->layer = -1;
  cActor::setAnim(k, state);
  p->ax = p->ay = p->vx = p->vy = 0;
  p->x = (left(k) + right(k)) / 2;
  p->y = (top(k) + bottom(k)) / 2;
  p->owner = k;
}

// Movable carriers are boarded from above their middle line only.
void updateWaiting(cActor* k, cActor* p) {
  if (!cOmbrist::isAirborneState(p->state) || !touchesPlayer(k)) return;
  if (kind(k) == kFixed) {
    k->owner = cGame::findActorById(param(k, 1, -1));
    board(k, p, kStill);
  } else if (bottom(p) < (top(k) + bottom(k)) / 2) {
    board(k, p, kBoarding);
  }
}

// A fixed carrier's target is ready while it stands within reach and looks away.
bool isTargetReady(cActor* k, cActor* t, cActor* p) {
  if (kind(k) != kFixed) return true;
  if (t->x - right(k) >= kBeside || cActor::isFacing(t, p)) {
    cActor::removeIcon(k);
    return false;
  }
  cActor::ensureTouchMarker(k, right(k) + 45, top(k) - 45);
  highlightWhenPointedAt(k);
  return true;
}

void startTakeDown(cActor* k, cActor* t, cActor* p) {
  cActor::setAnim(p, kTakingDown);
  p->flags |= ActorFlag::kAnimStopped;
  p->y = (top(k) + bottom(k)) / 2;
  p->x = right(k);
  cOmbristStatics& s = statics<cOmbristStatics>();
  if (s.ownedItems & 2) {
    s.currentItem = 1;
    cActor* holder = statics<cActorStatics>().interactionTarget;
    cActor* carried = holder ? holder->carried : nullptr;
    if (carried && carried->type == 16 && (carried->state == 2 || carried->state == 8)) cActor::releaseCarried(holder);
  }
  cActor::setAnim(t, kTakenDown);
  t->layer = -1;
  cActor::setAnim(k, kTakeDown);
  cActor::removeIcon(k);
}

// A target removed from the level is dropped before anything reads its boxes.
void updateStill(cActor* k, cActor* p) {
  if (k->mode == kFailingMode) return;
  cActor* t = k->owner;
  if (t && !t->bodyBox) {
    dropTarget(k);
    t = nullptr;
  }
  if (t && isTargetReady(k, t, p) && (cGame::isKeyPressed(KeyBits::kFireMask) || cActor::isTapNearTouchMarker(k))) {
    startTakeDown(k, t, p);
    return;
  }
  if (kind(k) != kFixed && cGame::isKeyHeld(kSideKeys)) cActor::setAnim(k, kMoving);
}

void setRideSpeed(cActor* k, cActor* p, int vx) { k->vx = p->vx = vx; }

void updateMoving(cActor* k, cActor* p) {
  cActor::collideWithMap(k, true);
  if (cGame::isKeyHeld(kRightKeys)) {
    setRideSpeed(k, p, kRideSpeed);
  } else if (cGame::isKeyHeld(kLeftKeys)) {
    setRideSpeed(k, p, -kRideSpeed);
  } else if (cGame::isKeyReleased(kSideKeys)) {
    setRideSpeed(k, p, 0);
    cActor::setAnim(k, kStill);
  }
  if (cActor::isWallContactAhead(k)) setRideSpeed(k, p, 0);
}

// The player walks away from a carrier it has left; the carrier goes dormant behind it.
void leaveWhenPlayerIsOut(cActor* k, cActor* p) {
  if (touchesPlayer(k) || p->layer != -1) return;
  p->layer = 100;
  cActor::removeIcon(k);
  k->flags |= ActorFlag::kDormant | ActorFlag::kAnimStopped;
}

void setPlayerDown(cActor* k, cActor* p) {
  cActor::setAnim(k, stepState(12, 5));
  cActor::setAnim(p, 0);
  p->flags &= ~ActorFlag::kAnimStopped;
  cActor::dropToGround(p);
  p->owner = nullptr;
}

void updateAfterTakeDown(cActor* k, cActor* p) {
  if (!cActor::isAnimOver(k)) return;
  if (k->mode == kFailingMode) {
    statics<cGameMenuStatics>().menuSelection = -1;
    statics<cGameHudStatics>().failureReason = 1;
    cGame::setGameState(GameState::kFailureMessage);
    return;
  }
  if (kind(k) == kPickingMovable) {
    cActor::setAnim(k, kStill);
  } else if (kind(k) == kFixed) {
    if (p->state == kTakingDown) setPlayerDown(k, p);
    else leaveWhenPlayerIsOut(k, p);
  }
}

void updateSetDown(cActor* k, cActor* p) {
  if (kind(k) == kFixed && cActor::isAnimOver(k)) cActor::setAnim(k, stepState(11, 4));
  leaveWhenPlayerIsOut(k, p);
}

}  // namespace

void cActor::updateType69(cActor* k) {
  pickSoldierTargetFromCarrier(k);
  cActor* p = player();
  if (!p || !p->bodyBox || !k->bodyBox) return;
  switch (k->state) {
    case kWaiting: updateWaiting(k, p); return;
    case kBoarding:
      if (!isAnimOver(k)) return;
      setAnim(k, kStill);
      updateStill(k, p);
      return;
    case kStill: updateStill(k, p); return;
    case kMoving: updateMoving(k, p); return;
    case kTakeDown:
      if (!isAnimOver(k)) return;
      setAnim(k, stepState(10, 3));
      p->x = (left(k) + right(k)) / 2;
      return;
    case 10: case 3:
      if (!isAnimOver(k)) return;
      setAnim(k, stepState(11, 4));
      dropTarget(k);
      return;
    case 11: case 4: updateAfterTakeDown(k, p); return;
    case 12: case 5: updateSetDown(k, p); return;
    default: return;
  }
}
