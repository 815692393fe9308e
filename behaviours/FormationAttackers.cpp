// The formation's attackers: at a stop the leader runs one attacker's (or two attackers') attack
// a frame at a time until a volley is complete and its closing pose has begun. By kind: fans of
// three falling shots six times over (0), nothing but its closing pose (1), three aimed shots (2),
// or eight marked points on the screen that eight shots then reach together (3). The shots and
// markers are type-24 effects whose flight is theirs; here they are made and given their start.
//
// Fields: valueG the kind; stateBits bit 0 set on every call; workFlag10 a volley complete (the
// leader clears it), workFlag11 the closing pose begun; subState the volley count (kind 0: fans,
// kind 2: aimed shots, kind 3: the pattern's step); valueE kind 2: 5 while a volley runs, kind 3:
// frames left before the pattern fires; workRef2 kind 3: int[8][2], the marked points (x in level
// pixels, y in screen pixels).

#include <algorithm>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/KSLibMath.h"
#include "game/Tables.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"
#include "runtime/classlib/Random.h"

namespace {

using actorlists::player;

// The closing poses by kind: alive, and dead (which the leader counts as beaten).
struct Closing {
  int alive, dead;
};
constexpr Closing kClosing[4] = {{13, 16}, {13, 16}, {17, 20}, {21, 24}};

constexpr int kShotType = 24, kShotSprite = 44;
constexpr int kFallingShot = 16;  // + direction 0 left, 1 straight, 2 right
constexpr int kAimedShot = 13;
constexpr int kPatternMarker = 12;
constexpr int kPatternShot = 11;

constexpr int kFans = 6;
constexpr int kAimedShots = 3;
constexpr int kFanSpeedX = 1280, kFallSpeed = 256;
constexpr int kAimedRise = -512;
constexpr int kAimedVolleyRunning = 5;
constexpr int kScreenHeight = 480;
constexpr int kMinDrop = 60;

constexpr int kPoints = 8;
constexpr int kGridRows = 12, kGridCols = 20, kGridCell = 40;
constexpr int kMarkerFrames = 50;
constexpr int kPatternWait = 30;
constexpr int kPatternFlight = 20;

// The generator's next signed value.
int32_t draw() {
  java_util_Random* random = statics<KSLibMathStatics>().random;
  return random ? random->nextInt() : 0;
}

// The signed remainder of a draw, with the draw's sign.
int32_t drawMod(int32_t n) { return java::irem(draw(), n); }

int bottomOf(const cActor* a) { return (*a->bodyBox)[3]; }
int topOf(const cActor* a) { return (*a->bodyBox)[1]; }

// A type-24 effect of the attacker's, one layer above it unless told, that faces right.
cActor* shot(cActor* f, int state, int layer) {
  cActor* s = cActor::spawn(f, kShotType, kShotSprite, state, layer);
  if (s) s->facing = 0;
  return s;
}

// Released into the actor list once its fields are set.
void release(cActor* f, cActor* s) {
  cActor::updateRects(s);
  s->flags |= ActorFlag::kAlwaysAwake;
  s->owner = f;
  cGame::addActor(s);
}

void placeOnScreen(cActor* s) {
  s->screenX = s->x;
  s->screenY = s->y - statics<cGameCameraStatics>().cameraY;
}

void fanAttack(cActor* f) {
  if ((f->state == 25 || f->state == 14) && cActor::isAnimOver(f)) {
    cActor::setAnim(f, 14);
    for (int dir = 0; dir < 3; ++dir) cActor::spawnDirectionalShot(f, dir);
  } else if (f->state != 25) {
    cActor::setAnim(f, 25);
  }
}

void aimedAttack(cActor* f) {
  if ((f->state == 18 || f->state == 27) && cActor::isAnimOver(f)) {
    if (f->state == 18) cActor::spawnAimedShot(f);
    cActor::setAnim(f, 18);
  } else if (f->state != 18 && f->state != 27) {
    cActor::setAnim(f, 27);
  }
}

// False when the call ends before the closing pose: the wind-up before the pattern fires.
bool patternAttack(cActor* f) {
  if (f->subState != 2) {
    cActor::spawnShotPattern(f);
    return true;
  }
  if (f->state == 26 && cActor::isAnimOver(f)) {
    cActor::setAnim(f, 22);
    cActor::spawnShotPattern(f);
    return true;
  }
  if (f->state != 22 && f->state != 26) cActor::setAnim(f, 26);
  return false;
}

// The marking step: a grid of 240 jittered points over the screen, eight of them marked.
void markPattern(cActor* f) {
  int32_t gridX[kGridRows * kGridCols], gridY[kGridRows * kGridCols];
  for (int i = 0; i < kGridRows; ++i)
    for (int j = 0; j < kGridCols; ++j) {
      int c = i * kGridCols + j;
      gridX[c] = kGridCell * j + 20 + drawMod(20);
      gridY[c] = kGridCell * i + 20 + drawMod(20);
    }
  ObjectArray* points = newObjectArray(classIndexOf("IntArray"), kPoints);
  f->workRef2 = points;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  for (int k = 0; k < kPoints; ++k) {
    int c = java::iabs(drawMod(kGridRows * kGridCols));
    int x = gridX[c] + camera.cameraX, y = gridY[c];
    if (points) (*points)[k] = intArrayOf({x, y});
    cActor* m = shot(f, kPatternMarker, f->layer + 1);
    if (!m) continue;
    m->vx = 0;
    m->vy = camera.scrollSpeedFine;  // it keeps its place on the screen
    m->screenX = x, m->screenY = y;
    m->x = x;
    m->y = y + camera.cameraY;
    m->timer = kMarkerFrames;
    release(f, m);
  }
  f->valueE = kPatternWait;
  f->subState = 1;
  f->timer = 0;
}

void waitForPattern(cActor* f) {
  if (--f->valueE < 0) {
    f->subState = 2;
    f->valueE = 0;
  }
  f->timer = 0;
}

IntArray* markedPoint(cActor* f, int k) {
  auto* points = static_cast<ObjectArray*>(f->workRef2);
  return points && k < points->length ? static_cast<IntArray*>((*points)[k]) : nullptr;
}

// Eight shots from the attacker's top, each reaching its marked point after 20 frames.
void firePattern(cActor* f) {
  int scroll = statics<cGameCameraStatics>().scrollSpeedFine;
  for (int k = 0; k < kPoints; ++k) {
    IntArray* point = markedPoint(f, k);
    cActor* s = point ? shot(f, kPatternShot, f->layer + 1) : nullptr;
    if (!s) continue;
    s->x = f->x;
    s->y = topOf(f);
    placeOnScreen(s);
    s->timer = kPatternFlight;
    s->arcStep = kPatternFlight;
    s->arcCount = 0;
    s->targetY = k;
    s->vx = java::idiv(java::imul(java::isub((*point)[0], s->screenX), 256), kPatternFlight);
    s->vy = java::iadd(java::idiv(java::imul(java::isub((*point)[1], s->screenY), 256), kPatternFlight), scroll);
    release(f, s);
  }
  f->workFlag10 = 1;
  f->subState = 0;
}

}  // namespace

