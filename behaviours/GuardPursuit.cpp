// The chase of the soldier (type 11) and the heavy guard (type 73): awake, facing the player, the
// combat alert raised, the next chase state picked from what the guard senses of the player.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"

namespace {

using actorlists::param;

// The chase states of the two guard types.
struct ChaseStates {
  int stand, backOff, windUp, slowApproach, runApproach;
};
constexpr ChaseStates kSoldier{2, 23, 11, 22, 4};
constexpr ChaseStates kHeavyGuard{152, 155, 131, 154, 154};
constexpr int kRetreatEnd = 165;  // the heavy guard's retreat, over
constexpr int kTakenByOwner = 138;
constexpr int kRetreatMode = 3;

int& combatAlert() { return statics<cGameActorStatics>().combatAlert; }

void clearSetPoint(cActor* g) { g->offsetX = g->offsetY = 0; }

// The guard calms down: a soldier goes back to its patrol walk only when it was patrolling.
void giveUp(cActor* g, const ChaseStates& s) {
  g->flags &= ~ActorFlag::kAlwaysAwake;
  combatAlert() = 0;
  g->mode = 0;
  if (g->type == 11) {
    cActor::setAnim(g, g->workFlag0 ? 3 : s.stand);
    g->workFlag0 = 0;
  } else {
    cActor::setAnim(g, s.stand);
  }
}

void chaseLostPlayer(cActor* g, const ChaseStates& s) {
  if (g->timer == 0) {
    g->timer = 60;
    cActor::setAnim(g, s.backOff);
    return;
  }
  g->timer -= 1;
  if (g->timer < 1 || !cActor::isActive(g)) giveUp(g, s);
}

// The perception code (0 none, 6 touching, 4 near on the same level, 3 within 100 px, 1 within
// 180 px) picks the next state; the timer paces strikes and approaches.
void chooseByPerception(cActor* g, const ChaseStates& s, int dx, int dy) {
  int old = g->timer;
  switch (g->subState) {
    case 0:
      if (dx > 180 || dy > 70) chaseLostPlayer(g, s);
      break;
    case 6:
      g->timer -= 1;
      cActor::setAnim(g, old <= 0 ? s.windUp : s.backOff);
      break;
    case 4:
      g->stateBits = g->stateBits <= 0 ? 1 : g->stateBits + 1;
      g->timer -= 1;
      cActor::setAnim(g, old >= 0 ? s.backOff : s.windUp);
      break;
    case 3:
      g->timer -= 1;
      if (old <= 0 && !cActor::isLedgeAhead(g)) cActor::setAnim(g, s.slowApproach);
      break;
    case 1:
      if (!cActor::isLedgeAhead(g)) cActor::setAnim(g, s.runApproach);
      break;
    default: break;
  }
}

// The heavy guard's retreat ends near its point, far from the player or at the edge of its
// ground; in retreat mode it does nothing else.
void stepRetreat(cActor* g, int dx) {
  cActor* p = actorlists::player();
  bool far = p && std::abs(p->x - g->x) > 139;
  if (g->state != kHeavyGuard.backOff || !(dx < 15 || far || cActor::isWallBehind(g) || cActor::isLedgeBehind(g))) return;
  clearSetPoint(g);
  combatAlert() = 0;
  cActor::setAnim(g, kRetreatEnd);
  statics<cOmbristStatics>().allowItemUse = 0;
}

}  // namespace

void cActor::updateGuardPursuit(cActor* g) {
  cActor* p = actorlists::player();
  if (!p) return;
  const ChaseStates& s = g->type == 73 ? kHeavyGuard : kSoldier;
  g->flags |= ActorFlag::kAlwaysAwake;
  combatAlert() = 60;
  faceTowardsPlayer(g);
  if (g->offsetX == 0) {
    chooseByPerception(g, s, std::abs(p->x - g->x), std::abs(p->y - g->y));
    return;
  }
  if (g->owner && g->owner->type == 69 && g->owner->mode == 1) {
    if (rectsOverlap(g->bodyBox, g->owner->bodyBox)) setAnim(g, kTakenByOwner);
    return;
  }
  int dx = std::abs(g->offsetX - g->x), dy = std::abs(g->offsetY - g->y);
  g->facing = g->offsetX < g->x ? 1 : 0;
  if (g->type == 73 && param(g, 0) == kRetreatMode) {
    stepRetreat(g, dx);
    return;
  }
  if (dx < 15) {
    clearSetPoint(g);
    combatAlert() = 0;
    g->mode = 0;
    setAnim(g, s.stand);
  }
  chooseByPerception(g, s, dx, dy);
}
