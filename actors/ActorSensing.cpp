// How guards, soldiers and thrown objects sense the player and each other and settle blows, the
// button-mash meter, and the small followers of the player.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "player/cOmbrist.h"

namespace {

using actorlists::param;
using actorlists::player;

// While this bit is set in the player's mode, neither sensePlayer nor checkAttackRanges reacts.
constexpr int kPlayerHidden = 0x8;

// In these states the player goes unnoticed by sensePlayer, even on contact, and by soldierSees.
bool untouchable(const cActor* p) { return p->state == 267 || p->state == 268 || p->state == 291; }

// With several bits in the mask, one pressed key among them is enough.
bool keyPressed(int mask) { return statics<cGameKeyStatics>().keysPressed & mask; }

// Every actor of a list (the actor list or the draw list), null slots skipped.
}  // namespace

// The answer grades the player's nearness, tested from closest to farthest: 6 for contact, 4 or 7
// for about the same height, 3 up to 100 px, 1 up to 180 px and 0 for nothing sensed.
int cActor::sensePlayer(cActor* guard) {
  if (guard->health <= 0) {
    removeIcon(guard);
    return 0;
  }
  cActor* p = player();
  if (!p || !p->bodyBox || !guard->bodyBox || cOmbrist::isPlayerDead() || untouchable(p) || (p->mode & kPlayerHidden))
    return 0;
  // Contact is settled before height band and facing, so a player touching the guard from behind
  // is still sensed.
  if (rectsOverlap(p->bodyBox, guard->bodyBox) || rectsOverlap(p->attackBox, guard->bodyBox)) {
    if (p->mode & 0x100) p->mode = (p->mode & ~0x100) | 0x10;
    return 6;
  }
  // Parameters 11 and 12 are the top and bottom of the band the guard watches; a player wholly
  // above or below it is not sensed.
  if ((*p->bodyBox)[1] >= param(guard, 12) || (*p->bodyBox)[3] <= param(guard, 11)) return 0;
  int dx = p->x - guard->x, dy = p->y - guard->y;
  // Facing 0 looks towards larger x. A player at exactly the guard's x is missed with facing 0 but
  // sensed otherwise.
  if (guard->facing == 0 ? dx <= 0 : dx > 0) return 0;
  if (std::abs(dy) < 16) {
    if (std::abs(dx) < 56) return 4;
    // At dx 70 and dy 10 a guard in mode 6 gets 7; in another mode the same spot falls through to
    // 3.
    if (guard->mode == 6) return 7;
  }
  if (std::abs(dx) <= 100) return 3;
  return std::abs(dx) > 180 ? 0 : 1;
}

void cActor::resetGuardState(cActor* actor) {
  if (actor->type == 11) setAnim(actor, 0);
  else if (actor->type == 23) setAnim(actor, 79);
}

// An attack box with equal left and right edges has no width and counts as no strike.
bool cActor::checkPlayerStrike(cActor* guard) {
  cActor* p = player();
  if (!p || !p->attackBox || (*p->attackBox)[0] == (*p->attackBox)[2] || !rectsOverlap(p->attackBox, guard->bodyBox) ||
      !cOmbrist::isPlayerAttacking())
    return false;
  // The state tests keep the strike from being set again on each frame in which the boxes still
  // overlap.
  if (p->state != 8) {
    setAnim(p, 8);
    if (cActor* companion = statics<cGameActorStatics>().companionActor) companion->flags |= ActorFlag::kHidden;
  }
  if (guard->state != 17) {
    guard->timer = 16;
    if (guard->type == 11) setAnim(guard, 17);
    else if (guard->type == 73) setAnim(guard, 167);
  }
  // The caller goes on with its other hit tests in the same frame.
  return false;
}

