// The popup state and the return from an interruption, run by direct calls on the booted game.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/GameText.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "tests/game/GameRun.h"

namespace {

// Runs the popup state and the return from an interruption by calling the game's functions
// directly, so each test decides what happens in each frame. A popup is opened by writing the HUD
// fields and switching the state; each step then sets the pressed keys, updates the popup once and
// advances the frame counter. The derived fixture adds the pair of calls for losing and regaining
// the focus. No level is loaded: tests write the level, menu, curtain and sound statics they
// depend on, and must do so before the call that reads them.
class Popups : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    bootToSoundQuestion();
  }
  cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
  cGameKeyStatics& keys() { return statics<cGameKeyStatics>(); }
  KSLibLoopStatics& loop() { return statics<KSLibLoopStatics>(); }

  void open(int32_t type, int32_t chunks) {
    hud().popupType = type;
    hud().popupLine = 0;
    hud().popupLineCount = chunks;
    for (int32_t i = 0; i < chunks; ++i) (*hud().popupLines)[i] = String::create("chunk");
    cGame::setGameState(GameState::kPopup);
    // Restarts the count of frames, on which the popup's acceptance of taps depends.
    loop().frameCounter = 1;
  }
  // One frame of the popup state with these keys pressed in it.
  void step(int32_t pressed = 0) {
    keys().keysPressed = pressed;
    cGame::updatePopup();
    ++loop().frameCounter;
  }
};

TEST_F(Popups, SelectClosesEachTypeToWhereItLeads) {
  cActor* cutscene = newObject<cActor>();
  // Only flag 0, the halt, is looked at here. Closing type 9 must clear it and let the cutscene go
  // on; the other types must leave it set.
  cutscene->scriptFlags = newBoolArray(10);
  statics<cGameActorStatics>().cutsceneActor = cutscene;
  struct Case {
    int32_t type, level, state;
  } const cases[] = {
      {0, 0, GameState::kGameplay},     {4, 0, GameState::kGameplay},     {5, 0, GameState::kLevelResults},
      {7, 0, GameState::kMainMenu},     {1, 0, GameState::kGameplay},     {2, 0, GameState::kGameplay},
      {6, 0, GameState::kGameplay},     {3, 8, GameState::kEnding},       {3, 2, GameState::kLevelResults},
      {9, 0, GameState::kGameplay},
  };
  // Type 3 is the one listed twice, because its end depends on the level: the ending after level
  // 8, the results after level 2.
  for (const Case& c : cases) {
    statics<cGameLevelStatics>().level = c.level;
    (*cutscene->scriptFlags)[0] = 1;  // halted
    open(c.type, 1);
    step(KeyBits::kFire);
    EXPECT_EQ(state(), c.state) << "type " << c.type;
    EXPECT_EQ((*cutscene->scriptFlags)[0], c.type == 9 ? 0 : 1) << "type " << c.type;
  }
}

TEST_F(Popups, ChunksAdvanceOnSelectUntilTheLast) {
  open(2, 3);
  step();
  EXPECT_EQ(hud().popupLine, 0);
  step(KeyBits::kFire);
  step(KeyBits::kFire);
  EXPECT_EQ(hud().popupLine, 2);
  EXPECT_EQ(state(), GameState::kPopup);
  step(KeyBits::kFire);
  EXPECT_EQ(state(), GameState::kGameplay);
}

TEST_F(Popups, ATimedPopupShowsEachChunk48FramesAndKeepsTheKeys) {
  // open() does not touch the page timer, so it is set here. Frame 48 turns to the second chunk
  // and the timer starts over, which makes 96 frames until the popup closes.
  hud().popupPageTimer = 48;
  open(8, 2);
  // Held keys must outlive a timed popup, so that a player who is running keeps running when it
  // ends.
  keys().keysHeld = KeyBits::kRight;
  for (int i = 0; i < 47; ++i) step(KeyBits::kFire);  // select does not turn it
  EXPECT_EQ(hud().popupLine, 0);
  step();
  EXPECT_EQ(hud().popupLine, 1);
  for (int i = 0; i < 47; ++i) step();
  EXPECT_EQ(state(), GameState::kPopup);
  step();
  EXPECT_EQ(state(), GameState::kGameplay);
  EXPECT_EQ(keys().keysHeld, KeyBits::kRight);
}

TEST_F(Popups, AHintWaitsForItsOwnKeyAndKeepsIt) {
  // The awaited key is a mask: Fire and the select keys leave the hint open, and kUp closes it
  // because it matches kUpMask.
  hud().popupWaitKey = KeyBits::kUpMask;
  open(10, 1);
  step(KeyBits::kFire);
  step(KeyBits::kSelectMask);
  EXPECT_EQ(state(), GameState::kPopup);
  // step() writes only the pressed keys, so the held key is set by hand to check that closing does
  // not drop it.
  keys().keysHeld = KeyBits::kUp;
  step(KeyBits::kUp);
  EXPECT_EQ(state(), GameState::kGameplay);
  EXPECT_EQ(keys().keysHeld, KeyBits::kUp);
}

