// Ranged strikes with the item-16 weapon: the strike animation follows the slope to the enemy
// target, and the hit lands at once where the target indicator is. The first strike comes from
// the aiming state 295; the second, from state 303, hits twice as hard but only late in the
// indicator's animation.

#include <algorithm>
#include <cstdlib>

#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"
#include "runtime/JavaInt.h"

namespace {

constexpr int kUnchanged = -1;

// The strike states of one of the two strikes, flat to steep.
struct StrikeStates {
  int flat, rising, steep;
};
constexpr StrikeStates kFirstStrike{306, 305, 304};
constexpr StrikeStates kSecondStrike{301, 300, 299};

struct Offsets {
  int adx, dy, ady;
};

int middle(const IntArray& box, int low) { return (box[low] + box[low + 2]) / 2; }

Offsets offsetsBetween(const cActor* player, const cActor* target) {
  const IntArray &p = *player->bodyBox, &t = *target->bodyBox;
  int dy = middle(t, 1) - middle(p, 1);
  return {std::abs(middle(t, 0) - middle(p, 0)), dy, std::abs(dy)};
}

int stateBySlope(const Offsets& o, const StrikeStates& states) {
  if (o.ady == 0) return states.flat;
  if (o.adx == 0) return kUnchanged;
  int slope = java::idiv(java::imul(o.ady, 256), o.adx);
  if (slope <= 64) return states.flat;
  if (slope <= 256) return states.rising;
  if (slope <= 1024) return states.steep;
  return kUnchanged;
}

// The base damage of a strike by the difficulty.
int baseDamage() { return cActor::difficultyValue(DifficultyTable::kSoldierHealth); }

// Without a target the strike falls back, and the key that asked for it is not seen again.
bool hasTarget(cOmbrist* player, int fallbackState) {
  cActor* target = statics<cActorStatics>().playerTarget;
  if (target && target->bodyBox && player->bodyBox) return true;
  cActor::setAnim(player, fallbackState);
  cGame::resetKeys();
  return false;
}

void strike(cOmbrist* player, int effectY, int damage) {
  cActor* target = statics<cActorStatics>().playerTarget;
  cActor::create(8, 6, 14, player->facing, player->indicatorX, effectY, 300);
  switch (target->type) {
    case 4:
      if (target->state == 30) cActor::setAnim(target, 29);
      break;
    case 58:
      if (target->state == 2) cActor::setAnim(target, 3);
      else if (target->state == 0 || target->state == 5 || target->state == 7 || target->state == 9 ||
               target->state == 11)
        cActor::setAnim(target, target->state + 1);
      break;
    default:
      target->health -= damage;
      cActor::reactToDamage(target);
      break;
  }
}

void setStrikeState(cOmbrist* player, int state) {
  if (state != kUnchanged) cActor::setAnim(player, state);
}

}  // namespace

void cOmbrist::fireAtTarget(cOmbrist* player) {
  if (!hasTarget(player, 295)) return;
  cGame::playSound(16, 1);
  setStrikeState(player, stateBySlope(offsetsBetween(player, statics<cActorStatics>().playerTarget), kFirstStrike));
  player->indicatorFrame = 6;
  strike(player, player->indicatorY + 30, baseDamage() * player->indicatorFrame / 6);
}

void cOmbrist::fireAgainAtTarget(cOmbrist* player) {
  if (!hasTarget(player, 0)) return;
  cGame::playSound(16, 1);
  player->vx = player->vy = player->ax = player->ay = 0;
  Offsets o = offsetsBetween(player, statics<cActorStatics>().playerTarget);
  if (o.dy > 30) setStrikeState(player, 302);
  else if (o.dy != 30) setStrikeState(player, stateBySlope(o, kSecondStrike));
  // Early in the indicator's animation the strike misses.
  if (player->indicatorFrame > 3) strike(player, player->indicatorY, 2 * baseDamage() * player->indicatorFrame / 6);
}
