// Aimed fire from the level's projectile pool, the volley timing of shooters, aim codes and the
// directional animations, velocities aimed at a point, and flying fragments.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "framework/Waypoint.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "runtime/JavaInt.h"
#include "runtime/classlib/Random.h"

namespace {

using actorlists::param;

// Fires bullets by reusing hidden actors of a fixed pool, and turns directions into animations and
// speeds. updateBulletFanAttack times the volleys and calls fireBulletFan, which takes a free
// actor per bullet, finds the aim, turns it for its place in the fan and lets aimBullet set the
// actor up. Positions in this path are in 1/256 units, while x and y of an actor are whole units.
constexpr int kFireSound = 16;

bool isPathShooter(const cActor* s) { return s->type == 30 || s->type == 54; }

// A pool actor is free while it is hidden; an emptied slot is not free.
cActor* freePoolActor() {
  // The actor found stays free until aimBullet clears its hidden flag, so two searches in a row
  // return the same one.
  ObjectArray* pool = statics<cGameActorStatics>().projectilePool;
  for (int32_t i = 0; pool && i < pool->length; ++i) {
    auto* b = static_cast<cActor*>((*pool)[i]);
    if (b && (b->flags & ActorFlag::kHidden)) return b;
  }
  return nullptr;
}

int spreadDegrees(int n) {
  if (n == 1) return 0;
  if (n == 2 || n == 3 || n == 9) return 45;
  if (n == 4 || n == 5) return 35;
  return 25;
}

struct Point {
  int x, y;
};

// Adding both edges and shifting by 7 halves and scales in one step, which keeps the half unit:
// edges 10 and 21 give 3968, that is 15.5 * 256.
Point centreFine(const IntArray& box) { return {(box[0] + box[2]) << 7, (box[1] + box[3]) << 7}; }

Point aimFor(cActor* s, Point start, bool keepTarget) {
  // The stored target is the unturned aim line, so later volleys repeat the direction of the
  // first.
  if (keepTarget) return {s->targetX, s->targetY};
  // The default aim is 100 units to the right; a path shooter replaces it by its waypoint or,
  // without one, by the middle of the player's body box.
  Point aim{start.x + 25600, start.y};
  if (isPathShooter(s)) {
    cActor* p = statics<cGameActorStatics>().player;
    if (auto* point = static_cast<Waypoint*>(s->workRef1)) aim = {point->x << 8, point->y << 8};
    else if (p && p->bodyBox) aim = centreFine(*p->bodyBox);
  }
  s->targetX = aim.x, s->targetY = aim.y;
  return aim;
}

// The turn of bullet i of n from the aim line, in KSLib angle units.
int turnOf(int i, int n, int step) {
  // Odd fans have a bullet on the aim line, even fans straddle it: n = 3 with step 32 gives 0, 32,
  // -32, and n = 2 gives -16, 16.
  int j = i / 2;
  if (n % 2 == 1) return i == 0 ? 0 : i % 2 == 1 ? (j + 1) * step : -j * step;
  if (i < 2) return i == 0 ? -(step / 2) : step / 2;
  return i % 2 == 1 ? (j + 1) * step : -(j + 1) * step;
}

Point turned(Point start, Point aim, int turn) {
  int d = cGame::approxDistance(aim.x - start.x, aim.y - start.y);
  int a = KSLib::atan2Fast(aim.x - start.x, aim.y - start.y) + turn;
  // A full circle is 256 units, so cos(64 - a) is the sine; the shift by 8 removes the scale of
  // the cosine.
  return {start.x + (KSLib::cos(a) * d >> 8), start.y + (KSLib::cos(64 - a) * d >> 8)};
}

void aimBullet(cActor* b, cActor* s, Point start, Point aim) {
  b->startX = start.x, b->startY = start.y;
  b->targetX = aim.x, b->targetY = aim.y;
  int dx = aim.x - start.x, dy = aim.y - start.y;
  int d = cGame::approxDistance(dx, dy);
  int v = isPathShooter(s) && param(s, 9) != 2 ? 2048 : 1280;
  // Start and aim may coincide, and the distance is a divisor below.
  if (d != 0) {
    b->vx = java::idiv(java::imul(v, dx), d);
    // The scroll speed is added after the division, so the bullet keeps its course relative to the
    // scrolling view.
    b->vy = java::idiv(java::imul(v, dy), d) + statics<cGameCameraStatics>().scrollSpeedFine;
  }
  b->facing = aim.x < start.x ? 1 : 0;
  // The facing is or-ed in directly as the mirror bit, so it has to stay 0 or 1.
  b->flags = (b->flags & ~ActorFlag::kMirrored) | b->facing;
  b->x = start.x >> 8, b->y = start.y >> 8;
  b->fineX = start.x, b->fineY = start.y;
  b->flags = (b->flags & ~(ActorFlag::kHidden | ActorFlag::kDormant)) | ActorFlag::kAlwaysAwake;
  int code = cActor::aimDirectionCode(start.x, start.y, aim.x, aim.y);
  if (isPathShooter(s)) cActor::setAnimByAimDirection(b, param(s, 8), code);
  else cActor::setAnim(b, code);
  cActor::updateRects(b);
  b->groupRow = isPathShooter(s) ? param(s, 9) : -1;
  b->owner = s;
  b->timer = s->valueE;
}

}  // namespace

