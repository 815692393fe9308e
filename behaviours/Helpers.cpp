// Spawn and icon helpers the behaviours share.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "runtime/Array.h"

// An icon already shown is neither moved nor changed.
void cActor::showIcon(cActor* actor, int anim, int x, int y) {
  if (actor->icon) return;
  cActor* icon = spawn(actor, 14, 10, anim, 302);
  actor->icon = icon;
  statics<cActorStatics>().lastSpawned = nullptr;
  if (!icon) return;
  icon->x = x;
  icon->y = y;
  icon->facing = 0;
}

void cActor::startFall(cActor* actor, int vy) {
  setAnimAligned(actor, 43, 32);
  actor->y += 15;
  actor->vy = vy;
  actor->ay = 2048;
}

bool cActor::tryGrabLedgeBelow(cActor* a) {
  if (a->vx > 0 && a->leftFootCode == 19 && a->floorCode == 0) {
    a->facing = 1;
    a->x = 30 * (a->x / 30);
  } else if (a->vx < 0 && a->rightFootCode == 19 && a->floorCode == 0) {
    a->facing = 0;
    a->x = 30 * (a->x / 30 + 1);
  } else if (a->vx == 0 && a->floorCode == 19 && cGame::isKeyHeld(0x8100)) {
    if (a->leftFootCode == 0) a->facing = 0;
    if (a->rightFootCode == 0) a->facing = 1;  // both sides open: faces left
    a->x = 30 * (a->x / 30) + (a->facing == 1 ? 30 : 0);
  } else {
    return false;
  }
  a->vx = a->vy = a->ay = 0;
  setAnimAligned(a, 63, 0x4001);
  return true;
}

// The spawning actor supplies nothing: the effect has its own place and rests there.
void cActor::spawnEffectAt(cActor* actor, int anim, int x, int y) {
  cActor* effect = spawn(actor, 24, 44, anim, 201);
  if (!effect) return;
  effect->facing = 0;
  effect->fineX = x * 256, effect->fineY = y * 256;
  effect->x = x, effect->y = y;
  effect->vx = effect->vy = effect->ax = effect->ay = 0;
  updateRects(effect);
  cGame::addActor(effect);
}

bool cActor::hasGroundBelow(cActor* a) {
  updateRects(a);
  if (!a->bodyBox) return false;
  const IntArray& box = *a->bodyBox;
  int row = (box[3] + 1) / 30;
  auto isFloor = [](int code) { return code >= 12 || code == 5; };
  return isFloor(getTileAt(a, box[0] / 30, row)) || isFloor(getTileAt(a, box[2] / 30, row));
}
