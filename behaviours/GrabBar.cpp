// The grab bar (type 22): it catches the player in mid-air; a jump key throws the player up and
// forward, and where the bar allows it the down key lets the player drop.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

constexpr int kHangState = 65;
constexpr int kLaunchState = 19;
constexpr int32_t kJumpKeys = 0x400E;
constexpr int32_t kDownKeys = 0x8100;
constexpr int kLaunchOffset = 30;
constexpr int kLaunchVx = 4864;
constexpr int kLaunchVy = -5632;

void catchPlayer(cActor* bar, cActor* p) {
  p->x = bar->x;
  p->y = bar->y;
  p->vx = p->vy = 0;
  cActor::setAnim(p, kHangState);
  cActor::setAnim(bar, 1);
}

// The keys are cleared so that the jump key does not act again in the launch state.
void launch(cActor* bar, cActor* p) {
  bool right = actorlists::param(bar, 2) != 0;
  p->x += right ? kLaunchOffset : -kLaunchOffset;
  p->y -= kLaunchOffset;
  p->vx = right ? kLaunchVx : -kLaunchVx;
  p->vy = kLaunchVy;
  p->facing = right ? 0 : 1;
  cActor::setAnim(p, kLaunchState);
  cActor::setAnim(bar, 0);
  cGame::resetKeys();
}

// The player's body top lands 2 px below the bar's body.
void drop(cActor* bar, cActor* p) {
  cActor::startFall(p, 0);
  cActor::updateRects(p);
  p->y = p->y - (*p->bodyBox)[1] + (*bar->bodyBox)[3] + 2;
  cActor::setAnim(bar, 0);
}

void hold(cActor* bar, cActor* p) {
  p->vx = p->vy = 0;
  if (cGame::isKeyPressed(kJumpKeys))
    launch(bar, p);
  else if (actorlists::param(bar, 1) != 0 && cGame::isKeyPressed(kDownKeys))
    drop(bar, p);
}

}  // namespace

void cActor::updateType22(cActor* a) {
  cActor* p = actorlists::player();
  if (!p) return;
  resetStateWhenPlayerLeaves(a);
  if (a->state == 0) {
    if (cOmbrist::isAirborneState(p->state) && rectsOverlap(p->bodyBox, a->bodyBox)) catchPlayer(a, p);
  } else if (a->state == 1) {
    hold(a, p);
  }
}
