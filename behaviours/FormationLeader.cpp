// The formation leader of an auto-scrolling level: it carries four attackers and an extra
// follower at fixed offsets, travels from Waypoint to Waypoint in screen coordinates, hands the
// attack to its attackers at the stops (FormationAttackers.cpp), chooses its next path from the
// attackers already beaten, places two roaming actors, and once all four are beaten sets off
// explosions until the player has left the screen, which ends the level.
//
// Fields: mode its progress; offsetX/offsetY the target point and screenX/screenY the travel
// point (screen coordinates; the actor core rewrites the travel point from x, y every frame);
// timer the frames to wait at a stop; subState the attacks still due there; stateBits the beaten
// attackers (2 F0, 4 F1, 8 F2, 0x10 F3). params: 0-3 the attackers, 4 + path the first Waypoint
// of each path, 11 the entry path, 12 and 13 the roaming actors, 14 the extra follower, 15-18
// the roaming actors' places.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/KSLibMath.h"
#include "framework/Waypoint.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"

namespace {

using actorlists::param;
using actorlists::player;

// Modes.
constexpr int kStart = 0;
constexpr int kFirstAttacks = 1;
constexpr int kPassOn = 2;
constexpr int kRoaming = 3;
constexpr int kPairAttacks = 4;
constexpr int kLastAttacks = 5;
constexpr int kChoosePath = 6;
constexpr int kFinalPhase = 7;
constexpr int kEntryPath = 8;

// Beaten bits of stateBits.
constexpr int kBeatenF0 = 0x2, kBeatenF1 = 0x4, kBeatenF2 = 0x8, kBeatenF3 = 0x10;
constexpr int kAllBeaten = 0x1e;

constexpr int kEntryParam = 11;
constexpr int kFirstPathParam = 4;
constexpr int kRoamerParam = 12;
constexpr int kExtraParam = 14;
constexpr int kRoamerPlaceParam = 15;

constexpr int kEffectType = 24, kEffectSprite = 44;
constexpr int kAttachedState = 30, kExplosionState = 9;
constexpr int kRoamerWaitFrames = 100;
constexpr int kRoamStopKind = 1;
constexpr int kHoldClockFrames = 80;
constexpr int kLeavingSpeed = 2560;

cActorStatics& group() { return statics<cActorStatics>(); }
Waypoint* currentPoint() { return static_cast<Waypoint*>(group().groupWaypoint); }

cActor* linked(const cActor* leader, int slot) {
  int id = param(leader, slot, -1);
  return id == -1 ? nullptr : cGame::findActorById(id);
}

Waypoint* nextPoint(const Waypoint* point) { return point ? Waypoint::findById(point->param5) : nullptr; }

// The Waypoint becomes the target: its speed byte loses bit 7, its wait and stop count apply.
void aimAt(cActor* leader, Waypoint* point) {
  point->param4 = static_cast<int8_t>(point->param4 & 0x7f);
  leader->offsetX = point->x;
  leader->offsetY = point->y;
  leader->timer = point->param3;
  leader->subState = point->param1;
  group().groupWaypoint = point;
}

// On to the next Waypoint, travelling from the target just reached.
void advance(cActor* leader, Waypoint* point) {
  leader->screenX = leader->offsetX;
  leader->screenY = leader->offsetY;
  aimAt(leader, point);
}

// Only path shooters have the path and timer parameters a roaming actor is released with.
cActor* roamer(const cActor* leader, int k) {
  cActor* g = linked(leader, kRoamerParam + k);
  return g && (g->type == 30 || g->type == 54) ? g : nullptr;
}

void tail(cActor* leader) {
  cActor::updateGroupFollowers(leader);
  cActor::moveFollowersWithLeader(leader);
  cActor::updateChild(leader, true);
}

void start(cActor* leader) {
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  camera.cameraLocked = true;
  camera.cameraMinX = -1;
  cGame::playSound(1, 1);
  for (int slot : {0, 1, 2, 3, kExtraParam}) {
    cActor* f = linked(leader, slot);
    if (!f) continue;
    f->flags = leader->flags;
    f->offsetX = f->x - leader->x;
    f->offsetY = f->y - leader->y;
    f->stateBits = f->valueE = 0;
    f->layer = leader->layer + 1;
    f->subState = 0;
  }
  cActorStatics& s = group();
  s.groupPath = 0, s.groupLastPath = -1, s.groupAttackKind = -1;
  Waypoint* entry = Waypoint::findById(param(leader, kEntryParam, -1));
  s.groupWaypoint = entry;
  if (entry) {
    leader->offsetX = entry->x;
    leader->offsetY = entry->y;
    leader->mode = kEntryPath;
  } else {
    leader->mode = kChoosePath;
  }
  cGameHudStatics& hud = statics<cGameHudStatics>();
  if (hud.timeLeft > 0) hud.timeOutro = kHoldClockFrames;
  leader->flags |= ActorFlag::kAlwaysAwake;
}

// The end of the entry path: the roaming actors' places are taken where they stand.
void followEntryPath(cActor* leader) {
  if (!cActor::moveTowardTargetPoint(leader, true)) return;
  if (Waypoint* next = nextPoint(currentPoint())) {
    advance(leader, next);
    return;
  }
  group().groupWaypoint = nullptr;
  leader->mode = kChoosePath;
  for (int k = 0; k < 2; ++k) {
    cActor* g = linked(leader, kRoamerParam + k);
    if (!g) continue;
    (*leader->params)[kRoamerPlaceParam + 2 * k] = g->x;
    (*leader->params)[kRoamerPlaceParam + 2 * k + 1] = g->y;
    g->pathIndex = 0;
  }
}

// One attacker's turn: true when it has finished a volley and its closing pose.
bool attackTurn(cActor* f) {
  cActor::updateAttackPhases(f);
  if (!f->workFlag10 || !f->workFlag11) return false;
  f->workFlag10 = 0;
  return true;
}

bool beaten(const cActor* f, int deadPose) { return !f || (f->health <= 0 && f->state == deadPose); }

void singleAttack(cActor* leader, int slot, int deadPose, int bit) {
  cActor* f = linked(leader, slot);
  if (beaten(f, deadPose)) {
    leader->stateBits |= bit;
    leader->mode = kChoosePath;
  } else if (attackTurn(f)) {
    leader->mode = kChoosePath;
  }
}

void pairAttack(cActor* leader) {
  cActor* f1 = linked(leader, 1);
  cActor* f2 = linked(leader, 2);
  bool f1Gone = beaten(f1, 20);
  if (f1Gone) leader->stateBits |= kBeatenF1;
  else if (attackTurn(f1)) leader->mode = kChoosePath;
  if (!beaten(f2, 20)) {
    if (attackTurn(f2)) leader->mode = kChoosePath;
    return;
  }
  leader->stateBits |= kBeatenF2;
  if (f1Gone) leader->mode = kChoosePath;
}

// A roaming actor not yet under way starts its path from its recorded place.
void releaseRoamer(cActor* leader, cActor* g, int k) {
  bool underWay = (g->flags & ActorFlag::kAlwaysAwake) && (g->state != 10 || cActor::isActive(g));
  if (underWay) return;
  cActor::setAnim(g, 4);
  g->x = param(leader, kRoamerPlaceParam + 2 * k);
  g->y = param(leader, kRoamerPlaceParam + 2 * k + 1) + statics<cGameCameraStatics>().cameraY;
  if (param(g, 1) < Waypoint::kFirstGeneratedId) cActor::cloneWaypoints(g);
  g->workFlag6 = 0;
  g->pathIndex = 0;
  g->flags |= ActorFlag::kAlwaysAwake;
  g->timer = param(g, 6);
  if (g->child) cActor::setAnim(g->child, 1);
}

// A roaming actor on screen is sent along the last of its paths and left to itself.
void sendRoamerOn(cActor* g) {
  if (g->state == 10 || !cActor::isActive(g)) return;
  int last = 0;
  for (int i = 1; i <= 4; ++i)
    if (param(g, i, -1) != -1) last = i - 1;
  g->pathIndex = last;
  g->flags &= ~(ActorFlag::kAlwaysAwake | ActorFlag::kDormant);
  g->workFlag6 = 0;
  g->timer = kRoamerWaitFrames;
}

void roam(cActor* leader) {
  for (int k = 0; k < 2; ++k)
    if (cActor* g = roamer(leader, k)) releaseRoamer(leader, g, k);
  if (!cActor::moveTowardTargetPoint(leader, true)) return;
  Waypoint* next = nextPoint(currentPoint());
  group().groupWaypoint = next;
  if (!next) {
    leader->mode = kChoosePath;
    return;
  }
  advance(leader, next);
  if (next->param2 == kRoamStopKind) return;
  for (int k = 0; k < 2; ++k)
    if (cActor* g = roamer(leader, k)) sendRoamerOn(g);
  leader->mode = kChoosePath;
}

int pathFor(int beatenBits, int current) {
  switch (beatenBits) {
    case 0x2: return 1;
    case 0xc: return 2;
    case 0x10: return 3;
    case 0xe: return 4;
    case 0x1c: return 5;
    case 0x12: return 6;
    default: return current;
  }
}

void startFinalPhase(cActor* leader) {
  for (int k = 0; k < 2; ++k)
    if (cActor* g = linked(leader, kRoamerParam + k)) cGame::removeActor(g);
  IntArray* stats = statics<cGameActorStatics>().stats;
  if (stats) (*stats)[0] += 1;
  leader->mode = kFinalPhase;
}

// False when the path has no Waypoint to start at: then nothing more happens this frame.
bool choosePath(cActor* leader) {
  cActorStatics& s = group();
  s.groupPath = pathFor(leader->stateBits & kAllBeaten, s.groupPath);
  if (s.groupPath == s.groupLastPath) return true;
  s.groupWaypoint = nullptr;
  s.groupLastPath = s.groupPath;
  Waypoint* first = Waypoint::findById(param(leader, kFirstPathParam + s.groupPath, -1));
  if (!first) return false;
  aimAt(leader, first);
  return true;
}

void explode(cActor* leader) {
  cActor* e = cActor::spawn(leader, kEffectType, kEffectSprite, kExplosionState, leader->layer + 1);
  if (!e) return;
  const IntArray& body = *leader->bodyBox;
  e->vx = e->vy = 0;
  e->facing = 0;
  e->x = KSLibMath::randomRange(body[0], body[2]);
  e->y = KSLibMath::randomRange(body[1], body[3]);
  e->flags |= ActorFlag::kAlwaysAwake;
  e->owner = player();
  cGame::addActor(e);
}

// The formation breaks up: explosions over the leader while the player flies off the screen.
void finalPhase(cActor* leader) {
  cActor* p = player();
  leader->vx = leader->vy = 0;
  leader->child = nullptr;
  statics<cActorStatics>().scrollYFree = 1;
  int scroll = statics<cGameCameraStatics>().scrollSpeedFine;
  p->vx = 0;
  p->vy = cActor::isActive(leader) ? scroll : scroll - kLeavingSpeed;
  cActor::updateRects(p);
  if (cActor::isActive(p)) explode(leader);
  else cGame::setGameState(GameState::kLevelResults);
}

// The band is kept for the camera's use while the player is in the map's upper part.
void noteScrollBand() {
  cActor* p = player();
  if (p->y >= 510) return;
  statics<cGameCameraStatics>().scrollBand = statics<cGameLevelStatics>().mapHeight / 20 - p->y / 600 - 1;
}

// The signed step towards the target along one axis.
int towards(int from, int to, int step) { return to < from ? -step : step; }

}  // namespace

