// The grabber: travels along up to four waypoints, leaps at the player below it or when its path
// is done, and holds the player it catches for 30 frames. The player breaks free by alternating
// left and right or by tapping the marker in the middle of the view; otherwise it dies.

#include <algorithm>
#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/Waypoint.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "player/cOmbrist.h"

namespace {

using actorlists::player;

constexpr int kPathLength = 4;
constexpr int kJumpSpeed = 1792;
constexpr int kArrived = 7;  // px from the jump's target that count as on it
constexpr int kHoldFrames = 30;
constexpr int kMarkerSprite = 70;
constexpr int kLeftKeys = 0x1010, kRightKeys = 0x2040;
constexpr int kTapWorth = 9;
constexpr int kDeadly = 999;

enum : int { kTravelling = 0, kJumping = 1, kHolding = 2, kMissed = 3, kLeaving = 4, kLeavingLast = 5 };
enum : int { kPlayerHeld = 15, kPlayerFree = 9, kPlayerDown = 4 };

// params: [0] the look at a missing waypoint, [1] the travel speed, [2..5] the path's waypoint
// ids, [6] non-zero: leave by state 5. mode indexes the next waypoint; workFlag9 is set for a
// jump to that waypoint rather than at the player; workFlag1 while rising.
int& param(cActor* g, int i) { return (*g->params)[i]; }

// Past the path there is no waypoint, whatever params holds after it.
Waypoint* nextWaypoint(cActor* g) { return g->mode < kPathLength ? Waypoint::findById(param(g, 2 + g->mode)) : nullptr; }

bool hasTarget(const cActor* g) { return g->offsetX != -1 || g->offsetY != -1; }
void clearTarget(cActor* g) { g->offsetX = g->offsetY = -1; }

void jumpAt(cActor* g, bool toWaypoint) {
  cActor::setAnim(g, kJumping);
  g->workFlag9 = toWaypoint;
}

int towards(int from, int to, int reach) { return from >= to ? std::max(from - reach, to) : std::min(from + reach, to); }

void aimAtPlayer(cActor* g) {
  cActor* p = player();
  g->offsetX = towards(g->x, p->x, 150);
  g->offsetY = towards(g->y, p->y, 285) + 48;
  int ex = std::abs(g->x - g->offsetX), ey = std::abs(g->y - g->offsetY);
  g->jumpSpeed = ey ? kJumpSpeed * ex / ey : kJumpSpeed;
  g->arcStep = (ey + 6) / 7;
  g->offsetY -= g->arcStep * 13;
  g->arcCount = 0;
}

void lookAtMissingWaypoint(cActor* g) {
  switch (param(g, 0)) {
    case 0: g->facing = 1; break;
    case 1: g->workFlag1 = 1; break;
    case 2: g->facing = 0; break;
    case 3: g->workFlag1 = 0; break;
    default: break;
  }
}

// The leading axis runs at the full speed, the other in proportion. On its point with a
// negative speed the grabber has no distance to share out: it stands.
void moveTowards(cActor* g, int dx, int dy, int s) {
  int adx = std::abs(dx), ady = std::abs(dy);
  if (adx <= ady) {
    g->vy = dy >= 0 ? s * 256 : -s * 256;
    g->workFlag1 = dy < 0;
    if (adx < s || ady == 0) {
      g->vx = 0;
    } else {
      g->facing = dx >= 0 ? 1 : 0;
      int vx = adx * std::abs(g->vy) / ady;
      g->vx = dx < 0 ? -vx : vx;
    }
  } else {
    g->vx = dx >= 0 ? s * 256 : -s * 256;
    g->facing = dx >= 0 ? 0 : 1;
    if (ady < s) {
      g->vy = 0;
    } else {
      g->workFlag1 = dy < 0;
      int vy = ady * std::abs(g->vx) / adx;
      g->vy = dy < 0 ? -vy : vy;
    }
  }
}

void travel(cActor* g) {
  if (cActor::aimJumpAtPlayerBelow(g)) return jumpAt(g, false);
  if (g->mode >= kPathLength) {
    aimAtPlayer(g);
    return jumpAt(g, false);
  }
  Waypoint* w = nextWaypoint(g);
  if (!w) {
    g->vx = g->vy = 0;
    ++g->mode;
    return lookAtMissingWaypoint(g);
  }
  int s = param(g, 1) = (w->param4 & 0x7F) - statics<cGameCameraStatics>().scrollSpeed;
  int dx = w->x - g->x, dy = w->y - g->y;
  if (std::abs(dx) > s || std::abs(dy) > s) return moveTowards(g, dx, dy, s);
  // At the end of the path the waypoint just reached decides.
  ++g->mode;
  Waypoint* next = g->mode < kPathLength ? nextWaypoint(g) : w;
  if (next && next->param1 != 0) jumpAt(g, true);
}

int animFrames(const cActor* a, int anim) {
  const Brevix* s = a->sprite;
  if (!s || !s->animFrameCount || anim < 0 || anim >= s->animFrameCount->length) return 0;
  return static_cast<uint8_t>((*s->animFrameCount)[anim]);
}

// The jump lasts the animation, arriving on the waypoint as it ends. Without the waypoint the
// jump just ends.
void jumpToWaypoint(cActor* g) {
  Waypoint* w = nextWaypoint(g);
  bool over = cActor::isAnimOver(g);
  if (w && !over) {
    int r = std::max(1, animFrames(g, g->state) - g->frame);
    g->vx = (w->x - g->x) * 256 / r;
    g->vy = (w->y - g->y) * 256 / r;
    return;
  }
  ++g->mode;
  if (w) g->x = w->x, g->y = w->y;
  cActor::setAnim(g, kTravelling);
  g->vx = g->vy = 0;
}

void steerAtTarget(cActor* g) {
  int ex = g->offsetX - g->x, ey = g->offsetY - g->y;
  if (std::abs(ex) >= kArrived) {
    g->vx = ex <= 0 ? -g->jumpSpeed : g->jumpSpeed;
  } else {
    g->vx = 0;
    g->x = g->offsetX;
  }
  if (std::abs(ey) >= kArrived) {
    g->vy = ey > 0 ? kJumpSpeed : -kJumpSpeed;
  } else {
    g->vy = 0;
    g->y = g->offsetY;
  }
}

bool grab(cActor* g) {
  cActor* p = player();
  if (!p || statics<cOmbristStatics>().debugInvincible || !cActor::rectsOverlap(g->bodyBox, p->bodyBox)) return false;
  g->x = p->x, g->y = p->y;
  cActor::setAnim(g, kHolding);
  g->timer = kHoldFrames;
  clearTarget(g);
  return true;
}

void jumpAtPlayer(cActor* g) {
  if (++g->arcCount > g->arcStep) {
    g->arcCount = g->arcStep;
    clearTarget(g);
  } else if (hasTarget(g)) {
    steerAtTarget(g);
  }
  if (grab(g)) return;
  if (hasTarget(g) && (g->x != g->offsetX || g->y != g->offsetY)) return;
  g->vx = g->vy = 0;
  clearTarget(g);
  cActor::setAnim(g, kMissed);
  g->arcStep = animFrames(g, kMissed);
  g->arcCount = 0;
}

int leavingState(cActor* g) { return param(g, 6) ? kLeavingLast : kLeaving; }

void showMarker(cActor* p) {
  const cGameCameraStatics& c = statics<cGameCameraStatics>();
  int mx = c.cameraX + 400, my = c.cameraY + 240;
  cActor* icon = p->icon;
  if (!icon || icon->sprite != cGame::getSprite(kMarkerSprite) || icon->state != 0) {
    cActor::removeIcon(p);
    cActor::ensureTouchMarker(p, mx, my);
  }
  if (!p->icon) return;
  p->icon->x = mx;
  p->icon->y = my;
}

void keepMeterUp() {
  cActorStatics& m = statics<cActorStatics>();
  if (!m.meterActive) return;
  m.meterHold = 999;
  m.meterHigh = 0;
  m.meterRising = 0;
  m.meterLimit = 100;
}

void letGo(cActor* g) {
  g->vx = g->vy = 0;
  cActor::setAnim(g, leavingState(g));
}

void breakFree(cActor* g, cActor* p) {
  p->mashMeter = 0;
  IntArray* stats = statics<cGameActorStatics>().stats;
  if (stats && stats->length > 0) ++(*stats)[0];
  statics<cActorStatics>().touchPromptActive = 0;
  cActor::removeIcon(p);
  cActor::setAnim(p, kPlayerFree);
  letGo(g);
  actorlists::forEachDrawn([](cActor* o) {
    if (o->type == 64 && o->state == kHolding) letGo(o);
  });
}

void hold(cActor* g) {
  cActor* p = player();
  if (!p) return;
  g->vx = p->vx, g->vy = p->vy, g->y = p->y;
  showMarker(p);
  if (g->timer <= 0) {
    cGame::damagePlayer(kDeadly);
    cActor::removeIcon(p);
    statics<cActorStatics>().touchPromptActive = 0;
    cActor::setAnim(g, leavingState(g));
    return;
  }
  --g->timer;
  statics<cActorStatics>().touchPromptActive = 1;
  cActor::setAnim(p, kPlayerHeld);
  keepMeterUp();
  if (cActor::isPointerNearTouchMarker(p) && p->icon) cActor::setAnim(p->icon, 1);
  if (cActor::isTapNearTouchMarker(p)) p->mashMeter += kTapWorth;
  if (cActor::mashAlternateKeys(p, kLeftKeys, kRightKeys)) breakFree(g, p);
}

void leave(cActor* g) {
  cActor* p = player();
  if (p && g->state != kMissed) p->mashMeter = 0;
  g->vx = g->vy = 0;
  g->arcCount = g->frame;
  if (!cActor::isAnimOver(g)) return;
  if (p && p->state == kPlayerHeld) cActor::setAnim(p, kPlayerDown);
  cGame::removeActor(g);
}

}  // namespace

void cActor::updateType64(cActor* g) {
  if (!g->params || g->params->length < 7 || !player()) return;
  if (g->mode < 0) g->mode = 0;
  switch (g->state) {
    case kTravelling: travel(g); break;
    case kJumping:
      if (g->workFlag9) jumpToWaypoint(g);
      else jumpAtPlayer(g);
      break;
    case kHolding: hold(g); break;
    case kMissed: case kLeaving: case kLeavingLast: leave(g); break;
    default: break;
  }
}
