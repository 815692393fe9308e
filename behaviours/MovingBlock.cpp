// The moving block: a vertical one hangs from a holder and drops when it is gone, swings up and
// down, or travels while its switch is pressed (and, in the squad boss's fight, knocks the spent
// boss down); a horizontal one shuttles between home and a wall, alone, paired or by a switch,
// carrying the player on its top.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

using actorlists::player;

// States: vertical group A rests in 9 and moves in 10, group B in 16 and 17; horizontal blocks
// go left from home in 11 and 14, right in 13 and 15.
constexpr int kRestA = 9, kMoveA = 10, kRestB = 16, kMoveB = 17;
constexpr int kLeftShuttle = 11, kRightShuttle = 13, kLeftSwitched = 14, kRightSwitched = 15;

// params.
constexpr int kPartner = 0;
constexpr int kSpeed = 1;
constexpr int kWait = 2;
constexpr int kHome = 3;
constexpr int kMode = 4;
constexpr int kTurnY = 5;
constexpr int kParamCount = 6;

// params[4].
constexpr int kPaired = 1;
constexpr int kSwinging = 2;
constexpr int kSwitched = 3;

constexpr int kNone = -1;
constexpr int kSwitchType = 58;
constexpr int kBlockType = 60;
constexpr int kControllerType = 10;
constexpr int kControllerBlocking = 39;
constexpr int kWeaponBounced = 37;

// The boss's states the block reads and sets.
constexpr int kBossKnockedDown = 7;
constexpr int kBossWaitingForBlock = 26;

// The player's states.
constexpr int kPlayerStanding = 0;
constexpr int kPlayerDead = 50;
constexpr int kPlayerCrouchDown = 78;
constexpr int kPlayerCrouched = 79;
constexpr int kPlayerWallSlide = 34;
constexpr int kPlayerRiding = 209;
constexpr int kPlayerChainSwing = 277;

constexpr int kEffectType = 8;
constexpr int kDustSprite = 67;

int& param(cActor* k, int i) { return (*k->params)[i]; }
int speed(cActor* k) { return param(k, kSpeed) * 256; }
bool isSolid(int code) { return code >= 12; }
bool isFloor(int code) { return code >= 12 || code == 5; }

bool groupA(const cActor* k) { return k->state == kRestA || k->state == kMoveA; }
void move(cActor* k) { cActor::setAnim(k, groupA(k) ? kMoveA : kMoveB); }
void rest(cActor* k) { cActor::setAnim(k, groupA(k) ? kRestA : kRestB); }

uint8_t& blocked(cActor* k) { return k->workFlag0; }
uint8_t& onTrip(cActor* k) { return k->pathActive; }

bool touchesPlayer(cActor* k) {
  cActor* p = player();
  return p && cActor::rectsOverlap(p->bodyBox, k->bodyBox);
}

// Moves the player clear of the block's side it came from, 5 px off, and stops it.
void movePlayerClear(cActor* k, cActor* p) {
  const IntArray &b = *k->bodyBox, &pb = *p->bodyBox;
  if (pb[2] < b[2]) p->x += b[0] - 5 - pb[2];
  else if (b[0] < pb[0]) p->x += b[2] + 5 - pb[0];
  p->vx = 0;
}

// A player in the air falls once it is moved clear, unless it rides a platform.
void pushPlayerAside(cActor* k, cActor* p) {
  movePlayerClear(k, p);
  if (!p->onGround && !statics<cActorStatics>().platformUnderPlayer) cActor::startFall(p, 0);
}

void bounceThrownWeapon(cActor* k) {
  cActor* w = statics<cGameActorStatics>().thrownWeapon;
  if (!w || w->state == kWeaponBounced || !cActor::rectsOverlap(w->bodyBox, k->bodyBox)) return;
  if (w->vx != 0) w->vx = -w->vx;
  cActor::setAnim(w, kWeaponBounced);
}

// A group-A block coming down on a player on the ground makes it crouch, and kills a crouching
// one; a player swinging on the chain is pushed out sideways.
void meetPlayer(cActor* k) {
  cActor* p = player();
  if (!touchesPlayer(k)) return;
  const IntArray &b = *k->bodyBox, &pb = *p->bodyBox;
  bool under = b[0] <= p->x && p->x <= b[2] && pb[1] <= b[3] && b[3] <= pb[3];
  if (under && groupA(k) && p->onGround) {
    int s = p->state;
    cActor::setAnim(p, s == kPlayerCrouched || s == kPlayerCrouchDown || s == kPlayerDead ? kPlayerDead : kPlayerCrouchDown);
  } else if (p->state == kPlayerChainSwing) {
    movePlayerClear(k, p);
    if (!p->onGround) cActor::startFall(p, 0);
  }
}

