// The checkpoint: reached once, it writes the checkpoint part of the saved game, removes itself
// and saves every level actor still in play, so that a restart rebuilds the level as it is now.

#include "actors/cActor.h"
#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"

namespace {

constexpr int32_t kRunTimeOrdinal = -98;  // actors made while the level runs have no record
constexpr int32_t kEffectType = 70;
constexpr int32_t kLevels = 9;  // one statistics slot each, bytes 51..68

// In a scrolling level the player need only be level with the checkpoint or above it, and not
// while a group is being woken; elsewhere the boxes must touch.
bool isReached(cActor* c, cActor* player) {
  if (!cGame::isLevelKind3()) return cActor::rectsOverlap(player->bodyBox, c->bodyBox);
  return statics<cGameActorStatics>().activeGroup == 0 && c->y >= player->y;
}

void writeCheckpointFields(cActor* c, cActor* player) {
  using SaveRecord::writeShort;
  cGameActorStatics& a = statics<cGameActorStatics>();
  ByteArray* r = a.saveRecord;
  IntArray* stats = a.stats;
  writeShort(r, SaveRecord::kCheckpointId, c->id);
  writeShort(r, 17, c->x);
  writeShort(r, 19, c->y);
  writeShort(r, 21, player->facing);
  writeShort(r, 23, statics<cOmbristStatics>().ownedItems);
  writeShort(r, 25, statics<cOmbristStatics>().currentItem);
  writeShort(r, SaveRecord::kMaxLife, a.maxLife);
  writeShort(r, 29, a.maxLifeBase);
  writeShort(r, SaveRecord::kCollectibles, a.collectibleCount);
  writeShort(r, 33, a.carryValue);
  writeShort(r, 35, (*stats)[0]);
  writeShort(r, 37, (*stats)[3]);
  writeShort(r, 39, java::idiv((*stats)[2], 16));
  writeShort(r, 41, (*stats)[4]);
  writeShort(r, 49, a.countdown);
  int32_t level = statics<cGameLevelStatics>().level;
  if (level >= 0 && level < kLevels) writeShort(r, 51 + 2 * level, (*stats)[5]);
  (*r)[69] = a.ambientActorsOn ? 1 : 0;
  BoolArray* hints = statics<cActorStatics>().tutorialHints;
  for (int32_t i = 0; hints && i < 3 && i < hints->length; ++i) (*r)[71 + i] = (*hints)[i] ? 1 : 0;
  (*r)[74] = statics<cActorStatics>().globalModeFlag ? 1 : 0;
}

void saveActorsInPlay() {
  cGameActorStatics& a = statics<cGameActorStatics>();
  for (int32_t slot = 0; slot < a.actorCount; ++slot) {
    auto* actor = static_cast<cActor*>((*a.actors)[slot]);
    if (actor && actor->saveOrdinal != kRunTimeOrdinal && actor->type != kEffectType)
      cGame::saveActorState(actor, actor->saveOrdinal);
  }
}

// Actors removed so far, this checkpoint among them, stay out of a restored level.
void markRemovedRecordsGone() {
  cGameActorStatics& a = statics<cGameActorStatics>();
  constexpr auto kRemoved = static_cast<int8_t>(cGameActorStatics::kRemovedFlag);
  for (int32_t ordinal = 0; ordinal < a.maxActors && ordinal < a.actorFlags->length; ++ordinal)
    if ((*a.actorFlags)[ordinal] == kRemoved) cGame::markRecordGone(ordinal);
}

}  // namespace

void cActor::updateType2(cActor* c) {
  cActor* player = statics<cGameActorStatics>().player;
  if (!player || !isReached(c, player)) return;
  writeCheckpointFields(c, player);
  cGame::removeActor(c);
  saveActorsInPlay();
  markRemovedRecordsGone();
}
