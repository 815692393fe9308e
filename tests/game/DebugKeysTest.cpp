// The hidden developer switches: the key sequences and the touch panel.

#include <gtest/gtest.h>

#include "game/cGame.h"
#include "game/cGameDebugStatics.h"
#include "player/cOmbrist.h"
#include "tests/game/GameRun.h"

namespace {

class DebugKeys : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    bootToSoundQuestion();
  }
  void type(std::initializer_list<int> codes) {
    for (int code : codes) press(code);
  }
  cGameDebugStatics& debug() { return statics<cGameDebugStatics>(); }
};

TEST_F(DebugKeys, ASequenceRunsItsFunctionAndItsLastKeyNeverReachesTheGame) {
  type({'*', '#', '*', '#', '5'});  // function 4: the frame-rate overlay
  EXPECT_TRUE(debug().fpsShown);
  EXPECT_EQ(state(), GameState::kSoundQuestion);  // the '5' did not answer the question
  type({'*', '#', '*', '#', '1'});  // function 0: invincibility
  EXPECT_TRUE(statics<cOmbristStatics>().debugInvincible);
}

TEST_F(DebugKeys, AWrongKeyStartsTheDetectionAgain) {
  type({'*', '#', '7', '*', '#'});
  EXPECT_FALSE(debug().fpsShown);
  EXPECT_EQ(debug().debugKeyCount, 2);
}

TEST_F(DebugKeys, FiveTapsOnTheCornerOpenThePanelAndItsButtonsSwitch) {
  for (int i = 0; i < 5; ++i) tap(10, 10);
  EXPECT_TRUE(debug().debugPanelShown);
  tap(290, 40);  // all levels open
  EXPECT_TRUE(debug().allLevelsOpen);
  tap(770, 30);
  EXPECT_FALSE(debug().debugPanelShown);
}

}  // namespace