// The cell under the leading edge: the bottom for group A, the top for group B.
int cellAhead(cActor* k) {
  int edge = groupA(k) ? (*k->bodyBox)[3] : (*k->bodyBox)[1];
  return cActor::getTileAt(k, k->x / 30, (edge + 1) / 30);
}

void swing(cActor* k) {
  int code = cellAhead(k);
  int v = std::abs(speed(k));
  if (!isFloor(code) && k->y <= param(k, kTurnY)) k->vy = v;
  if (isFloor(code)) k->vy = -v;
}

// A held block waits out its delay after the holder is gone, then drops until it lands.
void dropWhenDue(cActor* k) {
  if (k->timer-- >= 0) return;
  k->vy = speed(k);
  if (isFloor(cellAhead(k)) && k->vy >= 0) {
    k->vy = 0;
    rest(k);
  }
}

void makeDust(cActor* k, int state, int facing, int dx, int dy) {
  cActor::create(kEffectType, kDustSprite, state, facing, k->x + dx, k->y + dy, k->layer - 1);
}

// The spent boss under the block is knocked down under slow motion; any other state stops it.
void meetBoss(cActor* k) {
  cActor* b = statics<cGameActorStatics>().leaderActor;
  if (!b || b->mode != 2 || b->state == kBossKnockedDown || !cActor::rectsOverlap(b->bodyBox, k->bodyBox)) return;
  if (b->state != kBossWaitingForBlock) {
    blocked(k) = 1;
    return;
  }
  if (statics<cGameStatics>().altContentFlag) {
    makeDust(k, 1, 0, 25, 40);
    makeDust(k, 1, 1, -35, 40);
  }
  cActor::setAnim(b, kBossKnockedDown);
  b->layer = b->timer = b->subState = 0;
  cActor::startSlowMotion(6);
}

bool bossKnockedDown() {
  cActor* b = statics<cGameActorStatics>().leaderActor;
  return b && b->mode == 2 && b->state == kBossKnockedDown;
}

// The landing after the knock-down ends the slow motion, once.
void land(cActor* k) {
  k->vy = 0;
  if (k->mode != 0) return;
  cActor::stopSlowMotion();
  if (statics<cGameStatics>().altContentFlag) {
    makeDust(k, 1, 0, 25, 15);
    makeDust(k, 1, 1, -35, 15);
    for (int dx : {0, 30, 40}) makeDust(k, 2, k->facing, dx, 20);
  }
  k->mode = 1;
}

void checkObstacles(cActor* k, int d) {
  int col = k->x / 30;
  if (d == 0) {
    if (isSolid(cActor::getTileAt(k, col, k->y / 30 - 1))) blocked(k) = 1;
  } else if (bossKnockedDown()) {
    if (isSolid(cActor::getTileAt(k, col, (k->y + 28) / 30))) land(k);
  } else if (isSolid(cActor::getTileAt(k, col, (k->y + 28) / 30 + 1))) {
    blocked(k) = 1;
  }
}

// One trip away from home per press; false when the frame ends here.
bool switchTrip(cActor* k) {
  int v = groupA(k) ? speed(k) : -speed(k);
  if (cActor::isBossAttackState(k->carrier)) {
    if (blocked(k)) {
      k->vy = 0;
      return false;
    }
    move(k);
    k->vy = v;
    onTrip(k) = 1;
  } else {
    if (blocked(k)) {
      k->vy = -v;
      move(k);
      blocked(k) = 0;
    }
    if (!blocked(k) && !onTrip(k)) return false;
  }
  int d = groupA(k) ? 1 : 0;
  if (param(k, kSpeed) < 0) d = 1 - d;
  int home = param(k, kHome);
  if ((k->y < home && k->vy < 0 && d == 1) || (k->y > home && k->vy > 0 && d == 0)) {
    k->vy = 0;
    k->y = home;
    rest(k);
    onTrip(k) = 0;
  }
  meetBoss(k);
  checkObstacles(k, d);
  return true;
}

