// The menus on the real game: hidden items, the confirm step, the questions and the layout.

#include <gtest/gtest.h>

#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/GameText.h"
#include "runtime/Array.h"
#include "tests/game/GameRun.h"

namespace {

class Menus : public GameRun {
 protected:
  cGameMenuStatics& menu() { return statics<cGameMenuStatics>(); }
  ByteArray* save() { return statics<cGameActorStatics>().saveRecord; }

  // Selects visible item `item` from no selection and confirms it.
  void choose(int item) {
    for (int i = 0; i <= item; ++i) press(kDown);
    ASSERT_EQ(menu().menuSelection, item);
    press(kFire);
    ASSERT_TRUE(framesUntil([this] { return !menu().menuConfirming; }, 20));
  }
  void withProgress(int8_t level, int8_t finished = 0) {
    writeSavedGame([=](int8_t* record) {
      record[SaveRecord::kLevelReached] = level;
      record[SaveRecord::kGameFinished] = finished;
    });
  }
};

TEST_F(Menus, WithoutProgressTheFirstItemIsNewGame) {
  bootToMainMenu();
  EXPECT_EQ(cGame::menuItemIndex(0, 0), 1);
  press(kFire);  // no selection: the first item
  EXPECT_TRUE(menu().menuConfirming);
  ASSERT_TRUE(framesUntil([this] { return !menu().menuConfirming; }, 20));
  EXPECT_EQ(menu().menuId, 2);  // the difficulty menu
  EXPECT_EQ(menu().menuItemCount, 2);  // the third only after a finished game
  EXPECT_EQ(menu().menuTitle, GameText::kDifficultyTitle);
  choose(1);
  EXPECT_EQ(state(), GameState::kStoryIntro);
  EXPECT_EQ(statics<cGameActorStatics>().difficulty, 1);
  EXPECT_NE(statics<cGameScreenStatics>().storyText, nullptr);
}

TEST_F(Menus, WithProgressButNoPromotionTheFourthItemIsOptions) {
  withProgress(1);
  bootToMainMenu();
  EXPECT_EQ(menu().menuItemCount, 8);
  EXPECT_EQ(cGame::menuItemIndex(0, 3), 4);
  choose(3);
  EXPECT_EQ(menu().menuId, 4);
  EXPECT_EQ(menu().menuTitle, MenuAction::kOptions);
  EXPECT_EQ(menu().menuStackDepth, 0);
  press(kRightSoftKey);  // back to the main menu
  EXPECT_EQ(menu().menuId, 0);
  EXPECT_EQ(menu().menuStackDepth, -1);
}

TEST_F(Menus, WithPromotionItsItemTakesTheFourthSlot) {
  promotion = true;
  bootToMainMenu();
  EXPECT_TRUE(cGame::isPromotionAvailable());
  EXPECT_EQ(menu().menuItemCount, 8);
  EXPECT_EQ(cGame::menuItemIndex(0, 2), 3);  // no progress: continue is hidden
  EXPECT_EQ((*static_cast<IntArray*>((*menu().menus)[0]))[3], MenuAction::kPromotion);
  choose(2);
  EXPECT_EQ(state(), GameState::kPromotion);
  EXPECT_TRUE(statics<cGameActorStatics>().promotionVisited);
  EXPECT_EQ((*save())[SaveRecord::kPromotionVisited], 1);
}

TEST_F(Menus, NewGameWithProgressAsksToEraseWithNoPreselected) {
  withProgress(2);
  bootToMainMenu();
  choose(1);  // new game, after continue
  EXPECT_EQ(menu().menuId, 3);
  EXPECT_EQ(menu().menuPrompt, GameText::kEraseQuestion);
  EXPECT_EQ(menu().menuTitle, MenuAction::kEraseProgress);
  EXPECT_EQ(menu().menuSelection, 1);
  press(kUp);  // yes
  press(kFire);
  ASSERT_TRUE(framesUntil([this] { return !menu().menuConfirming; }, 20));
  EXPECT_EQ(menu().menuId, 2);
  EXPECT_EQ(menu().menuItemCount, 2);
  EXPECT_EQ((*save())[SaveRecord::kLevelReached], 0);
  EXPECT_EQ((*save())[SaveRecord::kNextMaxLife], 40);
}

TEST_F(Menus, AnsweringNoReturnsToTheMainMenuWithTheFirstItemSelected) {
  withProgress(2);
  bootToMainMenu();
  choose(1);
  press(kFire);  // "no" is selected
  ASSERT_TRUE(framesUntil([this] { return !menu().menuConfirming; }, 20));
  EXPECT_EQ(state(), GameState::kMainMenu);
  EXPECT_EQ(menu().menuId, 0);
  EXPECT_EQ(menu().menuSelection, 0);
  EXPECT_EQ((*save())[SaveRecord::kLevelReached], 2);
}

TEST_F(Menus, CyclingTheDifficultySkipsTheHardestBeforeTheGameIsFinished) {
  for (int8_t finished : {0, 1}) {
    SCOPED_TRACE(int(finished));
    TearDown();
    SetUp();
    withProgress(1, finished);
    bootToMainMenu();
    statics<cGameActorStatics>().difficulty = 1;
    choose(3);  // options
    choose(3);  // difficulty
    EXPECT_EQ(statics<cGameActorStatics>().difficulty, finished ? 2 : 0);
    EXPECT_EQ((*save())[SaveRecord::kDifficulty], finished ? 2 : 0);
  }
}

TEST_F(Menus, ContinueReadsTheSavedLevelAndDifficultyWithinTheirTables) {
  // A saved level outside the table is mended as the save loads (SavedGame tests); the difficulty
  // is kept within its table here.
  writeSavedGame([](int8_t* record) {
    record[SaveRecord::kLevelReached] = 2;
    record[SaveRecord::kDifficulty] = 7;
  });
  bootToMainMenu();
  choose(0);
  EXPECT_EQ(state(), GameState::kLevelLoading);
  EXPECT_EQ(statics<cGameLevelStatics>().level, 2);
  EXPECT_EQ(statics<cGameActorStatics>().difficulty, 0);
  EXPECT_EQ(statics<cGameActorStatics>().levelStartMaxLife, 40);
}

TEST_F(Menus, ATapOnAnItemConfirmsItLikeTheSelectKey) {
  bootToMainMenu();
  // The first item of the two-column main menu: x 200, from y 60 + 69.
  tap(200, 140);
  frame();  // the menu's frame presses '5'; the next one confirms with it
  EXPECT_EQ(menu().menuSelection, 0);
  EXPECT_TRUE(menu().menuConfirming);
}

TEST_F(Menus, LayoutHeightsFollowTheMenuAndItsItemCount) {
  bootToMainMenu();
  struct Case {
    int32_t menuId, itemsHeight;
  };
  // Main menu: 7 visible; pause menu 6; difficulty 2; options 4 without progress; questions.
  for (Case c : {Case{0, 7 * 58 + 34}, Case{1, 6 * 48 - 2}, Case{2, 2 * 58 + 34}, Case{4, 4 * 50 + 4}}) {
    SCOPED_TRACE(c.menuId);
    cGame::openMenu(c.menuId);
    EXPECT_EQ(menu().menuItemsHeight, c.itemsHeight);
    EXPECT_EQ(menu().menuBoxHeight, c.itemsHeight + 55);
  }
  menu().menuPrompt = GameText::kQuitQuestion;
  menu().menuPrompt2 = -1;
  cGame::openMenu(3);
  EXPECT_GT(menu().menuPromptHeight, 30);
  EXPECT_EQ(menu().menuItemsHeight, 2 * 50 + 4 + menu().menuPromptHeight);
  EXPECT_EQ(menu().menuTitle, -1);
}

TEST_F(Menus, TheMenuStackRefusesANinthLevelAndAnEmptyPop) {
  bootToMainMenu();
  for (int i = 0; i < 9; ++i) cGame::pushMenu();
  EXPECT_EQ(menu().menuStackDepth, 7);
  for (int i = 0; i < 9; ++i) cGame::popMenu();
  EXPECT_EQ(menu().menuStackDepth, -1);
  EXPECT_EQ(state(), GameState::kMainMenu);
}

TEST_F(Menus, TheControlModeOptionSwitchesAndRecordsTheMode) {
  withProgress(1);
  bootToMainMenu();
  int32_t before = statics<cGameKeyStatics>().touchControlMode;
  choose(3);  // options
  choose(2);  // control mode
  EXPECT_EQ(statics<cGameKeyStatics>().touchControlMode, 1 - before);
  EXPECT_EQ((*save())[SaveRecord::kControlMode], 1 - before);
}

}  // namespace
