// The level results on the real game: the score of the rows, what is stored and when, and the
// ending that follows the last level through the credits.

#include <gtest/gtest.h>

#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameStatics.h"
#include "runtime/Array.h"
#include "tests/game/GameRun.h"

namespace {

struct Stats {
  int32_t values[6];
};

class LevelResults : public GameRun {
 protected:
  cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  cGameScreenStatics& screens() { return statics<cGameScreenStatics>(); }
  ByteArray* save() { return actors().saveRecord; }
  int32_t& level() { return statics<cGameLevelStatics>().level; }
  int32_t bestScore(int32_t difficulty, int32_t lvl) {
    return SaveRecord::readShort(save(), SaveRecord::kBestScores + 2 * (difficulty * 9 + lvl));
  }
  int32_t bestCount(int32_t lvl) { return SaveRecord::readShort(save(), SaveRecord::kLevelStat5 + 2 * lvl); }

  // The results of a level just played, up to the panel standing open.
  void openResults(int32_t lvl, int32_t difficulty, Stats stats, int64_t frames) {
    level() = lvl;
    actors().difficulty = difficulty;
    cGame::setGameState(GameState::kLevelResults);
    for (int32_t i = 0; i < 6; ++i) (*actors().stats)[i] = stats.values[i];
    statics<cGameStatics>().playFrames = frames;
    ASSERT_TRUE(framesUntil([] { return statics<cGameMenuStatics>().menuItemsHeight == 250; }, 40));
  }
  // The first press shows every row, the second stores and moves on.
  void confirm(int key = kFire) {
    press(key);
    press(key);
  }
};

TEST_F(LevelResults, TheFirstPressShowsTheRowsAndTheSecondStoresTheScoreAndLoadsTheNextLevel) {
  bootToMainMenu();
  openResults(2, 1, {{3, 7, 0, 2, 0, 12}}, 3200);
  EXPECT_EQ(bestCount(2), 12);  // stored on the first frame: higher than the saved 0
  press(kFire);
  EXPECT_EQ(state(), GameState::kLevelResults);
  EXPECT_EQ(bestScore(1, 2), 0);
  EXPECT_EQ(statics<KSLibLoopStatics>().frameCounter, 10);
  press(kFire);
  // 600 + 400 - 1200 + 360 - 40
  EXPECT_EQ(bestScore(1, 2), 120);
  EXPECT_EQ(state(), GameState::kLevelLoading);
  EXPECT_EQ(level(), 3);
  EXPECT_EQ((*save())[SaveRecord::kLevelReached], 3);
  EXPECT_EQ((*save())[SaveRecord::kDifficulty], 1);
  // Written to the store as well.
  SaveRecord::writeShort(save(), SaveRecord::kBestScores + 2 * 11, 0);
  cGame::saveGame(false);
  EXPECT_EQ(bestScore(1, 2), 120);
}

TEST_F(LevelResults, TheScoreOfTheRows) {
  bootToMainMenu();
  struct Case {
    const char* what;
    int32_t level, difficulty;
    Stats stats;
    int64_t frames;
    int32_t stored;
  } const cases[] = {
      {"alerts cost at most four times 300", 0, 0, {{20, 7, 0, 0, 0, 0}}, 0, 800},
      {"800 s cost 1000", 0, 0, {{20, 0, 0, 0, 0, 0}}, 800 * 16, 1000},
      {"longer costs no more", 0, 0, {{20, 0, 0, 0, 0, 0}}, 100000 * 16, 1000},
      {"the time is free up to 180 s", 0, 0, {{20, 0, 0, 0, 0, 0}}, 180 * 16 + 15, 2000},
      {"the difficulty weighs rows 0 and 1", 0, 2, {{1, 0, 0, 1, 0, 0}}, 0, 600},
      {"a vertical level counts statistic 4", 1, 0, {{0, 0, 0, 0, 5, 99}}, 0, 150},
      {"level 7 starts from 3000", 7, 0, {{0, 0, 0, 0, 0, 0}}, 0, 3000},
      {"a negative count counts nothing", 0, 0, {{1, 0, 0, 0, 0, -5}}, 0, 100},
      // A 16-bit field read back signed: a larger score would come back negative.
      {"the best is kept within 16 signed bits", 0, 2, {{200, 0, 0, 0, 0, 0}}, 0, 32767},
  };
  for (const Case& c : cases) {
    for (int32_t i = SaveRecord::kBestScores; i < SaveRecord::kBestScores + 54; ++i) (*save())[i] = 0;
    openResults(c.level, c.difficulty, c.stats, c.frames);
    confirm();
    EXPECT_EQ(bestScore(c.difficulty, c.level), c.stored) << c.what;
  }
}

TEST_F(LevelResults, OnlyBetterResultsAreStoredAndTheBestCountStaysWithin16Bits) {
  writeSavedGame([](int8_t* r) {
    r[SaveRecord::kBestScores + 22] = static_cast<int8_t>(500 & 0xFF);
    r[SaveRecord::kBestScores + 23] = static_cast<int8_t>(500 >> 8);
    r[SaveRecord::kLevelStat5 + 4] = 20;
    r[SaveRecord::kLevelReached] = 5;
  });
  bootToMainMenu();
  openResults(2, 1, {{3, 7, 0, 2, 0, 12}}, 3200);
  EXPECT_EQ(bestCount(2), 20);
  confirm(kRightSoftKey);  // back: the main menu, the next level to continue
  EXPECT_EQ(bestScore(1, 2), 500);
  EXPECT_EQ(state(), GameState::kMainMenu);
  EXPECT_EQ(level(), 3);
  EXPECT_EQ((*save())[SaveRecord::kLevelReached], 5);  // never lowered

  openResults(4, 0, {{0, 0, 0, 0, 0, 40000}}, 0);
  EXPECT_EQ(bestCount(4), 32767);
}

// Level 8's results lead through the ending and the credits.
class Ending : public LevelResults {
 protected:
  void finishGame() {
    openResults(8, 0, {{0, 0, 0, 0, 0, 0}}, 0);
    confirm();
    ASSERT_EQ(state(), GameState::kEnding);
    EXPECT_EQ(level(), 0);
    EXPECT_EQ((*save())[SaveRecord::kLevelReached], 0);
    EXPECT_EQ(bestScore(0, 8), 5000);
    ASSERT_TRUE(framesUntil([this] { return screens().endingFade >= 1; }, 30));
    press(kRightSoftKey);  // skips to the fade
    ASSERT_TRUE(framesUntil([this] { return state() != GameState::kEnding; }, 40));
    ASSERT_EQ(state(), GameState::kFadingText);
    frame();
    ASSERT_EQ(state(), GameState::kAbout);
    EXPECT_TRUE(screens().fadingTextShown);
    EXPECT_EQ(screens().textScrollPos, 480);  // the credits rise from below the screen
    for (int i = 0; i < 4; ++i) press('2');
    EXPECT_LT(screens().textScrollSpeed, 0);  // up never runs the credits back
    screens().textScrollPos = -10000;
    frame();
  }
};

TEST_F(Ending, TheFirstCompletionIsStoredAndCongratulatedOnce) {
  bootToMainMenu();
  finishGame();
  EXPECT_EQ(state(), GameState::kCompletionMessage);
  EXPECT_EQ(screens().endingFade, 255);
  (*save())[SaveRecord::kGameFinished] = 0;
  cGame::saveGame(false);
  EXPECT_EQ((*save())[SaveRecord::kGameFinished], 1);
  press(kLeftSoftKey);
  EXPECT_EQ(state(), GameState::kFadingText);
  frame();
  EXPECT_EQ(state(), GameState::kMainMenu);  // no promotion offered

  finishGame();
  EXPECT_EQ(state(), GameState::kFadingText);  // a second completion is not congratulated
}

TEST_F(Ending, WithThePromotionOfferedTheFadingTextLeadsToIt) {
  promotion = true;
  bootToMainMenu();
  ASSERT_TRUE(cGame::isPromotionAvailable());
  finishGame();
  press(kLeftSoftKey);
  ASSERT_EQ(state(), GameState::kFadingText);
  press(kFire);
  EXPECT_EQ(state(), GameState::kPromotion);
}

}  // namespace