// Player contact, then the motion of its mode; false when the frame ends here.
bool verticalStep(cActor* k) {
  meetPlayer(k);
  int mode = param(k, kMode);
  if (mode == kSwinging) swing(k);
  else if (mode == kSwitched && k->carrier) return switchTrip(k);
  else dropWhenDue(k);
  return true;
}

// A resting block drops once its holder is gone, links its switch, or starts swinging.
bool restingStep(cActor* k) {
  k->timer = k->vx = k->vy = 0;
  if (param(k, kPartner) != kNone) {
    cActor* partner = cGame::findActorById(param(k, kPartner));
    if (!partner) {
      move(k);
      param(k, kPartner) = kNone;
      k->timer = param(k, kWait);
    } else if (partner->type == kSwitchType) {
      k->carrier = partner;
      param(k, kMode) = kSwitched;
    }
  }
  if (param(k, kMode) == kSwinging) {
    move(k);
    k->vy = speed(k);
  }
  return verticalStep(k);
}

// The partner keeps 50 px to the right of a paired block.
void keepPartner(cActor* k) {
  cActor* partner = k->attached;
  if (param(k, kMode) != kPaired || !partner || !partner->params || partner->params->length < kParamCount) return;
  int partnerHome = param(partner, kHome);
  if (partner->x > partnerHome) {
    k->x = partnerHome - 50;
    k->vx = -speed(k);
  }
  partner->x = k->x + 50;
}

// A controller standing in the way: what it does depends on how the block moves.
void meetControllers(cActor* k) {
  actorlists::forEachDrawnOfType(kControllerType, [k](cActor* c) {
    if (c->state != kControllerBlocking || !cActor::rectsOverlap(c->bodyBox, k->bodyBox)) return;
    switch (k->state) {
      case kMoveA: case kMoveB:
        if (param(k, kMode) == kSwitched) blocked(k) = 1;
        else if (param(k, kMode) == kSwinging) k->vy = -k->vy;
        else rest(k);
        break;
      case kLeftSwitched: case kRightSwitched: blocked(k) = 1; break;
      default: break;
    }
  });
}

bool stepState(cActor* k) {
  switch (k->state) {
    case kRestA: case kRestB: return restingStep(k);
    case kMoveA: case kMoveB: return verticalStep(k);
    case kLeftShuttle: case kLeftSwitched: cActor::carryPlayerOnTop(k, 0); return true;
    case kRightShuttle: case kRightSwitched:
      if (!cActor::carryPlayerOnTop(k, 1)) return false;
      keepPartner(k);
      return true;
    default: return true;
  }
}

// The partner named by params[0]: a second block pairs with it, a switch drives it.
void linkPartner(cActor* k) {
  if (k->attached || param(k, kPartner) == kNone) return;
  cActor* partner = cGame::findActorById(param(k, kPartner));
  if (!partner) return;
  cActor::setAttachedActor(k, partner);
  bool pairs = k->state == kRightShuttle && partner->type == kBlockType && partner->state == kLeftShuttle &&
               partner->params && partner->params->length >= kParamCount;
  if (pairs) param(k, kMode) = param(partner, kMode) = kPaired;
  if (partner->type == kSwitchType) param(k, kMode) = kSwitched;
}

void fallCheck(cActor* k, cActor* p) {
  if (p->y > (*k->bodyBox)[3] && p->state != kPlayerRiding && p->state != kPlayerDead) cActor::startFall(p, 0);
}

// A jumping player lands on the top, or below it holds on at the edge it faces.
void catchPlayer(cActor* k, cActor* p) {
  const IntArray& b = *k->bodyBox;
  if (p->y <= b[3]) {
    cActor::setAnim(p, kPlayerStanding);
    p->y = b[1] + 1;
  } else if ((p->x <= b[0] && p->facing == 0) || (p->x >= b[2] && p->facing == 1)) {
    cActor::setAnim(p, kPlayerRiding);
    p->x = p->facing == 0 ? b[0] : b[2];
  } else {
    fallCheck(k, p);
    return;
  }
  p->vx = p->vy = 0;
  statics<cActorStatics>().platformUnderPlayer = k;
  fallCheck(k, p);
}

