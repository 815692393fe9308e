#pragma once
// What the object behaviours (projectiles, thrown objects, blasts, containers, scenery) test
// and send alike: a box against the player's body, an event to the player, and the strike of
// an object in flight or bursting.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"

namespace objectcontact {

constexpr int kHit = 4;
constexpr int kHeavyHit = 38;

// Whether `box` overlaps the player's body box (false without a player or either box).
inline bool touchesPlayer(IntArray* box) {
  cActor* p = actorlists::player();
  return p && cActor::rectsOverlap(box, p->bodyBox);
}

// The event with arguments (code, 0, 0, source).
inline void sendToPlayer(int code, cActor* source) { cActor::onEvent(actorlists::player(), code, 0, 0, source); }

// In a scrolling level the object stands still: the player's own strikes the player's targets,
// anyone else's strikes the player. Elsewhere it strikes the actors it reaches and the player.
inline void strikeFromFlight(cActor* a) {
  if (cGame::isLevelKind3()) {
    a->vx = a->vy = 0;
    if (a->owner != actorlists::player()) {
      if (touchesPlayer(a->attackBox)) sendToPlayer(kHeavyHit, a);
    } else {
      cActor::checkThrownObjectHit(a);
    }
    return;
  }
  cActor::applyThrownObjectHits(a);
  if (touchesPlayer(a->attackBox)) sendToPlayer(kHit, a);
}

}  // namespace objectcontact
