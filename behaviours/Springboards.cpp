// Type 46: springboards that bounce a player landing on them, holds that catch the player and
// throw it off at the next contact, and launchers that fling a touching player.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "runtime/Array.h"

namespace {

constexpr int kBounceEvent = 11;
constexpr int kHoldEvent = 24;
constexpr int kHeldAnim = 110;
constexpr int kThrownState = 165;
constexpr int kLaunchedState = 242;
constexpr int kThrowVx = 3072;
constexpr int kThrowVy = -7680;

int top(const IntArray* box) { return (*box)[1]; }
int bottom(const IntArray* box) { return (*box)[3]; }

// The board's top is compared with a point a quarter down the player's body, not its middle.
bool landsOn(cActor* board, cActor* p) {
  return cActor::rectsOverlap(p->bodyBox, board->bodyBox) && p->vy >= 0 &&
         top(board->bodyBox) > ((2 * top(p->bodyBox) + bottom(p->bodyBox)) >> 2);
}

void springboard(cActor* board, cActor* p) {
  if ((board->state == 1 || board->state == 12) && cActor::isAnimOver(board))
    cActor::setAnim(board, board->state == 1 ? 0 : 11);
  if (!landsOn(board, p)) return;
  cActor::onEvent(p, kBounceEvent, 0, 0, board);
  if (board->state == 0 || board->state == 11) cActor::setAnim(board, board->state + 1);
}

void throwOff(cActor* hold, cActor* p) {
  hold->flags &= ~ActorFlag::kAnimStopped;
  cActor::removeIcon(hold);
  cActor::setAnim(p, kThrownState);
  p->facing = hold->facing;
  p->vx = hold->facing == 1 ? -kThrowVx : kThrowVx;
  p->vy = kThrowVy;
  cActor::setAnim(hold, 7);
}

// params[4] is the state the hold was placed in: its catching state.
void readyHold(cActor* hold, cActor* p) {
  if (!cActor::rectsOverlap(p->bodyBox, hold->attackBox)) return;
  if (hold->state != actorlists::param(hold, 4)) {
    throwOff(hold, p);
    return;
  }
  cActor::onEvent(p, kHoldEvent, kHeldAnim, 0, hold);
  cActor::setAnim(hold, hold->state == 3 ? 6 : 5);
}

void holding(cActor* hold, cActor* p) {
  if (!cActor::rectsOverlap(p->bodyBox, hold->attackBox)) return;
  cActor::onEvent(p, kHoldEvent, kHeldAnim, 0, hold);
  if (!cActor::isAnimOver(hold)) return;
  cActor::setAnim(hold, hold->state == 5 ? 3 : 4);
  p->facing = hold->facing;
  if (hold->params && hold->params->length > 3) (*hold->params)[2] = (*hold->params)[3];
}

void launcher(cActor* launcher, cActor* p) {
  if (!cActor::rectsOverlap(launcher->bodyBox, p->bodyBox)) return;
  p->vx = actorlists::param(launcher, 0);
  p->vy = actorlists::param(launcher, 1);
  p->facing = launcher->facing == 0 ? 1 : 0;
  cActor::setAnim(p, kLaunchedState);
}

}  // namespace

void cActor::updateType46(cActor* a) {
  cActor* p = actorlists::player();
  if (!p) return;
  switch (a->state) {
    case 0: case 1: case 11: case 12: springboard(a, p); break;
    case 3: case 4: readyHold(a, p); break;
    case 5: case 6: holding(a, p); break;
    case 7: case 8:
      if (isAnimOver(a)) setAnim(a, 2);
      break;
    case 10: launcher(a, p); break;
    default: break;
  }
}
