// The key words: what the callbacks set between frames and what the frame's end rolls over.

#include <gtest/gtest.h>

#include "game/cGame.h"
#include "game/cGameKeyStatics.h"
#include "tests/game/GameRun.h"

namespace {

// Drives the canvas callbacks and the key rollover directly, with no game frames between them. A
// callback changes the down and held words at once and collects presses and releases in pending
// words; rollOverKeys() then turns these into the pressed and released words that the queries
// read. Tests therefore look at the down word right after a callback, but call endFrames() before
// asking what was pressed or released.
class Keys : public GameRun {
 protected:
  // A frame's end without the rest of the frame.
  void endFrames(int n = 1) {
    for (int i = 0; i < n; ++i) cGame::rollOverKeys();
  }
  cGameKeyStatics& keys() { return statics<cGameKeyStatics>(); }
};

TEST_F(Keys, KeyCodesMapToTheirBits) {
  struct Case {
    int code;
    int32_t bit;
  };
  // Digits take bits 0 to 9, so '0' is 1 and '9' is 1 << 9 = 0x200. A code without a mapping gives
  // 0.
  for (Case c : {Case{-7, 0x20000}, Case{-6, 0x40000}, Case{-5, 0x10000}, Case{-4, 0x2000}, Case{-3, 0x1000},
                 Case{-2, 0x8000}, Case{-1, 0x4000}, Case{'#', 0x400}, Case{'*', 0x800}, Case{'0', 1},
                 Case{'9', 0x200}, Case{-8, 0}, Case{'a', 0}})
    EXPECT_EQ(cGame::keyCodeToBit(c.code), c.bit) << c.code;
}

TEST_F(Keys, AnUnmappedKeyStillOrsThePendingWordIntoDownAndHeld) {
  canvas()->keyPressed(kFire);
  // Clears the two words by hand but leaves fire in the pending word, which is where the unmapped
  // key picks it up again.
  keys().keysDown = keys().keysHeld = 0;
  canvas()->keyPressed(-99);
  EXPECT_EQ(keys().keysDown, 0x10000);
  EXPECT_EQ(keys().keysHeld, 0x10000);
}

TEST_F(Keys, ASecondFireWithinFiveFramesIsADoublePress) {
  for (int gap : {3, 4, 5, 6}) {
    SCOPED_TRACE(gap);
    cGame::resetKeys();
    // The reset keeps the last pressed set, so ten empty frame ends are needed to age the previous
    // round's fire out of the double-press window.
    endFrames(10);
    canvas()->keyPressed(kFire);
    canvas()->keyReleased(kFire);
    endFrames(gap);
    canvas()->keyPressed(kFire);
    canvas()->keyReleased(kFire);
    endFrames();
    EXPECT_TRUE(cGame::isKeyPressed(0x10000));
    // With 3 or 4 frame ends between the presses they count as double; from 5 on they do not.
    EXPECT_EQ(cGame::isKeyDoublePressed(0x10000), gap < 5);
  }
}

TEST_F(Keys, FireThenLeftIsNoDoublePress) {
  canvas()->keyPressed(kFire);
  endFrames();
  canvas()->keyPressed(-3);
  endFrames();
  EXPECT_FALSE(cGame::isKeyDoublePressed(0x10000 | 0x1000));
}

TEST_F(Keys, AKeyPressedAndReleasedInOneIntervalIsPressedAndReleasedButNotHeld) {
  canvas()->keyPressed(kFire);
  EXPECT_TRUE(cGame::isKeyHeld(0x10000));  // held in the frame during which it went down
  canvas()->keyReleased(kFire);
  endFrames();
  EXPECT_TRUE(cGame::isKeyPressed(0x10000));
  EXPECT_TRUE(cGame::isKeyReleased(0x10000));
  EXPECT_FALSE(cGame::isKeyHeld(0x10000));
}

TEST_F(Keys, AReleaseClearsTheKeyFromDownEvenWhenPressedAgainInTheSameInterval) {
  canvas()->keyPressed(-3);
  canvas()->keyPressed(-1);
  endFrames();
  canvas()->keyReleased(-3);
  canvas()->keyPressed(-3);
  canvas()->keyReleased(-1);
  // Left was pressed again before up was released, yet after that release neither is down.
  EXPECT_EQ(keys().keysDown, 0);
}

TEST_F(Keys, OnlyKeyHeldAndAnyKeyButSoftKeys) {
  canvas()->keyPressed(-3);
  endFrames();
  // The mask joins left (0x1000) and '4' (0x10). Either or both may be held, but a key outside it,
  // such as up, makes the answer false.
  EXPECT_TRUE(cGame::isOnlyKeyHeld(0x1010));
  canvas()->keyPressed('4');
  endFrames();
  EXPECT_TRUE(cGame::isOnlyKeyHeld(0x1010));
  canvas()->keyPressed(-1);
  endFrames();
  EXPECT_FALSE(cGame::isOnlyKeyHeld(0x1010));
  EXPECT_TRUE(cGame::isAnyKeyButSoftKeys());
  canvas()->keyPressed(kRightSoftKey);
  canvas()->keyPressed('2');
  endFrames();
  // A held soft key makes this false even with '2' and the earlier keys held too.
  EXPECT_FALSE(cGame::isAnyKeyButSoftKeys());
}

TEST_F(Keys, HeldFramesCountsFrameEndsOfAnUnchangedHeldSet) {
  canvas()->keyPressed(-3);
  endFrames(4);
  EXPECT_EQ(keys().keysHeldFrames, 4);
  canvas()->keyReleased(-3);
  endFrames();
  EXPECT_EQ(keys().keysHeldFrames, 0);  // the change sets -1, the ending frame's held set adds one
  endFrames();
  EXPECT_EQ(keys().keysHeldFrames, 0);
}

TEST_F(Keys, ResetKeepsTheHeldFramesCountAndTheDoublePressPair) {
  canvas()->keyPressed(kFire);
  endFrames(3);
  int32_t heldFrames = keys().keysHeldFrames;
  cGame::resetKeys();
  EXPECT_EQ(keys().keysDown | keys().keysHeld | keys().keysPressed | keys().keysReleased, 0);
  EXPECT_EQ(keys().keysHeldFrames, heldFrames);
  EXPECT_EQ(keys().lastPressedSet, 0x10000);
}

TEST_F(Keys, AReleaseOfThePointerReleasesEveryKey) {
  canvas()->keyPressed(-3);
  canvas()->keyPressed('5');
  canvas()->pointerReleased(100, 100);
  EXPECT_EQ(keys().keysDown, 0);
  // Left and '5' wait as pending releases, so the next rollover reports them like ordinary key
  // releases.
  EXPECT_EQ(keys().keysReleasedPending, 0x1000 | 0x20);
}

}  // namespace
