/*
 * Runs the player's second form, a type-25 actor, through its clock, shooting, steering and
 * terrain crashes in a scrolling level. SetUp builds the map, camera, timers and the form, and
 * spends the one collision call that only arms the check. Tests then write key and timer statics
 * and call frame(), which steps the animation, the behaviour and the rectangles in that order.
 * Collisions are tested apart from this, by marking a map cell and calling collideSecondForm
 * directly.
 */
#include <gtest/gtest.h>

#include "framework/KSLibMath.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "tests/player/PlayerBanks.h"

namespace {

constexpr int kFire = 0x10020, kLeft = 0x1010, kUp = 0x4004;

// A scrolling level whose map has 34 rows: the form reads its rows in the second band of 17
// (510..1019 px), and each cell of the ring grid is the map cell of the same column and row.
class SecondForm : public ::testing::Test {
 protected:
  static constexpr int kMapRows = 34;
  PlayerWorld world;
  cOmbrist* form = nullptr;

  void SetUp() override {
    world.scrollingLevel();
    cGameLevelStatics& level = statics<cGameLevelStatics>();
    level.mapHeight = kMapRows;
    level.mapTiles = newByteArray(ActorWorld::kCols * kMapRows);
    for (int col = 0; col < level.wrapGrid->length; ++col) {
      auto* column = static_cast<IntArray*>((*level.wrapGrid)[col]);
      // Row 0 of column 3 therefore points at map index 17 * kCols + 3, the first row of the
      // second band.
      for (int row = 0; row < column->length; ++row) (*column)[row] = (row + 17) * ActorWorld::kCols + col;
    }
    // A fixed seed gives the same random sequence on each run.
    KSLibMath::setRandomSeed(7);
    cGameCameraStatics& camera = statics<cGameCameraStatics>();
    camera.cameraX = 0, camera.cameraY = 0;
    camera.cameraRect = intArrayOf({0, 0, 800, 480});
    camera.playerViewY = 200, camera.playerViewMinY = 77, camera.playerViewMaxY = 470;
    cGameHudStatics& hud = statics<cGameHudStatics>();
    // A timeOutro of 0 is the hold that stops the clock; tests that need it running set -1.
    hud.timeLeft = 100, hud.timeOutro = 0, hud.timeBonus = 0;
    statics<cOmbristStatics>().playerHealth = intArrayOf({0, 100});

    auto* p = newObject<cOmbrist>(ActorWorld::record({25, 1, 300, 200}));
    // The form has to be both in the actor list and the registered player, since the code under
    // test reaches it through the statics too.
    cGame::addActor(p);
    statics<cGameActorStatics>().player = p;
    form = p;
    giveSprite(form, uniformPlayerBank(12, 1));
    place(300, 200);
    cActor::setAnim(form, 4);
    form->offsetX = form->offsetY = -1;
    cOmbrist::collideSecondForm(form);  // the first call after the reset only arms it
  }

  void place(int x, int y) {
    // The position is kept twice, in pixels and in 256ths (300 becomes 76800). Both must agree,
    // and the rectangles are rebuilt so that a test can read bodyBox right away.
    form->x = x, form->y = y;
    form->fineX = x << 8, form->fineY = y << 8;
    cActor::updateRects(form);
  }

  // Sets the ring cell of the map at world (px, py) to `code`.
  void cellAt(int px, int py, int code) { world.setCell(px / 30, (py % 510 + 510) / 30, code); }

  static void keys(int pressed, int held, int released, int heldFrames = 0) {
    // All four fields are overwritten, so a key left out of the call counts as up. The values then
    // stay until the next call, however many frames run.
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    k.keysPressed = pressed, k.keysHeld = held, k.keysReleased = released, k.keysHeldFrames = heldFrames;
  }

  // One frame as the actor update makes it: the animation steps, then the behaviour.
  void frame() {
    cActor::updateAnim(form);
    cOmbrist::updateType25(form);
    cActor::updateRects(form);
  }