TEST_F(Popups, ATapConfirmsOnlyAfterTheFirstEightFrames) {
  open(0, 1);
  keys().tapX = 400;
  keys().tapY = 200;
  // The counter is set for frames 1 to 7, in which the tap gives no key. The last step leaves it
  // at 8, and the step after the loop is the first in which the tap becomes a pending digit 5.
  for (int32_t counter = 1; counter < 8; ++counter) {
    loop().frameCounter = counter;
    step();
    EXPECT_EQ(keys().keysPressedPending & KeyBits::digit(5), 0) << counter;
  }
  step();
  EXPECT_NE(keys().keysPressedPending & KeyBits::digit(5), 0);
  // A timed popup takes no taps.
  keys().keysPressedPending = 0;
  open(8, 1);
  // Frame 20 is well past the early frames, so that wait cannot be what holds the key back.
  loop().frameCounter = 20;
  step();
  EXPECT_EQ(keys().keysPressedPending & KeyBits::digit(5), 0);
}

class Interruption : public Popups {
 protected:
  cGameMenuStatics& menu() { return statics<cGameMenuStatics>(); }
  void interrupt() {
    cGame::onInterrupt();
    cGame::restoreAfterInterrupt();
  }
};

TEST_F(Interruption, GameplayComesBackInThePauseMenuOnlyWithTheCurtainOpen) {
  menu().menuId = 0;
  loop().gameState = GameState::kGameplay;
  // The same interruption is run twice with only the curtain changed: at 120 play goes on, at 0
  // the pause menu opens.
  hud().curtainHeight = 120;  // the level-start curtain is still opening
  interrupt();
  EXPECT_EQ(state(), GameState::kGameplay);
  hud().curtainHeight = 0;
  interrupt();
  EXPECT_EQ(state(), GameState::kPauseMenu);
  EXPECT_EQ(menu().menuId, 1);
}

TEST_F(Interruption, ATimedPopupComesBackAsThePauseMenu) {
  menu().menuId = 0;
  open(8, 1);
  interrupt();
  EXPECT_EQ(state(), GameState::kPauseMenu);
}

TEST_F(Interruption, ThePauseMenuComesBackOnItsFirstItemWithTheRememberedMusic) {
  menu().menuId = 1;
  loop().gameState = GameState::kPauseMenu;
  menu().menuSelection = 3;
  cGame::onInterrupt();
  auto& sound = statics<cGameSoundStatics>();
  // Set between the two calls, so that the return finds 5 whatever the interruption recorded;
  // currentMusic starts at -1 so that a 5 there can only come from the return.
  sound.musicToResume = 5;  // what played when the focus went
  sound.currentMusic = -1;
  cGame::restoreAfterInterrupt();
  EXPECT_EQ(menu().menuSelection, 0);
  EXPECT_EQ(sound.currentMusic, 5);  // the resume item plays it
}

TEST_F(Interruption, TwoFocusLossesStopTheMusicOnceAndKeepWhatPlayed) {
  auto& sound = statics<cGameSoundStatics>();
  // Music has to be on and playing first, or finding it stopped after the focus loss would prove
  // nothing.
  sound.musicOn = true;
  cGame::playSound(4, 0);
  ASSERT_TRUE(cGame::isMusicPlaying());
  canvas()->pauseGame();
  EXPECT_FALSE(cGame::isMusicPlaying());
  EXPECT_EQ(sound.musicToResume, 4);
  canvas()->pauseGame();  // a second loss before the return: the stopped music is not what played
  EXPECT_EQ(sound.musicToResume, 4);
  canvas()->resumeGame();
  EXPECT_TRUE(cGame::isMusicPlaying());
  EXPECT_EQ(sound.musicChannelId, 4);
}

TEST_F(Interruption, AnOpenQuestionLosesItsSelection) {
  for (int32_t prompt : {GameText::kQuitQuestion, GameText::kSoundQuestion, GameText::kRestartQuestion,
                         GameText::kEraseQuestion, GameText::kLeaveLevelQuestion}) {
    menu().menuId = 3;
    menu().menuPrompt = prompt;
    // Set again for each prompt, since the pass before has left the selection at -1, which means
    // that no answer is selected.
    menu().menuSelection = 0;
    interrupt();
    EXPECT_EQ(menu().menuSelection, -1) << prompt;
  }
}

}  // namespace
