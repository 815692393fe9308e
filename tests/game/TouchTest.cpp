// Touches as key bits: the zones of the on-screen pad and the places that give none.

#include <gtest/gtest.h>

#include "game/cGame.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "promo/Promvex.h"
#include "tests/game/GameRun.h"

namespace {

class Touch : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    bootToSoundQuestion();
    statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
    statics<cGameLevelStatics>().level = 0;
    keys().touchControlMode = 1;
    keys().padX = 20;
    keys().softKeyLeftWidth = keys().softKeyRightWidth = 60;
  }
  cGameKeyStatics& keys() { return statics<cGameKeyStatics>(); }
};

TEST_F(Touch, ThePadsCellsAndButtonsGiveTheirZones) {
  EXPECT_EQ(cGame::getTouchZone(40, 300), 0);    // up-left
  EXPECT_EQ(cGame::getTouchZone(116, 300), 1);   // up
  EXPECT_EQ(cGame::getTouchZone(116, 440), 7);   // down
  EXPECT_EQ(cGame::getTouchZone(114, 370), 3);   // the middle line of the middle band: left
  EXPECT_EQ(cGame::getTouchZone(120, 370), 5);
  EXPECT_EQ(cGame::getTouchZone(672, 407), 4);   // the action button
  EXPECT_EQ(cGame::getTouchZone(742, 307), 1);   // the jump button
  EXPECT_EQ(cGame::getTouchZone(400, 100), -1);  // outside the pad
}

TEST_F(Touch, TheBottomEdgeTheSoftKeysAndOtherStatesGiveNone) {
  EXPECT_EQ(cGame::getTouchZone(116, 480), -1);
  EXPECT_EQ(cGame::getTouchZone(30, 450), -1);   // the left soft key's corner
  EXPECT_EQ(cGame::getTouchZone(780, 10), -1);   // the pause button
  statics<KSLibLoopStatics>().gameState = GameState::kMainMenu;
  EXPECT_EQ(cGame::getTouchZone(40, 300), -1);
}

TEST_F(Touch, ADragPressesEachNewZoneOnceAndAReleaseLetsGoOfEverything) {
  canvas()->pointerPressed(40, 300);
  EXPECT_EQ(keys().keysPressedPending, 0x2);
  cGame::rollOverKeys();
  canvas()->pointerDragged(41, 300);  // the same zone, already pressed this frame
  EXPECT_EQ(keys().keysPressedPending, 0);
  canvas()->pointerDragged(116, 300);
  EXPECT_EQ(keys().keysPressedPending, 0x4);
  canvas()->pointerReleased(116, 300);
  EXPECT_EQ(keys().keysDown, 0);
  EXPECT_NE(keys().keysReleasedPending & 0x4, 0);
}

TEST_F(Touch, InAVerticalLevelADiagonalPressesItsTwoKeys) {
  statics<cGameLevelStatics>().level = 1;
  cGame::pressTouchKey(0x80);  // key 7
  EXPECT_EQ(keys().keysPressedPending, 0x110);
  statics<KSLibLoopStatics>().gameState = GameState::kPopup;
  cGame::pressTouchKey(0x80);
  EXPECT_EQ(keys().keysPressedPending, 0x80);
}

// A release on a promotion key leaves it for the screen's next frame; a drag before that frame
// takes it back, so the drag that follows a release never keeps a key.
TEST_F(Touch, ADragClearsThePromotionKeyAReleaseLeft) {
  statics<KSLibLoopStatics>().gameState = GameState::kPromotion;
  PromvexStatics& promo = statics<PromvexStatics>();
  promo.key = 3;  // as a release on a key leaves it
  promo.touchedKey = 3;
  canvas()->pointerDragged(5, 5);
  EXPECT_EQ(promo.key, 0);
  EXPECT_EQ(promo.touchedKey, 0);
}

}  // namespace
