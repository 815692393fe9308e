// How an enemy and the player hurt each other: the player's blows and thrown weapon against an
// enemy, the take-down and ambush prompts, the guards' strike, the knock-back out of a blow and
// the strike direction of the types that strike to all sides.

#include <cstdlib>
#include <initializer_list>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/SoldierStates.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"

namespace {

using actorlists::param;
using actorlists::player;

constexpr int kPromptIcon = 8;
constexpr int kHitSound = 13;
constexpr int kSwishSound = 16;

bool stateIn(int s, std::initializer_list<int> states) {
  for (int t : states)
    if (s == t) return true;
  return false;
}

// A box whose left equals its right is the empty box of a frame without an attack.
bool hasAttack(const IntArray* box) { return box && (*box)[0] != (*box)[2]; }

bool strikes(IntArray* attackBox, IntArray* bodyBox) {
  return hasAttack(attackBox) && cActor::rectsOverlap(attackBox, bodyBox);
}

using soldier::halfFleeThreshold;
using soldier::kind;
using soldier::stunPlayer;

bool isSoldierOfKind(const cActor* e, int k) { return e->type == 11 && kind(e) == k; }

void spawnHitEffect(cActor* e) {
  soldier::spawnEffect(e, 54, 1, e->x, e->y - 40, 300);
  soldier::spawnEffect(e, 67, 1, e->x, e->y - 40, 300);
}

// The player's first combo blow locks its melee on the first enemy it reaches in a frame.
void lockMeleeOn(cActor* e, cActor* p) {
  cActorStatics& s = statics<cActorStatics>();
  if (s.meleeOpponentLocked || (s.meleeOpponent && s.meleeOpponent != e) || p->state != 67) return;
  if (!s.meleeOpponent) s.meleeOpponent = e;
  s.meleeOpponentLocked = 1;
}

// Whether the player's attack can reach this enemy at all this frame.
bool passesMeleeGate(cActor* e, cActor* p) {
  if (isSoldierOfKind(e, 2)) {
    statics<cActorStatics>().meleeOpponent = e;
    return cOmbrist::isPlayerAttacking();
  }
  if (!cOmbrist::isPlayerAttacking() || std::abs(e->x - p->x) >= 241 || std::abs(e->y - p->y) >= 31) return false;
  lockMeleeOn(e, p);
  return true;
}

// The finishing blow throws a soldier 20 px a frame away from its facing, braking by 10. The
// speed is set after the knock-back, which would stop the slide before it starts.
bool finishSoldier(cActor* e) {
  e->health = 0;
  if (e->state != 85) {
    spawnHitEffect(e);
    cActor::setAnim(e, 85);
    if (kind(e) == 0) e->health = 30;
    cActor::knockBack(e);
    cGame::playSound(kHitSound, 1);
  }
  e->vx = e->facing == 1 ? 5120 : -5120;
  e->ax = e->facing == 1 ? -2560 : 2560;
  return true;
}

// Every third blow on a calm soldier held at half its flee threshold stuns it and throws the
// player back; the others deal the plain damage. Answers whether the blow deals damage.
bool countHalfHealthBlow(cActor* e, cActor* p) {
  int& count = statics<cActorStatics>().halfHealthHitCount;
  count = java::iadd(count, 1);
  if (java::irem(count, 3) != 0) return true;
  stunPlayer(p);
  if (e->state != 17) {
    e->timer = 16;
    cActor::setAnim(e, 17);
    cActor::knockBack(e);
  }
  return false;
}

// The damage of a blow outside the heavy group; -1 when it deals none.
int lightBlowDamage(cActor* e, cActor* p) {
  if (isSoldierOfKind(e, 2)) return cActor::difficultyValue(DifficultyTable::kToughDamage);
  if (e->type == 73)
    return cActor::difficultyValue(p->state == 286 || p->state == 287 ? DifficultyTable::kLightDamage
                                                                       : DifficultyTable::kToughDamage);
  if (p->state == 67) cActor::faceTowardsPlayer(e);
  if (isSoldierOfKind(e, 0) && e->health == halfFleeThreshold() && !countHalfHealthBlow(e, p)) return -1;
  return cActor::difficultyValue(DifficultyTable::kThrownDamage);
}

}  // namespace

