// The heavy guard (type 73): it fights as the soldier does, with its own states, until its flee
// threshold turns it to retreat (params[0] 3). Then it backs off to a point, walks at the player
// with a prompt icon, and the player's up key or a tap on the icon starts a button-mash struggle.
// Killing it gives the player item 2.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/SoldierStates.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameKeyStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

using actorlists::param;
using actorlists::player;
using soldier::Checks;
using soldier::Step;

constexpr int kRetreatMode = 3;
constexpr int kStruggleFull = 80;
constexpr int kStruggleStart = 40;
constexpr int kTapBoost = 9;
constexpr int kDroppedItem = 2;
constexpr int kPlayerWinsStruggle = 287;
constexpr int kPlayerInStruggle = 294;
constexpr int kPlayerBlocks = 6;

// The guard's states.
constexpr int kStrike = 131, kFollowThrough = 146, kStruggle = 147, kWonStruggle = 149, kStand = 152,
              kRun = 153, kSlowApproach = 154, kBackOff = 155, kHit = 156, kHeavyHit = 157, kDying = 164,
              kRetreatWalk = 165, kTurn = 171;

bool animOver(cActor* g) { return cActor::isAnimOver(g); }
bool onFirstTickOf(const cActor* g, int frame) { return g->frame == frame && g->frameTimer == 0; }
int ahead(const cActor* g, int speed) { return g->facing == 1 ? -speed : speed; }
bool retreating(const cActor* g) { return param(g, 0) == kRetreatMode; }

void setParam(cActor* g, int i, int value) {
  if (g->params && i < g->params->length) (*g->params)[i] = value;
}

void stop(cActor* a) { a->vx = a->vy = 0; }

void leaveWhenOver(cActor* g, int next) {
  if (animOver(g)) cActor::setAnim(g, next);
}

// Back to the back-off with a pause of 20 frames before the next strike.
void backOffWhenOver(cActor* g) {
  if (!animOver(g)) return;
  g->timer = 20;
  cActor::setAnim(g, kBackOff);
}

void endMash(cActor* g) {
  cActor::removeIcon(g);
  cActorStatics& a = statics<cActorStatics>();
  if (a.mashTarget == g) a.mashTarget = nullptr;
}

// Met by the player's block, the strike tells the player it was parried.
Step stepStrike(cActor* g, cActor* p) {
  stop(g);
  if (cActor::rectsOverlap(p->bodyBox, g->attackBox) && cActor::isFacing(p, g) && p->state == kPlayerBlocks) {
    cActor::onEvent(p, 34, 0, 0, g);
    statics<cActorStatics>().meleeOpponent = g;
  }
  if (!animOver(g)) return Step::kTail;
  cActor::setAnim(g, kFollowThrough);
  return Step::kEnds;
}

// The struggle (147): fire presses and taps on the icon fill the meter to 80, which kills the
// guard; idle frames drain it, and at 0 the guard wins.
void stepStruggle(cActor* g, cActor* p) {
  if (cActor::isTapNearTouchMarker(g)) g->mashMeter += kTapBoost;
  if (cActor::mashKeyToLimit(g, KeyBits::kFireMask, kStruggleFull)) {
    g->mashMeter = 0;
    endMash(g);
    cActor::setAnim(g, kDying);
    cActor::setAnim(p, kPlayerWinsStruggle);
    g->health = 0;
  } else if (g->mashMeter == 0) {
    cActor::setAnim(g, kWonStruggle);
    cOmbrist::handleMoveKeys(static_cast<cOmbrist*>(p));
    endMash(g);
  }
}

// The guard that won the struggle sets itself a point 60 px ahead and retreats to it again.
void stepWonStruggle(cActor* g, Checks& c) {
  c.melee = c.strike = false;
  if (!animOver(g)) return;
  g->offsetX = g->x + ahead(g, 60);
  cActor::setAnim(g, kBackOff);
}

void stepStand(cActor* g, cActor* p, Checks& c) {
  cActor::removeIcon(g);
  stop(g);
  if (g->workFlag7) c.melee = false;
  else if (cActor::checkSpotsPlayer(g, p)) g->mode = 1;
  int drop = param(g, 14);
  if ((drop == 1 || drop == 6 || drop == 7) && cActor::checkPlayerDropAttack(g)) c.strike = false;
}

