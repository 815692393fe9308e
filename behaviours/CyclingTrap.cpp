// The cycling trap: two rest poses joined by two transitions, driven by timers, by a linked
// pressure switch, or once by the player's touch. Its first rest poses 0 and 4 and the block
// 8-13 kill the player who touches them.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"

namespace {

constexpr int kSwitchType = 58;
constexpr int kPlayerDies = 50;
constexpr int kForever = 999;

enum : int { kTimed = 0, kSwitched = 1, kTouchArmed = 2 };

// params: [0] mode, [1] frames in the second rest, [2] frames in the first rest, [3] the count,
// [4] the initial state, [5] the linked switch's id.
int& param(cActor* t, int i) { return (*t->params)[i]; }

// Each group of four states starts at 0, 4, 14, 18 or 22.
int groupPhase(int state) {
  if (state >= 0 && state < 8) return state % 4;
  if (state >= 14 && state <= 25) return (state - 14) % 4;
  return -1;
}
bool isFirstRest(int state) { return groupPhase(state) == 0; }
bool isRest(int state) { return groupPhase(state) == 0 || groupPhase(state) == 2; }

bool isSwitchUp(const cActor* s) { return s->state == 0 || s->state == 5 || s->state == 7; }

cActor* player() { return statics<cGameActorStatics>().player; }

bool playerTouches(cActor* t) {
  cActor* p = player();
  return p && cActor::rectsOverlap(p->bodyBox, t->bodyBox);
}

void killPlayer() { cActor::setAnim(player(), kPlayerDies); }

void endTransition(cActor* t) {
  if (!cActor::isAnimOver(t)) return;
  if (groupPhase(t->state) == 1) {
    param(t, 3) = param(t, 1);
    cActor::setAnim(t, t->state + 1);
  } else {
    param(t, 3) = param(t, 2);
    cActor::setAnim(t, t->state - 3);
  }
}

// A switch found up takes the trap over, whatever its record said.
void linkSwitch(cActor* t) {
  if (t->attached || param(t, 5) == -1) return;
  cActor::setAttachedActor(t, cGame::findActorById(param(t, 5)));
  cActor* s = t->attached;
  if (s && s->type == kSwitchType && isSwitchUp(s)) param(t, 0) = kSwitched;
}

void countTimed(cActor* t) {
  if (t->attached && !cActor::isBossAttackState(t->attached)) return;
  if (param(t, 2) >= kForever || param(t, 3) == -1) return;
  if (--param(t, 3) < 0) cActor::setAnim(t, t->state + 1);
}

// With no switch to follow there is nothing to do.
void followSwitch(cActor* t) {
  if (!t->attached) return;
  bool down = cActor::isBossAttackState(t->attached);
  if (t->state == param(t, 4)) {
    if (down) cActor::setAnim(t, t->state + 1);
  } else if (!down) {
    cActor::setAnim(t, param(t, 4));
  }
}

void countTouch(cActor* t) {
  if (t->state != param(t, 4)) return;
  if (param(t, 3) == 0 && playerTouches(t)) param(t, 3) = isFirstRest(t->state) ? param(t, 2) : param(t, 1);
  if (param(t, 3) <= 0) return;
  if (--param(t, 3) == 0) cActor::setAnim(t, t->state + 1);
}

void rest(cActor* t) {
  t->flags |= ActorFlag::kAlwaysAwake;
  linkSwitch(t);
  switch (param(t, 0)) {
    case kTimed: countTimed(t); break;
    case kSwitched: followSwitch(t); break;
    case kTouchArmed: countTouch(t); break;
    default: break;
  }
  if ((t->state == 0 || t->state == 4) && playerTouches(t)) {
    player()->vy = player()->ay = 0;
    killPlayer();
  }
}

}  // namespace

void cActor::updateType44(cActor* t) {
  if (!t->params || t->params->length < 6) return;
  int s = t->state;
  if (s >= 14 && s <= 25) updateSolidFlag(t);
  if (s >= 8 && s <= 13) {
    if (playerTouches(t)) killPlayer();
  } else if (isRest(s)) {
    rest(t);
  } else if (groupPhase(s) >= 0) {
    endTransition(t);
  }
}
