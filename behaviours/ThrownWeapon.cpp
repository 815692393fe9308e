// The weapon the player throws (type 18): it slows and comes back like a boomerang, rises no
// higher than the player's point chain allows, and ends on a wall, a floor or a ceiling, or once
// it is far enough past the player. Enemies and switches test it for hits themselves.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "player/cOmbrist.h"

namespace {

using actorlists::player;

constexpr int kFlying = 36;
constexpr int kEnding = 37;
constexpr int kPull = 256;          // the pull back towards the thrower, per frame
constexpr int kCeilingPoint = 36;   // the point of the player's chain the weapon rises no higher than
constexpr int kReach = 345;

void remove(cActor* w) {
  cGameActorStatics& g = statics<cGameActorStatics>();
  if (g.thrownWeapon == w) g.thrownWeapon = nullptr;
  cGame::removeActor(w);
}

// The height of the point chain's point 36, or none when the player has no chain.
bool ceilingY(int& y) {
  cActor* p = player();
  IntArray* chain = p && p->type == 0 ? static_cast<cOmbrist*>(p)->pointChain : nullptr;
  int i = 2 * kCeilingPoint + 1;
  if (!chain || i >= chain->length) return false;
  y = (*chain)[i];
  return true;
}

// The weapon never moves down: above the ceiling point its rise slows to a stop.
void steer(cActor* w) {
  w->vx += w->facing == 0 ? -kPull : kPull;
  if (int y; ceilingY(y) && w->y < y) w->vy += kPull;
  if (w->vy >= 0) w->vy = 0;
}

// Each contact reverses its speed; both may in one frame.
void bounce(cActor* w) {
  if (cActor::isWallContactAhead(w)) {
    w->vx = -w->vx;
    cActor::setAnim(w, kEnding);
  }
  if (w->hitCeiling || w->onGround) {
    w->vy = -w->vy;
    cActor::setAnim(w, kEnding);
  }
}

// Measured from this weapon: a type-18 actor the throw did not make is measured as well.
void fly(cActor* w) {
  steer(w);
  cActor::collideWithMap(w, true);
  bounce(w);
  cActor* p = player();
  if (p && std::abs(w->x - p->x) > kReach) remove(w);
}

}  // namespace

void cActor::updateType18(cActor* w) {
  if (w->state == kFlying) fly(w);
  else if (w->state == kEnding && isAnimOver(w)) remove(w);
}
