// What the actor core and the game flow ask of the player.

#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"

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

bool cOmbrist::isOnPlatform(cActor* actor) {
  if (actor->type != 0) return false;
  const cActorStatics& s = statics<cActorStatics>();
  return (s.platformUnderPlayer && s.platformUnderPlayer->type == 51) || s.dropThroughLimit != 0;
}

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
  return health && health->length > 1 && (*health)[1] < 1;
}

bool cOmbrist::selectItem(cOmbrist*, int item) {
  cOmbristStatics& p = statics<cOmbristStatics>();
  if (item != 0 && !(p.ownedItems & item)) return false;
  p.currentItem = item;
  return true;
}
