// The lesser enemies: the watcher (type 17) strikes towards the player's side whenever it sees
// the player; its variant (type 50) strikes in eight directions and can be landed on and taken
// down from above; the soldier variant (type 47) only waits to be landed on and taken down.
// Their hits and deaths come from the combat checks and the actor core's damage reaction.

#include <initializer_list>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/SoldierStates.h"
#include "game/cGame.h"
#include "game/cGameKeyStatics.h"
#include "runtime/Array.h"

namespace {

using actorlists::player;

constexpr int kSwishSound = 16;
constexpr int kPlayerOnEnemy = 89;
constexpr int kPlayerHidden = 9;
constexpr int kPlayerDead = 50;

bool animOver(cActor* e) { return cActor::isAnimOver(e); }

bool stateIn(int s, std::initializer_list<int> states) {
  for (int t : states)
    if (s == t) return true;
  return false;
}

void stop(cActor* a) { a->vx = a->vy = 0; }

void hurtPlayerOnFrame3(cActor* e, cActor* p) {
  if (e->frame == 3) cActor::onEvent(p, 4, 0, 0, e);
}

// The enemy lies still for good, its dust beside it.
void putAway(cActor* e) {
  soldier::spawnEffect(e, 67, 2, e->x, e->y, e->layer - 1);
  e->flags &= ~ActorFlag::kAlwaysAwake;
  e->flags |= ActorFlag::kDormant | ActorFlag::kAnimStopped;
}

// The player comes down from the air onto the enemy's head and stands there.
bool playerLandsOn(cActor* e, cActor* p) {
  if (!stateIn(p->state, {22, 24, 35, 43, 150, 157}) || !cActor::rectsOverlap(p->bodyBox, e->bodyBox)) return false;
  const IntArray &pb = *p->bodyBox, &eb = *e->bodyBox;
  if (pb[3] >= eb[3]) return false;
  cActor::setAnim(p, kPlayerOnEnemy);
  stop(e);
  stop(p);
  p->y = eb[1];
  p->x = e->x;
  p->fineX = p->x << 8, p->fineY = p->y << 8;
  return true;
}

// Watch (57): a strike towards the player as soon as it is seen, unless the player hides or is dead.
void watch(cActor* e, cActor* p) {
  stop(e);
  if (cActor::canSeePlayer(e) && p->state != kPlayerHidden && p->state != kPlayerDead)
    cActor::setAnim(e, cActor::pickStrikeState(e));
}

void followMovingCarrier(cActor* e) {
  cActor* c = e->carrier;
  if (c && c->type == 51 && c->vx != 0) e->vx = c->vx;
}

void dieType17(cActor* e) {
  e->flags |= ActorFlag::kCutsceneProof;
  e->carried = nullptr;
  stop(e);
  followMovingCarrier(e);
  e->mode = 2;
  if (!animOver(e)) return;
  putAway(e);
  cActor*& opponent = statics<cActorStatics>().meleeOpponent;
  if (opponent == e) opponent = nullptr;
}

void stepType17(cActor* e, cActor* p) {
  switch (e->state) {
    case 57: watch(e, p); break;
    case 60: case 61: case 62: case 63: case 64: case 65: case 66: case 67:
      hurtPlayerOnFrame3(e, p);
      if (animOver(e)) cActor::setAnim(e, 57);
      break;
    case 68:
      if (animOver(e)) cActor::setAnim(e, 57);
      break;
    case 69: dieType17(e); break;
    case 170:
      e->y += 15;
      cActor::collideWithMap(e, true);
      if (e->onGround) cActor::setAnim(e, 130);
      break;
    case 130:
      if (!animOver(e)) break;
      e->health = 0;
      putAway(e);
      break;
    default: break;
  }
}

// Type 50's strike towards where the player is: 121 to 128 by the player's direction. False
// once the enemy is gone.
bool stepType50(cActor* e, cActor* p, bool seen) {
  switch (e->state) {
    case 120:
      if (playerLandsOn(e, p)) {
        cActor::setAnim(e, 119);
        e->timer = 30;
      }
      if (seen) cActor::setAnim(e, cActor::playerDirectionCode(e));
      break;
    case 121: case 122: case 123: case 124: case 125: case 126: case 127: case 128:
      if (!seen) {
        cActor::setAnim(e, 120);
        break;
      }
      if (e->frame == 1) cGame::playSound(kSwishSound, 1);
      hurtPlayerOnFrame3(e, p);
      if (animOver(e)) cActor::setAnim(e, 120);
      break;
    case 129:
      if (!animOver(e)) break;
      soldier::removeFromLevel(e);
      return false;
    default: break;
  }
  return true;
}

void stepDropping(cActor* e) {
  if (cActor::isObstacleAhead(e)) {
    cActor::setAnim(e, 84);
    e->vy = e->ay = 0;
  } else {
    e->vy = 2048;
  }
  if (animOver(e)) e->flags |= ActorFlag::kAnimStopped;
}

// Holds its last frame until the timer has run out, then 82.
void stepHolding(cActor* e) {
  if (animOver(e)) e->flags |= ActorFlag::kAnimStopped;
  if (e->timer-- >= 0) return;
  e->flags &= ~ActorFlag::kAnimStopped;
  cActor::setAnim(e, 82);
}

void stepType47(cActor* e, cActor* p) {
  switch (e->state) {
    case 93:
      if (!playerLandsOn(e, p)) break;
      cActor::setAnim(e, 80);
      e->timer = 30;
      soldier::takeActionTarget(e);
      break;
    case 81: stepHolding(e); break;
    case 82:
      if (animOver(e)) cActor::setAnim(e, 80);
      break;
    case 83: stepDropping(e); break;
    case 84:
      if (animOver(e)) cActor::setAnim(e, 0);
      break;
    case 94:
      e->flags |= ActorFlag::kCutsceneProof;
      if (animOver(e)) soldier::removeFromLevel(e);
      break;
    default: break;
  }
}

// The take-down and the player's blows; what they answer changes nothing further here.
void takeBlows(cActor* e) {
  cActor::checkKillPrompt(e);
  cActor::checkHitByPlayerMelee(e);
}

}  // namespace

void cActor::updateType17(cActor* e) {
  cActor* p = player();
  if (!p) return;
  if (e->health < 1 && e->state != 69 && e->state != 130) setAnim(e, 69);
  stepType17(e, p);
  if (checkHitByPlayerMelee(e) || checkHitByThrownWeapon(e)) return;
  if (e->state != 69 && e->state != 130) blockPlayer(e);
}

void cActor::updateType50(cActor* e) {
  cActor* p = player();
  if (!p) return;
  bool seen = canSeePlayer(e);
  if (stepType50(e, p, seen)) takeBlows(e);
}

void cActor::updateType47(cActor* e) {
  cActor* p = player();
  if (!p) return;
  bool checked = !stateIn(e->state, {0, 84, 93, 94});
  stepType47(e, p);
  if (checked) takeBlows(e);
}
