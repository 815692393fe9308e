/*
 * Builds objects and use spots from short records, runs one or more frames over them and checks
 * what they do to the player, the item words and other actors. The state in the record picks the
 * behaviour under test, and the outcome is read from actor states, the hit taken and whether the
 * actor is still listed. SetUp gives the player one owned and selected item; loops whose cases
 * change the player or the items call it again, so that one case does not start from the last
 * one's result.
 */
#include <gtest/gtest.h>

#include "game/cGameKeyStatics.h"
#include "tests/behaviours/ObjectWorld.h"

namespace {

class ThrownObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    world.place(100, 100);
    world.readyForHit();
    statics<cOmbristStatics>().ownedItems = 1;
    statics<cOmbristStatics>().currentItem = 1;
  }
  // The sixth word of the record is the state the object starts in; the third and fourth are its
  // position. By default it lies on the player, who is placed at (100, 100).
  static cActor* object(int state, int x = 100, int y = 100) {
    return BehaviourWorld::addFromRecord({16, 40, x, y, 0, state, 0});
  }
  static cOmbristStatics& items() { return statics<cOmbristStatics>(); }

  ObjectWorld world;
};

TEST_F(ThrownObjects, APickupTouchedGivesItsItemAndOnlyItemFourLeavesTheSelectionAndThePlayerAlone) {
  struct Case {
    int state, item, selected, pose;
  } cases[] = {{30, 2, 2, 91}, {38, 16, 16, 91}, {40, 8, 8, 91}, {39, 4, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    // The same pickup 200 px away goes through the same frame and must stay listed, which ties the
    // pickup to contact and not to its mere presence.
    cActor* far = object(c.state, 300);
    cActor* near = object(c.state);
    BehaviourWorld::frame({far, near});
    EXPECT_TRUE(ActorWorld::listed(far));
    EXPECT_FALSE(ActorWorld::listed(near));
    // Owned items are bits and item 1 is owned from the start: picking up 16 gives 1 | 16 = 17.
    // Item 4 gives 5, yet the selection stays 1 and the player's state 0.
    EXPECT_EQ(items().ownedItems, 1 | c.item);
    EXPECT_EQ(items().currentItem, c.selected);
    EXPECT_EQ(world.player->state, c.pose);
    // The touched pickup has left the list by itself; the far one must be taken out by hand before
    // the next case.
    cGame::removeActor(far);
  }
}

// The same state 30 pickup selects item 2 in the test above. With the player in animation 38 it is
// still added, 1 | 2 = 3, but the selection ends at 1.
TEST_F(ThrownObjects, TheUseItemPickedUpWhileHangingFromABarSelectsTheFirstItem) {
  cActor::setAnim(world.player, 38);
  cActor* pickup = object(30);
  BehaviourWorld::frame({pickup});
  EXPECT_EQ(items().ownedItems, 3);
  EXPECT_EQ(items().currentItem, 1);
  EXPECT_EQ(world.player->state, 91);
}

TEST_F(ThrownObjects, AFallingObjectLandsOnGroundOnlyOnceItsBottomIsBelowThePlayersHead) {
  // Its body spans {195..205, 150..170}; the cell under its bottom-right corner is ground.
  world.setCell(6, 5, 20);
  // Cells are 30 px wide, so the corner (205, 170) falls in column 205 / 30 = 6 and row 170 / 30 =
  // 5, the cell set above. With the player's body top at 165 the bottom at 170 is below it and the
  // landing counts; at 180 the same ground is passed over.
  cActor* falling = object(22, 200, 170);
  world.place(100, 185);  // the player's body top at 165
  BehaviourWorld::frame({falling});
  EXPECT_EQ(falling->state, 25);
  EXPECT_EQ(falling->vy, 0);
  EXPECT_GT(ObjectWorld::framesUntilGone(falling), 0);

  cActor* above = object(22, 200, 170);
  world.place(100, 200);  // the player's body top at 180: the object is still above its head
  BehaviourWorld::frame({above});
  EXPECT_EQ(above->state, 22);
}

TEST_F(ThrownObjects, FallingObjectsHitThePlayerAndGoAndTheSecondKindGoesOnceOutOfView) {
  for (int state : {22, 23}) {
    SCOPED_TRACE(state);
    // Makes the player ready to be hit again, since the first kind has just struck in the previous
    // pass.
    world.readyForHit();
    cActor* onPlayer = object(state, 100, 95);
    BehaviourWorld::frame({onPlayer});
    EXPECT_EQ(world.hitTaken(), 4);
    EXPECT_FALSE(ActorWorld::listed(onPlayer));
  }
  cActor* inView = object(23, 400, 200);
  cActor* outOfView = object(23, 3000, 200);
  BehaviourWorld::frame({inView, outOfView});
  EXPECT_TRUE(ActorWorld::listed(inView));
  EXPECT_FALSE(ActorWorld::listed(outOfView));
}

// The hit does not end the flight: the speed of 512 is kept and the object lives on. Only its link
// to the launcher is dropped.
TEST_F(ThrownObjects, AnObjectInFlightHitsThePlayerAndForgetsItsLauncherAfterOneFrame) {
  cActor* launcher = ObjectWorld::placed(11, 300, 100);
  cActor* flying = object(16, 95, 105);
  flying->owner = launcher;
  flying->vx = 512;
  BehaviourWorld::frame({flying});
  EXPECT_EQ(world.hitTaken(), 4);
  EXPECT_EQ(flying->owner, nullptr);
  EXPECT_EQ(flying->vx, 512);
  EXPECT_GT(ObjectWorld::framesUntilGone(flying), 0);
}

TEST_F(ThrownObjects, InAScrollingLevelAnObjectInFlightStandsStillAndStrikesByWhoLaunchedIt) {
  world.scrollingLevel();
  cActor* enemy = object(16, 95, 105);
  enemy->owner = ObjectWorld::placed(30, 500, 300);
  enemy->vx = enemy->vy = 700;
  BehaviourWorld::frame({enemy});
  // An enemy's object takes 38 here, against 4 in the test above where the level does not scroll.
  EXPECT_EQ(world.hitTaken(), 38);
  EXPECT_EQ(enemy->vx, 0);
  EXPECT_EQ(enemy->vy, 0);

  world.readyForHit();
  cActor* target = ObjectWorld::placed(67, 405, 200);
  cActor::setAnim(target, 21);
  ObjectWorld::drawn({target});
  cActor* own = object(16, 400, 200);
  own->owner = world.player;
  BehaviourWorld::frame({own});
  EXPECT_EQ(target->state, 22);
  // The next frame it has forgotten its launcher: it strikes no target of the player's any more.
  cActor::setAnim(target, 21);
  BehaviourWorld::frame({own});
  EXPECT_EQ(target->state, 21);
}

TEST_F(ThrownObjects, AnObjectComingToRestStrikesOnceAtTheEndOfItsAnimationThenRests) {
  cActor* struck = ObjectWorld::placed(19, 405, 200);
  cActor::setAnim(struck, 2);
  ObjectWorld::drawn({struck});
  cActor* resting = object(15, 400, 200);
  int frames = 0;
  // The check runs before each frame, so the struck actor must keep state 2 right up to the frame
  // in which the object leaves state 15. The bound of 20 ends the loop if that never happens.
  while (resting->state == 15 && frames < 20) {
    EXPECT_EQ(struck->state, 2);
    BehaviourWorld::frame({resting});
    ++frames;
  }
  EXPECT_EQ(resting->state, 9);
  EXPECT_EQ(struck->state, 3);
  // Put back into state 2, the actor would show a second strike as state 3 again during the ten
  // resting frames.
  cActor::setAnim(struck, 2);
  for (int i = 0; i < 10; ++i) BehaviourWorld::frame({resting});
  EXPECT_EQ(struck->state, 2);
}

class UseSpots : public ThrownObjects {
 protected:
  static void press(int keys) { statics<cGameKeyStatics>().keysPressed = keys; }
};

// Spot 31 leaves the player's x and facing as they were; 32 and 33 move the player 45 px to the
// left or right of the spot, to 55 or 145, and turn them towards it. The player starts with the
// opposite facing, so a missing turn would be noticed.
TEST_F(UseSpots, FireOnALiveSpotPutsThePlayerIntoItsPose) {
  struct Case {
    int state, pose, x, facing;
  } cases[] = {{31, 216, 100, 0}, {32, 214, 55, 0}, {33, 214, 145, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    items().ownedItems = 3;
    world.player->facing = 1 - c.facing;
    world.player->vx = world.player->vy = 300;
    cActor* spot = object(c.state, 100, 110);
    press(0);
    BehaviourWorld::frame({spot});
    ASSERT_NE(spot->icon, nullptr);
    // The icon's height comes from the player's feet at 100, not from the spot at 110: 100 - 115 =
    // -15.
    EXPECT_EQ(spot->icon->y, 100 - 115);
    EXPECT_EQ(world.player->state, 0);
    press(0x20);  // '5' is fire too
    BehaviourWorld::frame({spot});
    EXPECT_EQ(world.player->state, c.pose);
    EXPECT_EQ(world.player->x, c.x);
    EXPECT_EQ(world.player->y, 110);
    EXPECT_EQ(world.player->facing, c.state == 31 ? 1 - c.facing : c.facing);
    EXPECT_EQ(world.player->vx, 0);
    EXPECT_EQ(world.player->vy, 0);
    press(0);
    BehaviourWorld::frame({spot});  // in its pose the spot is no longer offered
    EXPECT_EQ(spot->icon, nullptr);
    cGame::removeActor(spot);
  }
}

TEST_F(UseSpots, ASpotIsNotOfferedWithoutTheItemAndItsIconGoesWhenThePlayerLeaves) {
  cActor* spot = object(31, 100, 100);
  // Fire is pressed while only item 1 is owned, so neither the icon nor the pose may come. Owning
  // 3, which adds item 2, is what makes the same spot offer itself.
  press(0x10000);
  BehaviourWorld::frame({spot});
  EXPECT_EQ(spot->icon, nullptr);
  EXPECT_EQ(world.player->state, 0);
  items().ownedItems = 3;
  press(0);
  BehaviourWorld::frame({spot});
  EXPECT_NE(spot->icon, nullptr);
  world.place(300, 100);
  BehaviourWorld::frame({spot});
  EXPECT_EQ(spot->icon, nullptr);
}

}  // namespace