bool cActor::checkHitByThrownWeapon(cActor* e) {
  cActor* weapon = statics<cGameActorStatics>().thrownWeapon;
  if (!weapon || !rectsOverlap(weapon->bodyBox, e->bodyBox)) return false;
  e->health -= difficultyValue(DifficultyTable::kThrownDamage);
  e->vy = e->vx = 0;
  return reactToDamage(e);
}

bool cActor::checkHitByPlayerMelee(cActor* e) {
  if (e->health < 1) {
    removeIcon(e);
    return false;
  }
  cActor* p = player();
  if (!p || !passesMeleeGate(e, p) || !strikes(p->attackBox, e->bodyBox)) return false;
  if (stateIn(p->state, {183, 184, 216, 217})) {
    e->health -= difficultyValue(DifficultyTable::kHeavyDamage);
    if (e->type == 11 && (p->state == 216 || p->state == 217)) return finishSoldier(e);
    return reactToDamage(e);
  }
  int damage = lightBlowDamage(e, p);
  if (damage < 0) return false;
  e->health -= damage;
  return reactToDamage(e);
}

namespace {

// The enemy is pushed out of the player's attack box, or slides away where that would put it in
// open air or in the ground; answers whether the player's side allowed a push at all.
bool pushOutOfBlow(cActor* e, cActor* p) {
  bool right = p->facing == 0;
  if (right ? e->x < p->x : e->x > p->x) return false;
  if (!e->bodyBox || !hasAttack(p->attackBox)) return true;
  int oldX = e->x;
  e->x = right ? e->x - (*e->bodyBox)[0] + (*p->attackBox)[2] : e->x - (*e->bodyBox)[2] + (*p->attackBox)[0];
  int code = cActor::getTileAt(e, e->x / 30, e->y / 30);
  if (code == 20 || code == 0) {
    e->x = oldX;
    e->vx = right ? 2560 : -2560;
    e->ax = right ? -1280 : 1280;
  }
  return true;
}

}  // namespace

void cActor::knockBack(cActor* e) {
  e->vx = e->ax = 0;
  cActor* p = player();
  if (!p || isLedgeBehind(e) || isWallJustBehind(e)) return;
  if (!pushOutOfBlow(e, p) || p->holdTicks >= 1) return;
  // A two-tick hit pause of the player's and its companion's animations.
  p->holdTicks = 2;
  if (cActor* companion = statics<cGameActorStatics>().companionActor) companion->holdTicks = 2;
}

namespace {

bool refusesTakedown(cActor* e, cActor* p) {
  if (cOmbrist::isPlayerDead() || cActor::isIdleState(e) || p->state == 297 || e->state == 175) return true;
  if (stateIn(p->state, {267, 268, 270, 271, 291}) || statics<cActorStatics>().globalModeFlag) {
    cActor::removeIcon(e);
    return true;
  }
  return (e->type == 11 && param(e, 8) == 999) || p->state == 284;
}

// The player springs at the enemy's back: a run-in from afar or from below, a close grab else.
// At exactly 60 px the close grab is taken, so that every take-down moves the player.
void springTakedown(cActor* e, cActor* p, int adx) {
  cActor::removeIcon(e);
  e->carried = nullptr;
  if (p->state == 38) {
    if (e->x != p->x) p->facing = e->x < p->x ? 1 : 0;
    e->facing = p->facing;
  }
  cActor::dropPickups(e);
  int bx = p->x < e->x ? e->x + 30 : e->x - 30;
  cActor::onEvent(p, 6, adx > 60 || p->state == 38 ? 49 : 283, bx, e);
}

// The prompt over an enemy the player stands behind; answers whether fire took it down.
bool offerTakedownPrompt(cActor* e, cActor* p) {
  bool below = p->state == 38;
  int adx = std::abs(p->x - e->x);
  int ady = p->bodyBox ? std::abs((*p->bodyBox)[below ? 1 : 3] - e->y) : 0x7FFFFFFF;
  bool behind = cActor::isFacing(p, e) && !cActor::isFacing(e, p);
  if (!behind) cActor::removeIcon(e);
  if (adx >= 120 || ady >= (below ? 30 : 5) || stateIn(p->state, {203, 204, 310, 311})) {
    if (p->state != 203 && p->state != 89) cActor::removeIcon(e);
    return false;
  }
  if (!(behind || below) || e->subState != 0 || p->state == 49 || p->state == 283) return false;
  cActor::showIcon(e, kPromptIcon, p->x, p->y - 85);
  if (!cGame::isKeyPressed(KeyBits::kFireMask)) return false;
  springTakedown(e, p, adx);
  return true;
}

// The player finishes the enemy it stands on and leaps off it.
void finishFromAbove(cActor* e, cActor* p) {
  e->mode = 2;
  e->health = 0;
  cActor::releaseCarried(p);
  if (e->type == 11) cActor::dropPickups(e);
  cActor::onEvent(p, 6, 90, e->x, e);
}

// The take-downs from above; answers whether the soldier's one took place.
bool takeDownFromAbove(cActor* e, cActor* p) {
  if (p->state != 89 || !cGame::isKeyPressed(KeyBits::kFireMask)) return false;
  int& escape = statics<cOmbristStatics>().escapeDirection;
  if (e->type == 11 && e->subState == 6 && e->state == 24) {
    finishFromAbove(e, p);
    int drop = param(e, 14);
    if (drop == 6 || drop == 7) escape = drop == 6 ? 1 : 2;
    return true;
  }
  int finished = e->type == 47 && e->state == 80 ? 94 : e->type == 50 && e->state == 119 ? 129 : -1;
  if (finished < 0) return false;
  cActor::setAnim(e, finished);
  finishFromAbove(e, p);
  escape = param(e, 0);
  return false;
}

}  // namespace

