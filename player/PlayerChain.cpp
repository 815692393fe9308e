// The chain: thrown at the interaction target, it catches on a hook point and reels the player
// in, swings it, hangs it or launches it as the hook's parameters say; thrown from state 298 it
// pulls a soldier. Angles are in circle units (256 a turn) with y pointing up.

#include <algorithm>
#include <cstdlib>

#include "framework/Brevix.h"
#include "framework/KSLibMath.h"
#include "game/cGame.h"
#include "player/PlayerStates.h"
#include "player/cOmbrist.h"
#include "runtime/JavaInt.h"

namespace {

constexpr int kHookType = 72;
constexpr int kStraightUp = 64, kStraightDown = 192;
constexpr int kDefaultChainSpeed = 7680;  // 30 px per frame
constexpr int kSoldierChainSpeed = 5120;
constexpr int kSoldierThrowState = 298;
constexpr int kHangState = 293;
constexpr int kSwingState = 277;

// Hook modes, params[0] of the hook point.
constexpr int kPullAndLaunch = 0, kSwingAndHang = 1, kSwingAndLaunch = 2, kPullAndLetGo = 3;

int degrees(int d) { return d * 256 / 360; }

int wrapAngle(int a) { return a & 255; }

int sinOf(int a) { return KSLibMath::cos(64 - a); }

bool isSoldier(const cActor* a) { return a->type == 11 || a->type == 17; }

int param(const cActor* a, int i) { return a->params && i < a->params->length ? (*a->params)[i] : 0; }

int hookMode(const cActor* hook) { return param(hook, 0); }

// The whole length in ticks of the actor's current animation.
int totalAnimTicks(const cActor* a) {
  const Brevix* s = a->sprite;
  if (!s || !s->animFrameCount || a->state < 0 || a->state >= s->animFrameCount->length) return 0;
  int first = (*s->animFirstFrame)[a->state], frames = static_cast<uint8_t>((*s->animFrameCount)[a->state]);
  int ticks = 0;
  for (int f = 0; f < frames; ++f) ticks += static_cast<uint8_t>((*s->afTime)[first + f]);
  return ticks;
}

// Ground throws, flat to steep, by the slope from the player's middle to the target.
int throwStateBySlope(int adx, int ady) {
  if (adx == 0) return 275;
  if (ady == 0) return 272;
  int slope = ady * 256 / adx;
  if (slope <= 64) return 272;
  if (slope <= 256) return 273;
  if (slope <= 1024) return 274;
  return 275;
}

int middleY(const cActor* a) { return a->bodyBox ? ((*a->bodyBox)[1] + (*a->bodyBox)[3]) / 2 : a->y; }

// The swing falls toward straight down, stepping by swingStep.
void fallTowardStraightDown(cOmbrist* p) {
  int a = p->chainAngle;
  if (a > kStraightUp && a < kStraightDown) a += p->swingStep;
  else if (a < kStraightUp || a > kStraightDown) a -= p->swingStep;
  p->chainAngle = wrapAngle(a);
}

// Modes 0 and 3: the chain shortens until the player reaches the hook. Mode 0 throws the player
// on past it, mode 3 lets go.
void pullTowardHook(cOmbrist* p, cActor* hook, bool launch) {
  p->chainLength -= p->chainSpeed >> 8;
  fallTowardStraightDown(p);
  cOmbrist::placeOnSwingArc(p);
  if (cActor::rectsOverlap(p->bodyBox, hook->bodyBox)) {
    if (launch) {
      cActor::setAnim(p, 22);
      int speed = p->chainSpeed >> 8;
      p->vx = -(speed * KSLibMath::cos(p->chainAngle));
      p->vy = speed * sinOf(p->chainAngle);
      // One step ahead tells whether a wall stops the launch sideways.
      int x = p->x;
      p->x += p->vx >> 8;
      cActor::collideWithMap(p, false);
      if (cActor::isWallContactAhead(p)) p->vx = 0;
      p->x = x;
      cActor::updateRects(p);
    }
    statics<cActorStatics>().interactionTarget = nullptr;
  }
  cOmbrist::checkAirborneBumps(p);
}

// Modes 1 and 2: reel in to a fixed length, swing, then hang (mode 1) or launch (mode 2).
void swingOnHook(cOmbrist* p, cActor* hook, int mode) {
  bool hangs = mode == kSwingAndHang;
  if (p->swingPhase == 0) {
    int shortest = hangs ? 75 : 112;
    p->chainLength = std::max(p->chainLength - (p->chainSpeed >> 8), shortest);
    if (!hangs) p->swingStep = degrees(15);
    fallTowardStraightDown(p);
    if (std::abs(p->chainAngle - kStraightDown) <= p->swingStep) {
      p->swingCounter = hangs ? degrees(16) : degrees(35);
      p->swingPhase = 1;
      if (!hangs) p->chainLength = std::min(p->chainLength, 112);
    }
  } else if (p->swingPhase == 1) {
    int lo = kStraightDown - p->swingCounter, hi = kStraightDown + p->swingCounter;
    if (p->chainAngle < lo || p->chainAngle > hi) {
      p->chainAngle = p->chainAngle < lo ? lo : hi;
      p->throwFacing ^= 1;
      if (!hangs) {
        p->vx = p->facing == 0 ? 4864 : -4864;  // 19 px per frame
        p->vy = -9984;                          // 39 px per frame upward
        cActor::setAnim(p, 243);
        return;
      }
    }
    if (hangs) --p->swingCounter;
    int step = hangs ? 5 : 10;
    p->chainAngle = wrapAngle(p->chainAngle + (p->throwFacing == 0 ? step : -step));
    if (hangs && p->swingCounter <= 0) {
      if (p->state != kHangState) cActor::setAnim(p, kHangState);
      p->swingPhase = 2;
      p->chainAngle = kStraightDown;
      cOmbrist::placeOnSwingArc(p);
    }
  }
  if (p->state == kHangState && hangs) {
    // Sliding down the hanging chain until it is the hook's length.
    p->chainLength += 8;
    p->y += 8;
    if (p->chainLength >= param(hook, 3)) {
      if (p->bodyBox) p->y = (*p->bodyBox)[3];
      cActor::startFall(p, 0);
    }
  } else {
    cOmbrist::placeOnSwingArc(p);
  }
  p->tipX = p->x;
  p->tipY = p->y;
}

}  // namespace

