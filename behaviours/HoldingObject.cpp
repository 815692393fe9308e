// The holding object (type 7): it takes hold of the player on contact, plays its own animation
// once with the player held at its centre frame for frame, then throws the player forward.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

constexpr int kHeldState = 313;
constexpr int kThrowSpeed = 3072;

// The player's own animation does not advance while held: this object drives its frame.
void holdAtCentre(cActor* holder, cActor* p) {
  p->flags |= ActorFlag::kAnimStopped;
  const IntArray& box = *holder->bodyBox;
  p->x = (box[0] + box[2]) >> 1;
  p->y = (box[1] + box[3]) >> 1;
}

// A frame past the end of the held animation would read outside its frame table.
int heldFrame(const cActor* p, int frame) {
  ByteArray* counts = p->sprite ? p->sprite->animFrameCount : nullptr;
  if (!counts || kHeldState >= counts->length) return 0;
  int last = static_cast<uint8_t>((*counts)[kHeldState]) - 1;
  return frame < 0 ? 0 : (frame > last ? (last < 0 ? 0 : last) : frame);
}

void catchPlayer(cActor* holder, cActor* p) {
  cActor::setAnim(holder, 1);
  cActor::setAnim(p, kHeldState);
  holdAtCentre(holder, p);
  p->facing = holder->facing;
  p->vx = p->vy = p->ax = p->ay = 0;
}

void holdPlayer(cActor* holder, cActor* p) {
  cActor::updateRects(holder);
  holdAtCentre(holder, p);
  p->frame = heldFrame(p, holder->frame);
  if (!cActor::isAnimOver(holder)) return;
  cActor::setAnim(holder, 0);
  cActor::startFall(p, 0);
  p->vx = holder->facing == 1 ? -kThrowSpeed : kThrowSpeed;
}

}  // namespace

void cActor::updateType7(cActor* a) {
  cActor* p = actorlists::player();
  if (!p) return;
  if (a->state == 0) {
    if (rectsOverlap(p->bodyBox, a->bodyBox) && !cOmbrist::isTargetInReach(p)) catchPlayer(a, p);
  } else if (a->state == 1) {
    holdPlayer(a, p);
  }
}
