// The general projectile and effect actor (type 24): the pool's bullets and burst shells, the
// second form's shots and their bursts, the formation's pattern and aimed shots, the time
// pick-up, attached effects and the dropper's bomb; and the hit test of a thrown or shot object
// against the shooters, targets and attackers it can strike.

#include <algorithm>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ObjectContact.h"
#include "game/Tables.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"

namespace {

using actorlists::player;
using objectcontact::kHeavyHit;
using objectcontact::kHit;
using objectcontact::sendToPlayer;
using objectcontact::touchesPlayer;

constexpr int kBurstSound = 12;
constexpr int kTimeSound = 28;
constexpr int kBurstShell = 1;  // groupRow of a pool bullet that bursts into a fan
constexpr int kSpent = -1;
constexpr int kFanBullets = 9;
constexpr int kShellFlash = 9;  // the effect animation a state-21 shell leaves where it burst
constexpr int kStruckEffect = 8;
constexpr int kDownedState = 10;
constexpr int kStruckShot = 9;
constexpr int kShooterStrike = 20;
constexpr int kStrikeStun = 6;
constexpr int kStrikableAttacker = 1;  // the stateBits mark of a type-32 attacker thrown objects strike
constexpr int kFullTime = 150;
constexpr int kShotPoints = 8;

bool isPoolBullet(int s) { return (s >= 0 && s <= 4) || (s >= 21 && s <= 27); }

void backToPool(cActor* b) {
  b->flags = (b->flags | ActorFlag::kHidden) & ~ActorFlag::kAlwaysAwake;
  b->owner = nullptr;
}

void stopMoving(cActor* a) { a->vx = a->vy = a->ax = a->ay = 0; }

// The fuse reads the value before the decrement: a fuse of T bursts on the (T + 2)-th frame.
void burnFuse(cActor* shell) {
  if (shell->timer-- >= 0) return;
  cActor::fireBulletFan(shell, kFanBullets, false);
  if (shell->state == 21) cActor::spawnEffectAt(shell, kShellFlash, shell->x, shell->y);
  backToPool(shell);
}

// A bullet that hits the player flies on, no longer a shell.
void updatePoolBullet(cActor* b) {
  if (b->flags & ActorFlag::kHidden) return;
  if (!cActor::isActive(b)) {
    backToPool(b);
    b->groupRow = kSpent;
  } else if (b->groupRow == kBurstShell) {
    burnFuse(b);
    return;
  }
  if (!touchesPlayer(b->bodyBox)) return;
  sendToPlayer(kHeavyHit, b);
  b->groupRow = kSpent;
  b->owner = nullptr;
}

void removeWhenAnimOver(cActor* a) {
  if (cActor::isAnimOver(a)) cGame::removeActor(a);
}

void risingShot(cActor* a) {
  if (a->y <= a->targetY) cActor::setAnim(a, kStruckShot);
  a->targetY += statics<cGameCameraStatics>().scrollSpeed;
  if (cActor::checkThrownObjectHit(a)) cActor::setAnim(a, kStruckShot);
}

void burst(cActor* a) {
  if (a->frame == 1 && a->frameTimer == 0) cGame::playSound(kBurstSound, 1);
  cActor::updateRects(a);
  objectcontact::strikeFromFlight(a);
  if (!cActor::isAnimOver(a)) return;
  a->owner = nullptr;
  cGame::removeActor(a);
}

// The point the shot flies to: the owner's shotPoints[targetY] as {x in the level, y on the
// screen}; null when the owner, its points or that row is missing.
IntArray* shotPoint(cActor* a) {
  if (!a->owner || a->targetY < 0 || a->targetY >= kShotPoints) return nullptr;
  ObjectArray* points = arrayOrNull<ObjectArray>(a->owner->workRef2);
  if (!points || a->targetY >= points->length) return nullptr;
  IntArray* p = arrayOrNull<IntArray>((*points)[a->targetY]);
  return p && p->length >= 2 ? p : nullptr;
}

// Without a point to fly to, the shot bursts where it is.
void patternShot(cActor* a) {
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  IntArray* p = shotPoint(a);
  if (p && --a->timer > 0) {
    a->vx = java::idiv(java::imul((*p)[0] - a->screenX, 256), a->timer);
    a->vy = camera.scrollSpeedFine + java::idiv(java::imul((*p)[1] - a->screenY, 256), a->timer);
    return;
  }
  a->vx = 0;
  a->vy = camera.scrollSpeedFine;
  if (p) {
    a->screenX = a->x = (*p)[0];
    a->screenY = (*p)[1];
    a->y = (*p)[1] + camera.cameraY;
  }
  cActor::setAnim(a, kStruckShot);
}

void strikePlayerAndBurst(cActor* a) {
  if (!touchesPlayer(a->attackBox)) return;
  cActor::setAnim(a, kStruckShot);
  sendToPlayer(kHeavyHit, a);
}

void aimedShot(cActor* a) {
  if (a->screenY > a->targetY) cActor::setAnim(a, 15);
  else strikePlayerAndBurst(a);
}

// Removal nulls the boxes: the strike is tested first, so a touch in the last frame still counts.
void endingShot(cActor* a) {
  bool over = cActor::isAnimOver(a);
  strikePlayerAndBurst(a);
  if (over) cGame::removeActor(a);
}

void vanishingShot(cActor* a) {
  if (!cActor::isActive(a)) {
    cGame::removeActor(a);
  } else if (touchesPlayer(a->attackBox)) {
    sendToPlayer(kHeavyHit, a);
    cGame::removeActor(a);
  }
}

// The time pick-up never lets the second form's time left pass 150.
void takeTime(cActor* a) {
  cActorStatics& s = statics<cActorStatics>();
  s.meterActive = s.meterHigh = s.meterRising = 1;
  s.meterHold = 999;
  s.meterValue = 100;
  s.meterLimit = -1;
  cActor::setAnim(player(), 21);
  cGameHudStatics& hud = statics<cGameHudStatics>();
  hud.timeBonus = std::min(a->health, kFullTime - hud.timeLeft);
  s.hurtFlash = 0;
  if (s.savedScrollSpeed != 0) {
    statics<cGameCameraStatics>().scrollSpeed = s.savedScrollSpeed;
    s.savedScrollSpeed = 0;
  }
  s.burstFrames = 30;
  cActor::setAnim(a, 20);
  cGame::playSound(kTimeSound, 1);
}

void timePickup(cActor* a) {
  a->layer = 100;
  a->flags &= ~ActorFlag::kHidden;
  if (touchesPlayer(a->bodyBox)) takeTime(a);
}

void attachedEffect(cActor* a) {
  if (cActor* o = a->owner) {
    a->x = o->x + a->targetX;
    a->y = o->y + a->targetY;
    a->vx = a->vy = 0;
  }
  removeWhenAnimOver(a);
}

void fallingBomb(cActor* a) {
  a->recomputeBoxes = 1;
  if (touchesPlayer(a->bodyBox) || cActor::getTileAt(a, a->x / 30, a->y / 30) >= 20) {
    cActor::setAnim(a, 35);
    stopMoving(a);
  }
}

void bombBlast(cActor* a) {
  a->recomputeBoxes = 1;
  if (touchesPlayer(a->attackBox)) sendToPlayer(kHit, a);
  removeWhenAnimOver(a);
}

// --- the thrown-object hit test ---

// A shot of a shooter does not strike shooters; an object without an owner was shot by nobody.
bool shotByShooter(const cActor* object) {
  const cActor* o = object->owner;
  return o && (o->type == 54 || o->type == 30);
}

bool strikes(cActor* object, cActor* target) { return target && cActor::rectsOverlap(target->bodyBox, object->attackBox); }

void countDowned(cActor* target, cActor* object) {
  cActor::setAnim(target, kDownedState);
  ++(*statics<cGameActorStatics>().stats)[0];
  cActor::setAnim(object, kStruckShot);
}

void breakChild(cActor* shooter) {
  cActor* c = shooter->child;
  cActor::setAnim(c, 2);
  c->freeze = 0;
  cActor::spawnEffectAt(c, kStruckEffect, c->x, c->y);
}

bool strikeShooter54(cActor* object, cActor* t) {
  if (strikes(object, t->child)) {
    breakChild(t);
  } else if (!strikes(object, t)) {
    return false;
  }
  countDowned(t, object);
  return true;
}

// A shooter takes the strike and stays up until its health is gone; only then does the shot burst.
bool strikeShooter30(cActor* object, cActor* t) {
  if (!strikes(object, t)) return false;
  t->health -= kShooterStrike;
  t->hitStun = kStrikeStun;
  if (t->health > 0) return true;
  t->hitStun = 0;
  countDowned(t, object);
  if (t->child) breakChild(t);
  return true;
}

bool isStrikableTargetState(int s) {
  switch (s) {
    case 19: case 21: case 23: case 32: case 35: case 38: case 41: case 43: return true;
    default: return false;
  }
}

}  // namespace

