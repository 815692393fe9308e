// The sixteen-point burst: an ambient shot that rises from below the view and bursts into a ring
// of points, each drawn with a short trail. In the global mode every burst also fills the
// player's timed-mode meter, at most once per flash.

#include "actors/cActor.h"
#include "framework/KSLibMath.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"

namespace {

constexpr int kPoints = 16;
constexpr int kRiseSpeed = 12;
constexpr int kFlyingFrames = 80;
constexpr int kFlashFrames = 8;
constexpr int kPlayerHidden = 0x8;
constexpr int kTimedMode = 0x100;
constexpr int kMeterGain = 60;
constexpr int kMeterFull = 120;

enum : int { kWaiting = 0, kRising = 1, kFlying = 2, kEnded = 3 };

bool globalMode() { return statics<cActorStatics>().globalModeFlag != 0; }

// params: [0] screen x of the burst, [1] its height below the view's top, [2] frames since it.
void startRing(cActor* b) {
  int s = globalMode() ? 4 : 2;
  int sx = (*b->params)[0] << 8;
  int sy = (b->y - statics<cGameCameraStatics>().cameraY) << 8;
  b->pointVelocity = newIntArray(2 * kPoints);
  for (int d = 0; d < cActor::kTrailDepth; ++d) b->pointTrail[d] = newIntArray(2 * kPoints);
  for (int i = 0; i < kPoints; ++i) {
    int a = 22 * i * 256 / 360;  // 22 degrees apart
    (*b->pointVelocity)[2 * i] = s * KSLibMath::cos(a);
    (*b->pointVelocity)[2 * i + 1] = -s * KSLibMath::cos(64 - a);
    for (int d = 0; d < cActor::kTrailDepth; ++d) {
      (*b->pointTrail[d])[2 * i] = sx;
      (*b->pointTrail[d])[2 * i + 1] = sy;
    }
  }
}

bool meterMayFill(cActor* p) {
  if (!p || !p->params || p->params->length < 2) return false;
  if ((p->mode & kPlayerHidden) || !(p->mode & kTimedMode)) return false;
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  return !(scene && cActor::isScriptRunning(scene));
}

// The flash is the cooldown: a second burst while it lasts neither flashes nor fills.
void flashAndFill() {
  int& flash = statics<cGameHudStatics>().tintFrames;
  if (flash > 0 || !globalMode()) return;
  flash = kFlashFrames;
  cActor* p = statics<cGameActorStatics>().player;
  if (!meterMayFill(p)) return;
  int& meter = (*p->params)[1];
  meter = meter + kMeterGain > kMeterFull ? kMeterFull : meter + kMeterGain;
}

void rise(cActor* b) {
  b->y -= kRiseSpeed;
  int top = statics<cGameCameraStatics>().cameraY;
  if (b->y - top >= (*b->params)[1]) return;
  b->y = top + (*b->params)[1];
  startRing(b);
  cActor::setAnim(b, kFlying);
  (*b->params)[2] = 0;
  b->flags |= ActorFlag::kAlwaysAwake;
  flashAndFill();
}

void fly(cActor* b) {
  b->stepPointTrails();
  if (++(*b->params)[2] < kFlyingFrames) return;
  b->pointVelocity = nullptr;
  for (IntArray*& t : b->pointTrail) t = nullptr;
  cActor::setAnim(b, kEnded);
}

}  // namespace

void cActor::updateType70(cActor* b) {
  if (!b->params || b->params->length < 3) return;
  switch (b->state) {
    case kRising: rise(b); break;
    case kFlying: fly(b); break;
    case kEnded:
      setAnim(b, kWaiting);
      (*b->params)[2] = 0;
      break;
    default: break;
  }
}
