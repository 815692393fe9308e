// The states that the fire key starts for the items 2, 8 and 16: what the on-foot update does in
// each of them.

#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/PlayerStates.h"

namespace playerstates {

namespace {

// Every direction key and digit but 0 and 5.
constexpr int32_t kAnyDirection = 0xF3DE;

bool over(cActor* p) { return cActor::isAnimOver(p); }
bool fire() { return cGame::isKeyPressed(kFire); }

// Holds the last frame once the animation has reached it; true from then on.
bool holdAtEnd(cActor* p) {
  if (!(p->flags & ActorFlag::kAnimStopped) && !over(p)) return false;
  p->flags |= ActorFlag::kAnimStopped;
  return true;
}

// Item 8: the point chain follows the aim until fire throws.
bool pointChainAttack(cOmbrist* p) {
  if (holdAtEnd(p)) {
    if (fire()) cActor::setAnim(p, 279);
    else cOmbrist::updatePointChain(p);
  }
  return false;
}

// The weapon leaves from the attack box on every tick of frame 3, so from its last one.
bool throwWeapon(cOmbrist* p) {
  if (p->frame == 3) {
    cActor::createThrownWeapon(p);
    if (cActor* w = statics<cGameActorStatics>().thrownWeapon) {
      if (p->attackBox) {
        w->x = (*p->attackBox)[0], w->y = (*p->attackBox)[1];
        w->fineX = w->x << 8, w->fineY = w->y << 8;
      }
      w->facing = p->facing;
      w->vx = p->facing == 1 ? -4864 : 4864;  // 19 px per frame
      w->vy = p->waveAmplitude * -256;
      w->flags &= ~(ActorFlag::kDormant | ActorFlag::kHidden);
    }
  }
  if (over(p)) cActor::setAnim(p, 0);
  return false;
}

// Item 2: each press queues the other of the two attacks.
bool itemTwoChain(cOmbrist* p) {
  if (!p->onGround && !statics<cActorStatics>().platformUnderPlayer) {
    cActor::startFall(p, 0);
    return false;
  }
  if (fire()) p->returnState = p->state == 286 ? 287 : 286;
  if (over(p)) {
    cActor::setAnim(p, p->returnState >= 0 ? p->returnState : 0);
    p->returnState = -1;
  }
  return false;
}

// Item 16: aim with the indicator, fire at the enemy target.
bool aiming(cOmbrist* p) {
  const cOmbristStatics& ps = statics<cOmbristStatics>();
  if (ps.ownedItems & 16) cOmbrist::selectItem(p, 16);
  if (ps.currentItem == 16) {
    cOmbrist::updateTargetIndicator(p);
    if (fire() && statics<cActorStatics>().playerTarget) cOmbrist::fireAtTarget(p);
  }
  return false;
}

bool strike(cOmbrist* p) {
  if (over(p)) cActor::setAnim(p, 303);
  return false;
}

// Ready for the next strike; a direction leaves it at once, fire strikes again.
bool readyAgain(cOmbrist* p) {
  if (cGame::isKeyHeld(kAnyDirection)) {
    cActor::setAnim(p, 0);
    return true;
  }
  if (holdAtEnd(p)) {
    cOmbrist::updateTargetIndicator(p);
    if (fire()) cOmbrist::fireAgainAtTarget(p);
  }
  return false;
}

bool strikeAgain(cOmbrist* p) {
  if (over(p)) {
    p->indicatorFrame = p->indicatorTime = 0;
    cActor::setAnim(p, 295);
  }
  return false;
}

}  // namespace

bool isItemAttackState(int state) {
  switch (state) {
    case 278: case 279: case 286: case 287: case 295: case 299: case 300: case 301: case 302: case 303:
    case 304: case 305: case 306:
      return true;
    default:
      return false;
  }
}

bool itemAttackState(cOmbrist* p) {
  switch (p->state) {
    case 278: return pointChainAttack(p);
    case 279: return throwWeapon(p);
    case 286: case 287: return itemTwoChain(p);
    case 295: return aiming(p);
    case 299: case 300: case 301: case 302: return strike(p);
    case 303: return readyAgain(p);
    default: return strikeAgain(p);
  }
}

}  // namespace playerstates