void cActor::updateType24(cActor* a) {
  if (isPoolBullet(a->state)) {
    updatePoolBullet(a);
    return;
  }
  switch (a->state) {
    case 6: risingShot(a); break;
    case 7:
      if (--a->timer < 0) setAnim(a, 10);
      break;
    case 8: removeWhenAnimOver(a); break;
    case 9: case 10: burst(a); break;
    case 11: patternShot(a); break;
    case 12:
      if (--a->timer < 0) cGame::removeActor(a);
      break;
    case 13:
      if (isAnimOver(a)) setAnim(a, 14);
      aimedShot(a);
      break;
    case 14: aimedShot(a); break;
    case 15: endingShot(a); break;
    case 16: case 17: case 18: vanishingShot(a); break;
    case 19: timePickup(a); break;
    case 30: attachedEffect(a); break;
    case 34: fallingBomb(a); break;
    case 35: bombBlast(a); break;
    default: break;
  }
}

bool cActor::checkThrownObjectHit(cActor* object) {
  bool hit = false;
  bool byShooter = shotByShooter(object);
  const cGameActorStatics& g = statics<cGameActorStatics>();
  for (int i = 0; g.drawList && i < g.drawCount && i < g.drawList->length; ++i) {
    auto* t = static_cast<cActor*>((*g.drawList)[i]);
    if (!t || !t->bodyBox) continue;
    if (t->type == 54 && !byShooter && strikeShooter54(object, t)) return true;
    if (t->type == 30 && !byShooter && strikeShooter30(object, t)) return true;
    if (t->type == 67 && isStrikableTargetState(t->state) && strikes(object, t)) {
      setAnim(t, t->state + 1);
      setAnim(object, kStruckShot);
      return true;
    }
    if (t->type == 32 && (t->stateBits & kStrikableAttacker) && strikes(object, t)) {
      takeHitByKind(object, t);
      hit = true;
    }
  }
  return hit;
}
