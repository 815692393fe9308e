// Loading the sample levels: the numbered steps, the sprites they mark, the wait for a key and
// the start of play.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"
#include "runtime/String.h"
#include "tests/game/GameRun.h"

namespace {

// Runs level loading on the sample content, from the main menu through the numbered steps to the
// wait for a key, and on into play. Tests choose a level with startLoading, then either let the
// frames run with loadToTheWait or call single steps by hand with an actor block of their own. The
// marks in spriteNeeded link the two halves: marking fills them from the actor records and the
// fixed needs, and they show which sprites the level uses.
class LevelLoading : public GameRun {
 protected:
  cGameLevelStatics& level() { return statics<cGameLevelStatics>(); }
  cGameActorStatics& actors() { return statics<cGameActorStatics>(); }

  void startLoading(int32_t levelIndex) {
    bootToMainMenu();
    // The level index has to be in place before the state changes, since loading works from it.
    level().level = levelIndex;
    cGame::setGameState(GameState::kLevelLoading);
  }
  // Runs the loading frames to the wait for a key.
  void loadToTheWait() {
    ASSERT_TRUE(waitOutLoading());
    // Loading being finished does not change the state; the game stays here until a key is
    // released.
    ASSERT_EQ(state(), GameState::kLevelLoading);
  }
  std::vector<int32_t> neededSprites() {
    std::vector<int32_t> ids;
    // A mark can be other than 1, so any nonzero value counts; ids come out in ascending order.
    for (int32_t i = 0; i < level().spriteNeeded->length; ++i)
      if ((*level().spriteNeeded)[i] != 0) ids.push_back(i);
    return ids;
  }
};

TEST_F(LevelLoading, ALevelLoadsAndStartsOnAReleaseOfFire) {
  startLoading(0);
  loadToTheWait();
  EXPECT_NE(level().mapTiles, nullptr);
  EXPECT_EQ(level().mapWidth, 56);  // the first level of content/levels.txt
  EXPECT_EQ(level().levelPixelHeight, 18 * 30);
  EXPECT_NE(level().tileSprite, nullptr);
  EXPECT_NE(level().farSprite, nullptr);
  EXPECT_NE(actors().player, nullptr);
  EXPECT_EQ(cGame::getText(1, 0)->length() > 0, true);

  // Pressed without a release, so the two frames that follow see only a held key.
  ApplicationImpl::instance().application->keyPressed(kFire);
  frame();
  frame();
  EXPECT_EQ(state(), GameState::kLevelLoading);  // a press does not start it
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  EXPECT_EQ(actors().maxLife, 40);
  EXPECT_EQ((*statics<cOmbristStatics>().playerHealth)[1], 40);
  EXPECT_EQ(statics<cOmbristStatics>().ownedItems, (*level().levelItems)[0]);
  EXPECT_EQ(statics<cGameHudStatics>().curtainHeight, 240);
  EXPECT_EQ(statics<cGameSoundStatics>().currentMusic, (*level().levelMusic)[0]);
  EXPECT_NE(actors().hudActor, nullptr);
}

TEST_F(LevelLoading, TheLastLevelStartsWithAHundredLife) {
  startLoading(8);
  loadToTheWait();
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  EXPECT_EQ(actors().maxLife, 100);
  EXPECT_EQ((*statics<cOmbristStatics>().playerHealth)[1], 100);
}

// With no actor records, only sprites 67 and 69 are marked. Step 9 then adds ten more.
TEST_F(LevelLoading, AnEmptyBlockMarksTheSpritesEveryLevelNeeds) {
  startLoading(0);
  level().levelActorBlock = newByteArray(0);
  cGame::markLevelSprites();
  EXPECT_EQ(neededSprites(), (std::vector<int32_t>{67, 69}));
  // Step 9 adds the fixed ones: a kind-4 level.
  ASSERT_TRUE(framesUntil([] { return statics<KSLibLoopStatics>().frameCounter == 10; }, 20));
  // Emptied again after the frames that ran, so the sprites found come from step 9 and not from
  // actor records.
  level().levelActorBlock = newByteArray(0);
  cGame::loadLevelStep(9);
  EXPECT_EQ(neededSprites(), (std::vector<int32_t>{3, 6, 10, 11, 43, 46, 50, 54, 59, 67, 69, 70}));
}

// Sprites 67 and 69 are marked in any case, so only 31 shows the effect of the record. Word 7
// equal to 3 asks for it; 7, 12 and -1 add nothing.
TEST_F(LevelLoading, AType67RecordTakesItsSpriteByWord7) {
  startLoading(0);
  struct Case {
    int16_t word7;
    std::vector<int32_t> needed;
  };
  for (const Case& c : {Case{3, {31, 67, 69}}, Case{7, {67, 69}}, Case{12, {67, 69}}, Case{-1, {67, 69}}}) {
    SCOPED_TRACE(c.word7);
    // One count byte and eight words, low byte first: word n starts at byte 1 + 2n, which puts
    // word 7 at bytes 15 and 16.
    ByteArray* block = newByteArray(1 + 8 * 2);
    (*block)[0] = 8;
    (*block)[1] = 67;
    (*block)[15] = static_cast<int8_t>(c.word7);
    (*block)[16] = static_cast<int8_t>(c.word7 >> 8);
    level().levelActorBlock = block;
    cGame::markLevelSprites();
    EXPECT_EQ(neededSprites(), c.needed);
  }
}

TEST_F(LevelLoading, ASpriteKeptFromTheLastLevelIsNotLoadedAgain) {
  startLoading(0);
  loadToTheWait();
  // Compared by address later: a reload would give a different object, even with the same picture.
  Brevix* kept = cGame::getSprite(43);
  ASSERT_NE(kept, nullptr);
  holdAndRelease(kFire);
  cGame::unloadLevel();
  level().level = 2;
  cGame::setGameState(GameState::kLevelLoading);
  loadToTheWait();
  EXPECT_EQ(cGame::getSprite(43), kept);
  // The mark is 2 here, for a sprite that was already in memory when the new level asked for it.
  EXPECT_EQ((*level().spriteNeeded)[43], 2);
}

TEST_F(LevelLoading, AVerticalLevelSetsItsWrapGridAndScroll) {
  startLoading(1);
  loadToTheWait();
  EXPECT_NE(level().wrapGrid, nullptr);
  EXPECT_EQ(level().layer2Cells, nullptr);  // kind 3 has no second layer
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  EXPECT_EQ(level().farSection, -1);
}

}  // namespace
