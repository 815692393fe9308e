// What the player collects by touching it: two kinds of objects that play a collected animation
// and vanish, the health refill, the item that flies to the player and counts, and the collectible
// token, placed in the level or dropped, which spirals in to the player.

#include <algorithm>

#include "actors/cActor.h"
#include "framework/KSLibMath.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"

namespace {

constexpr int kPickupSound = 15;
constexpr int kTokenStat = 5;
constexpr int kItemStat = 4;
constexpr int kAimAbove = 30;  // the player's aiming point is this far above its feet

cActor* player() { return statics<cGameActorStatics>().player; }

bool touchesPlayer(cActor* a, cActor* p) { return p && cActor::rectsOverlap(p->bodyBox, a->bodyBox); }

void removeWhenAnimOver(cActor* a) {
  if (cActor::isAnimOver(a)) cGame::removeActor(a);
}

void collect(cActor* a, int state) {
  cActor::setAnim(a, state);
  cGame::playSound(kPickupSound, 1);
}

IntArray* stats() { return statics<cGameActorStatics>().stats; }

void setPlayerLife(int life) {
  IntArray* health = statics<cOmbristStatics>().playerHealth;
  if (health && health->length > 1) (*health)[1] = life;
}

// The refill works only while the player is on its feet, except in a scrolling level.
bool refillAllowed(cActor* p) {
  switch (p->state) {
    case 0: case 1: case 7: case 11: case 12: case 26: case 79: return true;
    default: return cGame::isLevelKind3();
  }
}

// The homing item steers at the player: across at 10 px a frame, vertically towards its box.
void homeIn(cActor* item, cActor* p) {
  item->vx = item->x < p->x ? 2560 : -2560;
  if (item->vy > p->vy) item->vy -= 1536;
  const IntArray &box = *item->bodyBox, &target = *p->bodyBox;
  if (box[1] >= target[1]) {
    if (box[3] > target[3]) item->vy -= 512;
  } else {
    item->vy = 512;
  }
  if (touchesPlayer(item, p)) {
    item->ax = item->vy = item->vx = 0;
    cActor::setAnim(item, 16);
  }
}

// The flying token. Its fields: mode 0 out, 1 in; offsetX/Y the centre; valueA the direction in
// degrees, valueD the same in circle units; subState the outward radius, valueC its end and then
// the inward radius; startY the distance to the aiming point; targetY the inward radius step.
int circleUnits(int degrees) { return java::idiv(java::imul(degrees, 256), 360); }

void placeOnCircle(cActor* t, int radius) {
  t->valueD = circleUnits(t->valueA);
  t->x = t->offsetX + (java::imul(radius, KSLibMath::cos(t->valueD)) >> 8);
  t->y = t->offsetY + (java::imul(radius, KSLibMath::cos(64 - t->valueD)) >> 8);
}

void flyOut(cActor* t) {
  if (t->subState < t->valueC) t->subState += 15;
  else --t->timer;
  placeOnCircle(t, t->subState);
  if (t->subState >= t->valueC && t->timer <= 0) {
    t->mode = 1;
    t->timer = 0;
    t->valueC = t->subState;
    t->subState = 0;
  }
}

// The centre follows the target 5 px a frame; the answer is the distance left, made absolute.
int followCentre(int32_t& centre, int target) {
  int e = target - centre;
  if (java::iabs(e) < 5) {
    centre = target;
    return 0;
  }
  centre += e > 0 ? 5 : -5;
  return java::iabs(e);
}

void spiralIn(cActor* t, cActor* p) {
  t->valueA -= 10;
  if (t->valueA <= 0) t->valueA += 360;
  int ex = followCentre(t->offsetX, p->x);
  int ey = followCentre(t->offsetY, p->y - kAimAbove);
  if (ex == 0) {
    t->startY = ey;
  } else if (ey == 0) {
    t->startY = ex;
  } else {
    t->valueD = circleUnits(KSLibMath::atan2Fast(ex, ey));
    t->startY = java::iabs(java::idiv(java::imul(ex, 256), KSLibMath::cos(t->valueD)));
  }
  int step = t->targetY++;
  if (t->valueC < t->startY) t->valueC = std::min(t->valueC + step, t->startY);
  else if (t->valueC > t->startY) t->valueC = std::max(t->valueC - step, t->startY);
  if (t->valueC < 20) t->valueC = 20;
  placeOnCircle(t, t->valueC);
  if (java::iabs(p->x - t->x) < 20 && java::iabs(p->y - kAimAbove - t->y) < 20) cActor::setAnim(t, 2);
}

// A placed token is counted when touched and then flies in from where it lies.
void takePlacedToken(cActor* t, cActor* p) {
  ++(*stats())[kTokenStat];
  cGame::countCollectible();
  collect(t, 1);
  int dx = t->x - p->x;
  int dy = t->y - p->y - kAimAbove;
  t->valueA = KSLibMath::atan2Fast(dx, java::iabs(dy));  // circle units, kept in the degrees field
  t->valueC = java::iabs(dx);
  if (t->valueC == 0) t->valueC = java::iabs(t->y - p->y + kAimAbove);
  t->targetY = 5;
  t->params = nullptr;
  t->mode = 1;
  t->subState = 0;
  t->timer = 0;
  t->offsetX = p->x;
  t->offsetY = p->y - kAimAbove;
}

void flyToken(cActor* t, cActor* p) {
  if (!t->params) {
    IntArray* slots = newIntArray(10);
    for (int32_t i = 0; slots && i < slots->length; ++i) (*slots)[i] = -1;
    t->params = slots;
  }
  t->flags |= ActorFlag::kAlwaysAwake;
  t->layer = p->layer + 1;
  if (t->mode == 0) flyOut(t);
  else if (t->mode == 1) spiralIn(t, p);
}

}  // namespace

