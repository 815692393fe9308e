/*
 * Pins down what the game's static tables and counters hold right after the application has
 * started. The fixture starts a TestApplication and runs a garbage collection before the test
 * body, so the tests read the tables as the collector leaves them. A test then fetches a block
 * with statics<T>() and compares lengths, chosen entries and first values. The helpers copy
 * managed arrays into vectors, so that a mismatch prints the whole contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameDebugStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "runtime/Array.h"
#include "runtime/ObjectManager.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "tests/support/TestApplication.h"

namespace {

// A null array gives an empty vector, because the loop condition tests the pointer before it reads
// the length. A missing table then fails the comparison instead of crashing the run.
std::vector<int32_t> valuesOf(IntArray* array) {
  std::vector<int32_t> values;
  for (int32_t i = 0; array && i < array->length; ++i) values.push_back((*array)[i]);
  return values;
}

// The table stores its rows as plain objects and the cast is unchecked, so use this only on tables
// whose rows are IntArrays.
IntArray* row(ObjectArray* table, int32_t i) { return static_cast<IntArray*>((*table)[i]); }

// Takes the address of the static field, not the array the field points to: the root table is
// searched for the field's own address.
bool isRoot(void* field) {
  const auto& roots = getStaticClass()->rootTable().entries();
  return std::find(roots.begin(), roots.end(), field) != roots.end();
}

class cGameStaticsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so no test reads tables of an
  // application that did not start.
  void SetUp() override {
    ASSERT_TRUE(app.started());
    getObjectManager()->gc(0);  // every table must be reachable from its field
  }
  // GoogleTest builds a new fixture for each test, so the application is constructed before
  // SetUp() and destroyed after the body has run.
  TestApplication app;
};

TEST_F(cGameStaticsTest, MenuTablesHoldEveryMenuAndItsLayoutFields) {
  auto& m = statics<cGameMenuStatics>();
  // Asserted, not expected: the rows up to index 5 are read next, and a shorter table must end the
  // test before that.
  ASSERT_EQ(m.menus->length, 6);
  EXPECT_EQ(valuesOf(row(m.menus, 0)), (std::vector<int32_t>{1002, 1001, 1003, 1032, 1004, 1005, 1006, 1007, 1008}));
  EXPECT_EQ(valuesOf(row(m.menus, 1)), (std::vector<int32_t>{1011, 1012, 1004, 1006, 1000, 1008}));
  EXPECT_EQ(valuesOf(row(m.menus, 5)), (std::vector<int32_t>{1103, 1104}));
  EXPECT_EQ(valuesOf(row(m.interfaceActorSprites, 5)), (std::vector<int32_t>{2, 10}));
  // The depth starts at -1 although the array of eight stack entries is already allocated.
  EXPECT_EQ(m.menuStackDepth, -1);
  EXPECT_EQ(m.menuStackStates->length, 8);
  EXPECT_EQ(m.menuTitle, -1);
  EXPECT_EQ(m.menuPrompt2, -1);
  // Compares pointers. The two fields must refer to separate arrays, so that a write through one
  // does not show in the other.
  EXPECT_NE(m.softKeyTexts, m.softKeyTexts2);
  EXPECT_EQ(valuesOf(m.softKeyTexts2), (std::vector<int32_t>{1021, 1020}));
  EXPECT_TRUE(isRoot(&m.menus));
}

TEST_F(cGameStaticsTest, LevelTablesAndPackNamesComeFromThePool) {
  auto& l = statics<cGameLevelStatics>();
  EXPECT_EQ(l.level, 0);
  EXPECT_EQ(valuesOf(l.levelMusic), (std::vector<int32_t>{4, 2, 3, 3, 4, 2, 5, 5, 5}));
  ASSERT_EQ(l.spriteOfActorType->length, 79);
  EXPECT_EQ((*l.spriteOfActorType)[7], 68);
  // Index 78 is the last of the 79 entries, so a table that lost or gained an entry in the middle
  // shows up here as well as in its length.
  EXPECT_EQ((*l.spriteOfActorType)[78], -1);
  ASSERT_EQ(l.spriteCacheFlags->length, 71);
  EXPECT_EQ((*l.spriteCacheFlags)[41], 257);
  EXPECT_EQ((*l.spriteCacheFlags)[59], 128);
  EXPECT_EQ((*l.spriteCacheFlags)[70], 384);
  ASSERT_EQ(l.levelTileSprites->length, 36);
  EXPECT_EQ((*l.levelTileSprites)[24], 8);
  EXPECT_EQ(l.spriteAlphaFromList->length, 33);
  ASSERT_EQ(l.levelPackNames->length, 9);
  EXPECT_NE(l.levelPackNames, l.levelPackNames2);  // two tables with the same strings
  for (int32_t i = 0; i < 9; ++i) {
    // Compares object identity, not text: each entry must be the pool's own string. The pool
    // indices of the nine names have to stay consecutive, since name i is looked up at
    // kStrLevelPack0 + i, the last one at kStrLevelPack0 + 8.
    EXPECT_EQ((*l.levelPackNames)[i], reinterpret_cast<Object*>(StringPool::get(StringPoolIndex::kStrLevelPack0 + i)));
    EXPECT_EQ((*l.levelPackNames2)[i], (*l.levelPackNames)[i]);
  }
}

TEST_F(cGameStaticsTest, FixedCapacityTablesAreAllocatedWhole) {
  auto& a = statics<cGameActorStatics>();
  EXPECT_EQ(a.maxActors, 1000);
  EXPECT_EQ(a.actors->length, 1000);
  EXPECT_EQ(a.drawList->length, 1000);
  EXPECT_EQ(a.spareSlots->length, 1000);
  // Works out at 21 values for each of the 1000 actor slots, so a change of maxActors has to
  // change this length too.
  EXPECT_EQ(a.actorSaveRecords->length, 21000);
  EXPECT_EQ(a.actorFlags->length, 1000);
  EXPECT_EQ(a.saveRecord->length, 512);
  EXPECT_EQ(a.maxLife, 40);
  EXPECT_EQ(a.levelStartMaxLifeBase, 40);
  EXPECT_EQ(a.countdown, -1);
  EXPECT_EQ(valuesOf(a.lifeThresholds), (std::vector<int32_t>{200, 500, 900}));
  EXPECT_EQ(a.projectilePool->length, 50);
  EXPECT_EQ(a.player, nullptr);
  // The field must be registered even while it is null, since the collector finds a later player
  // through the field's address.
  EXPECT_TRUE(isRoot(&a.player));
  EXPECT_TRUE(isRoot(&a.actorSaveRecords));
}

TEST_F(cGameStaticsTest, FirstValuesOfStateKeysScreensCameraAndSound) {
  EXPECT_EQ(statics<cGameStatics>().previousGameState, -1);
  auto& k = statics<cGameKeyStatics>();
  EXPECT_EQ(k.tapX, -1);
  EXPECT_EQ(k.pointerPendingY, -1);
  EXPECT_EQ(k.softKeyRightWidth, -1);
  EXPECT_EQ(k.actionTargetPriority, 6);
  EXPECT_EQ(k.playerFrontRect->length, 4);
  auto& s = statics<cGameScreenStatics>();
  EXPECT_EQ(s.helpPage, 1);
  EXPECT_EQ(s.levelSelectChoice, -1);
  ASSERT_EQ(s.wipeTriangles->length, 16);
  EXPECT_EQ(valuesOf(row(s.wipeTriangles, 15)), (std::vector<int32_t>{0, 240, 0, 120, 400, 240}));
  // Entry i is i times 0x11111111, so the same step is repeated in every hex digit.
  EXPECT_EQ(valuesOf(s.wipeColours), (std::vector<int32_t>{0, 0x11111111, 0x22222222, 0x33333333}));
  EXPECT_TRUE((*s.levelAvailable)[8]);
  auto& c = statics<cGameCameraStatics>();
  EXPECT_EQ(c.lookAhead, 400);
  EXPECT_TRUE(c.cameraFacingRight);
  EXPECT_EQ(c.playerViewMaxY, 470);
  auto& snd = statics<cGameSoundStatics>();
  EXPECT_EQ(snd.currentMusic, 0);
  EXPECT_EQ(snd.musicToResume, -1);
  EXPECT_EQ(snd.musicChannelId, -1);
  EXPECT_EQ(snd.soundLoaded, nullptr);
  EXPECT_EQ(snd.soundPlayers->length, 30);
}

TEST_F(cGameStaticsTest, NineDifferentDebugSequencesOfFiveKeys) {
  auto& d = statics<cGameDebugStatics>();
  ASSERT_EQ(d.debugSequences->length, 9);
  std::vector<std::vector<int32_t>> sequences;
  for (int32_t i = 0; i < 9; ++i) {
    sequences.push_back(valuesOf(row(d.debugSequences, i)));
    EXPECT_EQ(sequences.back().size(), 5u);
  }
  // Sorting puts equal sequences side by side, where std::unique finds them. It returns the end
  // only if it dropped nothing, which means that all nine differ.
  std::sort(sequences.begin(), sequences.end());
  EXPECT_EQ(std::unique(sequences.begin(), sequences.end()), sequences.end());
}

}  // namespace