void cOmbrist::throwChainAtTarget(cOmbrist* p) {
  updateRects(p);
  p->vx = p->vy = p->ax = p->ay = 0;
  cActor* target = statics<cActorStatics>().interactionTarget;
  if (!target || !p->bodyBox) return;
  if (isSoldier(target) && p->state != kSoldierThrowState) return;
  const IntArray& body = *p->bodyBox;
  int adx = std::abs(target->x - (body[0] + body[2]) / 2);
  int ady = std::abs(target->y - (body[1] + body[3]) / 2);
  if (isAirborneState(p->state)) setAnim(p, 292);
  else if (p->state != kSoldierThrowState) setAnim(p, throwStateBySlope(adx, ady));
  startChainFlight(p);
}

void cOmbrist::startChainFlight(cOmbrist* p) {
  p->chainSpeed = kDefaultChainSpeed;
  p->swingStep = degrees(8);
  p->throwFacing = p->facing;
  cActor* target = statics<cActorStatics>().interactionTarget;
  if (!target) return;
  if (target->type == kHookType) {
    int mode = hookMode(target);
    if (mode == kPullAndLaunch || mode == kPullAndLetGo) {
      if (param(target, 1) > 0) p->chainSpeed = param(target, 1);
      if (param(target, 2) > 0) p->swingStep = degrees(param(target, 2));
    } else if (mode == kSwingAndHang || mode == kSwingAndLaunch) {
      p->swingPhase = 0;
    }
  } else if (isSoldier(target) && p->state == kSoldierThrowState) {
    p->chainSpeed = kSoldierChainSpeed;
    p->swingStep = 0;
  }
  // An animation without ticks still flies one frame.
  p->flightFrames = std::max(1, totalAnimTicks(p));
  updateRects(p);
  if (!p->attackBox) return;
  int hx = (*p->attackBox)[0], hy = (*p->attackBox)[1];
  p->chainDx = target->x - hx;
  p->chainDy = middleY(target) - hy;
  p->chainLength = cGame::approxDistance(p->chainDx, p->chainDy);
  if (p->chainDx == 0) p->chainDx = 1;
  p->chainAngle = wrapAngle(KSLibMath::atan2Fast(-p->chainDx, p->chainDy));
  p->tipSpeedX = java::idiv(p->chainDx, p->flightFrames);
  if (p->chainDx == 1) {
    p->tipSpeedY = java::idiv(p->chainDy, p->flightFrames);
  } else {
    int slope = java::idiv(java::imul(std::abs(p->chainDy), 256), std::abs(p->chainDx));
    p->tipSpeedY = java::imul(slope, std::abs(p->tipSpeedX)) >> 8;
    if (p->chainDy < 0) p->tipSpeedY = -p->tipSpeedY;
  }
  p->anchorX = p->tipX = hx;
  p->anchorY = p->tipY = hy;
}

