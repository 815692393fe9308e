// Controllers that act on other actors: flags set or cleared on a linked actor, a blast object
// woken, a bomb dropper launched across the view, a soldier's blind zone, an actor revealed once
// the actors it waits for are dead, and the stop marker of a moving platform.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ControllerVariants.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameLevelStatics.h"
#include "runtime/Array.h"

using actorlists::param;
using controller::playerTouches;

namespace {

constexpr int kNoActor = -1;
constexpr int kSetFlags = 2;
constexpr int kBlastObjectType = 41;
constexpr int kBlastObjectWakes = 6;
constexpr int kBombDropperType = 4;
constexpr int kBombDropperFlying = 33;
constexpr int kBombDropperAbove = 70;  // px below the view's top edge
constexpr int kSoldierType = 11;
constexpr int kGroupLeaderType = 21;
constexpr int kStopPlatformType = 51;

// Gate kinds of the flag controllers.
constexpr int kGateOnTouch = 1;
constexpr int kGateOnTouchAfterActor = 2;


// A platform's riders share its cut-scene flag.
void passCutsceneFlagToRiders(int mask) {
  cActor* platform = statics<cActorStatics>().platformUnderPlayer;
  if (mask & ActorFlag::kCutsceneProof) platform->flags |= ActorFlag::kCutsceneProof;
  else platform->flags &= ~ActorFlag::kCutsceneProof;
  actorlists::forEachListed([](cActor* a) {
    if (a->type == kSoldierType && a->carrier && (a->carrier->flags & ActorFlag::kCutsceneProof))
      a->flags |= ActorFlag::kCutsceneProof;
  });
}

void setFlagsOn(cActor* t, int mask) {
  t->flags |= mask;
  if (t->flags & ActorFlag::kMirrored) t->facing = 1;
  if (t == actorlists::player() && statics<cActorStatics>().platformUnderPlayer) passCutsceneFlagToRiders(mask);
}

void clearFlagsOn(cActor* t, int mask) {
  t->flags &= ~mask;
  if (t->type == kGroupLeaderType) t->flags |= ActorFlag::kAlwaysAwake;
}

// Whether the flag controller's gate lets it act this frame.
bool gateOpen(cActor* c) {
  int kind = param(c, 0);
  if ((kind == kGateOnTouch || kind == kGateOnTouchAfterActor) && !playerTouches(c)) return false;
  if (kind != kGateOnTouchAfterActor) return true;
  if (param(c, 2) == 0) return false;
  cActor* waited = cGame::findActorById(param(c, 2));
  return !waited || !cActor::isActive(waited);
}

bool readyToLaunch(const cActor* a) {
  return a->type == kBombDropperType && a->state == kBombDropperFlying && (a->mode == 0 || a->mode == 2);
}

// In from the side of the view away from the player, just outside it.
void launchAcrossView(cActor* a, cActor* p) {
  const IntArray& view = *statics<cGameCameraStatics>().cameraRect;
  int width = a->bodyBox ? (*a->bodyBox)[2] - (*a->bodyBox)[0] : 0;
  a->flags = (a->flags & ~(ActorFlag::kDormant | ActorFlag::kHidden)) | ActorFlag::kAlwaysAwake;
  if (a->x > p->x) {
    a->vx = -a->valueG;
    a->facing = 1;
    a->x = width + view[2];
  } else {
    a->vx = a->valueG;
    a->facing = 0;
    a->x = view[0] - width;
  }
  a->y = view[1] + kBombDropperAbove;
  a->mode = 1;
}

// Alive, or a soldier in a state that still counts as alive.
bool stillStands(int id) {
  if (id == kNoActor) return false;
  cActor* a = cGame::findActorById(id);
  return a && !cActor::removeIconIfDeadAndSettled(a);
}

}  // namespace

void controller::reveal(cActor* a) {
  a->flags &= ~ActorFlag::kDormant;
  const cGameLevelStatics& level = statics<cGameLevelStatics>();
  IntArray* sprites = level.spriteOfActorType;
  if (sprites && a->type >= 0 && a->type < sprites->length && (*sprites)[a->type] != -1)
    a->flags &= ~ActorFlag::kHidden;
}

void controller::changeLinkedFlags(cActor* c) {
  if (!gateOpen(c)) return;
  if (cActor* t = cGame::findActorById(param(c, 1))) {
    if (c->state == kSetFlags) setFlagsOn(t, param(c, 3));
    else clearFlagsOn(t, param(c, 3));
  }
  cGame::removeActor(c);
}

void controller::wakeBlastObject(cActor* c) {
  if (!playerTouches(c)) return;
  cActor* a = c->linkedId == kNoActor ? nullptr : cGame::findActorById(c->linkedId);
  if (a && a->type == kBlastObjectType) {
    a->flags |= ActorFlag::kAlwaysAwake;
    cActor::setAnim(a, kBlastObjectWakes);
  }
  cGame::removeActor(c);
}

// The controller stays: it launches the dropper again each time it is back out of the view.
void controller::launchBombDropper(cActor* c) {
  cActor* p = actorlists::player();
  if (!p || !playerTouches(c) || c->linkedId == kNoActor) return;
  cActor* a = cGame::findActorById(c->linkedId);
  if (a && readyToLaunch(a) && statics<cGameCameraStatics>().cameraRect) launchAcrossView(a, p);
}

void controller::blindSoldier(cActor* c) {
  cActor* a = c->linkedId == kNoActor ? nullptr : cGame::findActorById(c->linkedId);
  if (!a) return;
  bool inside = a->type == kSoldierType && cActor::rectsOverlap(a->bodyBox, c->bodyBox) && !cActor::removeIconIfDead(a);
  a->workFlag7 = inside ? 1 : 0;
}

// The revealed actor is held dormant and hidden until the watched ones are dead or gone.
void controller::revealAfterDeaths(cActor* c) {
  cActor* a = cGame::findActorById(c->linkedId);
  if (!a || !(a->flags & (ActorFlag::kDormant | ActorFlag::kHidden))) {
    cGame::removeActor(c);
    return;
  }
  a->flags = (a->flags | ActorFlag::kDormant | ActorFlag::kHidden) & ~ActorFlag::kAlwaysAwake;
  for (int id : {c->valueG, c->groupRow, c->group})
    if (stillStands(id)) return;
  cActor::removeIcon(a);
  reveal(a);
  cGame::removeActor(c);
}

void controller::markPlatformStop(cActor* c) {
  cActor* platform = statics<cActorStatics>().platformUnderPlayer;
  if (platform && platform->type == kStopPlatformType && cActor::rectsOverlap(platform->bodyBox, c->bodyBox))
    cGame::removeActor(c);
}
