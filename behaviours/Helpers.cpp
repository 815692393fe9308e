// Spawn, icon, fall and ledge helpers the behaviours and the player share.

#include "actors/cActor.h"
#include "framework/KSLibMath.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"
#include "runtime/classlib/Random.h"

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

int cActor::spawnDroppedToken(cActor* actor, int angle) {
  cActor* player = statics<cGameActorStatics>().player;
  cActor* token = spawn(actor, 74, 59, 1, (player ? player->layer : 0) + 1);
  if (!token) return angle;
  java_util_Random* random = statics<KSLibMathStatics>().random;
  auto nextMagnitude = [random] { return random ? java::iabs(random->nextInt()) : 0; };
  // The direction in degrees; |r| of the lowest int is itself negative.
  token->valueA = angle >= 0 ? angle : java::irem(nextMagnitude(), 360);
  if (token->valueA < 0) token->valueA += 360;
  token->valueC = 70 + java::irem(nextMagnitude(), 20);  // the spiral's radius limit
  token->mode = token->subState = 0;
  token->params = nullptr;
  token->timer = 2;
  // The centre it circles.
  token->offsetX = actor->x;
  token->offsetY = actor->y;
  token->flags = ActorFlag::kCutsceneProof | ActorFlag::kAlwaysAwake;
  token->initEchoPlayers(false, 0);
  cGame::addActor(token);
  return token->valueA;
}

// The tokens count as collected when they are dropped, before any reaches the player.
void cActor::dropPickups(cActor* actor) {
  for (int i = 0; i < 3; ++i) {
    spawnDroppedToken(actor, -1);
    if (IntArray* stats = statics<cGameActorStatics>().stats; stats && stats->length > 5) ++(*stats)[5];
    cGame::countCollectible();
  }
}
