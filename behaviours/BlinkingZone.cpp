// The blinking zone: a translucent area that is on and off by turns, in real milliseconds, and
// fills the player's timed-mode meter while the player stands in it on.

#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "game/cGameActorStatics.h"

namespace {

constexpr int kTimedMode = 0x100;
constexpr int kMeterStep = 10;
constexpr int kMeterFull = 120;

// params: [0] ms on, [1] ms off, [2] 1 on, [3] ms spent in this phase.
void advancePhase(cActor* z) {
  IntArray& p = *z->params;
  p[3] += statics<KSLibLoopStatics>().frameTime;
  if (p[2] == 0 && p[3] > p[1]) {
    p[2] = 1, p[3] = 0;
    z->flags &= ~ActorFlag::kHidden;
  } else if (p[2] == 1 && p[3] > p[0]) {
    p[2] = 0, p[3] = 0;
    z->flags |= ActorFlag::kHidden;
  }
}

void fillMeter(cActor* z) {
  cActor* p = statics<cGameActorStatics>().player;
  if (!p || !p->params || p->params->length < 2 || !(p->mode & kTimedMode)) return;
  if (!cActor::rectsOverlap(p->bodyBox, z->bodyBox)) return;
  int& meter = (*p->params)[1];
  meter = meter + kMeterStep > kMeterFull ? kMeterFull : meter + kMeterStep;
}

}  // namespace

void cActor::updateType31(cActor* z) {
  if (!z->params || z->params->length < 4) return;
  advancePhase(z);
  if ((*z->params)[2] != 0) fillMeter(z);
}
