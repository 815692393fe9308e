// Type 16, one type for several level objects told apart by their state: item pick-ups, the
// use spots where an owned item puts the player into a pose, thrown objects in flight or coming
// to rest, and falling objects that hurt the player and land.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ObjectContact.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "player/cOmbrist.h"

namespace {

using actorlists::player;
using objectcontact::kHit;
using objectcontact::sendToPlayer;

constexpr int kPickupSound = 15;
constexpr int kFlightSound = 12;
constexpr int kTakenPose = 91;
constexpr int kUseItem = 2;  // the item a use spot asks for
constexpr int kPromptIcon = 8;
constexpr int kGround = 20;

bool touchesPlayer(cActor* a) { return objectcontact::touchesPlayer(a->bodyBox); }

// The item bit a pick-up gives, 0 for other states.
int pickupItem(int state) {
  switch (state) {
    case 30: return 2;
    case 38: return 16;
    case 39: return 4;
    case 40: return 8;
    default: return 0;
  }
}

// Item 4 is only added; the others are selected too, and the player shows it has taken one.
void takePickup(cActor* a, int item) {
  statics<cOmbristStatics>().ownedItems |= item;
  cGame::buildItemSlots();
  if (item != 4) {
    auto* p = static_cast<cOmbrist*>(player());
    cOmbrist::selectItem(p, item);
    cActor::setAnim(p, kTakenPose);
    cGame::playSound(kPickupSound, 1);
    cActor::dropToGround(p);
    cGame::layoutItemSelector();
  }
  cGame::removeActor(a);
}

void comeToRest(cActor* a) {
  if (!cActor::isAnimOver(a)) return;
  cActor::updateRects(a);
  cActor::applyThrownObjectHits(a);
  cActor::setAnim(a, 9);
}

// Only the first frame after the launch sees the launcher.
void fly(cActor* a) {
  if (a->frame == 1 && a->frameTimer == 0) cGame::playSound(kFlightSound, 1);
  cActor::updateRects(a);
  objectcontact::strikeFromFlight(a);
  a->owner = nullptr;
  if (cActor::isAnimOver(a)) cGame::removeActor(a);
}

// Answers whether the falling object is gone: it hit the player, or has no body.
bool fallOntoPlayer(cActor* a) {
  if (!a->bodyBox) {
    cGame::removeActor(a);
    return true;
  }
  if (!touchesPlayer(a)) return false;
  sendToPlayer(kHit, a);
  cGame::removeActor(a);
  return true;
}

// It lands on ground once its bottom is below the top of the player's body.
void fall(cActor* a) {
  if (fallOntoPlayer(a)) return;
  const IntArray& box = *a->bodyBox;
  cActor* p = player();
  if (cActor::getTileAt(a, box[2] / 30, box[3] / 30) != kGround || !p || !p->bodyBox || box[3] <= (*p->bodyBox)[1]) return;
  cActor::setAnim(a, 25);
  a->vx = a->vy = a->ax = a->ay = 0;
}

void fallUntilInactive(cActor* a) {
  if (fallOntoPlayer(a)) return;
  if (!cActor::isActive(a)) cGame::removeActor(a);
}

int poseAt(int spot) { return spot == 31 ? 216 : 214; }

bool isLive(cActor* spot) {
  cActor* p = player();
  if (!touchesPlayer(spot) || !(statics<cOmbristStatics>().ownedItems & kUseItem)) return false;
  return spot->state == 31 ? p->state != 216 : p->state != 214 && p->state != 215;
}

// The spot of state 31 puts the player on itself; those of 32 and 33 beside it, facing it.
void takePose(cActor* spot, cActor* p) {
  p->y = spot->y;
  p->vx = p->vy = 0;
  if (spot->state == 31) {
    p->x = spot->x;
  } else {
    p->facing = spot->state == 32 ? 0 : 1;
    p->x = spot->x + (spot->state == 32 ? -45 : 45);
    p->ax = p->ay = 0;
  }
  cActor::setAnim(p, poseAt(spot->state));
}

void offerUseSpot(cActor* spot) {
  if (!isLive(spot)) {
    cActor::removeIcon(spot);
    return;
  }
  cActor* p = player();
  cActor::showIcon(spot, kPromptIcon, p->x, p->y - 115);
  if (cGame::isKeyPressed(KeyBits::kFireMask)) takePose(spot, p);
}

}  // namespace

void cActor::updateType16(cActor* a) {
  if (int item = pickupItem(a->state); item != 0 && touchesPlayer(a)) {
    takePickup(a, item);
    return;
  }
  switch (a->state) {
    case 15: comeToRest(a); break;
    case 16: fly(a); break;
    case 22: fall(a); break;
    case 23: fallUntilInactive(a); break;
    case 25:
      if (isAnimOver(a)) cGame::removeActor(a);
      break;
    case 31: case 32: case 33: offerUseSpot(a); break;
    default: break;
  }
}
