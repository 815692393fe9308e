// Type 67: targets that break when the player or a shooter's companion runs into them, niches
// that hide the player, and wall sections that push the player out.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "runtime/Array.h"

namespace {

constexpr int kTargetKind = 2;
constexpr int kNicheKind = 5;
constexpr int kNicheState = 12;
constexpr int kPushOutState = 28;
constexpr int kBreakEvent = 40;
constexpr int kCompanionType = 68;
constexpr int kEdgeArrow = 71;
constexpr int kPushedState = 309;
constexpr int kPushSpeed = 2560;
constexpr int kShownLayer = 100;
constexpr int kHiddenMode = 8;

bool isStanding(int s) { return s == 19 || s == 21 || s == 23 || s == 32 || s == 35 || s == 38; }
bool isBreaking(int s) { return s == 20 || s == 22 || s == 24 || s == 33 || s == 36 || s == 39; }
// Targets placed in these states break only by the player or a thrown object.
bool ignoresCompanions(int s) { return s == 32 || s == 35 || s == 38; }

// The first shooter whose companion touches the target goes down with it.
void breakByCompanion(cActor* target) {
  bool broken = false;
  actorlists::forEachDrawn([&](cActor* shooter) {
    cActor* c = shooter->child;
    if (broken || !c || c->type != kCompanionType || !c->bodyBox || !target->bodyBox) return;
    if (!cActor::rectsOverlap(c->bodyBox, target->bodyBox)) return;
    broken = true;
    cActor::setAnim(target, target->state + 1);
    cActor::setAnim(c, 2);
    cActor::spawnEffectAt(target, 8, c->x, c->y);
    cActor::setAnim(shooter, 10);
  });
}

void standingTarget(cActor* t, cActor* p) {
  if (cActor::rectsOverlap(t->bodyBox, p->bodyBox)) {
    p->vy = statics<cGameCameraStatics>().scrollSpeedFine + 1024;
    cActor::onEvent(p, kBreakEvent, 0, 0, t);
    cActor::setAnim(t, t->state + 1);
  }
  if (!ignoresCompanions(t->state)) breakByCompanion(t);
}

void target(cActor* t, cActor* p) {
  if (isStanding(t->state))
    standingTarget(t, p);
  else if (isBreaking(t->state) && cActor::isAnimOver(t))
    cGame::removeActor(t);
}

void niche(cActor* n, cActor* p) {
  if (actorlists::param(n, 1) != 1) return;
  cActorStatics& s = statics<cActorStatics>();
  if (!s.playerTarget && cActor::rectsOverlap(n->bodyBox, p->bodyBox)) {
    p->mode |= kHiddenMode;
    s.hidingPlace = n;
    p->layer = n->layer;
  } else if (s.hidingPlace == n) {
    p->mode &= ~kHiddenMode;
    s.hidingPlace = nullptr;
    p->layer = kShownLayer;
  }
}

int middle(const IntArray* box) { return ((*box)[0] + (*box)[2]) >> 1; }

// Off screen the wall only shows an arrow at the screen edge on its side.
void showEdgeArrow(cActor* wall, cActor* p) {
  if (!p->icon || p->icon->state != kEdgeArrow) {
    cActor::removeIcon(p);
    cActor::showIcon(p, kEdgeArrow, wall->x, wall->y);
  }
  if (!p->icon) return;
  int cameraX = statics<cGameCameraStatics>().cameraX;
  p->icon->x = p->x >= middle(wall->bodyBox) ? cameraX + 20 : cameraX + 780;
  p->icon->y = wall->y;
}

void pushOut(cActor* wall, cActor* p) {
  bool right = p->x >= middle(wall->bodyBox);
  cActor::setAnim(p, kPushedState);
  p->timer = 5;
  p->vx = right ? kPushSpeed : -kPushSpeed;
  p->facing = right ? 1 : 0;
  statics<cActorStatics>().platformUnderPlayer = nullptr;
}

void pushOutWall(cActor* wall, cActor* p) {
  if (cActor::rectsOverlap(wall->attackBox, p->bodyBox) && !cActor::isActive(wall))
    showEdgeArrow(wall, p);
  else if (cActor::rectsOverlap(wall->bodyBox, p->bodyBox))
    pushOut(wall, p);
  else
    cActor::removeIcon(p);
}

}  // namespace

void cActor::updateType67(cActor* a) {
  cActor* p = actorlists::player();
  if (!p) return;
  int kind = actorlists::param(a, 0, -1);
  if (kind == kTargetKind)
    target(a, p);
  else if (kind == kNicheKind && a->state == kNicheState)
    niche(a, p);
  else if (kind == kNicheKind && a->state == kPushOutState)
    pushOutWall(a, p);
}
