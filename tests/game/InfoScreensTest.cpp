// The information screens on the real game: records, help pages, level select, story intro and
// the scrolling text.

#include <gtest/gtest.h>

#include <string>

#include "game/GameText.h"
#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameStatics.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "tests/game/GameRun.h"

namespace {

std::string utf8(String* s) {
  std::string out;
  for (int32_t i = 0; s && i < s->length(); ++i) out += static_cast<char>(s->charAt(i));
  return out;
}

class InfoScreens : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
  }
  cGameScreenStatics& screens() { return statics<cGameScreenStatics>(); }
  cGameMenuStatics& menu() { return statics<cGameMenuStatics>(); }
  ByteArray* save() { return statics<cGameActorStatics>().saveRecord; }
  void setText(int32_t id, const char* text) { (*statics<cGameStatics>().texts)[id - 1000] = String::create(text); }
};

TEST_F(InfoScreens, NumbersGetThousandsSeparators) {
  struct Case {
    int32_t value;
    const char* text;
  } const cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"}};
  for (const Case& c : cases) EXPECT_EQ(utf8(cGame::formatThousands(c.value)), c.text) << c.value;
}

TEST_F(InfoScreens, TheRecordsDifficultyWrapsBothWaysAndBackReturnsToTheMenu) {
  cGame::setGameState(GameState::kRecords);
  frame();
  EXPECT_EQ(screens().recordsDifficulty, 0);
  press('4');
  EXPECT_EQ(screens().recordsDifficulty, 2);
  press('6');
  EXPECT_EQ(screens().recordsDifficulty, 0);
  tap(470, 80);  // the right arrow
  EXPECT_EQ(screens().recordsDifficulty, 1);
  press(kRightSoftKey);
  EXPECT_EQ(state(), GameState::kMainMenu);
  cGame::setGameState(GameState::kRecords);
  frame();
  EXPECT_EQ(screens().recordsDifficulty, 1);  // kept between visits
}

// Whether anything but the menu backdrop's colour lies in the band.
bool inked(const host::Frame& shown, int x0, int x1, int y0, int y1) {
  const uint16_t backdrop = shown.at(5, 390);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (shown.at(x, y) != backdrop) return true;
  return false;
}

TEST_F(InfoScreens, TheRecordsShowNineRowsAndTheirTotal) {
  cGame::setGameState(GameState::kRecords);
  frame();
  const host::Frame& shown = host->frames().back();
  for (int row = 0; row < 9; ++row) {
    int y = 100 + 30 * row;
    EXPECT_TRUE(inked(shown, 50, 200, y, y + 20)) << "label " << row;
    EXPECT_TRUE(inked(shown, 650, 750, y, y + 20)) << "score " << row;
    EXPECT_FALSE(inked(shown, 50, 750, y + 24, y + 30)) << "between rows " << row;
  }
  EXPECT_TRUE(inked(shown, 50, 200, 380, 400));
  EXPECT_TRUE(inked(shown, 650, 750, 380, 400));
}

