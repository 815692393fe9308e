// What the actor core and the game flow ask of the player.

#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "platform/Graphics.h"
#include "player/cOmbrist.h"

// Answers questions about the player from state numbers and shared statics, and does a few small
// jobs on its items, point chain and linked actor. The state tests are fixed lists or ranges, so a
// state that is added or renumbered has to be checked against them. The isPlayer tests take no
// argument and read the statics afresh at each call. Selecting an item can also make the
// interaction target put down what it carries.
bool cOmbrist::isAirborneState(int s) {
  switch (s) {
    case 18: case 19: case 20: case 22: case 23: case 24: case 25: case 35: case 36: case 43: case 150: case 157:
    case 165: case 233: case 242: case 243: case 263: case 264: case 265: case 266:
      return true;
    default:
      return false;
  }
}

bool cOmbrist::isComboTailState(cActor* actor) { return actor->state >= 112 && actor->state <= 115; }

// The statics describe a single player, so other actor types answer false. A non-zero
// dropThroughLimit counts even when platformUnderPlayer is null.
bool cOmbrist::isOnPlatform(cActor* actor) {
  if (actor->type != 0) return false;
  const cActorStatics& s = statics<cActorStatics>();
  return (s.platformUnderPlayer && s.platformUnderPlayer->type == 51) || s.dropThroughLimit != 0;
}

// The state alone does not decide: state 67 counts with item 1 or 2 in use and answers false with
// item 4.
bool cOmbrist::isPlayerAttacking() {
  int item = statics<cOmbristStatics>().currentItem;
  cActor* player = statics<cGameActorStatics>().player;
  if ((item != 1 && item != 2) || !player) return false;
  switch (player->state) {
    case 67: case 68: case 69: case 81: case 112: case 113: case 114: case 115: case 183: case 184: case 216:
    case 217: case 286: case 287:
      return true;
    default:
      return false;
  }
}

bool cOmbrist::isPlayerDead() {
  IntArray* health = statics<cOmbristStatics>().playerHealth;
  // Slot 1 holds the health that counts; a missing or too short array reads as alive.
  return health && health->length > 1 && (*health)[1] < 1;
}

namespace {

// A type-16 actor carried by the interaction target in one of the given states is put down.
void dropCarriedItemActor(bool alsoInState8) {
  cActor* target = statics<cActorStatics>().interactionTarget;
  cActor* carried = target ? target->carried : nullptr;
  if (carried && carried->type == 16 && (carried->state == 2 || (alsoInState8 && carried->state == 8)))
    cActor::releaseCarried(target);
}

}  // namespace

// Items are bits: with ownedItems 5, item 4 passes and item 2 is refused with nothing changed.
// Item 0 needs no ownership. False can also mean the fallback in state 38, where currentItem has
// become 1.
bool cOmbrist::selectItem(cOmbrist* player, int item) {
  cOmbristStatics& p = statics<cOmbristStatics>();
  if (item != 0 && !(p.ownedItems & item)) return false;
  p.currentItem = item;
  dropCarriedItemActor(true);
  if (item == 1 || !player || player->state != 38) return true;
  // Hanging from a bar leaves the hands for nothing but the first item.
  p.currentItem = 1;
  dropCarriedItemActor(false);
  return false;
}

bool cOmbrist::isGroundState(int s) {
  switch (s) {
    case 0: case 1: case 7: case 11: case 12: case 26: case 79:
      return true;
    default:
      return false;
  }
}

bool cOmbrist::usesMapPushOut(cActor* actor) {
  int s = actor->state;
  if (s < 44 || (s >= 259 && s <= 266)) return true;
  switch (s) {
    case 49: case 67: case 68: case 69: case 150: case 199: case 216: case 217: case 243: case 298:
      return true;
    default:
      return false;
  }
}

bool cOmbrist::canAimFromState(cActor*, int s) {
  switch (s) {
    case 0: case 1: case 18: case 19: case 20: case 23: case 24: case 25: case 35: case 36: case 43: case 150:
    case 157: case 165: case 242: case 243: case 263: case 264: case 265: case 266:
      return true;
    default:
      return false;
  }
}

bool cOmbrist::isPlayerInvulnerable() {
  const cOmbristStatics& p = statics<cOmbristStatics>();
  return p.debugInvincible || p.hurtCooldown != 0;
}

void cOmbrist::resetPointChain(cOmbrist* player) {
  player->pointCount = player->reachIndex = player->wavePhase = 0;
  IntArray* chain = player->pointChain;
  // Clears at most 40 entries, which is 20 points; a null chain still gets its counters reset.
  for (int i = 0; chain && i < 40 && i < chain->length; ++i) (*chain)[i] = 0;
}

void cOmbrist::paintPointChain(cOmbrist* player) {
  IntArray* chain = player->pointChain;
  javax_microedition_lcdui_Graphics* g = statics<cActorStatics>().frameGraphics;
  if (!chain || !g || player->pointCount <= 0 || player->pointCount >= chain->length) return;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  // Points are x, y pairs in map coordinates, so a chain of length 40 yields at most 20 squares
  // even if pointCount is 30.
  for (int i = 0; i < player->pointCount && 2 * i + 1 < chain->length; ++i) {
    g->setColor(0xE90906);
    g->fillRect((*chain)[2 * i] - camera.cameraX, (*chain)[2 * i + 1] - camera.cameraY, 3, 3);
  }
}

void cOmbrist::syncLinkedActor(cOmbrist* player) {
  cActor* c = player->child;
  if (!c) return;
  c->facing = player->facing;
  c->flags = player->flags;
  // The linked actor stays 30 px to the right whichever way the player faces.
  c->x = player->x + 30;
  c->state = player->state;
  c->frame = player->frame;
  c->y = player->y;
  c->vx = player->vx;
  c->vy = player->vy;
  c->ax = player->ax;
  c->ay = player->ay;
}
