#pragma once
// cGame's actors and saved progress: the actor list and draw list, the per-actor save records,
// the saved game's record, the player and the actors other code singles out, and the level's
// life, collectible and statistics counters.

#include <cstdint>

#include "runtime/StaticClass.h"

class ByteArray;
class IntArray;
class ShortArray;
class ObjectArray;
class cActor;

struct cGameActorStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");
  static constexpr int32_t kSaveRecordBytes = 21;  // one ActorSaveRecord
  static constexpr int32_t kRemovedFlag = 157;     // actorFlags: the actor was removed
  static constexpr int32_t kRecordWords = 25;      // the most words a level record has

  int32_t maxActors;
  ObjectArray* actors;  // slots may be null; freed slots are reused first
  int32_t actorCount;   // the used length
  ObjectArray* drawList;
  int32_t drawCount;
  IntArray* spareSlots;  // stack of freed slot indexes
  int32_t spareSlotCount;
  ByteArray* actorSaveRecords;  // 21 bytes per save ordinal
  ByteArray* actorFlags;        // one byte per save ordinal
  ByteArray* recordGone;        // per save ordinal: its actor was removed before the last checkpoint
  ShortArray* recordWords;      // the words of one level record, shared by every walk of the block
  ByteArray* saveRecord;        // the saved game, 512 bytes
  bool promotionVisited;
  int32_t difficulty;
  IntArray* stats;
  uint8_t swallowNextHit;  // the next hit event sent to the player is lost

  cActor* player;  // not in the list
  bool playerFrozen;    // the on-foot player's update does nothing while set
  int32_t combatAlert;  // frames a guard stays engaged with the player; raises the player's mode
  cActor* hudActor;
  cActor* bossActor;
  cActor* leaderActor;
  cActor* chaseTarget;
  cActor* countdownActor;
  cActor* cutsceneActor;
  cActor* companionActor;
  cActor* thrownWeapon;
  cActor* groundMarker;
  cActor* actorOfType29;
  cActor* actorOfType36;

  int32_t collectibleCount, levelStartCollectibles;
  int8_t maxLife, maxLifeBase, levelStartMaxLife, levelStartMaxLifeBase;
  int32_t carryValue, levelStartCarry;
  IntArray* lifeThresholds;  // collectible counts of the life upgrades
  int32_t countdown;         // seconds of the level countdown, -1 none
  int32_t itemsTotal;

  ObjectArray* projectilePool;
  int32_t projectilePoolSize;

  bool ambientActorsOn;
  ObjectArray* ambientActors;  // cActor[3]
  IntArray* ambientOrder;
  int32_t ambientNext, ambientTimer;
  int32_t activeGroup;  // kind-3 levels: the group being played, 0 none
  int32_t groupStartY;

  void roots(RootTable& table) {
    table.add(actors, drawList, spareSlots, actorSaveRecords, actorFlags, recordGone, recordWords, saveRecord, stats,
              player, hudActor, bossActor, leaderActor, chaseTarget, countdownActor, cutsceneActor, companionActor, thrownWeapon,
              groundMarker, actorOfType29, actorOfType36, lifeThresholds, projectilePool, ambientActors, ambientOrder);
  }
  void clinit();
};
