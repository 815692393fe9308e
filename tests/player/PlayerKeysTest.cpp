/*
 * Calls the player's key handling and standing code directly and checks which state, speed and
 * facing a set of keys leads to. Input is written straight into cGameKeyStatics by hold(), and it
 * stays there until the next hold(), so repeated calls see the same keys. The first call may only
 * turn the player, which is why some tests call the handler twice.
 */
#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "game/cGameKeyStatics.h"
#include "tests/player/PlayerWorld.h"

namespace {

class PlayerKeys : public ::testing::Test {
 protected:
  PlayerWorld world;
  // Declared after world so that the world is built first.
  cOmbrist* player = standingPlayer();

  static cOmbrist* standingPlayer() {
    cOmbrist* p = PlayerWorld::playerAt(100, 150);
    p->onGround = 1;
    p->mode = 0;
    statics<KSLibLoopStatics>().frameCounter = 1;  // not an idle-variant frame
    return p;
  }
  static void hold(int32_t keys, int32_t pressed = 0) {
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    k.keysHeld = keys;
    k.keysPressed = pressed;
  }
};

TEST_F(PlayerKeys, TheKeyBehindFirstOnlyTurns) {
  player->facing = 0;
  player->mode = 2;
  hold(0x1010);
  EXPECT_TRUE(cOmbrist::handleMoveKeys(player));
  EXPECT_EQ(player->facing, 1);
  EXPECT_EQ(player->vx, 0);
  EXPECT_NE(player->state, 12);
  EXPECT_TRUE(cOmbrist::handleMoveKeys(player));
  EXPECT_EQ(player->state, 12);
  EXPECT_LT(player->vx, 0);
}

TEST_F(PlayerKeys, SevenAndNineMoveButOneAndThreeDoNot) {
  struct Case { int32_t key; uint8_t facing; bool runs; };
  for (Case c : {Case{0x80, 1, true}, Case{0x200, 0, true}, Case{0x2, 1, false}, Case{0x8, 0, false}}) {
    cActor::setAnim(player, 0);
    // The player already faces the way of the key, so no call is spent on turning and one is
    // enough to show the run.
    player->facing = c.facing;
    hold(c.key);
    cOmbrist::handleMoveKeys(player);
    EXPECT_EQ(player->state == 12, c.runs) << c.key;
  }
}

TEST_F(PlayerKeys, DoublePressBehindDashesBackOnlyInModeZero) {
  player->facing = 1;
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  hold(0x2040, 0x2040);
  // The same key as the last press, two frames ago, makes this a double press. The player faces
  // left, so the right key is behind it and the dash goes right at 24 px a frame. In mode 1 the
  // same keys merely turn it.
  k.lastPressedSet = 0x2040;
  k.framesSinceLastPress = 2;
  cOmbrist::handleMoveKeys(player);
  EXPECT_EQ(player->state, 10);
  EXPECT_EQ(player->vx, 6144);

  cActor::setAnim(player, 0);
  player->mode = 1;
  cOmbrist::handleMoveKeys(player);
  EXPECT_EQ(player->state, 0);
  EXPECT_EQ(player->facing, 0);
}

TEST_F(PlayerKeys, GrantsTheTailsPermissionsAndStopsARunIntoASkid) {
  cOmbristStatics& ps = statics<cOmbristStatics>();
  player->valueD = 1;
  cActor::setAnim(player, 12);
  // Four run frames are enough for the skid in state 11; with three the player goes straight to
  // standing.
  ps.runFrames = 4;
  hold(0);
  EXPECT_TRUE(cOmbrist::handleMoveKeys(player));
  EXPECT_EQ(player->state, 11);
  EXPECT_EQ(player->valueD, 0);
  EXPECT_TRUE(ps.allowJump && ps.allowItemUse && ps.allowLedgeProbe);

  ps.runFrames = 3;
  cActor::setAnim(player, 12);
  cOmbrist::handleMoveKeys(player);
  EXPECT_EQ(player->state, 0);
}

// The same key gives the slide, state 32, at a speed of 1000 and the crouch, state 78, at 0.
TEST_F(PlayerKeys, DownSlidesWhenMovingAndCrouchesWhenStill) {
  hold(0x8100);
  player->vx = 1000;
  EXPECT_TRUE(cOmbrist::handleMoveKeys(player));
  EXPECT_EQ(player->state, 32);
  cActor::setAnim(player, 0);
  player->vx = 0;
  cOmbrist::handleMoveKeys(player);
  EXPECT_EQ(player->state, 78);
}

TEST_F(PlayerKeys, EveryHundredthFrameStandsInTheIdleVariant) {
  hold(0);
  statics<KSLibLoopStatics>().frameCounter = 200;
  cOmbrist::standStill(player);
  EXPECT_EQ(player->state, 1);
  statics<KSLibLoopStatics>().frameCounter = 201;
  cOmbrist::standStill(player);
  EXPECT_EQ(player->state, 1);  // the variant plays to its end
}

TEST_F(PlayerKeys, StandingWithoutFloorFallsUnlessOwned) {
  player->onGround = 0;
  // An owner keeps a player without floor from falling; the test uses the player itself as that
  // owner.
  player->owner = player;
  hold(0);
  EXPECT_TRUE(cOmbrist::standStill(player));
  EXPECT_EQ(player->state, 0);
  player->owner = nullptr;
  cOmbrist::standStill(player);
  EXPECT_EQ(player->state, 43);
  EXPECT_EQ(player->ay, 2048);
  EXPECT_FALSE(statics<cOmbristStatics>().allowJump);
}

TEST_F(PlayerKeys, CrouchedUnderALowCeilingStaysDown) {
  cActor::setAnim(player, 79);
  IntArray& box = *player->bodyBox;
  // The column comes from the middle of the body box and the row is the one above its top, so the
  // cell sits right over the head. Code 13 there blocks standing up, and code 0 lets the up key
  // lead to state 80.
  world.setCell((box[0] + box[2]) / 2 / 30, box[1] / 30 - 1, 13);
  hold(0x4004);
  cOmbrist::handleMoveKeys(player);
  EXPECT_EQ(player->state, 79);
  world.setCell((box[0] + box[2]) / 2 / 30, box[1] / 30 - 1, 0);
  cOmbrist::handleMoveKeys(player);
  EXPECT_EQ(player->state, 80);
}

}  // namespace