void cActor::fireBulletFan(cActor* s, int n, bool keepTarget) {
  IntArray* box = isPathShooter(s) ? s->attackBox : s->bodyBox;
  if (n < 1 || !box) return;
  // Degrees become angle units, rounded down: 45 gives 32, 35 gives 24 and 25 gives 17.
  int step = 256 * spreadDegrees(n) / 360;
  for (int i = 0; i < n; ++i) {
    cActor* b = freePoolActor();
    // With the pool used up the fan just gets thinner; if bullet 0 is the one missing, no sound is
    // played.
    if (!b) continue;
    Point start = centreFine(*box);
    Point aim = aimFor(s, start, keepTarget);
    if (n >= 2 && turnOf(i, n, step) != 0) aim = turned(start, aim, turnOf(i, n, step));
    aimBullet(b, s, start, aim);
    if (i == 0) cGame::playSound(kFireSound, 1);
  }
}

void cActor::updateBulletFanAttack(cActor* s) {
  if (!isAnimOver(s) || s->frameTimer != 0) return;
  s->flags |= ActorFlag::kAnimStopped;
  // valueD counts the calls between volleys and valueA the volleys left. With valueA and param 11
  // both at 3, the first volley takes aim, the next two keep that target, and the third releases
  // the stopped animation.
  if (--s->valueD >= 1) return;
  s->valueD = param(s, 12);
  fireBulletFan(s, param(s, 10), s->valueA < param(s, 11));
  if (--s->valueA < 1) s->flags &= ~ActorFlag::kAnimStopped;
}

int cActor::aimDirectionCode(int x1, int y1, int x2, int y2) {
  int dx = x2 - x1, dy = y2 - y1;
  if (dx != 0 && std::abs(dx) > 5120) {
    // The slope is in percent and positive when dx and dy agree in sign, hence the pairing with
    // the sign of dx below. For dx 10240 and dy -7680 it is -75, which gives code 1, diagonally
    // up. Left and right share a code.
    int slope = java::idiv(java::imul(dy, 100), dx);
    if (slope == 0 || std::abs(dy) <= 5120) return 2;
    return (slope >= 0 && dx > 0) || (slope < 0 && dx < 0) ? 3 : 1;
  }
  return dy < 0 ? 0 : 4;
}

void cActor::setAnimByAimDirection(cActor* a, int variant, int code) {
  switch (variant) {
    case 1: setAnim(a, code + 22); break;
    case 2: setAnim(a, 21); break;
    case 3: setAnim(a, 27); break;
    default: setAnim(a, code); break;
  }
}

void cActor::setVelocityTowards(cActor* a, int x1, int y1, int x2, int y2, int speed) {
  int d = cGame::approxDistance(x2 - x1, y2 - y1);
  // Coinciding points leave the old velocity in place.
  if (d <= 0) return;
  a->vx = java::idiv(java::imul(x2 - x1, speed), d);
  a->vy = java::idiv(java::imul(y2 - y1, speed), d);
}

namespace {

// Each change is a state change of its own, so the previous state is the last step's.
void turnTowards(cActor* a, int tx, int ty, int first) {
  // The last matching call decides: a target 10 across and 50 below ends in first + 4, one 10
  // across and 10 below in first + 2.
  bool near = std::abs(tx - a->x) <= 20;
  if (ty >= a->y) {
    cActor::setAnim(a, first + 3);
    if (near) cActor::setAnim(a, first + 4);
  } else {
    cActor::setAnim(a, first + 1);
    if (near) cActor::setAnim(a, first);
  }
  if (std::abs(ty - a->y) <= 20) cActor::setAnim(a, first + 2);
}

// The remainder is taken before the absolute value, so the smallest int cannot overflow; the
// result is 0 to n - 1, and n must not be 0.
int randomBelow(int n) { return std::abs(statics<KSLibMathStatics>().random->nextInt() % n); }

}  // namespace

void cActor::setDirectionalAnim0to4(cActor* a, int tx, int ty) { turnTowards(a, tx, ty, 0); }

void cActor::setDirectionalAnim5to9(cActor* a, int tx, int ty) { turnTowards(a, tx, ty, 5); }

void cActor::spawnFlyingFragment(cActor* a, bool scatter) {
  cActor* f = spawn(a, 24, 44, scatter ? 7 : 6, a->layer - 1);
  if (!f) return;
  f->facing = 0;
  f->x = a->x;
  f->y = a->bodyBox ? (*a->bodyBox)[1] - 3 : a->y;
  f->startX = f->targetX = a->x;
  f->startY = f->y;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  if (scatter && statics<KSLibMathStatics>().random) {
    f->targetX = camera.cameraX + 70 + randomBelow(660);
    f->targetY = camera.cameraY + 110 + randomBelow(260);
    // A tenth of the way per step matches the timer of 10: 100 units across give 2560, or 10 units
    // a step.
    f->vx = ((f->targetX - f->startX) << 8) / 10;
    f->vy = ((f->targetY - f->startY) << 8) / 10 + camera.scrollSpeedFine;
    f->timer = 10;
  } else {
    f->targetY = f->y - 120;
    f->vx = 0;
    f->vy = camera.scrollSpeed - 5632;
  }
  updateRects(f);
  f->flags |= ActorFlag::kAlwaysAwake;
  f->owner = a;
  f->workFlag8 = 0;
  cGame::addActor(f);
}
