// State changes and the one-tick animation advance. An actor's state is also the index of the
// animation it plays in its sprite.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"

namespace {

// Switches an actor to another state and steps that state's animation by one tick per call.
// setAnim rewinds the frame and its counters, updateAnim counts frameTimer up to the length in the
// sprite's time table and then moves to the next frame, wrapping after the last, and isAnimOver
// reports the final tick before that wrap. States index the sprite's tables directly, so setAnim
// turns away numbers outside them. setAnimAligned combines a state change with moving the anchor
// to an edge, centre or cell line of the body box.
constexpr int kPauseMenuState = 14;
constexpr int kPopupState = 21;
constexpr int kFallState = 35;  // never recorded as the previous state

int animCount(const Brevix* sprite) { return sprite->animFrameCount ? sprite->animFrameCount->length : 0; }

int frameCount(const cActor* actor) { return static_cast<uint8_t>((*actor->sprite->animFrameCount)[actor->state]); }

// The time byte of the actor's current animation frame: its length in ticks, 0 = no end.
int frameTime(const cActor* actor) {
  const Brevix* s = actor->sprite;
  return static_cast<uint8_t>((*s->afTime)[(*s->animFirstFrame)[actor->state] + actor->frame]);
}

void applyPlayerRules(cActor* player, int s) {
  // Runs ahead of setAnim's same-state test, so asking for state 0 again while already in it still
  // moves fallStartY to the present y.
  if (s == 0 || s == 43 || s == 148) statics<cOmbristStatics>().fallStartY = player->y;
  // Needs the old state, so it has to come before setAnim overwrites it. A body from top 100 to
  // bottom 160 moves y down by 60.
  if (s == 43 && player->state == 61 && player->bodyBox)
    player->y = player->y - (*player->bodyBox)[1] + (*player->bodyBox)[3];
}

}  // namespace

void cActor::setAnim(cActor* actor, int s) {
  if (s < 0 || (actor->sprite && s >= animCount(actor->sprite))) return;
  if (actor->type == 0) applyPlayerRules(actor, s);
  if (s == actor->state) return;
  if (actor->state != kFallState) actor->prevState = actor->state;
  actor->frame = actor->frameTimer = actor->animTicks = 0;
  actor->state = s;
  actor->flags &= ~ActorFlag::kAnimStopped;
  actor->freeze = 0;
}

void cActor::restartAnim(cActor* actor) {
  actor->flags &= ~ActorFlag::kAnimStopped;
  actor->frame = 0;
}

bool cActor::isAnimOver(cActor* actor) {
  // An actor without a sprite has nothing left to play.
  if (!actor->sprite) return true;
  if (actor->state < 0 || actor->frame != frameCount(actor) - 1) return false;
  int t = frameTime(actor);
  // With a time of 4 the timer runs 0 to 3 and the next updateAnim call leaves the frame, so
  // callers must ask before that call. Time 0 counts as over at once because updateAnim never
  // leaves such a frame.
  return t == 0 || actor->frameTimer == t - 1;
}

namespace {

bool animatesInPauseMenu(const cActor* actor) {
  ObjectArray* sprites = statics<cGameStatics>().interfaceSprites;
  return sprites && sprites->length > 3 && actor->sprite &&
         (actor->sprite == (*sprites)[2] || actor->sprite == (*sprites)[3]);
}

// A popup that opens while an animation wraps holds the scene still: the player lands and the
// cut-scene actor's animation stops.
void holdSceneForPopup(cActor* actor) {
  cGameActorStatics& game = statics<cGameActorStatics>();
  cActor* player = game.player;
  if (player && !cGame::isLevelKind3()) {
    player->vx = player->vy = 0;
    if (!player->onGround && (cOmbrist::isAirborneState(player->state) || player->state == 79)) {
      if (player->state != 79) cActor::setAnim(player, 0);
      cActor::dropToGround(player);
    }
  }
  if (game.cutsceneActor) actor->flags |= ActorFlag::kAnimStopped;
}

}  // namespace

void cActor::updateAnim(cActor* actor) {
  if (statics<KSLibLoopStatics>().gameState == kPauseMenuState && !animatesInPauseMenu(actor)) return;
  if ((actor->flags & ActorFlag::kAnimStopped) || !actor->sprite || actor->frameTimer < 0 || actor->state < 0) {
    if (actor->holdTicks > 0) --actor->holdTicks;
    return;
  }
  // Each waiting tick uses up the whole call: holdTicks of 3 keeps the frame and its timer still
  // for three calls.
  if (actor->holdTicks > 0) {
    --actor->holdTicks;
    return;
  }
  int t = frameTime(actor);
  if (t == 0) return;
  ++actor->frameTimer;
  ++actor->animTicks;
  if (t > actor->frameTimer) return;
  actor->frameTimer = 0;
  if (++actor->frame < frameCount(actor)) return;
  actor->frame = 0;
  if (statics<KSLibLoopStatics>().gameState == kPopupState && statics<cGameHudStatics>().popupType != 8)
    holdSceneForPopup(actor);
}

namespace {

int cellStart(int v) { return v / 30 * 30; }

void alignHorizontally(cActor* a, const IntArray& box, int alignFlags) {
  int left = box[0], right = box[2];
  if (alignFlags & 0x800) a->x = left;
  else if (alignFlags & 0x1000) a->x = right;
  else if (alignFlags & 0x4) a->x = a->x + a->bodyCentreX - ((left + right) >> 1);
  else if (alignFlags & 0x8) a->x = cellStart(a->x) + 15;
}

void alignVertically(cActor* a, const IntArray& box, int alignFlags) {
  int top = box[1], bottom = box[3];
  // The first matching bit in this order wins. With bottom at 110, 0x2000 gives y 89, the last
  // pixel above that cell, while 0x4000 rounds to the nearest cell line and gives 119.
  if (alignFlags & 0x40) a->y = top;
  else if (alignFlags & 0x80) a->y = bottom;
  else if (alignFlags & 0x2000) a->y = cellStart(bottom) - 1;
  else if (alignFlags & 0x4000) a->y = cellStart(bottom + 15) - 1;
  else if (alignFlags & 0x100) a->y = cellStart(top + 15) - 1;
  else if (alignFlags & 0x200) a->y = cellStart(top) + 29;
  else if (alignFlags & 0x20) a->y = a->y + a->bodyCentreY - ((top + bottom) >> 1);
  else if (alignFlags & 0x400) a->y = a->y + (a->y - top);
  // Applied on top of the choice above, not instead of it: a y of 95 becomes 105, the middle of
  // its cell.
  if (alignFlags & 0x10) a->y = cellStart(a->y) + 15;
}

}  // namespace

void cActor::setAnimAligned(cActor* actor, int s, int alignFlags) {
  bool alignToOld = alignFlags & 0x1;
  // Without bit 0x1 the new state's box must exist before aligning, so the change and updateRects
  // come first. With it the old box is measured and the state changes last.
  if (!alignToOld) {
    setAnim(actor, s);
    updateRects(actor);
  }
  if (actor->bodyBox) {
    alignHorizontally(actor, *actor->bodyBox, alignFlags);
    alignVertically(actor, *actor->bodyBox, alignFlags);
  }
  if (alignToOld) setAnim(actor, s);
}