namespace {

// The probe over the soldier's patrol box ahead of it, in level pixels.
bool inPatrolBox(cActor* a, cActor* o) {
  // The probe box is shared by all actors, so it must be filled and used in one go.
  IntArray& probe = *statics<cActorStatics>().probeBox;
  // Facing 1 looks towards smaller x, with parameter 9 as the far edge; otherwise parameter 10 is
  // the far edge on the other side.
  int far = param(a, a->facing == 1 ? 9 : 10);
  probe[0] = a->facing == 1 ? far : a->x;
  probe[1] = param(a, 11);
  probe[2] = a->facing == 1 ? a->x : far;
  probe[3] = param(a, 12);
  return cActor::pointInRect(o->x, ((*o->bodyBox)[1] + (*o->bodyBox)[3]) >> 1, &probe);
}

bool soldierSees(cActor* a, cActor* o) {
  // Height is compared in steps of 30 px: a difference of 59 gives 1 and passes, 60 gives 2 and
  // fails.
  if (untouchable(o) || std::abs(a->y - o->y) / 30 > 1) return false;
  cActor* carrier = o->owner;
  if (carrier && carrier->type == 69) {
    if (param(carrier, 3) == 0) {
      if (o->state == 250 || o->state == 150) return false;
      if (a->state == 117) return true;
    }
    if (carrier->state == 7 || carrier->state == 1) return false;
    // With the carrier in state 6 its body box is tested against the patrol area instead of the
    // player's.
    if (carrier->state == 6) {
      int far = param(a, a->facing == 1 ? 9 : 10);
      int left = a->facing == 1 ? far : a->x, right = a->facing == 1 ? a->x : far;
      return cActor::rectOverlapsCoords(left, param(a, 11), right, param(a, 12), carrier->bodyBox);
    }
  }
  return cActor::rectsOverlap(o->bodyBox, a->bodyBox) || inPatrolBox(a, o);
}

}  // namespace

bool cActor::checkAttackRanges(cActor* a, cActor* o) {
  cActor* p = player();
  if ((p && (p->mode & kPlayerHidden)) || !o->bodyBox) return false;
  switch (a->type) {
    case 17: case 23: case 50: case 73:
      // For these types the target's position plays no part: their own box is checked against the
      // camera's.
      return !statics<cActorStatics>().globalModeFlag && a->bodyBox &&
             rectContains(a->bodyBox, statics<cGameCameraStatics>().cameraRect);
    case 1: return probeRectHitsActor(a, o, 0, -32, 140, 32);
    case 11: return soldierSees(a, o);
    default: return probeRectHitsActor(a, o, 0, 0, 0, 0);
  }
}

bool cActor::checkPlayerDropAttack(cActor* e) {
  cActor* p = player();
  if (!p || !p->bodyBox || !e->bodyBox) return false;
  int s = p->state;
  bool falling = s == 22 || s == 24 || s == 35 || s == 43 || s == 150 || s == 157;
  // The player's lower edge must still be above the middle of the enemy's box.
  if (!falling || (*p->bodyBox)[3] >= (((*e->bodyBox)[1] + (*e->bodyBox)[3]) >> 1)) return false;
  cOmbristStatics& ps = statics<cOmbristStatics>();
  // A fall of 600 px or more (600 / 30 = 20) costs the player 50 health and gives the enemy
  // animation 20, with no drop attack.
  if ((e->y - ps.fallStartY) / 30 >= 20) {
    if (ps.playerHealth && ps.playerHealth->length > 1) (*ps.playerHealth)[1] -= 50;
    if (ps.ownedItems & 1) {
      ps.currentItem = 1;
      cActor* target = statics<cActorStatics>().interactionTarget;
      cActor* held = target ? target->carried : nullptr;
      if (held && held->type == 16 && (held->state == 2 || held->state == 8)) releaseCarried(target);
    }
    setAnim(e, 20);
    return false;
  }
  setAnim(p, 89);
  e->vx = e->vy = p->vx = p->vy = 0;
  // The player is centred over the enemy, and the fine position is rewritten in 1/256 px to match:
  // x 100 becomes 25600.
  p->x = ((*e->bodyBox)[0] + (*e->bodyBox)[2]) >> 1;
  p->fineX = p->x << 8;
  p->fineY = p->y << 8;
  setAnim(e, 24);
  e->timer = 30;
  return true;
}

