// The per-frame update: animation and freeze, the cut-scene gate, motion in 1/256 px with slow
// motion, the type's behaviour, then the boxes and the player's solid test.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "runtime/JavaInt.h"

namespace {

constexpr int kPauseMenuState = 14;
constexpr int kPopupState = 21;
constexpr int kCutscenePopup = 9;

bool cutsceneRunning() {
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  return scene && cActor::isScriptRunning(scene);
}

void animateAndThaw(cActor* a) {
  ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
  Object* stillSprite = sprites && sprites->length > 13 ? (*sprites)[13] : nullptr;
  // Under the game's own freeze only actors using sprite 13 get past here; for the others the
  // freeze counter stands still too.
  if (statics<cGameStatics>().actorsFrozen && static_cast<Object*>(a->sprite) != stillSprite) return;
  const cActorStatics& s = statics<cActorStatics>();
  if (a->freeze > 0) {
    // Values from 1 to 99 count down and end at -1, not 0. From 100 up the freeze does not run out
    // by itself.
    if (a->freeze < 100 && --a->freeze == 0) a->freeze = -1;
  } else if (!s.actorsFrozen && a->state >= 0) {
    // With a divisor of 3 the animation advances on frames 0, 3, 6 and so on.
    if (!s.slowMotion || java::irem(statics<KSLibLoopStatics>().frameCounter, s.slowMotionDivisor) == 0) cActor::updateAnim(a);
  }
  // A freeze lasts across frames only for the player or while a cut-scene runs.
  if (!cutsceneRunning() && a->type != 0) a->freeze = 0;
}

// True when a running cut-scene holds this actor still.
bool heldByCutscene(cActor* a) {
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  // The scene's own actor must keep moving, or its script could not play out on it.
  if ((a->flags & ActorFlag::kCutsceneProof) || a == scene) return false;
  bool popupScene = statics<KSLibLoopStatics>().gameState == kPopupState &&
                    statics<cGameHudStatics>().popupType == kCutscenePopup;
  if (!cutsceneRunning() && !popupScene) return false;
  cActor* companion = statics<cGameActorStatics>().companionActor;
  if (a->type == 0 && companion) companion->flags |= ActorFlag::kHidden;
  return true;
}

// Slow motion divides every term, truncating towards zero, except for a type-10 controller in
// level kind 3.
void move(cActor* a) {
  using namespace java;
  // Pixels that other code added to x are carried into the fine position without losing its
  // fraction: fineX 2600 (10 px and 40/256) with x set to 15 becomes 3880, again 40/256 past the
  // pixel.
  a->fineX = iadd(a->fineX, ishl(isub(a->x, a->fineX >> 8), 8));
  a->fineY = iadd(a->fineY, ishl(isub(a->y, a->fineY >> 8), 8));
  const cActorStatics& s = statics<cActorStatics>();
  int d = s.slowMotion && !(a->type == 10 && cGame::isLevelKind3()) ? s.slowMotionDivisor : 1;
  a->fineX = iadd(a->fineX, idiv(a->vx, d));
  a->fineY = iadd(a->fineY, idiv(a->vy, d));
  // Speed changes after the position, so an acceleration shows from the next move on. It is
  // cleared below and must be set anew for each frame.
  a->vx = iadd(a->vx, idiv(a->ax, d));
  a->vy = iadd(a->vy, idiv(a->ay, d));
  a->ay = 0;
  a->y = a->fineY >> 8;
  a->x = a->fineX >> 8;
  a->ax = 0;
}

}  // namespace

void cActor::update() {
  if (statics<KSLibLoopStatics>().gameState == kPauseMenuState) return;
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  if (type == 21 && scene && statics<cGameHudStatics>().popupType == kCutscenePopup) return;
  animateAndThaw(this);
  // Set before the type's behaviour, which can clear it to keep its own boxes.
  recomputeBoxes = 1;
  if (statics<cGameHudStatics>().miniGameActive) return;
  if (heldByCutscene(this)) return;
  if (statics<cActorStatics>().actorsFrozen && type != 10) return;
  move(this);
  if (cGame::isLevelKind3()) {
    screenX = x;
    screenY = y - statics<cGameCameraStatics>().cameraY;
  }
  // Such an actor has moved, but skips behaviour, box update and solid test.
  if (type == 21 && state > 1) return;
  dispatchType(this);
  if (recomputeBoxes) updateRects(this);
  flags = (flags & ~ActorFlag::kMirrored) | (facing & ActorFlag::kMirrored);
  cActor* player = statics<cGameActorStatics>().player;
  // The test comes after the box update so that it uses this frame's position.
  if (type != 0 && player) collideSolidWithPlayer(this, player, flags, bodyBox);
}

void cActor::collideSolidWithPlayer(cActor* a, cActor* p, int flags, IntArray* box) {
  if (!(flags & ActorFlag::kSolid) || !rectsOverlap(p->bodyBox, box)) return;
  const IntArray &pb = *p->bodyBox, &b = *box;
  // Landing and bumping from below need the player's x strictly between the box's sides; otherwise
  // the sideways cases are tried.
  bool within = b[0] < p->x && p->x < b[2];
  if ((p->vy > 0 || a->vy < 0) && pb[1] < b[1] && pb[3] < b[3] && within) {
    if (p->vy > 0) p->ay = p->vy = 0;
    p->y = b[1] - 5;
  } else if ((p->vy < 0 || a->vy > 0) && pb[3] > b[3] && pb[1] > b[1] && within) {
    if (p->vy < 0) p->ay = p->vy = 0;
    // The player's upper edge ends 5 px below the box: y 100, upper edge 60 and box bottom 70 give
    // y 115 and edge 75. A player on the ground is not pushed down by a descending solid.
    if (!(p->onGround && a->vy > 0)) p->y = p->y - pb[1] + b[3] + 5;
  } else if ((p->vx > 0 || a->vx < 0) && pb[2] < b[2]) {
    if (p->vx > 0) p->ax = p->vx = 0;
    // The right edge is put 5 px left of the box, and only speed towards the box is stopped.
    p->x = p->x - pb[2] + b[0] - 5;
  } else if ((p->vx < 0 || a->vx > 0) && pb[0] > b[0]) {
    if (p->vx < 0) p->ax = p->vx = 0;
    p->x = p->x - pb[0] + b[2] + 5;
  }
}
