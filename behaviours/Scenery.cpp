// The short-lived effect actors (type 8: sparks, dust, debris, the harmful effect of state 4,
// the crash of the flying form) and the destructible scenery (type 9) that keeps the player out
// until the player's attack breaks it into debris.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ObjectContact.h"
#include "game/cGame.h"

namespace {

using actorlists::player;

constexpr int kRuntimeId = -1;
constexpr int kCrashState = 317;  // the player's crash, which its own effect does not hurt
constexpr int kNoBreakState = 32;  // an attack of the player's that does not break scenery

bool isRuntime(const cActor* e) { return e->id == kRuntimeId; }

void hurtPlayer(cActor* e) {
  cActor::updateRects(e);
  cActor* p = player();
  if (p && p->state != kCrashState && objectcontact::touchesPlayer(e->bodyBox))
    objectcontact::sendToPlayer(objectcontact::kHit, e);
}

bool isIntact(int s) {
  switch (s) {
    case 0: case 1: case 6: case 7: case 10: case 11: case 14: case 15: return true;
    default: return false;
  }
}

bool isBreaking(int s) { return s == 2 || s == 8 || s == 12 || s == 16; }

bool isBroken(int s) { return s == 3 || s == 9 || s == 13 || s == 17; }

// It keeps the player out even in the frame it is struck.
void standIntact(cActor* s) {
  cActor* p = player();
  if (p && p->state != kNoBreakState && cActor::rectsOverlap(p->attackBox, s->bodyBox)) cActor::setAnim(s, 2);
  cActor::blockPlayer(s);
}

}  // namespace

// An effect the level placed (an id of its own) is never stopped or removed here.
void cActor::updateType8(cActor* e) {
  bool over = isAnimOver(e);
  if (e == statics<cActorStatics>().crashEffect && over) e->flags |= ActorFlag::kAnimStopped;  // its last frame stays
  switch (e->state) {
    case 5: return;
    case 2:
      if (over && isRuntime(e)) e->flags |= ActorFlag::kDormant | ActorFlag::kAnimStopped;
      return;
    case 4: hurtPlayer(e); break;
    default: break;
  }
  if (over && isRuntime(e)) cGame::removeActor(e);
}

void cActor::updateType9(cActor* s) {
  if (isIntact(s->state)) {
    standIntact(s);
  } else if (isBreaking(s->state)) {
    s->health = 0;
    if (isAnimOver(s)) setAnim(s, 3);
  } else if (isBroken(s->state)) {
    s->health = 0;
    if (isAnimOver(s)) s->flags = (s->flags | ActorFlag::kDormant) & ~ActorFlag::kAlwaysAwake;
  }
}