void cActor::killSoldier(cActor* soldier) {
  soldier->health = 0;
  if (soldier->type == 11) setAnim(soldier, 0);
  else if (soldier->type == 17) setAnim(soldier, 69);
  else if (soldier->type == 23) setAnim(soldier, 79);
}

void cActor::killSoldiersTouched(cActor* crate) {
  // A crate without vertical speed harms nobody.
  if (crate->vy == 0) return;
  actorlists::forEachListed([crate](cActor* a) {
    if (a->type != 11 && a->type != 17 && a->type != 23 && a->type != 50) return;
    if (a->health <= 0) removeIcon(a);
    else if (rectsOverlap(a->bodyBox, crate->bodyBox)) killSoldier(a);
  });
}

bool cActor::applyThrownObjectHits(cActor* t) {
  if (!t->attackBox) return false;
  bool hit = false;
  actorlists::forEachDrawn([t, &hit](cActor* a) {
    if (!rectsOverlap(a->bodyBox, t->attackBox)) return;
    if (a->type == 19 && a->state == 2) {
      setAnim(a, 3);
      hit = true;
      return;
    }
    // Those already in their dying state are left out, so they are not hit again.
    bool lesser = (a->type == 17 && a->state != 69) || (a->type == 23 && a->state != 79);
    if (t->state != 17 || !lesser) return;
    a->health -= difficultyValue(DifficultyTable::kThrownDamage);
    if (a->health > 0) setAnim(a, a->type == 17 ? 68 : 73);
    else setAnim(a, a->type == 17 ? 130 : 79);
    hit = true;
  });
  return hit;
}

void cActor::takeHitByKind(cActor*, cActor* e) {
  if (e->health <= 0) return;
  e->health -= difficultyValue(DifficultyTable::kEnemyHitDamage);
  int kind = e->valueG;
  // Other kinds lose the health but get neither stun nor a dying animation here.
  if (kind != 0 && kind != 2 && kind != 3) return;
  if (e->health > 0) {
    e->hitStun = 6;
    return;
  }
  setAnim(e, kind == 0 ? 15 : kind == 2 ? 19 : 23);
  e->hitStun = 0;
}

void cActor::checkProbeHitAt(cActor* a, int x, int y) {
  if (a->state != 2 && a->state != 5) return;
  // A temporary actor stands in for the point, because the probe test takes an actor. Its boxes
  // must be updated after the position is set.
  cActor* probe = newObject<cActor>();
  if (!probe) return;
  probe->x = x, probe->y = y;
  updateRects(probe);
  if (probeRectHitsActor(a, probe, 0, -32, 140, 32) || probeRectHitsActor(a, probe, -80, -32, 80, 32))
    setAnim(a, 20);
}

namespace {

// In other states nothing is set, so repeated contact does not restart the roll.
void startRolling(cActor* k) {
  if (k->state == 5) cActor::setAnim(k, 4);
  else if (k->state == 0) cActor::setAnim(k, 1);
}

}  // namespace

void cActor::updateType41Contact(cActor* k) {
  cActor* p = player();
  bool moving = k->vx != 0 || k->vy != 0;
  // The player is tested first, and a touch skips the walk over the draw list.
  if (p && touchesAtSameLevel(k, p) && moving) {
    startRolling(k);
    return;
  }
  bool found = false;
  actorlists::forEachDrawn([k, moving, &found](cActor* a) {
    if (found || !moving) return;
    int t = a->type;
    if ((t == 51 || t == 11 || t == 41 || t == 15) && touchesAtSameLevel(k, a)) found = true;
  });
  if (found) startRolling(k);
}

namespace {

constexpr int kMashStep = 8;
// With mashKey three presses in successive frames fill an empty meter: 8, 16, then 24 capped to
// 20. Each frame without a press takes 1 away.
constexpr int kMashFull = 20;

bool settleMeter(cActor* a, int limit) {
  if (a->mashMeter < 0) a->mashMeter = 0;
  if (a->mashMeter < limit) return false;
  a->mashMeter = limit;
  return true;
}

}  // namespace