void stepApproach(cActor* g, cActor* p, Checks& c) {
  if (cActor::isLedgeAhead(g)) {
    g->timer = 10;
    cActor::setAnim(g, kBackOff);
    return;
  }
  cActor::collideWithMap(g, true);
  c.melee = true;
  c.strike = false;
  g->vx = ahead(g, g->state == kRun ? 2048 : 512);
  if (cActor::rectsOverlap(p->bodyBox, g->bodyBox) && !g->owner) {
    g->timer = 3;
    cActor::setAnim(g, kBackOff);
  } else {
    cActor::updateGuardPursuit(g);
  }
}

void stepBackOff(cActor* g, Checks& c) {
  cActor::collideWithMap(g, true);
  cActor::releaseCarried(g);
  if (retreating(g)) {
    g->vx = ahead(g, -1536);
    c.melee = c.strike = false;
  } else {
    g->vx = ahead(g, -512);
    c.melee = true;
  }
  cActor::updateGuardPursuit(g);
  if (cActor::isLedgeBehind(g)) g->vx = g->ax = 0;
}

// Hit (156): it slides out of the blow, braking, unless a wall stops it at once.
void stepHit(cActor* g) {
  cActor::removeIcon(g);
  cActor::collideWithMap(g, true);
  if (cActor::isWallContactAhead(g)) g->vx = 0;
  else if (g->vx != 0) g->ax = g->facing == 1 ? -1280 : 1280;
  if (onFirstTickOf(g, 1)) {
    soldier::spawnEffect(g, 54, 1, g->x, g->y - 40, 300);
    soldier::spawnEffect(g, 67, 0, g->x, g->y - 40, 300);
  }
  g->mode = 1;
  leaveWhenOver(g, kBackOff);
}

// The first heavy guard killed gives item 2, selected at once.
void giveDroppedItem(cActor* p) {
  cOmbristStatics& ps = statics<cOmbristStatics>();
  if (ps.ownedItems & kDroppedItem) return;
  ps.ownedItems |= kDroppedItem;
  cGame::buildItemSlots();
  cOmbrist::selectItem(static_cast<cOmbrist*>(p), kDroppedItem);
  cGame::layoutItemSelector();
}

void stepDying(cActor* g, cActor* p) {
  if (onFirstTickOf(g, 3)) soldier::spawnEffect(g, 67, 0, g->x, g->y - 40, 300);
  if (!animOver(g)) return;
  soldier::spawnEffect(g, 67, 2, g->x, g->y, g->layer - 1);
  g->flags &= ~ActorFlag::kAlwaysAwake;
  g->flags |= ActorFlag::kDormant | ActorFlag::kAnimStopped;
  giveDroppedItem(p);
}

// Whether the player, facing the guard in reach of its blow and level with it, holds up on the
// ground; once the guard's blow has reached the player only a tap will do.
bool playerTakesUpStruggle(cActor* g, cActor* p) {
  return p->facing != g->facing && cActor::rectsOverlap(p->bodyBox, g->attackBox) && p->onGround &&
         cGame::isKeyHeld(KeyBits::kUpMask) && std::abs(p->y - g->y) <= 14 && param(g, 8) == 0;
}

void startStruggle(cActor* g, cActor* p) {
  cActor::setAnim(p, kPlayerInStruggle);
  g->flags &= ~ActorFlag::kAnimStopped;
  cActor::setAnim(g, kStruggle);
  stop(g);
  stop(p);
  g->mashMeter = kStruggleStart;
  setParam(g, 8, 0);
  statics<cActorStatics>().mashTarget = g;
  g->x = g->facing == 1 ? p->x + 80 : p->x - 80;
}

bool pastPlayer(const cActor* g, const cActor* p) { return (g->facing == 1 ? p->x - g->x : g->x - p->x) > 139; }

// The retreat walk (165): the guard comes at the player with its prompt icon over the player.
Step stepRetreatWalk(cActor* g, cActor* p, Checks& c) {
  if (animOver(g)) g->flags |= ActorFlag::kAnimStopped;
  c.melee = false;
  c.strike = true;
  cActor::ensureTouchMarker(g, p->x, p->y - 85);
  if (g->icon) cActor::setAnim(g->icon, cActor::isPointerNearTouchMarker(g) ? 1 : 0);
  g->vx = ahead(g, 2560);
  if (!cActor::isFacing(g, p)) cActor::removeIcon(g);
  if (cActor::isTapNearTouchMarker(g) || playerTakesUpStruggle(g, p)) {
    startStruggle(g, p);
    return Step::kEnds;
  }
  if (pastPlayer(g, p) || cActor::isLedgeAhead(g) || cActor::isWallAhead(g)) {
    g->flags &= ~ActorFlag::kAnimStopped;
    cActor::setAnim(g, kTurn);
    setParam(g, 8, 0);
    cActor::removeIcon(g);
  }
  return Step::kTail;
}

