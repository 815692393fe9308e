// The path shooter of the scrolling levels: once in view it travels on the screen from waypoint
// to waypoint, pausing at each and keeping up with the scrolling view, and at intervals turns
// towards the player (or an aiming point that moves with it) and fires fans of bullets.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/Waypoint.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"

namespace {

using actorlists::param;
using actorlists::player;

constexpr int kNeverFires = 2;
constexpr int kKeeps = 3;  // keeps its waypoints and is never removed here
constexpr int kShotDown = 10;
constexpr int kFallenOut = 480;
constexpr int kPlayerRange = 800;

// params: [0] the mode, [1..4] the path, [5] the aiming point, [6] frames between volleys,
// [7] the start line, [13] frames before the first attack. workRef0 is the point travelled to,
// workRef1 the aiming point (its state1, state2 its offset from the shooter); workFlag5 while
// moving, workFlag6 while waiting out workValue1 frames; workValue0 counts the path.
Waypoint* pathPoint(const cActor* s) { return static_cast<Waypoint*>(s->workRef0); }
Waypoint* aimPoint(const cActor* s) { return static_cast<Waypoint*>(s->workRef1); }
int scrollFine() { return statics<cGameCameraStatics>().scrollSpeedFine; }
bool pathDone(const cActor* s) { return s->pathIndex >= s->workValue0; }

void findAimPoint(cActor* s) {
  if (s->workRef1) return;
  Waypoint* a = Waypoint::findById(param(s, 5, -1));
  if (!a) return;
  s->workRef1 = a;
  a->state1 = static_cast<int16_t>(a->x - s->x);
  a->state2 = static_cast<int16_t>(a->y - s->y);
}

void setCompanionState(cActor* s, int state) {
  if (s->child) cActor::setAnim(s->child, state);
}

void leaveForNextPoint(cActor* s) {
  Waypoint* p = pathPoint(s);
  if (s->workFlag5 || s->workFlag6 || !p) return;
  s->workFlag5 = 1;
  cActor::setVelocityTowards(s, s->screenX * 256, s->screenY * 256, p->x * 256, p->y * 256, p->param4 * 256);
  s->vy += scrollFine();
  s->facing = p->x >= s->screenX ? 0 : 1;
  setCompanionState(s, 1);
}

void face(cActor* s, int frontState, int backState) {
  if (Waypoint* a = aimPoint(s)) s->facing = a->x < s->x ? 1 : 0;
  else cActor::faceTowardsPlayer(s);
  if (s->state == frontState || s->state == backState) s->facing = 0;
}

// The attack turns towards the aiming point when there is one, else towards a player in range.
void aim(cActor* s) {
  face(s, 0, 4);
  if (param(s, 0) == kNeverFires) return;
  if (--s->timer >= 0 || param(s, 13) >= 0) return;
  if (Waypoint* a = aimPoint(s)) {
    if (cActor::isActive(s)) cActor::setDirectionalAnim5to9(s, a->x, a->y);
  } else if (cActor::isNearPlayer(s, kPlayerRange)) {
    cActor::setDirectionalAnim5to9(s, player()->x, player()->y);
  }
}

void attack(cActor* s) {
  face(s, 5, 9);
  cActor::updateBulletFanAttack(s);
  if ((s->flags & ActorFlag::kAnimStopped) || !cActor::isAnimOver(s)) return;
  s->timer = param(s, 6);
  s->valueD = param(s, 12);
  s->valueA = param(s, 11);
  Waypoint* a = aimPoint(s);
  cActor* p = player();
  if (a) cActor::setDirectionalAnim0to4(s, a->x, a->y);
  else if (p) cActor::setDirectionalAnim0to4(s, p->x, p->y);
}

// Answers whether the shooter was removed.
bool shotDown(cActor* s) {
  s->vx = s->vy = 0;
  s->layer = -1;
  s->workFlag5 = s->workFlag6 = 0;
  s->pathIndex = 4;
  if (cActor::isAnimOver(s)) s->flags |= ActorFlag::kAnimStopped;
  if (s->y - statics<cGameCameraStatics>().cameraY <= kFallenOut || param(s, 0) == kKeeps) return false;
  cGame::removeActor(s);
  return true;
}

void aimPointFollows(cActor* s) {
  Waypoint* a = aimPoint(s);
  if (!a) return;
  a->x = s->x + a->state1;
  a->y = s->y + a->state2;
}

// The last step of the way is cut to the distance left.
void travel(cActor* s) {
  Waypoint* p = pathPoint(s);
  if (!p) return;
  int ex = (p->x - s->screenX) * 256, ey = (p->y - s->screenY) * 256;
  if (std::abs(s->vx) >= std::abs(ex)) s->vx = ex;
  if (std::abs(s->vy) >= std::abs(ey)) s->vy = scrollFine() + ey;
  if (s->screenX == p->x && s->screenY == p->y) {
    s->vx = s->vy = 0;
    s->workFlag5 = 0;
    s->workFlag6 = 1;
    s->workValue1 = p->param2;
    setCompanionState(s, 0);
  }
  aimPointFollows(s);
}

void wait(cActor* s) {
  if (--s->workValue1 >= 0) {
    s->vy = scrollFine();
    aimPointFollows(s);
    return;
  }
  ++s->pathIndex;
  s->workFlag6 = 0;
}

}  // namespace

void cActor::updateType30(cActor* s) {
  if (!s->params || s->params->length < 15) return;
  if (!s->pathActive) s->pathActive = s->y > statics<cGameCameraStatics>().cameraY + param(s, 7);
  if (s->pathActive && pathDone(s) && param(s, 0) != kKeeps && !isActive(s)) {
    cGame::removeActor(s);
    return;
  }
  if (s->pathActive) s->workRef0 = pathDone(s) ? nullptr : Waypoint::findById(param(s, 1 + s->pathIndex, -1));
  --(*s->params)[13];
  if (!s->pathActive) return;
  findAimPoint(s);
  leaveForNextPoint(s);
  if (s->state >= 0 && s->state <= 4) aim(s);
  else if (s->state >= 5 && s->state <= 9) attack(s);
  else if (s->state == kShotDown && shotDown(s)) return;
  if (s->workFlag5) travel(s);
  else if (s->workFlag6) wait(s);
  updateChild(s, true);
}