// A press counts only if it differs from the last counted key, so hammering one key lets the meter
// sink. If both are pressed, keyA is taken unless it was the last one.
bool cActor::mashAlternateKeys(cActor* a, int keyA, int keyB) {
  int& last = statics<cActorStatics>().lastMashKey;
  // An empty meter starts from -1, so the first counted press gives 7; without a press settleMeter
  // lifts it back to 0.
  if (a->mashMeter <= 0) a->mashMeter = -1;
  int counted = 0;
  if (keyPressed(keyA) && keyA != last) counted = keyA;
  else if (keyPressed(keyB) && keyB != last) counted = keyB;
  if (counted) last = counted;
  a->mashMeter += counted ? kMashStep : -1;
  return settleMeter(a, kMashFull);
}

bool cActor::mashKey(cActor* a, int key) {
  int& last = statics<cActorStatics>().lastMashKey;
  bool pressed = keyPressed(key);
  last = pressed ? key : -1;
  a->mashMeter += pressed ? kMashStep : -1;
  return settleMeter(a, kMashFull);
}

// Unlike the other two, this leaves lastMashKey alone and takes its full mark from the caller.
bool cActor::mashKeyToLimit(cActor* a, int key, int limit) {
  a->mashMeter += keyPressed(key) ? kMashStep : -1;
  return settleMeter(a, limit);
}

void cActor::followPlayerUntilAnimEnds(cActor* x) {
  cActor* p = player();
  if (!p) return;
  x->x = p->x, x->y = p->y;
  x->flags = (x->flags & ~ActorFlag::kMirrored) | (p->facing & ActorFlag::kMirrored);
  bool popup = statics<KSLibLoopStatics>().gameState == 21 && statics<cGameHudStatics>().popupType != 8;
  if (isAnimOver(x) || popup) x->flags |= ActorFlag::kHidden;
}

void cActor::followPlayerGrabState(cActor* h) {
  cActor* p = player();
  // The follower is matched only during the player's frames below 3; later it is left to play on.
  if (!p || p->frame >= 3) return;
  switch (p->state) {
    case 67: setAnim(h, 0); break;
    case 68: setAnim(h, 1); break;
    case 69: setAnim(h, 2); break;
    case 106: setAnim(h, 3); break;
    default: break;
  }
}

void cActor::pickType33Stance(cActor* s) {
  cActor* p = player();
  if (!p || !p->bodyBox || !s->bodyBox) return;
  const IntArray &pb = *p->bodyBox, &b = *s->bodyBox;
  // 15 is for a player wholly above, 16 for one off to a side, 17 for the remaining positions.
  if (pb[3] < b[1]) setAnim(s, 15);
  else if (pb[0] >= b[2] || pb[2] <= b[0]) setAnim(s, 16);
  else setAnim(s, 17);
  cActor* master = statics<cActorStatics>().type61Master;
  // The master is put to sleep and hidden only once its box no longer overlaps the camera's.
  if (master && !(master->flags & ActorFlag::kDormant) &&
      !rectsOverlap(master->bodyBox, statics<cGameCameraStatics>().cameraRect)) {
    master->flags |= ActorFlag::kDormant | ActorFlag::kHidden;
    s->workFlag3 = 0;
  }
}

int cActor::aimType33AtPlayerZone(cActor* s) {
  cActor* p = player();
  if (!p || !p->onGround) return -1;
  // Three zones lie side by side, each widened by half a gap. With start 100, width 60 and gap 20
  // the step is 80 and the zones are 90 to 170, 170 to 250 and 250 to 330; x 170 goes to the
  // first.
  int start = param(s, 4), width = 30 * param(s, 6), gap = param(s, 7), step = gap + width;
  for (int k = 0; k < 3; ++k) {
    int left = start - gap / 2 + k * step, right = start + width + gap / 2 + k * step;
    if (p->x < left || p->x > right) continue;
    setAnim(s, 29);
    s->facing = p->x < s->x ? 1 : 0;
    s->subState = 6;
    if (s->params && s->params->length > 16) {
      (*s->params)[11] = start + width / 2 + k * step;
      (*s->params)[12] = p->y;
      (*s->params)[16] = k;
    }
    return k;
  }
  return -1;
}