bool playerOutsideSightRows(const cActor* g, const cActor* p) {
  return p->bodyBox && ((*p->bodyBox)[1] > param(g, 12) || (*p->bodyBox)[3] < param(g, 11));
}

// The turn (171): a retreating guard walks at the player again, or gives up on one that has left
// its rows or stands beyond a ledge.
Step stepTurn(cActor* g, cActor* p, Checks& c) {
  stop(g);
  c.melee = true;
  if (!animOver(g)) return Step::kTail;
  if (!retreating(g)) {
    backOffWhenOver(g);
    return Step::kTail;
  }
  if (playerOutsideSightRows(g, p) || (cActor::isLedgeAhead(g) && cActor::isFacing(g, p))) {
    cActor::setAnim(g, kStand);
    g->mode = 0;
    return Step::kEnds;
  }
  cActor::faceTowardsPlayer(g);
  if (cActor::isWallAhead(g)) g->facing ^= 1;
  cActor::setAnim(g, kRetreatWalk);
  statics<cOmbristStatics>().allowItemUse = 0;
  return Step::kTail;
}

Step stepState(cActor* g, cActor* p, Checks& c) {
  switch (g->state) {
    case kStrike: return stepStrike(g, p);
    case kFollowThrough:
      stop(g);
      leaveWhenOver(g, kTurn);
      break;
    case kStruggle: stepStruggle(g, p); break;
    case 148:
      c.melee = c.strike = false;
      leaveWhenOver(g, 151);
      break;
    case kWonStruggle: stepWonStruggle(g, c); break;
    case kStand: stepStand(g, p, c); break;
    case kRun: case kSlowApproach: stepApproach(g, p, c); break;
    case kBackOff: stepBackOff(g, c); break;
    case kHit: stepHit(g); break;
    case kHeavyHit:
      cActor::removeIcon(g);
      cActor::collideWithMap(g, true);
      stop(g);
      leaveWhenOver(g, 158);
      break;
    case 158: case 167:
      if (g->state == 167) stop(g);
      backOffWhenOver(g);
      break;
    case kDying: stepDying(g, p); return Step::kEnds;
    case kRetreatWalk: return stepRetreatWalk(g, p, c);
    case kTurn: return stepTurn(g, p, c);
    default: break;
  }
  return Step::kTail;
}

void beginFrame(cActor* g, cActor* p, Checks& c) {
  if (g->health < 1) cActor::removeIcon(g);
  soldier::claimActionTarget(g);
  if (g->health < 1 && g->state != kDying) cActor::setAnim(g, kDying);
  c.strike = true;
  c.melee = !cActor::isFacing(g, p);
  g->subState = cActor::sensePlayer(g);
  soldier::placeSightBox(g);
}

// A retreating guard takes no blows and no counter-strikes; it only walks at the player.
bool runChecks(cActor* g, const Checks& c) {
  if (!retreating(g) && cActor::isHarmlessNow(g) && cActor::checkPlayerStrike(g)) return true;
  if (c.melee && !retreating(g) && (cActor::checkHitByPlayerMelee(g) || cActor::checkHitByThrownWeapon(g)))
    return true;
  if (c.strike) cActor::strikePlayerByGuard(g);
  return false;
}

bool letsPlayerThrough(const cActor* g, const cActor* p) {
  return (p->mode & 0x8) || g->state == kRetreatWalk || p->state == kPlayerBlocks ||
         (retreating(g) && g->state == kTurn);
}

void endFrame(cActor* g, cActor* p, const Checks& c) {
  if (runChecks(g, c)) return;
  soldier::tellPlayer(g, p);
  if (!letsPlayerThrough(g, p)) cActor::blockPlayer(g);
}

}  // namespace

void cActor::updateType73(cActor* g) {
  cActor* p = player();
  if (!p) return;
  Checks checks;
  beginFrame(g, p, checks);
  if (stepState(g, p, checks) == Step::kEnds) return;
  endFrame(g, p, checks);
}
