// Type 41: an object placed in the level that blocks the player and goes off when struck, when
// it rolls into something or when it drops onto the ground. Its blast knocks the player and
// nearby soldiers down, sets off the waiting objects beside it and knocks carriers over.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ObjectContact.h"
#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"

namespace {

using actorlists::player;

constexpr int kWaiting = 0;
constexpr int kGoingOff = 1;
constexpr int kGone = 2;
constexpr int kObstacle = 3;
constexpr int kGoingOffOnContact = 4;
constexpr int kRolling = 5;
constexpr int kAboutToDrop = 6;
constexpr int kDropping = 7;
constexpr int kGravity = 2048;
constexpr int kMaxFall = 3840;   // 15 px per frame
constexpr int kDropSpeed = 6912;  // 27 px per frame
constexpr int kKnockedDown = 9;  // the player's state

void wait(cActor* k) {
  cActor::updateRects(k);
  cActor::blockPlayer(k);
  cActor* p = player();
  if (p && cActor::rectsOverlap(p->attackBox, k->bodyBox)) cActor::setAnim(k, kGoingOff);
}

void knock(cActor* t) {
  switch (t->type) {
    case 0: cActor::setAnim(t, kKnockedDown); break;
    case 11:
      if (!t->carrier || t->carrier->type != 51) cActor::setAnim(t, 0);
      break;
    case 41:
      if (t->state == kWaiting) cActor::setAnim(t, kGoingOff);
      break;
    case 51: cActor::setAnim(t, 2); break;
    default: break;
  }
}

// Without its sprite the blast cannot tell its second-to-last frame: the camera stays.
bool onSecondToLastFrame(const cActor* k) {
  return k->sprite && k->frame == k->sprite->getAnimFrameCount(k->state) - 2;
}

void blast(cActor* k) {
  k->vx = k->vy = k->ax = k->ay = 0;
  actorlists::forEachDrawn([k](cActor* t) {
    if (t != k && cActor::rectsOverlap(t->bodyBox, k->bodyBox)) knock(t);
  });
  if (onSecondToLastFrame(k)) statics<cGameCameraStatics>().cameraTarget = player();
  if (cActor::isAnimOver(k)) cGame::removeActor(k);
}

void goOff(cActor* k) {
  cActor::updateRects(k);
  cActor::blockPlayer(k);
  if (cActor::isAnimOver(k)) cActor::setAnim(k, kGone);
  blast(k);
}

// It never falls faster than 15 px per frame and turns round at walls.
void roll(cActor* k) {
  k->ay = kGravity;
  if (k->vy >= kMaxFall) {
    k->vy = kMaxFall;
    k->ay = 0;
  }
  k->onSlope = 1;
  cActor::collideWithMap(k, true);
  if (k->wallLeft || k->wallRight) {
    k->vx = -k->vx;
    k->facing = k->vx < 0 ? 1 : 0;
  }
  cActor::updateType41Contact(k);
}

// It hurts the player while it falls and goes off where it lands, on the player too.
void drop(cActor* k) {
  k->vy = kDropSpeed;
  if (objectcontact::touchesPlayer(k->bodyBox)) objectcontact::sendToPlayer(objectcontact::kHit, k);
  if (!cActor::hasGroundBelow(k)) return;
  k->vy = 0;
  cActor::setAnim(k, kGoingOff);
}

}  // namespace

void cActor::updateType41(cActor* k) {
  switch (k->state) {
    case kWaiting: wait(k); break;
    case kGoingOff: goOff(k); break;
    case kGone: cGame::removeActor(k); break;
    case kObstacle: blockPlayer(k); break;
    case kGoingOffOnContact: blast(k); break;
    case kRolling: roll(k); break;
    case kAboutToDrop:
      if (isAnimOver(k)) setAnim(k, kDropping);
      break;
    case kDropping: drop(k); break;
    default: break;
  }
}
