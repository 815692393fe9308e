// The hidden developer switches: the key sequences and the touch panel.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameDebugStatics.h"
#include "player/cOmbrist.h"
#include "tests/actors/ActorWorld.h"
#include "runtime/classlib/Runtime.h"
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
  statics<cGameSoundStatics>().soundOn = true;
  type({'#', '#', '0', '#', '5'});  // function 4: the frame-rate overlay
  EXPECT_TRUE(debug().fpsShown);
  EXPECT_EQ(state(), GameState::kSoundQuestion);  // the '5' did not answer the question
  EXPECT_EQ(statics<cGameSoundStatics>().effectChannelId, 15);  // the confirmation sound
  type({'#', '#', '0', '#', '1'});  // function 0: invincibility
  EXPECT_TRUE(statics<cOmbristStatics>().debugInvincible);
}

TEST_F(DebugKeys, AWrongKeyStartsTheDetectionAgainAndAFrameWithoutInputKeepsIt) {
  type({'#', '#', '7', '#', '#'});
  EXPECT_FALSE(debug().fpsShown);
  EXPECT_EQ(debug().debugKeyCount, 2);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(debug().debugKeyCount, 2);
  type({'0', '#', '5'});
  EXPECT_TRUE(debug().fpsShown);
}

TEST_F(DebugKeys, WithTheDebugKeysOnStarOnlyTogglesFreeMovement) {
  type({'#', '#', '0', '#', '2'});  // function 1: the debug keys
  ASSERT_TRUE(debug().debugKeysOn);
  type({'#', '#', '*'});
  EXPECT_TRUE(statics<cOmbristStatics>().debugFreeMove);
  EXPECT_EQ(debug().debugKeyCount, 2);  // the star neither advanced nor broke the sequence
  type({'*'});
  EXPECT_FALSE(statics<cOmbristStatics>().debugFreeMove);
  type({'0', '#', '2'});
  EXPECT_FALSE(debug().debugKeysOn);
}

TEST_F(DebugKeys, TheResultsAndTheFailureMessageNeedALevelBeingPlayed) {
  type({'#', '#', '0', '#', '6'});  // function 5: the level results
  type({'#', '#', '0', '#', '7'});  // function 6: the failure message
  EXPECT_EQ(state(), GameState::kSoundQuestion);
  statics<cGameActorStatics>().player = newObject<cOmbrist>(ActorWorld::record({0, 1, 100, 100}));
  type({'#', '#', '0', '#', '7'});
  EXPECT_EQ(state(), GameState::kFailureMessage);
}

TEST_F(DebugKeys, FiveTapsOnTheCornerOpenThePanelAndItsButtonsSwitch) {
  for (int i = 0; i < 5; ++i) tap(10, 10);
  EXPECT_TRUE(debug().debugPanelShown);
  tap(290, 40);  // all levels open
  EXPECT_TRUE(debug().allLevelsOpen);
  tap(770, 30);
  EXPECT_FALSE(debug().debugPanelShown);
}

// The free-memory overlay: text in a black 200 x 20 box in the top-right corner, the heaps' free
// and total kilobytes.
TEST_F(DebugKeys, TheMemoryOverlayPaintsItsBoxInTheTopRightCorner) {
  auto boxPixels = [this](bool black) {
    const auto& picture = host->frames().back();
    int count = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 600; x < 800; ++x) count += (picture.at(x, y) == 0) == black;
    return count;
  };
  frame();
  int textBefore = boxPixels(false);
  type({'#', '#', '0', '#', '9'});  // function 8: the memory overlay
  ASSERT_TRUE(debug().memoryShown);
  frame();
  EXPECT_GT(boxPixels(false), 20);                  // the text
  EXPECT_GT(boxPixels(true), 200 * 20 / 2);         // on its black box
  EXPECT_NE(boxPixels(false), textBefore);
  java_lang_Runtime* runtime = java_lang_Runtime::getRuntime();
  EXPECT_LT(runtime->freeMemory(), runtime->totalMemory());
}

}  // namespace
