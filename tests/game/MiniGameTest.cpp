/*
 * Drives the pin mini-game directly through cGame::updateMiniGame, without booting the game. The
 * fixture prepares sprites, a drawing surface and the gameplay state; a starter actor then
 * launches the mini-game by script command. Each frame feeds one set of keys and advances it once,
 * so a pin is lifted over two frames and set by a fire key on the third. The tests read the
 * outcome from the shared HUD, key, sound and render statics, which also carry over between rounds
 * within one test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/KSLibMath.h"
#include "framework/KSLibPlayer.h"
#include "framework/KSLibRender.h"
#include "game/KeyBits.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameSoundStatics.h"
#include "runtime/classlib/Random.h"
#include "tests/actors/ActorWorld.h"

namespace {

class MiniGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sprite 58 has to be loaded: the mini-game ends itself when that slot is null.
    ActorWorld::sprite(58, 6);
    ActorWorld::sprite(70, 3);
    Image* frame = Image::createImage(cGame::kScreenWidth, cGame::kScreenHeight);
    statics<cGameStatics>().frameGraphics = statics<KSLibLoopStatics>().graphics = frame->getGraphics();
    statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
    // Every animation of the test banks runs to its end within one frame.
    statics<KSLibLoopStatics>().frameTime = 1000;
  }

  // The script command that starts it, from an actor of `type`.
  cActor* start(int pins, int type = 27) {
    // The starter's type matters at the end: type 27 is put in state 6 on success, while type 12
    // stays in state 0.
    cActor* starter = ActorWorld::actorAt(0, 0, ActorWorld::sprite(27, 8), type);
    starter->id = 40;
    cActor::applyScriptCommand(starter, 6, pins);
    return starter;
  }

  static cGameHudStatics& mini() { return statics<cGameHudStatics>(); }
  static KSLibPlayer* pin(int i) { return static_cast<KSLibPlayer*>((*mini().miniGamePinPlayers)[i]); }
  static bool frame(int keys = 0) {
    // The keys are overwritten on each call, so a key lasts for one update unless it is passed
    // again.
    statics<cGameKeyStatics>().keysPressed = keys;
    return cGame::updateMiniGame();
  }
  // Lifts the current pin: it is up at the end of the second frame.
  static void lift() {
    frame(KeyBits::kUp);
    frame();
  }

  ActorWorld world;
};

TEST_F(MiniGame, ThePinsAreSpreadOverSixtyFourPixels) {
  for (int pins : {3, 4, 5}) {
    SCOPED_TRACE(pins);
    start(pins);
    EXPECT_TRUE(frame());
    EXPECT_EQ(mini().miniGamePhase, 1);
    EXPECT_EQ(mini().miniGameSpacing, 64 / (pins - 1));
    EXPECT_EQ(mini().miniGamePinPlayers->length, pins);
  }
  // The last round had five pins, so the four gaps are 64 / 4 = 16 pixels; four pins give 64 / 3 =
  // 21, rounded down.
  EXPECT_EQ(mini().miniGameSpacing, 16);
}

TEST_F(MiniGame, OnlyThreeToFivePinsAndItsSpriteLetItRun) {
  for (int pins : {2, 6}) {
    start(pins);
    EXPECT_FALSE(frame());
  }
  start(3);
  // A pause only holds the mini-game back: the update returns false, yet the same round runs again
  // below once gameplay returns.
  statics<KSLibLoopStatics>().gameState = GameState::kPauseMenu;
  EXPECT_FALSE(frame());
  statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
  KSLib::setRenderFlag(1, 1);
  EXPECT_FALSE(frame()) << "a frame the library wants for itself";
  EXPECT_TRUE(frame());
  (*statics<cGameLevelStatics>().sprites)[58] = nullptr;
  EXPECT_FALSE(frame());
  EXPECT_FALSE(mini().miniGameActive);
}

TEST_F(MiniGame, FireBeforeThePinIsUpStartsOver) {
  start(3);
  frame();
  lift();
  frame(KeyBits::kFire);
  EXPECT_EQ(mini().miniGameCurrent, 1);
  // With three pins the spacing is 64 / 2 = 32, so the button moves from 367 to 399 for the second
  // pin.
  EXPECT_EQ(mini().miniGameButtonX, 367 + 32);
  // Fire while the second pin is still down.
  frame(KeyBits::kFire);
  EXPECT_EQ(mini().miniGameCurrent, 0);
  EXPECT_EQ(mini().miniGameButtonX, 367);
  EXPECT_EQ(mini().miniGameButtonY, 127);
}

TEST_F(MiniGame, ASetPinThatDroppedStartsOver) {
  start(4);
  frame();
  lift();
  frame(KeyBits::digit(5));
  ASSERT_EQ(mini().miniGameCurrent, 1);
  // Animation 2 is the one a falling pin shows, so the first pin, already set, now counts as
  // dropped while the second is current.
  pin(0)->setAnim(2, 1);
  frame();
  EXPECT_EQ(mini().miniGameCurrent, 0);
}

// The pin stays up when a draw of 0..99 is at most (pins - i) x (60 / pins).
TEST_F(MiniGame, ThePinStaysUpLessOftenAlongTheRow) {
  // Seeds whose first draw is exactly a threshold, and one more.
  auto seedDrawing = [](int wanted) {
    for (int64_t seed = 1;; ++seed) {
      java_util_Random* r = newObject<java_util_Random>();
      r->setSeed(seed);
      int32_t v = r->nextInt();
      // The magnitude modulo 100 makes a draw of 0..99 from the seed's first number.
      if ((v < 0 ? -v : v) % 100 == wanted) return seed;
    }
  };
  for (int i : {0, 1, 2}) {
    // For three pins 60 / 3 = 20, so the thresholds along the row are 60, 40 and 20; a draw of 60
    // holds the first pin and 61 drops it.
    int threshold = (3 - i) * 20;
    for (bool staysUp : {true, false}) {
      SCOPED_TRACE(i * 2 + staysUp);
      statics<KSLibMathStatics>().random = nullptr;  // no generator: every draw is 0
      start(3);
      frame();
      for (int set = 0; set < i; ++set) {
        lift();
        frame(KeyBits::kFire);
      }
      lift();
      // Seeded only after the lift, so that the next frame takes the seed's first draw. The pins
      // before it were set with draws of 0, which never drop one.
      KSLibMath::setRandomSeed(seedDrawing(staysUp ? threshold : threshold + 1));
      frame();
      EXPECT_EQ(mini().miniGameButtonY, staysUp ? 150 : 127);
      EXPECT_EQ(mini().miniGameButtonX, (staysUp ? 482 : 367) + 32 * i);
      EXPECT_EQ(pin(i)->anim, staysUp ? 3 : 2);
    }
  }
}

TEST_F(MiniGame, TheButtonPressesWhatThePinNeeds) {
  start(3);
  frame();
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  // A tap 20 pixels below the button's y lands on it. The resulting press goes to the pending
  // keys, because frame() itself overwrites the current ones.
  k.tapX = 367, k.tapY = 127 + 20;
  frame();
  EXPECT_EQ(k.keysPressedPending, KeyBits::kUpMask);
  k.keysPressedPending = 0;
  k.tapX = k.tapY = -1;
  frame(KeyBits::kUp);
  frame();
  k.tapX = 482, k.tapY = 150 + 20;
  frame();
  EXPECT_EQ(k.keysPressedPending, KeyBits::kFireMask);
}

TEST_F(MiniGame, TheLastPinSetEndsItAfterFourFramesWithTheStartersSuccess) {
  statics<cGameSoundStatics>().soundLoaded = newBoolArray(cGameSoundStatics::kSoundCount);
  (*statics<cGameSoundStatics>().soundLoaded)[8] = 1;
  cActor* starter = start(3);
  frame();
  for (int i = 0; i < 3; ++i) {
    lift();
    frame(KeyBits::kFire);
  }
  ASSERT_EQ(mini().miniGamePhase, 2);
  std::vector<int> countdown;
  // The current-pin field doubles as the countdown in phase 2, falling by 20 a frame. The limit of
  // ten stops the loop if the mini-game never ends.
  while (mini().miniGameActive && countdown.size() < 10) {
    EXPECT_TRUE(frame());
    countdown.push_back(mini().miniGameCurrent);
  }
  EXPECT_EQ(countdown, (std::vector<int>{80, 60, 40, 20, 0}));
  EXPECT_EQ(starter->state, 6);
  EXPECT_EQ(statics<cGameSoundStatics>().currentMusic, 8);
  EXPECT_EQ(mini().miniGameStarter, -1);
  EXPECT_TRUE(statics<KSLibRenderStatics>().renderRequests & (1 << 4));
}

TEST_F(MiniGame, AStarterOfAnotherTypeOrNoneTakesNoSuccess) {
  for (bool removed : {false, true}) {
    statics<KSLibRenderStatics>().renderRequests = 0;  // the last finish's request
    cActor* starter = start(3, removed ? 27 : 12);
    if (removed) cGame::removeActor(starter);
    frame();
    for (int i = 0; i < 3; ++i) {
      lift();
      frame(KeyBits::kFire);
    }
    // Five frames cover the countdown from 80 to 0, the last of them ending the mini-game.
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_FALSE(mini().miniGameActive);
    EXPECT_EQ(starter->state, 0);
  }
}

}  // namespace