void cActor::updateType3(cActor* a) {
  cActor* p = player();
  switch (a->state) {
    case 0:
      if (touchesPlayer(a, p)) collect(a, 1);
      break;
    case 2:
      if (touchesPlayer(a, p)) {
        collect(a, 3);
        setAnim(p, 91);
      }
      break;
    case 1: case 3: removeWhenAnimOver(a); break;
    default: break;
  }
}

void cActor::updateType6(cActor* a) {
  cActor* p = player();
  switch (a->state) {
    case 3:
      if (touchesPlayer(a, p)) setAnim(a, 7);
      break;
    case 5:
      if (touchesPlayer(a, p)) setAnim(a, 6);
      break;
    case 6: case 7: removeWhenAnimOver(a); break;
    default: break;
  }
}

void cActor::updateType19(cActor* a) {
  a->recomputeBoxes = 1;
  cActor* p = player();
  switch (a->state) {
    case 17: case 19:
      if (p && refillAllowed(p) && touchesPlayer(a, p)) {
        setPlayerLife(statics<cGameActorStatics>().maxLife);
        collect(a, 18);
      }
      break;
    case 18: case 20: removeWhenAnimOver(a); break;
    default: break;
  }
}

void cActor::updateType28(cActor* a) {
  cActor* p = player();
  switch (a->state) {
    case 8:
      if (p && rectsOverlap(a->attackBox, p->bodyBox)) {
        setAnim(a, 9);
        // The 25th item of a level restores the life to 90, whatever the maximum.
        if (++(*stats())[kItemStat] == 25) setPlayerLife(90);
      }
      break;
    case 9:
      if (p && a->bodyBox && p->bodyBox) homeIn(a, p);
      break;
    case 16: removeWhenAnimOver(a); break;
    default: break;
  }
  if (a->group == -1 && a->y - statics<cGameCameraStatics>().cameraY > 720) cGame::removeActor(a);
}

void cActor::updateType74(cActor* t) {
  cActor* p = player();
  if (!p) return;
  switch (t->state) {
    case 0:
      if (touchesPlayer(t, p)) takePlacedToken(t, p);
      break;
    case 1: flyToken(t, p); break;
    case 2:
      t->flags &= ~ActorFlag::kAlwaysAwake;
      t->x = p->x;
      t->y = p->y - kAimAbove;
      removeWhenAnimOver(t);
      break;
    default: break;
  }
}
