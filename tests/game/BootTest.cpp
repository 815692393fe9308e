// Boot on the sample data, through the sound and control-mode questions and the title to the
// main menu.

#include <gtest/gtest.h>

#include <map>

#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "tests/game/GameRun.h"

namespace {

class Boot : public GameRun {};

TEST_F(Boot, ShowsEachSplashAndTheLoadingTextForThreeSecondsThenAsksAboutSound) {
  std::map<int32_t, uint32_t> firstTickOfStep;
  // The predicate also samples the boot steps. emplace does not overwrite an existing key, so the
  // map keeps the first tick seen for each step, however many frames the step lasts.
  ASSERT_TRUE(framesUntil([&] {
    if (state() == GameState::kBoot) firstTickOfStep.emplace(statics<cGameStatics>().stateStep, host->tickCount());
    return state() == GameState::kSoundQuestion;
  }));
  uint32_t end = host->tickCount();
  // Presence is checked with count before the subtractions below, because operator[] would quietly
  // insert a tick of 0 for a step that was never seen.
  for (int32_t step = 1; step <= 6; ++step) EXPECT_TRUE(firstTickOfStep.count(step)) << "step " << step;
  // The first splash from the end of step 0, the second from step 3, the text from step 4 on.
  EXPECT_GE(firstTickOfStep[3] - firstTickOfStep[1], 3000u);
  EXPECT_GE(firstTickOfStep[4] - firstTickOfStep[3], 3000u);
  EXPECT_GE(end - firstTickOfStep[4], 3000u);

  auto& game = statics<cGameStatics>();
  EXPECT_NE(game.font, nullptr);
  EXPECT_NE(game.textFont, nullptr);
  EXPECT_NE(game.texts, nullptr);
  EXPECT_EQ(game.splash, nullptr);
  EXPECT_NE(cGame::interfaceSprite(2), nullptr);
  EXPECT_NE(cGame::getSprite(13), nullptr);
  EXPECT_NE(cGame::interfaceActor(1), nullptr);
  auto& menu = statics<cGameMenuStatics>();
  EXPECT_EQ(menu.menuId, 3);
  EXPECT_EQ(menu.menuPrompt, GameText::kSoundQuestion);
  EXPECT_EQ(menu.menuTitle, GameText::kSoundQuestionTitle);
  // A selection of -1 means that no item is chosen yet when the question appears.
  EXPECT_EQ(menu.menuSelection, -1);
}

TEST_F(Boot, TheAboutTextCarriesTheApplicationsInfoText) {
  bootToSoundQuestion();
  String* about = cGame::getText(0, GameText::kInfo);
  // indexOf gives -1 when the text is absent, so any result from 0 up means the info text stands
  // somewhere in the about text.
  EXPECT_GE(about->indexOf(String::create("1.0.0 (sample data)")), 0);
}

TEST_F(Boot, AnswersLeadThroughTheControlModeAndTheTitleToTheMainMenu) {
  bootToSoundQuestion();
  // Down moves off the initial "no selection" before fire confirms, and this answer turns on both
  // music and sound. Fire alone leaves them off, as the test of the other answer shows.
  press(kDown);
  press(kFire);
  auto& sound = statics<cGameSoundStatics>();
  EXPECT_TRUE(sound.musicOn);
  EXPECT_TRUE(sound.soundOn);
  EXPECT_EQ(sound.currentMusic, 0);
  ASSERT_EQ(state(), GameState::kMenuScreen);
  auto& menu = statics<cGameMenuStatics>();
  EXPECT_EQ(menu.menuId, 5);
  EXPECT_EQ(menu.menuPrompt, GameText::kControlModeQuestion);

  press(kFire);  // no selection: the first item, the on-screen pad
  ASSERT_TRUE(framesUntil([this] { return state() == GameState::kTitle; }, 40));
  EXPECT_EQ(statics<cGameKeyStatics>().touchControlMode, 1);
  // The chosen mode has to reach the save record too, not just the running game's key state.
  EXPECT_EQ((*statics<cGameActorStatics>().saveRecord)[SaveRecord::kControlMode], 1);

  press(kFire);
  int fadeFrames = 0;
  // Counts the frames run after the key press until the title is left, 11 in all. The limit of 40
  // ends the loop if the title never gives way, and the state check below then fails.
  while (state() == GameState::kTitle && fadeFrames < 40) {
    frame();
    ++fadeFrames;
  }
  EXPECT_EQ(fadeFrames, 11);
  ASSERT_EQ(state(), GameState::kMainMenu);
  EXPECT_EQ(menu.menuId, 0);
  EXPECT_EQ(menu.menuItemCount, 7);  // no progress, no promotion
  EXPECT_EQ(cGame::interfaceSprite(0), nullptr);  // the title picture is released
}

TEST_F(Boot, NoAnswerToTheSoundQuestionLeavesBothSwitches) {
  bootToSoundQuestion();
  // Fire is pressed while the selection is still -1. The switches stay off, yet the game moves on
  // to the control-mode question, menu 5.
  press(kFire);
  auto& sound = statics<cGameSoundStatics>();
  EXPECT_FALSE(sound.musicOn);
  EXPECT_FALSE(sound.soundOn);
  EXPECT_EQ(state(), GameState::kMenuScreen);
  EXPECT_EQ(statics<cGameMenuStatics>().menuId, 5);
}

TEST_F(Boot, TheSavedDifficultyIsReadWithinItsThreeValues) {
  struct Case {
    int8_t saved, finished;
    int32_t expected;
  };
  // Difficulty 2 counts only with a finished game: saved 2 gives 0 without it and 2 with it.
  // Values outside the range go to the nearest end, so with a finished game -1 gives 0 and 5 gives
  // 2.
  for (Case c : {Case{1, 0, 1}, Case{2, 0, 0}, Case{2, 1, 2}, Case{-1, 1, 0}, Case{5, 1, 2}, Case{-2, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "saved " << int(c.saved) << " finished " << int(c.finished));
    // Each case needs a boot of its own, so the fixture is taken down and set up again inside the
    // loop. The order keeps the calls paired with the SetUp before the test body and the TearDown
    // after it.
    TearDown();
    SetUp();
    // The record must be written after SetUp and before the boot, since the boot is what reads it.
    writeSavedGame([&](int8_t* record) {
      record[SaveRecord::kDifficulty] = c.saved;
      record[SaveRecord::kGameFinished] = c.finished;
      record[SaveRecord::kPromotionVisited] = 1;
    });
    bootToSoundQuestion();
    EXPECT_EQ(statics<cGameActorStatics>().difficulty, c.expected);
    EXPECT_TRUE(statics<cGameActorStatics>().promotionVisited);
  }
}

}  // namespace
