// The actor block, the actor list and the per-actor records of checkpoints.

#include <gtest/gtest.h>

#include <vector>

#include "actors/cActor.h"
#include "game/LevelRecords.h"
#include "game/Tables.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "runtime/Array.h"
#include "tests/game/ActorBlocks.h"
#include "tests/game/GameRun.h"

namespace {

// Drives the actor block reader, the live actor list and the checkpoint records directly, without
// playing frames. Each test builds a small block by hand, loads it through loadLevelActors and
// looks actors up by id, the second word of a record. The argument of loadLevelActors chooses
// between a fresh start (false) and a rebuild from the saved records (true). What ties a live
// actor to its saved state is its saveOrdinal, which also indexes actorFlags, so removals, gone
// marks and saved positions must agree on it.
class LevelActors : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    bootToSoundQuestion();
  }
  cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  std::vector<cActor*> listed() {
    std::vector<cActor*> list;
    // Slots below actorCount can be null, so they are skipped; the size of the result is the
    // number of live actors, not actorCount.
    for (int32_t i = 0; i < actors().actorCount; ++i)
      if (auto* a = static_cast<cActor*>((*actors().actors)[i])) list.push_back(a);
    return list;
  }
};

// The reader fills the caller's buffer without clearing it. The second record has three words, so
// indices 3 to 9 still hold 4 to 10 from the first.
TEST_F(LevelActors, AShortRecordKeepsTheWordsOfTheOneBefore) {
  ByteArray* block = actorBlockOf({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13}});
  ShortArray* words = newShortArray(25);
  LevelRecords records(block);
  ASSERT_TRUE(records.next(words));
  ASSERT_TRUE(records.next(words));
  EXPECT_EQ((*words)[0], 11);
  EXPECT_EQ((*words)[2], 13);
  for (int32_t i = 3; i < 10; ++i) EXPECT_EQ((*words)[i], i + 1);
  EXPECT_FALSE(records.next(words));
}

// The buffer takes 25 words. Of a 30-word record the first 25 are kept, ending with 124 at index
// 24, and the reader must still step over the other five to find the next record.
TEST_F(LevelActors, OverlongNegativeAndCutRecordsStayInsideTheBuffer) {
  std::vector<int16_t> longRecord(30);
  for (int i = 0; i < 30; ++i) longRecord[i] = static_cast<int16_t>(100 + i);
  ByteArray* block = actorBlockOf({longRecord, {7, 8}});
  ShortArray* words = newShortArray(25);
  LevelRecords records(block);
  ASSERT_TRUE(records.next(words));
  EXPECT_EQ((*words)[24], 124);
  ASSERT_TRUE(records.next(words));  // the rest of the long record was skipped
  EXPECT_EQ((*words)[0], 7);

  // A negative count still counts as a record: next returns true but writes no word, so the 7 from
  // the record before stays.
  ByteArray* negative = newByteArray(3);
  (*negative)[0] = -3;
  LevelRecords none(negative);
  EXPECT_TRUE(none.next(words));
  EXPECT_EQ((*words)[0], 7);

  // Five words need ten bytes and only three follow the count, so next reports the end instead of
  // reading past the array.
  ByteArray* cut = newByteArray(4);
  (*cut)[0] = 5;  // five words, three bytes
  LevelRecords cutShort(cut);
  EXPECT_FALSE(cutShort.next(words));
}

TEST_F(LevelActors, ARestoreLeavesOutTheActorsRemovedBeforeTheCheckpoint) {
  // The player and three objects of type 3.
  statics<cGameLevelStatics>().levelActorBlock =
      actorBlockOf({{0, 1, 100, 389, 0, 0, 0}, {3, 10, 200, 389, 0, 0, 0}, {3, 11, 300, 389, 0, 0, 0},
               {3, 12, 400, 389, 0, 0, 0}});
  // Ordinals leave out the player's record: id 10 is the second record of the block but has
  // ordinal 0, id 11 has 1 and id 12 has 2.
  cGame::loadLevelActors(false);
  cActor* first = cGame::findActorById(10);
  cActor* second = cGame::findActorById(11);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->saveOrdinal, 0);
  cGame::removeActor(first);
  size_t left = listed().size();
  cGame::removeActor(first);  // a second removal finds nothing
  EXPECT_EQ(listed().size(), left);
  EXPECT_EQ(cGame::findActorById(10), nullptr);

  // The checkpoint: the removed ones are marked gone, the others saved as they are now.
  for (int32_t ordinal = 0; ordinal < 3; ++ordinal)
    if ((*actors().actorFlags)[ordinal] == static_cast<int8_t>(cGameActorStatics::kRemovedFlag))
      cGame::markRecordGone(ordinal);
  // The block places this actor at 300, so finding 333 after the restore proves the position came
  // from the saved record.
  second->x = 333;
  for (cActor* actor : listed()) cGame::saveActorState(actor, actor->saveOrdinal);

  // Only the removed flag is set here, with no gone mark, because the marks were made in the loop
  // above. The restore goes by the marks.
  cGame::removeActor(second);  // after the checkpoint: it comes back
  cGame::clearActorList();
  cGame::loadLevelActors(true);
  EXPECT_EQ(cGame::findActorById(10), nullptr);
  cActor* back = cGame::findActorById(11);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->x, 333);
  EXPECT_EQ((*actors().actorFlags)[1], 0);  // rebuilt, no longer removed
  EXPECT_NE(cGame::findActorById(12), nullptr);
  EXPECT_NE(actors().player, nullptr);
}

