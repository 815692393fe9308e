// The pacing walker: walks between two limits, pausing at each end, and runs from the player for
// a moment when startled.

#include "actors/cActor.h"
#include "game/cGameActorStatics.h"

namespace {

constexpr int kWalkSpeed = 768;  // 3 px a frame
constexpr int kFleeFrames = 30;
constexpr int kPlayerAlarmed = 0x80;

enum : int { kPausing = 2, kWalking = 5, kFleeing = 8, kStartled = 20 };

// valueA is the left limit, valueB the right one; valueD and valueE the pauses at each.
bool atLeftLimit(const cActor* w) { return w->x <= w->valueA; }
bool atRightLimit(const cActor* w) { return w->x >= w->valueB; }

int walkSpeed(const cActor* w) { return w->facing ? -kWalkSpeed : kWalkSpeed; }

void walk(cActor* w) {
  w->vx = walkSpeed(w);
  if (w->facing && atLeftLimit(w)) {
    w->timer = w->valueD;
    cActor::setAnim(w, kPausing);
  } else if (!w->facing && atRightLimit(w)) {
    w->timer = w->valueE;
    cActor::setAnim(w, kPausing);
  }
}

void pause(cActor* w) {
  w->vx = 0;
  if (--w->timer >= 0) return;
  if (atLeftLimit(w) || atRightLimit(w)) w->facing = w->facing ? 0 : 1;
  cActor::setAnim(w, kWalking);
}

// The count ends only at exactly 0: a flight begun with no time left never ends.
void flee(cActor* w) {
  w->vx = walkSpeed(w);
  if (--w->timer != 0) return;
  cActor::setAnim(w, kPausing);
  w->vx = 0;
}

void startled(cActor* w) {
  w->vx = 0;
  cActor* p = statics<cGameActorStatics>().player;
  bool alarmed = p && (p->mode & kPlayerAlarmed);
  if (!cActor::isAnimOver(w) && !alarmed) return;
  w->timer = kFleeFrames;
  cActor::setAnim(w, kFleeing);
  w->facing = p && w->x < p->x ? 1 : 0;
}

}  // namespace

void cActor::updateType1(cActor* w) {
  w->recomputeBoxes = 1;
  w->vx = w->vy = 0;
  switch (w->state) {
    case kWalking: walk(w); break;
    case kPausing: pause(w); break;
    case kFleeing: flee(w); break;
    case kStartled: startled(w); break;
    default: break;
  }
}
