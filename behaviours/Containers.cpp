// Type 4, three objects chosen by the level record's state: a breakable container that holds
// collectible tokens and is the player's action target while the player stands before it; a
// blast barrel that goes off when struck and spreads its blast; and the bomb dropper, which
// drops bombs on the player while a type-10 controller flies it across the screen.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ObjectContact.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameKeyStatics.h"
#include "player/cOmbrist.h"

namespace {

using actorlists::player;

constexpr int kBreakSound = 14;
constexpr int kBlastSound = 12;
constexpr int kTargetPriority = 5;
constexpr int kTokenStat = 5;
constexpr int kBarrel = 30;
constexpr int kBlast = 29;
constexpr int kBossStruck = 21;
constexpr int kBossBlastDamage = 50;
constexpr int kBombGoneOff = 35;
constexpr int kDropRange = 30;

bool isActionTarget(const cActor* a) {
  const cActor* target = statics<cGameKeyStatics>().actionTarget;
  return target && target->id == a->id;
}

void startBreaking(cActor* a) {
  cActor::setAnim(a, a->state + 1);
  cGame::playSound(kBreakSound, 1);
}

void copyBox(IntArray*& to, const IntArray* from) {
  if (!to) to = newIntArray(4);
  for (int i = 0; to && from && i < 4; ++i) (*to)[i] = (*from)[i];
}

// A grounded player standing before the container may use it; the first container claims the
// target unless a better one holds it.
void offerAsTarget(cActor* a) {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  bool inFront = cActor::rectsOverlap(a->bodyBox, k.playerFrontRect);
  if (inFront && !isActionTarget(a) && k.actionTargetPriority > kTargetPriority) {
    k.actionTargetPriority = kTargetPriority;
    k.actionTarget = a;
    copyBox(k.actionTargetRect, a->bodyBox);
  } else if (!inFront && isActionTarget(a)) {
    cGame::clearActionTarget();
  }
  cActor::blockPlayer(a);
}

bool struckByPlayer(cActor* a) {
  cActor* p = player();
  cActor* weapon = statics<cGameActorStatics>().thrownWeapon;
  return (p && cActor::rectsOverlap(p->attackBox, a->bodyBox)) ||
         (weapon && cActor::rectsOverlap(weapon->bodyBox, a->bodyBox));
}

// An airborne player breaks it by touching it; a grounded one by striking it.
void standIntact(cActor* a) {
  cActor* p = player();
  if (!p) return;
  if (cOmbrist::isAirborneState(p->state)) {
    if (cActor::rectsOverlap(p->bodyBox, a->bodyBox)) {
      startBreaking(a);
      return;
    }
  } else {
    offerAsTarget(a);
  }
  if (struckByPlayer(a)) startBreaking(a);
}

// The tokens count as collected as they fly out, before any reaches the player.
void releaseTokens(cActor* a) {
  IntArray* stats = statics<cGameActorStatics>().stats;
  while (a->valueB > 0) {
    cActor::spawnDroppedToken(a, -1);
    --a->valueB;
    if (stats && stats->length > kTokenStat) ++(*stats)[kTokenStat];
    cGame::countCollectible();
  }
}

void breakOpen(cActor* a) {
  if (!cActor::isAnimOver(a)) return;
  releaseTokens(a);
  if (isActionTarget(a)) cGame::clearActionTarget();
  cGame::removeActor(a);
}

void waitToBeStruck(cActor* a) {
  cActor* p = player();
  if (!p) return;
  if (cActor::rectsOverlap(p->attackBox, a->bodyBox)) {
    cActor::setAnim(a, kBlast);
    return;
  }
  cActor* platform = statics<cActorStatics>().platformUnderPlayer;
  bool touched = cActor::rectsOverlap(p->bodyBox, a->bodyBox) || (platform && cActor::rectsOverlap(platform->bodyBox, a->bodyBox));
  if (p->state == 295 && touched) cActor::setAnim(a, kBlast);
}

bool isSoldierLike(int type) { return type == 11 || type == 17 || type == 73 || type == 23; }

void spreadBlast(cActor* t) {
  if (t->type == 4 && t->state == kBarrel) {
    cActor::setAnim(t, kBlast);
  } else if (t->type == 29 && t->state != kBossStruck) {
    t->health -= kBossBlastDamage;
    cActor::setAnim(t, kBossStruck);
  } else if (isSoldierLike(t->type) && t->health > 0) {
    t->health -= 2 * cActor::difficultyValue(DifficultyTable::kSoldierHealth);
  } else if (t->type == 15 && t->state == 6) {
    cActor::setAnim(t, 7);
    if (t->params && t->params->length > 3) (*t->params)[3] = 1;
  }
}

bool isBlastTarget(int type) { return type == 4 || type == 15 || type == 29 || isSoldierLike(type); }

void blast(cActor* a) {
  if (objectcontact::touchesPlayer(a->attackBox)) objectcontact::sendToPlayer(objectcontact::kHit, a);
  actorlists::forEachDrawn([a](cActor* t) {
    if (isBlastTarget(t->type) && cActor::rectsOverlap(t->bodyBox, a->attackBox)) spreadBlast(t);
  });
  if (a->frame == 6 && a->frameTimer == 0) cGame::playSound(kBlastSound, 1);
  if (cActor::isAnimOver(a)) cGame::removeActor(a);
}

// Launched, it is done once it has crossed the view and left it on the far side.
bool hasLeftTheView(const cActor* a) {
  const IntArray* view = statics<cGameCameraStatics>().cameraRect;
  if (!view || !a->bodyBox) return false;
  return (a->vx > 0 && (*a->bodyBox)[0] > (*view)[2]) || (a->vx < 0 && (*a->bodyBox)[2] < (*view)[0]);
}

void dropBomb(cActor* a) {
  cActor* bomb = cActor::spawn(a, 24, 44, 34, 200);
  if (!bomb) return;
  bomb->ax = bomb->vx = 0;
  bomb->vy = 768;
  bomb->ay = 1536;
  cActor::updateRects(bomb);
  a->owner = bomb;
  cGame::addActor(bomb);
}

// The next bomb falls only once the last has gone off, and only over the player.
void flyOver(cActor* a) {
  a->recomputeBoxes = 1;
  if (a->mode == 1 && hasLeftTheView(a)) {
    a->mode = 2;
    a->flags = (a->flags & ~ActorFlag::kAlwaysAwake) | ActorFlag::kDormant | ActorFlag::kHidden;
  }
  cActor* p = player();
  if (p && std::abs(p->x - a->x) <= kDropRange && (!a->owner || a->owner->state == kBombGoneOff)) dropBomb(a);
}

}  // namespace

void cActor::updateType4(cActor* a) {
  switch (a->state) {
    case 5: case 7: standIntact(a); break;
    case 6: case 8: breakOpen(a); break;
    case kBarrel: waitToBeStruck(a); break;
    case kBlast: blast(a); break;
    case 33: flyOver(a); break;
    default: break;
  }
}