  // Shots and burst pieces are both type 24 and differ by state: 6 for a shot, 7 for a piece of
  // the burst. Empty slots in the actor list are skipped.
  static int fragments(int state) {
    const cGameActorStatics& g = statics<cGameActorStatics>();
    int n = 0;
    for (int i = 0; i < g.actorCount; ++i) {
      auto* a = static_cast<cActor*>((*g.actors)[i]);
      if (a && a->type == 24 && a->state == state) ++n;
    }
    return n;
  }
};

TEST_F(SecondForm, TheClockDropsOneUnitEverySixFramesOnlyWhileTheHoldIsNegative) {
  cGameHudStatics& hud = statics<cGameHudStatics>();
  hud.formTickFrames = 6;
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_EQ(hud.timeLeft, 100);  // the hold is 0: the clock stands

  hud.timeOutro = -1;
  // The sixth and twelfth frames, at indices 5 and 11, each take one unit.
  int left[12];
  for (int& t : left) {
    frame();
    t = hud.timeLeft;
  }
  EXPECT_EQ(left[4], 100);
  EXPECT_EQ(left[5], 99);
  EXPECT_EQ(left[10], 99);
  EXPECT_EQ(left[11], 98);
}

TEST_F(SecondForm, LowTimeSetsUpTheWarningOnceAndHalvesTheScrollOnce) {
  cGameHudStatics& hud = statics<cGameHudStatics>();
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  // With one frame per unit the first frame brings the clock from 25 to 24, which sets off the
  // warning.
  hud.timeOutro = -1, hud.timeLeft = 25, hud.formTickFrames = 1;
  camera.scrollSpeed = 4;
  frame();
  ASSERT_EQ(hud.timeLeft, 24);
  EXPECT_TRUE(statics<cActorStatics>().formWarningShown);
  EXPECT_EQ(valuesOf(form->targetSlots), (std::vector<int32_t>{0, 0, -1, 25, -1, 10, 10, -1, -1, -1}));
  EXPECT_EQ(camera.scrollSpeed, 2);
  EXPECT_EQ(statics<cActorStatics>().savedScrollSpeed, 4);
  // The clock keeps falling through these frames; a halving on each of them would have brought the
  // speed down to 0.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(camera.scrollSpeed, 2);

  camera.pendingScrollSpeed = 6;  // a new speed during the warning is halved too
  frame();
  EXPECT_EQ(camera.scrollSpeed, 3);
  EXPECT_EQ(camera.pendingScrollSpeed, 0);
  EXPECT_EQ(statics<cActorStatics>().savedScrollSpeed, 6);

  // The hold is put back to 0 so that the frame leaves the clock at 26, where the warning is
  // withdrawn.
  hud.timeLeft = 26;
  hud.timeOutro = 0;
  frame();
  EXPECT_FALSE(statics<cActorStatics>().formWarningShown);
}

TEST_F(SecondForm, TimeUpPulsesAndEndsTheLife) {
  cGameHudStatics& hud = statics<cGameHudStatics>();
  // One unit is left, so this single frame brings the clock to 0.
  hud.timeOutro = -1, hud.timeLeft = 1, hud.formTickFrames = 1;
  hud.timeBonus = 5;  // no warning while time is still being added
  frame();
  EXPECT_EQ(form->state, 24);
  EXPECT_EQ((*statics<cOmbristStatics>().playerHealth)[1], 0);
  const cActorStatics& a = statics<cActorStatics>();
  EXPECT_TRUE(a.meterActive);
  EXPECT_EQ(a.meterValue, 90);
  EXPECT_EQ(a.meterHold, 999);
  EXPECT_FALSE(a.formWarningShown);
}

TEST_F(SecondForm, ReleasingFireShootsAndASecondReleaseWithinTenFramesDoesNothing) {
  statics<cGameHudStatics>().formShotFrames = 10;
  keys(0, 0, kFire);
  frame();
  EXPECT_EQ(fragments(6), 1);
  for (int i = 0; i < 8; ++i) {
    keys(0, 0, 0);
    frame();
  }
  keys(0, 0, kFire);
  frame();  // nine frames since the shot
  EXPECT_EQ(fragments(6), 1);
  // The refused release must not restart the wait: the next one comes eleven frames after the shot
  // but only two after the refusal, and it does shoot.
  keys(0, 0, 0);
  frame();
  keys(0, 0, kFire);
  frame();
  EXPECT_EQ(fragments(6), 2);
}

TEST_F(SecondForm, HoldingFireChargesAndTheReleaseScattersEightFragmentsOnFrameFive) {
  statics<cGameHudStatics>().formShotFrames = 100;
  place(500, 200);  // right half of the view
  // Fire has been held for 11 frames, which starts the charge in state 17; when that animation
  // ends the form waits in 18 for the release.
  keys(0, kFire, 0, 11);
  frame();
  EXPECT_EQ(form->state, 17);
  for (int i = 0; i < 12 && form->state == 17; ++i) frame();
  EXPECT_EQ(form->state, 18);

  keys(0, 0, kFire);
  frame();
  EXPECT_EQ(form->state, 20);
  // The view is 800 px wide, so x 500 lies past its middle at 400 and the burst is turned to face
  // left.
  EXPECT_EQ(form->facing, 1);
  EXPECT_TRUE(statics<cActorStatics>().formBurstPending);
  EXPECT_EQ(fragments(6), 0);  // the release of a charge is no shot
  keys(0, 0, 0);
  while (form->frame < 5) frame();
  EXPECT_EQ(fragments(7), 8);
  while (form->state == 20) frame();
  // The count is unchanged at the end of the animation, so the burst went off once and not on each
  // frame from the fifth.
  EXPECT_EQ(fragments(7), 8);
  EXPECT_FALSE(statics<cActorStatics>().formBurstPending);
  EXPECT_FALSE(statics<cActorStatics>().meterActive);
  EXPECT_EQ(form->state, 4);
}

TEST_F(SecondForm, LeftRunsSlowlyThenFastAndCapsItsSpeed) {
  struct Step {
    int heldFrames, vx, state;
  };
  // Speed grows by 1024 per frame run, whatever the held count says: the third frame reaches -3072
  // (12 px a frame) and the fourth stays there. The held count picks the animation, 33 up to 14
  // and 30 at 15.
  for (Step s : {Step{1, -1024, 33}, Step{2, -2048, 33}, Step{14, -3072, 33}, Step{15, -3072, 30}}) {
    keys(0, kLeft, 0, s.heldFrames);
    frame();
    EXPECT_EQ(form->vx, s.vx);
    EXPECT_EQ(form->state, s.state);
  }
  keys(0, 0, 0);
  frame();
  EXPECT_EQ(form->vx, -2048);  // settling back to rest
}

TEST_F(SecondForm, UpAtTheTopOfTheViewDoesNothingAndTheSpeedSettlesToTheScroll) {
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  camera.scrollSpeedFine = 512;
  // Equal to playerViewMinY, so the held key is ignored and the speed moves by 1024 a frame
  // towards the scroll's 512. The last step from 0 stops at 512 instead of going on to 1024.
  camera.playerViewY = 77;
  form->vy = -2048;
  keys(0, kUp, 0, 1);
  frame();
  EXPECT_EQ(form->vy, -1024);
  frame();
  EXPECT_EQ(form->vy, 0);
  frame();
  EXPECT_EQ(form->vy, 512);

  // One pixel below the limit the key, still held, works again: 512 - 1024 = -512.
  camera.playerViewY = 78;
  frame();
  EXPECT_EQ(form->vy, -512);
}

TEST_F(SecondForm, ATopCornerInACode21Or22CellCrashesIt) {
  for (int code : {21, 22}) {
    SCOPED_TRACE(code);
    // The crash flag and state outlast a case, so both are reset before the next one.
    statics<cActorStatics>().formCrashed = 0;
    cActor::setAnim(form, 4);
    place(300, 200);
    // The body box is left, top, right, bottom. Only the top right corner lies in the marked cell
    // here.
    int right = (*form->bodyBox)[2], top = (*form->bodyBox)[1];
    cellAt(right, top, code);
    // The crash carries the form up by the scroll speed, from 200 to 197.
    statics<cGameCameraStatics>().scrollSpeed = 3;
    cOmbrist::collideSecondForm(form);
    EXPECT_TRUE(statics<cActorStatics>().formCrashed);
    EXPECT_EQ(form->state, 34);
    EXPECT_EQ(form->y, 197);
    cellAt(right, top, 0);
  }
}

TEST_F(SecondForm, BottomCornersAloneDoNotCrashIt) {
  place(300, 215);  // the top in row 6, the bottom in row 7
  const IntArray& box = *form->bodyBox;
  // The codes under the bottom corners are still stored as foot codes, though they cause no crash.
  cellAt(box[0], box[3], 21);
  cellAt(box[2], box[3], 22);
  cOmbrist::collideSecondForm(form);
  EXPECT_FALSE(statics<cActorStatics>().formCrashed);
  EXPECT_EQ(form->leftFootCode, 21);
  EXPECT_EQ(form->rightFootCode, 22);
}

TEST_F(SecondForm, TheFirstCollisionAfterALevelResetOnlyArms) {
  // Undoes the arming done in SetUp, so the first call passes over the marked cell and the second,
  // at the same place, crashes.
  cActor::resetLevelState();
  const IntArray& box = *form->bodyBox;
  cellAt(box[0], box[1], 21);
  cOmbrist::collideSecondForm(form);
  EXPECT_FALSE(statics<cActorStatics>().formCrashed);
  cOmbrist::collideSecondForm(form);
  EXPECT_TRUE(statics<cActorStatics>().formCrashed);
}

}  // namespace
