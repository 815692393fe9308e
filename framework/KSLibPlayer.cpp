/*
 * Steps an animation through its frames by accumulated time and paints the current one. setAnim
 * picks the animation and its number of passes, update moves aframe on and sets finished at the
 * end, and render still paints the last frame after that. With a negative anim, update and render
 * do nothing.
 */
#include "framework/KSLibPlayer.h"

#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "runtime/Class.h"

KSLibPlayer::KSLibPlayer() : Object(kClassIndex) { Class::registerRefFields(this, {&sprite}); }

KSLibPlayer::KSLibPlayer(Brevix* sprite, int x, int y) : KSLibPlayer() {
  loops = -2;
  finished = false;
  this->sprite = sprite;
  this->x = x;
  this->y = y;
}

void* KSLibPlayer::getInterface(int classIndex) {
  return classIndex == ClassIndex::kRunnable ? static_cast<java_lang_Runnable*>(this) : nullptr;
}

void KSLibPlayer::setAnim(int a, int n) {
  // Asking again for the animation still playing changes nothing, not even its loop count.
  if (!finished && a == anim) return;
  anim = a;
  if (a >= 0) aframe = 0, timeInFrame = 0;
  // Passes left after the current one: n = 3 stores 2, n = 1 stores 0, and n = 0 stores -1, which
  // never runs out.
  loops = n - 1;
  finished = false;
}

void KSLibPlayer::setSprite(Brevix* s) {
  sprite = s;
  if (anim == -1 && !finished) return;
  anim = -1;
  loops = -2;
  finished = false;
}

int KSLibPlayer::frameDuration() const {
  int e = (*sprite->animFirstFrame)[anim] + aframe;
  return static_cast<uint8_t>((*sprite->afTime)[e]) * statics<KSLibPlayerStatics>().frameTimeUnit;
}

void KSLibPlayer::update(int elapsedMs) {
  if (finished || anim < 0 || !sprite) return;
  // A refused or empty bank has no such animation: it is over at once.
  if (!sprite->animFrameCount || anim >= sprite->animFrameCount->length ||
      (*sprite->animFrameCount)[anim] == 0) {
    finished = true;
    return;
  }
  int frames = static_cast<uint8_t>((*sprite->animFrameCount)[anim]);
  // Frames of time 0 would keep an endless animation turning here: one pass over them at most.
  int timeless = 0;
  // At 40 ms per unit, a time byte of 3 lasts 120 ms: 130 ms accumulated moves one frame on and
  // carries 10 ms over.
  for (int d = frameDuration(); timeInFrame >= d && timeless <= frames; d = frameDuration()) {
    timeless = d == 0 ? timeless + 1 : 0;
    timeInFrame -= d;
    if (aframe < frames - 1) {
      ++aframe;
    } else if (loops == 0) {
      finished = true;
      break;
    } else {
      if (loops > 0) --loops;
      aframe = 0;
    }
  }
  // Added after the loop, so this call's time moves frames only at the next call.
  timeInFrame += elapsedMs;
}

void KSLibPlayer::update() { update(statics<KSLibLoopStatics>().frameTime); }

void KSLibPlayer::render() {
  if (anim < 0 || !sprite) return;
  sprite->paintAnimFrame(statics<KSLibLoopStatics>().graphics, anim, aframe, x, y, flags, 0, 0);
}
