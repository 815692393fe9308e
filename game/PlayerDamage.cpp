// What the player code, the behaviours and the HUD share about the player: damage to its life,
// the item selector's slots from the owned items, and the box in front of it from which the
// touch action target is chosen.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"

namespace {

constexpr int32_t kHurtFlashFrames = 8;
constexpr int32_t kHurtCooldownFrames = 10;
constexpr int32_t kFrontBoxSize = 90;
constexpr int32_t kNoTarget = 6;
constexpr int32_t kAutomaticItem = 4;  // used by itself, never given a slot

// States in which the player takes no damage: its finishing moves and strikes.
bool isProtectedState(int32_t state) { return state == 67 || state == 183 || state == 184 || state == 205; }

// A player killed in mid-air is put on the ground and lets go of what it holds.
void settleDeadPlayer(cActor* player) {
  if (!player->onGround && !statics<cActorStatics>().platformUnderPlayer) cActor::dropToGround(player);
  player->mashMeter = 0;
  cActor::removeIcon(player);
  cActor::releaseCarried(player);
}

}  // namespace

void cGame::damagePlayer(int32_t amount) {
  cOmbristStatics& p = statics<cOmbristStatics>();
  cActor* player = statics<cGameActorStatics>().player;
  IntArray* health = p.playerHealth;
  if (!player || !health || health->length < 2) return;
  if (p.debugInvincible || p.hurtCooldown > 0 || cOmbrist::isComboTailState(player) || isProtectedState(player->state))
    return;
  statics<cActorStatics>().hurtFlash = kHurtFlashFrames;
  int32_t left = java::isub((*health)[1], amount);
  if (left > 0) {
    (*health)[1] = left;
    p.hurtCooldown = kHurtCooldownFrames;
    return;
  }
  (*health)[1] = 0;
  // The death itself is the player's update's.
  if (!isLevelKind3()) settleDeadPlayer(player);
}

void cGame::buildItemSlots() {
  cGameHudStatics& h = statics<cGameHudStatics>();
  for (int32_t i = 0; i < h.itemSlots->length; ++i) (*h.itemSlots)[i] = -1;
  h.itemSlotCount = 0;
  // Closed with its timer: a selector rebuilt while open (a level started as it was browsed)
  // kept the timer that only the open selector counts down, and no item was used again.
  h.itemSelectorMode = 0;
  h.itemBlinkTimer = 0;
  int32_t owned = statics<cOmbristStatics>().ownedItems;
  for (int32_t bit = 0; bit < 6; ++bit) {
    int32_t item = 1 << bit;
    if ((owned & item) && item != kAutomaticItem && h.itemSlotCount < h.itemSlots->length)
      (*h.itemSlots)[h.itemSlotCount++] = item;
  }
}

void cGame::updatePlayerFrontRect() {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  cActor* player = statics<cGameActorStatics>().player;
  if (!player) return;
  if (!k.playerFrontRect) k.playerFrontRect = newIntArray(4);
  IntArray* box = k.playerFrontRect;
  if (!box) return;
  int32_t left = player->facing == 1 ? player->x - kFrontBoxSize : player->x;
  (*box)[0] = left;
  (*box)[1] = player->y - kFrontBoxSize;
  (*box)[2] = left + kFrontBoxSize;
  (*box)[3] = player->y;
}

void cGame::clearActionTarget() {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  k.actionTarget = nullptr;
  k.actionTargetPriority = kNoTarget;
  k.actionTargetRect = newIntArray(4);
}
