// What the duelling boss shows the player before it strikes: the throw marker over the spot its
// distance attack hits, the boss marker (hunting the player along the top of the view before the
// boss drops in, warning a player who jumps into the distance attack, standing over the taunting
// boss), the slash line that catches a jumping player, and the fall that lands it on a floor.
// The markers are the boss's child (throw) and carried (boss) actors, drawn after it.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

using actorlists::player;

constexpr int kDistanceAttack = 3;
constexpr int kPlayerCaught = 10;

// Boss-marker states (animations of the icon sprite).
constexpr int kHunting = 74;
constexpr int kWarning = 45;
constexpr int kOverBoss = 54;
constexpr int kIdle = 100;
constexpr int kHuntStep = 13;
constexpr int kHuntFrames = 30;

constexpr int kMarkerLayer = 300;
constexpr int kIconSprite = 10;
constexpr int kThrowMarkerType = 16, kThrowMarkerSprite = 11, kThrowMarkerState = 41;
constexpr int kSlashLineType = -999;
constexpr int kSlashSpeed = 38400;
constexpr int kCaughtSpeed = 6144;

constexpr int kCell = 30;
constexpr int kFloorCode = 18;
constexpr int kFallSpeed = 7680;
constexpr int kGravity = 2048;

void hide(cActor* a) { a->flags |= ActorFlag::kHidden; }
void show(cActor* a) { a->flags &= ~ActorFlag::kHidden; }

// Shown, and not mirrored whatever the boss faces.
void showUpright(cActor* m, int x, int y) {
  m->x = x, m->y = y;
  show(m);
  m->flags &= ~ActorFlag::kMirrored;
}

int middleOf(const IntArray& box) { return (box[1] + box[3]) / 2; }

cActor* throwMarker(cActor* boss) {
  if (boss->child) return boss->child;
  cActor* m = cActor::spawn(boss, kThrowMarkerType, kThrowMarkerSprite, kThrowMarkerState, kMarkerLayer);
  if (!m) return nullptr;
  hide(m);
  boss->child = m;
  return m;
}

cActor* bossMarker(cActor* boss) {
  if (boss->carried) return boss->carried;
  cActor* m = cActor::spawn(boss, 14, kIconSprite, kIdle, kMarkerLayer);
  if (!m) return nullptr;
  hide(m);
  m->facing = 0;
  boss->carried = m;
  return m;
}

// The hunt along the top of the view; when its frames run out the boss is put above the marker
// and the marker is reset, so that the next hunt starts at the player again.
bool hunt(cActor* boss, cActor* m) {
  cActor* p = player();
  if (m->state == kHunting) {
    if (m->x < p->x) m->x += kHuntStep;
    else if (m->x > p->x) m->x -= kHuntStep;
  } else {
    showUpright(m, p->x, m->y);
  }
  int cameraY = statics<cGameCameraStatics>().cameraY;
  m->y = cameraY + 50;
  cActor::setAnim(m, kHunting);
  if (--boss->valueD >= 0) return true;
  boss->x = m->x;
  boss->y = cameraY - 60;
  boss->valueD = kHuntFrames;
  hide(m);
  m->state = -1;
  return false;
}

bool standOverBoss(cActor* boss, cActor* m) {
  cActor::setAnim(m, kOverBoss);
  showUpright(m, boss->x, boss->y - 90);
  if (--boss->valueE >= 0) return true;
  hide(m);
  return false;
}

// The first frames of the distance attack: a player who starts a jump now is caught.
bool warn(cActor* boss, cActor* m) {
  cActor* p = player();
  if (boss->state != kDistanceAttack || boss->frame >= 3) {
    if (m->state == kWarning) hide(m);
    return true;
  }
  cActor::setAnim(m, kWarning);
  showUpright(m, p->x, p->y - 90);
  if (!p->onGround) hide(m);
  if (!p->onGround || p->state == kPlayerCaught || !cOmbrist::isAirborneState(p->state)) return false;
  cActor::attachPlayerEffect(boss);
  boss->frame = 2;
  boss->frameTimer = 0;
  cActor::startSlowMotion(4);
  cActor::setAnim(p, kPlayerCaught);
  p->vx = p->facing == 0 ? -kCaughtSpeed : kCaughtSpeed;
  return false;
}

}  // namespace

bool cActor::updateThrowMarker(cActor* boss) {
  cActor* m = throwMarker(boss);
  cActor* p = player();
  if (!m || !p) return false;
  if (boss->state != kDistanceAttack || boss->frame != 0) {
    hide(m);
    return false;
  }
  show(m);
  if (cActor* container = findType4ReadyNearPlayer()) {
    m->x = container->x;
    m->y = middleOf(*container->bodyBox);
  } else {
    m->x = p->x;
    m->y = (*p->bodyBox)[1];
  }
  return true;
}

bool cActor::updateBossMarker(cActor* boss, int mode) {
  cActor* m = bossMarker(boss);
  if (!m || !player()) return false;
  switch (mode) {
    case 0: return hunt(boss, m);
    case 1: return standOverBoss(boss, m);
    case 2: return warn(boss, m);
    default: return false;
  }
}

void cActor::attachPlayerEffect(cActor* boss) {
  cActor* p = player();
  if (!p->child) p->child = spawn(boss, kSlashLineType, kIconSprite, kIdle, kMarkerLayer);
  cActor* line = p->child;
  if (!line) return;
  line->facing = boss->facing;
  bool right = boss->facing == 0;
  line->x = (*boss->bodyBox)[right ? 2 : 0];
  line->y = boss->y - 50;
  line->vx = right ? kSlashSpeed : -kSlashSpeed;
}

bool cActor::startFallIfNoFloor(cActor* a) {
  collideWithMap(a, true);
  int col = a->x / kCell, row = a->y / kCell;
  bool open0 = cGame::getTile(col, row) < kFloorCode;
  bool open1 = cGame::getTile(col, row + 1) < kFloorCode;
  if (open0 && open1 && cGame::getTile(col, row + 2) < kFloorCode) {
    a->vy = kFallSpeed;
    a->ay = kGravity;
    return false;
  }
  if (open0) a->y += open1 ? 2 * kCell : kCell;
  a->vy = a->ay = 0;
  a->y = a->y / kCell * kCell + 1;
  return true;
}
