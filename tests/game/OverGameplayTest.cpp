// The states over a sample level in play: the pause menu after a focus loss, popups, the help
// pages opened from the pause menu, and the results reached by the debug shortcut.

#include <gtest/gtest.h>

#include "game/cGameDebugStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "runtime/String.h"
#include "tests/game/InGameplay.h"

namespace {

// Drives the pause menu, popups, help and the results over a level already in play, and checks the
// state each path ends in. The popup helper fills the shared HUD fields first and switches to the
// popup state last, so the state starts with its text in place. A focus loss is a pause of the
// canvas followed by its resume, and the state checked is the one after the return.
class OverGameplay : public InGameplay {
 protected:
  void openPopup(int32_t type, int32_t chunks) {
    hud().popupType = type;
    hud().popupLine = 0;
    hud().popupLineCount = chunks;
    for (int32_t i = 0; i < chunks; ++i) (*hud().popupLines)[i] = String::create("A word from the shadows.");
    hud().popupPageTimer = 48;
    cGame::setGameState(GameState::kPopup);
  }
};

TEST_F(OverGameplay, AFocusLossInPlayComesBackInThePauseMenuAndBackResumesPlay) {
  canvas()->pauseGame();
  canvas()->resumeGame();
  ASSERT_EQ(state(), GameState::kPauseMenu);
  frame();
  EXPECT_EQ(statics<cGameMenuStatics>().menuId, 1);
  press(kRightSoftKey);
  EXPECT_EQ(state(), GameState::kGameplay);
}

TEST_F(OverGameplay, WhileTheCurtainOpensAFocusLossLeavesThePlayRunning) {
  // A height above zero means the curtain is still moving; the same loss and return that led to
  // the pause menu above must then leave the state alone.
  hud().curtainHeight = 100;
  canvas()->pauseGame();
  canvas()->resumeGame();
  EXPECT_EQ(state(), GameState::kGameplay);
}

TEST_F(OverGameplay, AMessageClosesBackToPlayAndATimedPopupRunsOverIt) {
  openPopup(0, 1);
  frame();
  press(kFire);
  EXPECT_EQ(state(), GameState::kGameplay);

  // Two chunks of 48 frames make 96, so the limit of 100 frames leaves four to spare.
  openPopup(8, 2);
  int64_t played = statics<cGameStatics>().playFrames;
  ASSERT_TRUE(framesUntil([this] { return state() == GameState::kGameplay; }, 100));
  EXPECT_GE(statics<cGameStatics>().playFrames - played, 96);  // the level ran underneath
}

TEST_F(OverGameplay, HelpOpenedFromThePauseMenuReturnsToIt) {
  cGame::setGameState(GameState::kPauseMenu);
  frame();
  cGame::setGameState(GameState::kHelp);
  frame();
  frame();
  press(kRightSoftKey);
  EXPECT_EQ(state(), GameState::kPauseMenu);
  EXPECT_EQ(statics<cGameScreenStatics>().helpPage, 1);
}

TEST_F(OverGameplay, TheResultsShortcutUnloadsTheLevelAndLeadsToTheNextOne) {
  for (int key : {'#', '#', '0', '#', '6'}) press(key);
  ASSERT_EQ(state(), GameState::kLevelResults);
  EXPECT_EQ(actors().player, nullptr);  // the level is gone
  // The results are given time to reach their full height before the two Fire presses, which are
  // meant for the finished screen.
  ASSERT_TRUE(framesUntil([] { return statics<cGameMenuStatics>().menuItemsHeight == 250; }, 40));
  press(kFire);
  press(kFire);
  EXPECT_EQ(state(), GameState::kLevelLoading);
  EXPECT_EQ(statics<cGameLevelStatics>().level, 1);
}

}  // namespace
