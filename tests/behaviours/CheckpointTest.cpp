/*
 * Checks what a checkpoint writes once the player reaches it: a byte record of the player's and
 * the level's values, and one fixed-size record for a level actor that is still listed. The tests
 * call the checkpoint's update directly after placing the player, without a full frame. Firing
 * takes the checkpoint out of the actor list, so being listed is the sign that it has not fired
 * yet.
 */
#include <gtest/gtest.h>

#include "game/SaveRecord.h"
#include "tests/actors/ActorWorld.h"

namespace {

class Checkpoint : public ::testing::Test {
 protected:
  void SetUp() override {
    bank = ActorWorld::sprite(0);
    checkpoint = ActorWorld::actorAt(200, 150, bank, 2);
    checkpoint->id = 0x1234;
    checkpoint->saveOrdinal = 3;
    player = ActorWorld::actorAt(0, 0, bank, 0);
    cGame::removeActor(player);  // the player is not in the list
    statics<cGameActorStatics>().player = player;
    // The filler shows which bytes a save leaves alone: an untouched pair reads as the short
    // 0x5555.
    for (int32_t i = 0; i < SaveRecord::kSize; ++i) (*record())[i] = 0x55;
  }

  void place(int x, int y) {
    player->x = x, player->y = y;
    // The rectangles do not follow x and y by themselves, so they are rebuilt after a move.
    cActor::updateRects(player);
  }
  static ByteArray* record() { return statics<cGameActorStatics>().saveRecord; }
  static int shortAt(int offset) { return SaveRecord::readShort(record(), offset); }

  ActorWorld world;
  Brevix* bank = nullptr;
  cActor* checkpoint = nullptr;
  cActor* player = nullptr;
};

TEST_F(Checkpoint, ReachedItWritesTheCheckpointFieldsAndRemovesItself) {
  cGameActorStatics& a = statics<cGameActorStatics>();
  statics<cGameLevelStatics>().level = 2;
  IntArray* stats = a.stats;
  (*stats)[0] = 11, (*stats)[2] = 47, (*stats)[3] = 13, (*stats)[4] = 14, (*stats)[5] = 0x10005;
  // The negative values also check that a short comes back from the record with its sign.
  a.maxLife = -3, a.maxLifeBase = 4, a.collectibleCount = 70, a.carryValue = 9, a.countdown = -1;
  a.ambientActorsOn = true;
  statics<cOmbristStatics>().ownedItems = 0x2A;
  statics<cOmbristStatics>().currentItem = 3;
  statics<cActorStatics>().globalModeFlag = 1;
  BoolArray* hints = newBoolArray(3);
  (*hints)[1] = 1;
  statics<cActorStatics>().tutorialHints = hints;
  player->facing = 1;

  // The player is 300 px away here, so neither the list nor the record may change.
  place(500, 150);
  cActor::updateType2(checkpoint);
  EXPECT_TRUE(ActorWorld::listed(checkpoint));
  EXPECT_EQ((*record())[15], 0x55);

  place(205, 150);
  cActor::updateType2(checkpoint);
  EXPECT_FALSE(ActorWorld::listed(checkpoint));
  // stats[5] was set to 0x10005 and offset 55 is expected to hold 5, because a short keeps only
  // the low 16 bits.
  struct Field {
    int offset, value;
  } fields[] = {{15, 0x1234}, {17, 200}, {19, 150}, {21, 1}, {23, 0x2A}, {25, 3}, {27, -3}, {29, 4},
                {31, 70},     {33, 9},   {35, 11},  {37, 13}, {39, 2},   {41, 14}, {49, -1}, {55, 5}};
  for (const Field& f : fields) {
    SCOPED_TRACE(f.offset);
    EXPECT_EQ(shortAt(f.offset), f.value);
  }
  EXPECT_EQ(shortAt(51), 0x5555);  // other levels' slots stay
  EXPECT_EQ(shortAt(67), 0x5555);
  EXPECT_EQ((*record())[69], 1);
  EXPECT_EQ((*record())[70], 0x55);
  EXPECT_EQ((*record())[71], 0);
  EXPECT_EQ((*record())[72], 1);
  EXPECT_EQ((*record())[73], 0);
  EXPECT_EQ((*record())[74], 1);
  EXPECT_EQ((*record())[43], 0x55);  // the next level's values are not the checkpoint's
}

TEST_F(Checkpoint, ItSavesTheLevelActorsAndMarksTheRemovedOnesGone) {
  cGameActorStatics& a = statics<cGameActorStatics>();
  cActor* kept = ActorWorld::actorAt(50, 60, bank, 3);
  kept->saveOrdinal = 0;
  cActor* made = ActorWorld::actorAt(51, 61, bank, 3);
  // A negative ordinal has no slot: -98 * 21 would index far before the start of the record array.
  made->saveOrdinal = -98;
  cActor* effect = ActorWorld::actorAt(52, 62, bank, 70);
  // Ordinal 2 would be a valid slot, so it is the type 70 that keeps this actor out of the save.
  effect->saveOrdinal = 2;
  cActor* collected = ActorWorld::actorAt(53, 63, bank, 3);
  collected->saveOrdinal = 1;
  cGame::removeActor(collected);
  for (int32_t i = 0; i < 5 * cGameActorStatics::kSaveRecordBytes; ++i) (*a.actorSaveRecords)[i] = 0x11;

  place(200, 150);
  cActor::updateType2(checkpoint);
  // Records lie back to back, 21 bytes apart, so ordinal 2 starts at byte 42 and ordinal 4 at byte
  // 84.
  auto recordByte = [&](int ordinal, int at) { return (*a.actorSaveRecords)[ordinal * 21 + at]; };
  EXPECT_EQ(SaveRecord::readShort(a.actorSaveRecords, 4), 50);  // kept, saved where it is
  EXPECT_EQ(recordByte(2, 0), 0x11);                            // the effect is not saved
  EXPECT_EQ(recordByte(4, 0), 0x11);
  // The collected one and the checkpoint itself stay out of a restored level.
  EXPECT_TRUE((*a.recordGone)[1]);
  EXPECT_TRUE((*a.recordGone)[3]);
  EXPECT_FALSE((*a.recordGone)[0]);
}

TEST_F(Checkpoint, InAScrollingLevelItFiresAtItsHeightWhereverThePlayerIsButNotDuringAGroup) {
  world.scrollingLevel();
  statics<cGameLevelStatics>().levelKinds = intArrayOf({4, 3});
  place(700, 151);  // below it
  cActor::updateType2(checkpoint);
  EXPECT_TRUE(ActorWorld::listed(checkpoint));
  place(700, 150);
  // The player is at the right height now, so only the active group holds the checkpoint back.
  // Clearing it lets the same position fire.
  statics<cGameActorStatics>().activeGroup = 2;
  cActor::updateType2(checkpoint);
  EXPECT_TRUE(ActorWorld::listed(checkpoint));
  statics<cGameActorStatics>().activeGroup = 0;
  cActor::updateType2(checkpoint);
  EXPECT_FALSE(ActorWorld::listed(checkpoint));
  EXPECT_EQ(shortAt(15), 0x1234);
}

}  // namespace