void cActor::updateAttackPhases(cActor* f) {
  f->stateBits |= 1;
  int kind = f->valueG;
  if (kind < 0 || kind > 3) return;
  if (!f->workFlag10) {
    f->workFlag11 = 0;
    if (kind == 0) fanAttack(f);
    else if (kind == 2) aimedAttack(f);
    else if (kind == 3 && !patternAttack(f)) return;
  }
  if (!isAnimOver(f)) return;
  f->workFlag11 = 1;
  setAnim(f, f->health > 0 ? kClosing[kind].alive : kClosing[kind].dead);
}

void cActor::spawnDirectionalShot(cActor* f, int dir) {
  if (cActor* s = shot(f, kFallingShot + dir, f->layer + 1)) {
    s->y = bottomOf(f);
    s->vx = (dir - 1) * kFanSpeedX;
    s->vy = kFallSpeed;
    release(f, s);
  }
  if (dir != 2 || ++f->subState < kFans) return;
  f->subState = 0;
  f->workFlag10 = 1;
}

namespace {

// The horizontal speed that spreads an aimed shot by up to tan(30 degrees) of its drop.
int aimedSpread(int drop) {
  int angle = 30 * statics<KSLibMathStatics>().angleCircle / 360;
  int spread = java::imul(KSLibMath::tan(angle), drop) >> 8;
  int offset = spread == 0 ? 0 : java::irem(java::iabs(draw()), spread);
  int scroll = statics<cGameCameraStatics>().scrollSpeedFine;
  return java::idiv(java::imul(java::iabs(offset), java::isub(kAimedRise, scroll)), drop);
}

}  // namespace

void cActor::spawnAimedShot(cActor* f) {
  f->valueE = kAimedVolleyRunning;
  if (cActor* s = shot(f, kAimedShot, f->layer - 1)) {
    s->y = bottomOf(f);
    placeOnScreen(s);
    s->vy = kAimedRise;
    if (cActor* p = player(); p && p->bodyBox) s->targetX = ((*p->bodyBox)[0] + (*p->bodyBox)[2]) / 2;
    int drop = std::max(kMinDrop, kScreenHeight - s->screenY);
    int v = aimedSpread(drop);
    s->targetY = s->screenY + kMinDrop + (drop > kMinDrop ? java::irem(java::iabs(draw()), drop - kMinDrop) : 0);
    s->vx = (draw() & 1) ? -v : v;
    release(f, s);
  }
  if (++f->subState < kAimedShots) {
    f->timer = 0;
    return;
  }
  f->subState = 0;
  f->valueE = 0;
  f->workFlag10 = 1;
}

void cActor::spawnShotPattern(cActor* f) {
  switch (f->subState) {
    case 0: markPattern(f); break;
    case 1: waitForPattern(f); break;
    case 2: firePattern(f); break;
    default: break;
  }
}