TEST_F(InfoScreens, HelpPagesWrapAroundAndBackReturnsWhereTheyCameFrom) {
  // Page 0 of two screens: 13 lines.
  setText(GameText::kHelpPage, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13");
  cGame::setGameState(GameState::kHelp);
  EXPECT_EQ((*screens().helpPageScreens)[0], 2);
  EXPECT_EQ((*screens().helpPageScreens)[2], 1);
  EXPECT_EQ(screens().helpPageCount, 2 + (*screens().helpPageScreens)[1] + 1);
  // Page 1 is its own text framed by the controls text.
  String* page1 = static_cast<String*>((*screens().helpPages)[1]);
  EXPECT_GE(page1->indexOf(cGame::getText(0, GameText::kHelpPage + 1)), 0);
  EXPECT_GE(page1->indexOf(cGame::getText(0, GameText::kHelpControls)), 0);
  EXPECT_GT(screens().helpTextHeight, 0);
  frame();
  EXPECT_EQ(menu().menuSelection, 0);
  EXPECT_EQ(screens().helpPage, 1);
  press('4');  // back from the first screen of page 0: the last screen of page 2
  EXPECT_EQ(menu().menuSelection, 2);
  EXPECT_EQ(screens().helpPage, (*screens().helpPageScreens)[2]);
  press('6');  // on from the last screen of page 2: page 0
  EXPECT_EQ(menu().menuSelection, 0);
  EXPECT_EQ(screens().helpPage, 1);
  press('6');
  EXPECT_EQ(screens().helpPage, 2);  // page 0's second screen
  press(kRightSoftKey);
  EXPECT_EQ(screens().helpPage, 1);
  EXPECT_EQ(state(), GameState::kMainMenu);
}

TEST_F(InfoScreens, TheLevelSelectSlides20PixelsAFrameAndStartsTheChosenLevel) {
  screens().levelSelectCount = 3;
  menu().menuSelection = 0;
  cGame::setGameState(GameState::kLevelSelect);
  frame();
  press('6');  // the slide to the left starts in the frame that sees the key
  EXPECT_EQ(menu().menuSelection, 1);
  EXPECT_EQ(screens().levelSelectChoice, 0);
  EXPECT_TRUE(screens().levelSelectLeft);
  int32_t x = screens().levelSelectX;
  frame();
  EXPECT_EQ(screens().levelSelectX, x - 20);
  ASSERT_TRUE(framesUntil([this] { return screens().levelSelectChoice == -1; }, 30));
  press('4');
  press('4');  // wraps from the first level to the last
  EXPECT_EQ(menu().menuSelection, 2);
  SaveRecord::writeShort(save(), SaveRecord::kCheckpointId, 7);
  press(kFire);
  EXPECT_EQ(state(), GameState::kLevelLoading);
  EXPECT_EQ(statics<cGameLevelStatics>().level, 2);
  EXPECT_EQ(SaveRecord::readShort(save(), SaveRecord::kCheckpointId), 0);
}

TEST_F(InfoScreens, WithOneLevelTheLevelSelectDoesNotSlide) {
  screens().levelSelectCount = 1;
  menu().menuSelection = 0;
  cGame::setGameState(GameState::kLevelSelect);
  press('6');
  EXPECT_EQ(menu().menuSelection, 0);
  EXPECT_EQ(screens().levelSelectChoice, -1);
  press(kRightSoftKey);
  EXPECT_EQ(state(), GameState::kMainMenu);
}

TEST_F(InfoScreens, TheStoryTypesToItsEndWhateverItsLastCharactersAre) {
  // An empty text, a control code bringing the last character, a control code at the end.
  for (const char* story : {"", "ab\\c", "ab\x01", "a\x02"}) {
    cGame::setGameState(GameState::kStoryIntro);
    screens().storyText = String::create(story);
    press(kLeftSoftKey);  // the portrait fades in at once
    ASSERT_TRUE(framesUntil([] { return statics<cGameStatics>().stateStep >= 3; }, 10)) << story;
    std::string typed = utf8(screens().storyTyped->toString());
    EXPECT_LE(typed.size(), std::string(story).size()) << story;
    EXPECT_EQ(std::string(story).compare(0, typed.size(), typed), 0) << story;
  }
}

TEST_F(InfoScreens, TheRightSoftKeyStartsTheLevelFromAnyStepOfTheStory) {
  for (int32_t steps : {0, 2, 5}) {
    cGame::setGameState(GameState::kStoryIntro);
    while (statics<cGameStatics>().stateStep < steps) press(kLeftSoftKey);
    press(kRightSoftKey);
    EXPECT_EQ(state(), GameState::kLevelLoading) << steps;
    cGame::setGameState(GameState::kMainMenu);
  }
}

TEST_F(InfoScreens, TheAboutTextScrollsUpAndStartsAgainBelowTheScreen) {
  cGame::setGameState(GameState::kAbout);
  EXPECT_EQ(screens().textScrollPos, 60);
  EXPECT_GE(cGame::getText(0, GameText::kInfo)->indexOf(String::create(" 1.0.0 (sample data)\n")), 0);
  frame();
  EXPECT_EQ(screens().textScrollPos, 59);  // no key: one pixel up
  press('8');                              // down speeds it up
  EXPECT_EQ(screens().textScrollSpeed, -2);
  for (int i = 0; i < 5; ++i) press('2');  // up runs it back, never faster than 2
  EXPECT_EQ(screens().textScrollSpeed, 2);
  screens().textScrollPos = -10000;  // far above the area
  frame();
  // From the bottom again, and a text running down is turned up there.
  EXPECT_EQ(screens().textScrollSpeed, -1);
  EXPECT_EQ(screens().textScrollPos, 479);
  EXPECT_EQ(state(), GameState::kAbout);
}

}  // namespace
