// Controller zones the player goes into: a door that leads to another door, a hold point the
// player hangs in, a hiding spot and a shadow that hides the player from the guards.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ControllerVariants.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

using controller::centreX;
using controller::centreY;
using controller::playerTouches;

namespace {

constexpr int kDownKeys = 0x8100;
constexpr int kUpLeftKey = 0x2;   // '1'
constexpr int kUpRightKey = 0x8;  // '3'
constexpr int kHiddenMode = 0x100;  // in the player's mode: the guards do not see it
constexpr int kPlayerLayer = 100;
constexpr int kDoorLayer = 300;
constexpr int kSnapCamera = 2;

// The player's states named here.
constexpr int kEnteringDoor = 284;
constexpr int kLeavingDoor = 285;
constexpr int kHolding = 297;
constexpr int kLeapingOff = 19;
constexpr int kHiding = 267;

// The hold point's phases, in its mode.
constexpr int kIdle = 0;
constexpr int kHoldingPlayer = 1;
constexpr int kReleased = 2;

cActor* player() { return actorlists::player(); }


void stop(cActor* a) { a->vx = a->vy = a->ax = a->ay = 0; }

// The states in which a hiding spot offers nothing: hidden, hiding, dying or falling already.
bool keepsFromHiding(int state) {
  switch (state) {
    case 291: case 270: case 271: case 90: case 89: case 43: return true;
    default: return false;
  }
}

}  // namespace

// A door leads to the door whose id is its linkedId; one with -1 is an arrival door only.
void controller::updateDoor(cActor* door) {
  if (statics<cActorStatics>().platformUnderPlayer) return;
  door->layer = kDoorLayer;
  cActor* p = player();
  if (!p) return;
  if (p->attached == door) {
    cActor::releasePlayerFromType10(door);
    return;
  }
  if (door->linkedId == -1) return;
  if (!playerTouches(door)) {
    cActor::removeIcon(door);
    return;
  }
  cActor::showIcon(door, 1, centreX(door->bodyBox), door->y - 15);
  if (cGame::isKeyPressed(KeyBits::kUpMask) && !cOmbrist::isAirborneState(p->state) && p->onGround) {
    cActor::removeIcon(door);
    cActor::attachPlayerToLinkedActor(door);
    cActor::setAnim(p, kEnteringDoor);
  }
}

// The arrival: once the fade to black of the departure is over, the player stands in this door
// and the view fades in around it.
void cActor::releasePlayerFromType10(cActor* door) {
  cActor* p = player();
  cActorStatics& actors = statics<cActorStatics>();
  if (actors.hidingPlace) {
    p->mode &= ~kHiddenMode;
    p->layer = kPlayerLayer;
    actors.hidingPlace = nullptr;
  }
  cGameHudStatics& hud = statics<cGameHudStatics>();
  if (p->attached != door || hud.fadeOut) return;
  p->facing = door->valueA & 1;
  p->x = centreX(door->bodyBox);
  p->y = (*door->bodyBox)[3];
  setAnim(p, kLeavingDoor);
  updateRects(p);
  if (cActor* zone = statics<cGameCameraStatics>().cameraZone) zone->update();
  cGame::updateCamera(kSnapCamera);
  hud.fadeLevel = 255;
  hud.fadeStep = 16;
  hud.fadeIn = true;
  hud.fadeOut = false;
  setAttachedActor(p, nullptr);
}

namespace {

void leapOff(cActor* hold, cActor* p, int vx, int facing) {
  cActor::setAnim(p, kLeapingOff);
  p->vx = vx;
  p->vy = -5632;
  p->facing = facing;
  hold->mode = kReleased;
}

// While held, the up-diagonals leap off and down lets go, except in the hold's two turns.
void holdPlayer(cActor* hold, cActor* p) {
  if (p->state == 298 || p->state == 293) return;
  if (cGame::isKeyPressed(kUpLeftKey)) {
    leapOff(hold, p, -4864, 1);
  } else if (cGame::isKeyPressed(kUpRightKey)) {
    leapOff(hold, p, 4864, 0);
  } else if (cGame::isKeyPressed(kDownKeys)) {
    cActor::startFall(p, 3840);
    hold->mode = kReleased;
  }
}

bool cutsceneRuns() {
  cActor* cutscene = statics<cGameActorStatics>().cutsceneActor;
  return cutscene && cActor::isScriptRunning(cutscene);
}

}  // namespace

// Released, the hold point takes the player again only once it has stood on something.
void controller::updateHoldPoint(cActor* hold) {
  cActor* p = player();
  if (!p || (hold->mode == kHoldingPlayer && cutsceneRuns())) return;
  bool touching = playerTouches(hold);
  if (hold->mode == kIdle && touching) {
    hold->mode = kHoldingPlayer;
    cActor::setAnim(p, kHolding);
    p->x = centreX(hold->bodyBox);
    p->y = centreY(hold->bodyBox);
    stop(p);
    holdPlayer(hold, p);
    return;
  }
  if (hold->mode == kHoldingPlayer && touching) {
    holdPlayer(hold, p);
    return;
  }
  if (hold->mode == kHoldingPlayer) hold->mode = kReleased;
  if (hold->mode == kReleased && (p->onGround || statics<cActorStatics>().platformUnderPlayer)) hold->mode = kIdle;
}

namespace {

bool hidingSpotOffered(cActor* spot, cActor* p) {
  return p->owner != spot && !keepsFromHiding(p->state) && playerTouches(spot) &&
         !cActor::anyLiveEnemyInView();
}

constexpr int kSpotIconAnim = 7;

// Mode 1 shows the spot's icon at its foot.
void showSpotIcon(cActor* spot) {
  if (spot->mode != 1) return;
  if (!spot->icon || spot->icon->state != kSpotIconAnim) {
    cActor::removeIcon(spot);
    cActor::showIcon(spot, kSpotIconAnim, spot->x, spot->y - 15);
  }
  if (!spot->icon) return;
  spot->icon->x = spot->x;
  spot->icon->y = spot->y - 15;
}

}  // namespace

void controller::updateHidingSpot(cActor* spot) {
  cActor* p = player();
  if (!p || !hidingSpotOffered(spot, p)) {
    cActor::removeIcon(spot);
    return;
  }
  if (!cGame::isKeyPressed(KeyBits::kUpMask)) {
    showSpotIcon(spot);
    return;
  }
  p->owner = spot;
  cActor::setAnim(p, 0);
  cActor::dropToGround(p);
  p->vx = p->vy = 0;
  cActor::setAnim(p, kHiding);
  cActor::removeIcon(spot);
  cGame::resetKeys();
}

// params[0] is 1 while the shadow hides the player. In the global mode the hidden player is also
// drawn behind everything.
void controller::updateShadow(cActor* shadow) {
  cActor* p = player();
  if (!p || !shadow->params || shadow->params->length < 1) return;
  int& hiding = (*shadow->params)[0];
  bool touching = playerTouches(shadow);
  bool globalMode = statics<cActorStatics>().globalModeFlag;
  cOmbristStatics& s = statics<cOmbristStatics>();
  if (!statics<cActorStatics>().playerTarget && !(p->mode & kHiddenMode) && touching && hiding == 0) {
    p->mode |= kHiddenMode;
    s.allowItemUse = 0;
    hiding = 1;
    if (globalMode) p->layer = -1;
  }
  if ((p->mode & kHiddenMode) && !touching && hiding == 1) {
    p->mode &= ~kHiddenMode;
    s.allowItemUse = 1;
    hiding = 0;
    if (globalMode) p->layer = kPlayerLayer;
  }
}