bool cActor::checkKillPrompt(cActor* e) {
  cActor* p = player();
  if (!p || refusesTakedown(e, p)) return false;
  int result = offerTakedownPrompt(e, p) ? 21 : -1;
  if (takeDownFromAbove(e, p)) result = 20;
  if (result < 0) return false;
  e->vx = 0;
  if (e->type == 11) setAnim(e, result);
  return true;
}

void cActor::strikePlayerByGuard(cActor* e) {
  cActor* p = player();
  if (!p || !strikes(e->attackBox, p->bodyBox)) return;
  if (e->type == 11) {
    onEvent(p, p->state == 43 || p->state == 22 ? 20 : 4, e->stateBits, 0, e);
    return;
  }
  if (e->type != 73) return;
  if (e->state == 165) {
    // The retreat's blow only shows: the receiver drops the hit.
    removeIcon(e);
    statics<cGameActorStatics>().swallowNextHit = 1;
    onEvent(p, 4, e->stateBits, 0, e);
    if (e->params && e->params->length > 8 && (*e->params)[8] == 0) (*e->params)[8] = 1;
  } else if (e->state == 146 || p->state != 6) {
    onEvent(p, 4, e->stateBits, 0, e);
  }
}

bool cActor::checkAmbushPrompt(cActor* e) {
  cActor* p = player();
  if (!p) return false;
  if (p->state == 297 && std::abs(e->x - p->x) < 12) {
    showIcon(e, kPromptIcon, e->x, e->y - 85);
    if (!cGame::isKeyHeld(KeyBits::kFireMask)) return false;
    setAnim(e, 2);
    setAnim(p, 298);
    statics<cActorStatics>().interactionTarget = e;
    removeIcon(e);
    cOmbrist::throwChainAtTarget(static_cast<cOmbrist*>(p));
    return true;
  }
  if (p->state == 297 || p->prevState == 297) removeIcon(e);
  return false;
}

int cActor::pickStrikeState(cActor* e) {
  cGame::playSound(kSwishSound, 1);
  cActor* p = player();
  if (!p) return 61;
  e->facing = p->x < e->x ? 1 : 0;
  if (!p->bodyBox || !e->bodyBox) return 61;
  const IntArray &pb = *p->bodyBox, &eb = *e->bodyBox;
  bool above = pb[3] < eb[1], below = pb[1] > eb[3];
  if (pb[0] < eb[2] && pb[2] > eb[0]) {
    if (above) return 62;
    if (below) return 63;
  }
  if (below) return 67;
  return above ? 66 : 61;
}