// Saves to one actor and restores into a fresh one, so matching values can only have come from the
// record. The position is held in 16 bits: 40000 returns as 40000 - 65536 = -25536. The mode and
// pathIndex values need more than 16 bits and must return whole.
TEST_F(LevelActors, ASavedRecordReadsBackSignExtended) {
  cActor* actor = newObject<cActor>();
  actor->state = 7;
  actor->frame = 2;
  actor->x = -5;
  actor->y = 40000;  // beyond 16 bits: the low 16 bits come back
  actor->mode = 0x12345678;
  actor->flags = -2;
  actor->pathActive = 1;
  actor->pathIndex = 70000;
  cGame::saveActorState(actor, 999);
  cActor* copy = newObject<cActor>();
  cGame::restoreActorState(copy, 999);
  EXPECT_EQ(copy->state, 7);
  EXPECT_EQ(copy->frame, 2);
  EXPECT_EQ(copy->x, -5);
  EXPECT_EQ(copy->y, static_cast<int16_t>(40000));
  EXPECT_EQ(copy->mode, 0x12345678);
  EXPECT_EQ(copy->flags, -2);
  EXPECT_TRUE(copy->pathActive);
  EXPECT_EQ(copy->pathIndex, 70000);
  cGame::saveActorState(actor, 1000);  // past the records: nothing written
}

TEST_F(LevelActors, ABlockWithoutPlayerLeavesTheLevelForTheMainMenu) {
  statics<cGameLevelStatics>().levelActorBlock = actorBlockOf({{3, 10, 200, 389, 0, 0, 0}});
  cGame::loadLevelActors(false);
  EXPECT_EQ(actors().player, nullptr);
  // The state is written straight into the statics and a single update is run by hand, so the
  // block loaded above is still the one in force when the key arrives.
  statics<KSLibLoopStatics>().gameState = GameState::kLevelLoading;
  statics<KSLibLoopStatics>().frameCounter = 200;
  canvas()->keyPressed(kFire);
  canvas()->keyReleased(kFire);
  cGame::rollOverKeys();
  cGame::updateLevelLoading();
  EXPECT_EQ(state(), GameState::kMainMenu);
}

// Takes checkpoints through the checkpoint actor's own update instead of marking and saving by
// hand, then rebuilds the list as a restart would.
class CheckpointRestore : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    bootToSoundQuestion();
  }
  static cGameActorStatics& actors() { return statics<cGameActorStatics>(); }

  // The player reaches checkpoint `id`: their boxes are made to touch.
  static void reach(int id) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    cActor* checkpoint = cGame::findActorById(id);
    ASSERT_NE(checkpoint, nullptr);
    checkpoint->bodyBox = intArrayOf({0, 0, 10, 10});
    actors().player->bodyBox = intArrayOf({0, 0, 10, 10});
    cActor::updateType2(checkpoint);
    EXPECT_EQ(cGame::findActorById(id), nullptr);
  }

  static void restore() {
    cGame::clearActorList();
    // Cleared by hand so that the non-null check below proves the load set it again.
    actors().player = nullptr;
    cGame::loadLevelActors(true);
    ASSERT_NE(actors().player, nullptr);
  }
};

TEST_F(CheckpointRestore, TwoCheckpointsAndRestoresKeepEveryLiveActor) {
  // The player, two checkpoints (ids 20, 21) and three objects of type 3.
  statics<cGameLevelStatics>().levelActorBlock =
      actorBlockOf({{0, 1, 100, 389, 0, 0, 0}, {2, 20, 150, 389, 0, 0, 0}, {3, 10, 200, 389, 0, 0, 0},
               {3, 11, 300, 389, 0, 0, 0}, {2, 21, 350, 389, 0, 0, 0}, {3, 12, 400, 389, 0, 0, 0}});
  cGame::loadLevelActors(false);
  cGame::removeActor(cGame::findActorById(10));  // collected before the first checkpoint
  reach(20);
  cGame::removeActor(cGame::findActorById(11));  // removed after it: the restore brings it back
  restore();
  ASSERT_NE(cGame::findActorById(11), nullptr);
  // This checkpoint is taken from a list that already lacks ids 10 and 20, so their gone marks
  // from the first one have to survive it.
  reach(21);
  restore();
  EXPECT_EQ(cGame::findActorById(10), nullptr);
  EXPECT_EQ(cGame::findActorById(20), nullptr);
  EXPECT_EQ(cGame::findActorById(21), nullptr);
  EXPECT_NE(cGame::findActorById(11), nullptr);
  EXPECT_NE(cGame::findActorById(12), nullptr);
}

}  // namespace
