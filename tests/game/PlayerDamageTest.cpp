// Damage to the player's life, the item slots from the owned items, and the box in front of the
// player.

#include <gtest/gtest.h>

#include <vector>

#include "actors/cActor.h"
#include "game/Tables.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "tests/support/TestApplication.h"

namespace {

// Checks damage, item slots, the front box and the action target by calling the game's functions
// directly on a bare player, with no level loaded and no frame loop. The fixture puts the player
// and its life into the shared statics that those functions read, and the tests then look at the
// same statics for the result. Time passes only where a test counts the cooldown down by hand.
// This helper copies an array for comparison and stops at its end, so a null or short array shows
// as a mismatch.
std::vector<int32_t> valuesOf(IntArray* array, int32_t count) {
  std::vector<int32_t> values;
  for (int32_t i = 0; array && i < count && i < array->length; ++i) values.push_back((*array)[i]);
  return values;
}

class PlayerDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    statics<cGameLevelStatics>().level = 0;
    // Entries 2 and 3 of the record place the player at x 300, y 400; the front box expected
    // further down is worked out from these.
    ShortArray* record = newShortArray(25);
    (*record)[2] = 300;
    (*record)[3] = 400;
    player = newObject<cOmbrist>(record);
    statics<cGameActorStatics>().player = player;
    // Life is the entry at index 1, which life() reads back; every test starts with 40.
    statics<cOmbristStatics>().playerHealth = intArrayOf({0, 40});
    statics<cOmbristStatics>().hurtCooldown = 0;
    player->onGround = 1;
  }
  int32_t life() { return (*statics<cOmbristStatics>().playerHealth)[1]; }
  // A frame of play: the player's painting counts the cooldown down.
  void nextFrame() {
    int32_t& cooldown = statics<cOmbristStatics>().hurtCooldown;
    if (cooldown > 0) --cooldown;
  }

  TestApplication app;
  cActor* player = nullptr;
};

TEST_F(PlayerDamage, AHitLeavesTenFramesInWhichTheNextDoesNothing) {
  cGame::damagePlayer(5);
  EXPECT_EQ(life(), 35);
  EXPECT_EQ(statics<cActorStatics>().hurtFlash, 8);
  EXPECT_EQ(statics<cOmbristStatics>().hurtCooldown, 10);
  nextFrame();
  cGame::damagePlayer(5);
  EXPECT_EQ(life(), 35);
  // One frame has already passed, so these nine bring the cooldown from 9 to 0 and the next hit
  // counts: 35 becomes 30.
  for (int i = 0; i < 9; ++i) nextFrame();
  cGame::damagePlayer(5);
  EXPECT_EQ(life(), 30);
}

TEST_F(PlayerDamage, ProtectedStatesAndTheDebugSwitchTakeNoDamage) {
  for (int32_t state : {67, 112, 115, 183, 184, 205}) {
    SCOPED_TRACE(state);
    player->state = state;
    cGame::damagePlayer(5);
    EXPECT_EQ(life(), 40);
  }
  // Back to an unprotected state, so that the debug switch alone has to stop the hit.
  player->state = 0;
  statics<cOmbristStatics>().debugInvincible = 1;
  cGame::damagePlayer(5);
  EXPECT_EQ(life(), 40);
  EXPECT_EQ(statics<cActorStatics>().hurtFlash, 0);
}

TEST_F(PlayerDamage, AKillingHitLeavesExactlyNothingAndLetsGoOfWhatThePlayerHolds) {
  player->mashMeter = 7;
  player->icon = newObject<cActor>();
  player->carried = newObject<cActor>();
  // Far more than the 40 left: life must stop at 0 and not go negative, and no cooldown starts.
  cGame::damagePlayer(999);
  EXPECT_EQ(life(), 0);
  EXPECT_EQ(statics<cOmbristStatics>().hurtCooldown, 0);
  EXPECT_EQ(player->mashMeter, 0);
  EXPECT_EQ(player->icon, nullptr);
  EXPECT_EQ(player->carried, nullptr);
}

TEST_F(PlayerDamage, InAVerticalLevelTheKilledPlayerKeepsWhatItHolds) {
  // Level 1 counts as vertical, while the fixture's level 0 does not.
  statics<cGameLevelStatics>().level = 1;
  player->mashMeter = 7;
  cGame::damagePlayer(50);
  EXPECT_EQ(life(), 0);
  EXPECT_EQ(player->mashMeter, 7);
}

TEST_F(PlayerDamage, EveryOwnedItemButTheAutomaticOneGetsASlotInBitOrder) {
  struct Case {
    int32_t owned;
    std::vector<int32_t> slots;
  };
  // The automatic item is bit 4. So 13, which is 1 + 4 + 8, gives slots 1 and 8, and owning 4
  // alone gives none.
  for (const Case& c : std::vector<Case>{{5, {1}}, {13, {1, 8}}, {0x3F, {1, 2, 8, 16, 32}}, {4, {}}}) {
    SCOPED_TRACE(c.owned);
    // Starts away from 0 so that the reset by buildItemSlots shows.
    statics<cGameHudStatics>().itemSelectorMode = 3;
    statics<cOmbristStatics>().ownedItems = c.owned;
    cGame::buildItemSlots();
    const cGameHudStatics& h = statics<cGameHudStatics>();
    EXPECT_EQ(valuesOf(h.itemSlots, h.itemSlotCount), c.slots);
    // The list ends with -1 right after the last slot, at index 0 when there are no slots.
    EXPECT_EQ((*h.itemSlots)[h.itemSlotCount], -1);
    EXPECT_EQ(h.itemSelectorMode, 0);
  }
}

// The box is 90 wide and 90 high with its bottom at the player's y. Facing 0 it runs from x 300 to
// 390; facing 1 it runs from 210 to 300.
TEST_F(PlayerDamage, TheFrontBoxLiesOnTheFacingSide) {
  cGame::updatePlayerFrontRect();
  EXPECT_EQ(valuesOf(statics<cGameKeyStatics>().playerFrontRect, 4), (std::vector<int32_t>{300, 310, 390, 400}));
  player->facing = 1;
  cGame::updatePlayerFrontRect();
  EXPECT_EQ(valuesOf(statics<cGameKeyStatics>().playerFrontRect, 4), (std::vector<int32_t>{210, 310, 300, 400}));
}

TEST_F(PlayerDamage, ClearingTheActionTargetLeavesNoneAndAnEmptyBox) {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  k.actionTarget = player;
  k.actionTargetPriority = 1;
  cGame::clearActionTarget();
  EXPECT_EQ(k.actionTarget, nullptr);
  // Priority 6 goes with having no target, so clearing must restore it as well as the pointer.
  EXPECT_EQ(k.actionTargetPriority, 6);
  EXPECT_EQ(valuesOf(k.actionTargetRect, 4), (std::vector<int32_t>{0, 0, 0, 0}));
}

}  // namespace