bool pushedAside(int state) {
  switch (state) {
    case 0: case 1: case 7: case 11: case 12: case 26: case kPlayerCrouched: return true;
    default: return false;
  }
}

void meetRider(cActor* k) {
  cActor* p = player();
  if (!p) return;
  cActor*& under = statics<cActorStatics>().platformUnderPlayer;
  if (!touchesPlayer(k)) {
    if (under == k && p->state != kPlayerRiding) under = nullptr;
    return;
  }
  if (under == k) fallCheck(k, p);
  else if (cOmbrist::isAirborneState(p->state) || p->state == kPlayerRiding || p->state == kPlayerWallSlide) catchPlayer(k, p);
  else if (pushedAside(p->state)) pushPlayerAside(k, p);
  else fallCheck(k, p);
}

// The rider moves with the block; pushed into a wall it is taken back.
void carryRider(cActor* k) {
  cActor* p = player();
  if (!p || statics<cActorStatics>().platformUnderPlayer != k) return;
  int step = k->vx >> 8;
  p->x += step;
  if (cActor::isBlocked(p)) p->x -= 2 * step;
}

// A moving right-going block meeting a left-going one turns both apart.
void meetLeftShuttle(cActor* k) {
  if (k->state != kRightShuttle || k->vx == 0) return;
  bool met = false;
  actorlists::forEachDrawnOfType(kBlockType, [k, &met](cActor* o) {
    if (met || o == k || o->state != kLeftShuttle || !cActor::rectsOverlap(k->attackBox, o->attackBox)) return;
    k->vx = -speed(k);
    if (o->params && o->params->length >= kParamCount) o->vx = speed(o);
    met = true;
  });
}

// Switch mode: one trip per press, waiting at the wall while the switch stays down. False when
// the block stays where it is this frame.
bool followSwitch(cActor* k, int dir) {
  cActor* partner = k->attached;
  int away = dir == 0 ? -speed(k) : speed(k);
  if (partner && partner->type == kSwitchType && cActor::isBossAttackState(partner)) {
    k->flags |= ActorFlag::kAlwaysAwake;
    if (blocked(k)) {
      k->vx = 0;
      return false;
    }
    if (k->timer < 1) {
      k->vx = away;
      onTrip(k) = 1;
    }
    return true;
  }
  if (blocked(k)) {
    k->vx = -away;
    blocked(k) = 0;
  }
  return blocked(k) || onTrip(k);
}

// At home a trip ends or a new one starts; false when the block waits there.
bool turnAtHome(cActor* k, int dir, int d, bool switched) {
  int home = param(k, kHome);
  if (!(k->vx == 0 || (k->vx < 0 && k->x < home && d == 1) || (k->vx > 0 && k->x > home && d == 0))) return true;
  k->x = home;
  if (switched && k->vx != 0 && onTrip(k)) {
    k->vx = 0;
    onTrip(k) = 0;
    k->timer = param(k, kWait);
    return false;
  }
  k->vx = dir == 0 ? -speed(k) : speed(k);
  return true;
}

void turnAtWall(cActor* k, int d, bool switched) {
  int col = d == 0 ? k->x / 30 - 1 : (k->x + 22) / 30 + 1;
  if (!isSolid(cActor::getTileAt(k, col, k->y / 30 - 1))) return;
  if (switched) blocked(k) = 1;
  else k->vx = d == 0 ? speed(k) : -speed(k);
}

}  // namespace

void cActor::updateType60(cActor* k) {
  updateRects(k);
  k->recomputeBoxes = 0;
  if (!k->params || k->params->length < kParamCount || !k->bodyBox) return;
  bounceThrownWeapon(k);
  if (stepState(k)) meetControllers(k);
}

bool cActor::carryPlayerOnTop(cActor* k, int dir) {
  linkPartner(k);
  meetRider(k);
  carryRider(k);
  cActor* p = player();
  if (p && rectsOverlap(k->attackBox, p->bodyBox)) setAnim(p, kPlayerDead);
  meetLeftShuttle(k);
  bool switched = param(k, kMode) == kSwitched;
  if (switched && !followSwitch(k, dir)) return false;
  if (k->vx == 0 && k->timer-- > 0) return false;
  int d = dir;
  if (switched && param(k, kSpeed) < 0) d = 1 - d;
  if (!turnAtHome(k, dir, d, switched)) return false;
  turnAtWall(k, d, switched);
  return true;
}