void cOmbrist::updateChainFlight(cOmbrist* p) {
  cActor* target = statics<cActorStatics>().interactionTarget;
  if (!target) {
    startFall(p, 0);
    return;
  }
  if (!p->attackBox) return;
  p->tipX = (*p->attackBox)[0];
  p->tipY = (*p->attackBox)[1];
  p->anchorX += p->tipSpeedX;
  p->anchorY += p->tipSpeedY;
  if (--p->flightFrames > 0) return;
  p->anchorX = target->x;
  p->anchorY = middleY(target);
  p->x = (*p->attackBox)[0];
  p->y = (*p->attackBox)[1];
  int mode = hookMode(target);
  if (target->type == kHookType && mode >= kPullAndLaunch && mode <= kPullAndLetGo) {
    p->swingCounter = 0;
    setAnim(p, kSwingState);
  } else if (target->type == 11 && p->state == kSoldierThrowState) {
    setAnim(target, 168);
  } else if (target->type != 17) {
    setAnim(p, 0);
  }
}

void cOmbrist::placeOnSwingArc(cOmbrist* p) {
  p->x = p->anchorX + (java::imul(p->chainLength, KSLibMath::cos(p->chainAngle)) >> 8);
  p->y = p->anchorY - (java::imul(p->chainLength, sinOf(p->chainAngle)) >> 8);
}

void cOmbrist::updateChainSwing(cOmbrist* p) {
  cActor* target = statics<cActorStatics>().interactionTarget;
  if (!target) {
    startFall(p, 0);
    return;
  }
  p->tipX = p->x;
  p->tipY = p->y;
  p->anchorX = target->x;
  p->anchorY = middleY(target);
  if (isSoldier(target)) {
    if (p->state != kHangState) return;
    // Let down from the pulled soldier.
    p->chainLength += 8;
    p->y += 8;
    if (p->chainLength >= 15) {
      if (p->bodyBox) p->y = (*p->bodyBox)[3];
      startFall(p, 0);
    }
    p->tipY = p->y;
    return;
  }
  if (target->type != kHookType) return;
  switch (int mode = hookMode(target)) {
    case kPullAndLaunch:
    case kPullAndLetGo:
      pullTowardHook(p, target, mode == kPullAndLaunch);
      break;
    case kSwingAndHang:
    case kSwingAndLaunch:
      swingOnHook(p, target, mode);
      break;
    default:
      break;
  }
}

namespace playerstates {

bool chainThrown(cOmbrist* p) {
  cOmbrist::updateChainFlight(p);
  return false;
}

bool chainSwing(cOmbrist* p) {
  cOmbrist::updateChainSwing(p);
  return false;
}

// The guard's ambush: the chain flies until the guard is caught (its state 168).
bool chainAtGuard(cOmbrist* p) {
  holdLastFrame(p);
  cActor* target = statics<cActorStatics>().interactionTarget;
  if (target && target->state != 168) cOmbrist::updateChainFlight(p);
  return true;
}

}  // namespace playerstates