void cActor::updateType21(cActor* leader) {
  if (!player() || !leader->params) return;
  noteScrollBand();
  switch (leader->mode) {
    case kStart: start(leader); break;
    case kEntryPath: followEntryPath(leader); break;
    case kFirstAttacks: singleAttack(leader, 0, 16, kBeatenF0); break;
    case kPassOn: leader->mode = kChoosePath; break;
    case kPairAttacks: pairAttack(leader); break;
    case kLastAttacks: singleAttack(leader, 3, 24, kBeatenF3); break;
    case kRoaming: roam(leader); break;
    case kChoosePath:
      if ((leader->stateBits & kAllBeaten) == kAllBeaten) {
        startFinalPhase(leader);
        break;
      }
      if (!choosePath(leader)) return;
      moveTowardTargetPoint(leader, false);
      break;
    case kFinalPhase: finalPhase(leader); return;
    default: break;
  }
  tail(leader);
}

namespace {

// The stop at a reached Waypoint: its kind says which attackers take the attack; the effect that
// marks an attack is shown once per change of kind.
void startStop(cActor* a, const Waypoint* point) {
  cActorStatics& s = group();
  --a->subState;
  a->timer = point->param3;
  switch (point->param2) {
    case 0:
      a->mode = kFirstAttacks;
      if (s.groupAttackKind == 1) break;
      s.groupAttackKind = 1;
      cActor::spawnAttachedEffect(a, -2, -265);
      break;
    case 1:
      a->mode = kRoaming;
      s.groupAttackKind = 3;
      break;
    case 2:
      a->mode = kPairAttacks;
      if (s.groupAttackKind == 4) break;
      s.groupAttackKind = 4;
      if (!(a->stateBits & kBeatenF1)) cActor::spawnAttachedEffect(a, -30, -70);
      if (!(a->stateBits & kBeatenF2)) cActor::spawnAttachedEffect(a, 25, -70);
      break;
    case 3:
      a->mode = kLastAttacks;
      if (s.groupAttackKind == 5) break;
      s.groupAttackKind = 5;
      cActor::spawnAttachedEffect(a, 0, -345);
      break;
    default: break;
  }
}

void arrive(cActor* a, Waypoint* point, bool travelOnly) {
  a->timer = java::isub(a->timer, 1);
  a->screenX = a->offsetX;
  a->screenY = a->offsetY;
  if (travelOnly || a->timer >= 0) return;
  if (a->subState > 0) startStop(a, point);
  else if (Waypoint* next = nextPoint(point)) advance(a, next);
}

// The longer axis moves at the full speed, the other in proportion; an axis within one step
// snaps to the target.
void step(cActor* a, int speed) {
  int dx = std::abs(a->offsetX - a->screenX), dy = std::abs(a->offsetY - a->screenY);
  bool alongX = dx >= dy;
  int along = alongX ? dx : dy, across = alongX ? dy : dx;
  int& mainSpeed = alongX ? a->vx : a->vy;
  int& crossSpeed = alongX ? a->vy : a->vx;
  int& mainTravel = alongX ? a->screenX : a->screenY;
  int& crossTravel = alongX ? a->screenY : a->screenX;
  int mainTarget = alongX ? a->offsetX : a->offsetY;
  int crossTarget = alongX ? a->offsetY : a->offsetX;
  if (along > speed) mainSpeed = towards(mainTravel, mainTarget, speed * 256);
  else mainTravel = mainTarget;
  int ratio = mainSpeed != 0 ? java::idiv(java::imul(across, 256), along) : 0;
  if (across > ratio >> 8) crossSpeed = towards(crossTravel, crossTarget, ratio * speed);
  else crossTravel = crossTarget;
}

}  // namespace

bool cActor::moveTowardTargetPoint(cActor* a, bool travelOnly) {
  a->vx = a->vy = 0;
  bool arrived = false;
  // Without a Waypoint the leader holds its place on the screen.
  if (Waypoint* point = currentPoint()) {
    int speed = std::abs(static_cast<int>(point->param4));
    arrived = std::abs(a->offsetX - a->screenX) <= speed && std::abs(a->offsetY - a->screenY) <= speed;
    if (arrived) arrive(a, point, travelOnly);
    else step(a, speed);
  }
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  a->vy += camera.scrollSpeedFine;
  a->x = a->screenX;
  a->y = a->screenY + camera.cameraY;
  return arrived;
}

void cActor::spawnAttachedEffect(cActor* a, int dx, int dy) {
  cActor* e = spawn(a, kEffectType, kEffectSprite, kAttachedState, a->layer + 10);
  if (!e) return;
  e->facing = 0;
  e->x = a->x + dx;
  e->y = a->y + dy;
  e->targetX = dx;
  e->targetY = dy;
  e->vx = e->vy = 0;
  updateRects(e);
  e->flags |= ActorFlag::kAlwaysAwake;
  e->owner = a;
  cGame::addActor(e);
}
