/*
 * Exercises crates as things that fall, block, carry, break and return. Each crate gets a tall
 * test sprite and normally stands on a solid floor row, while the player is placed near it in a
 * chosen state and speed. The crate's update does the work: it moves the player, changes its state
 * and records itself in the shared platformUnderPlayer. That pointer and the list of drawn actors
 * outlive a single case, so tests that loop reset them between crates.
 */
#include <gtest/gtest.h>

#include "tests/behaviours/ObjectWorld.h"
#include "tests/behaviours/SquadBossWorld.h"

namespace {

constexpr int kUp = 0x4004;
constexpr int kKey1 = 0x2;

// The crates here are tall: a body 30 x 60 px above their feet, on the floor of row 9 unless a
// test takes it away. The player's body is 10 x 20 px.
class Crates : public ::testing::Test {
 protected:
  // Cells are 30 px, so row 9 begins at 270 and feet at 269 stand on it. The crate then spans 209
  // to 269 in height, with its left edge at 285.
  static constexpr int kX = 300, kFloor = 269;
  static constexpr int kTop = kFloor - 60, kLeft = kX - 15;

  Crates() {
    for (int col = 0; col < ActorWorld::kCols; ++col) world.setCell(col, 9, 12);
  }
  // Record words: 5 state, 7 layer, 8 the crate's word.
  cActor* crate(int state, int word = 0, int x = kX, int y = kFloor) {
    // Words 2 and 3 become the crate's home, to which a broken crate returns.
    cActor* c = BehaviourWorld::addFromRecord({15, 0, x, y, 0, state, 0, 5, word});
    c->sprite = crateBank;
    // The boxes were made from the record's own sprite, so they must be worked out again once the
    // tall bank is in place.
    cActor::updateRects(c);
    return c;
  }
  void playerAt(int x, int y, int state, int facing = 0) {
    world.place(x, y);
    cActor::setAnim(p(), state);
    p()->facing = facing;
  }
  // Gives up quietly after the limit, so the caller has to check the outcome itself.
  static void runUntilState(cActor* a, int state, int limit = 20) {
    for (int i = 0; i < limit && a->state != state; ++i) BehaviourWorld::frame({a});
  }
  cOmbrist* p() { return world.player; }
  // Returned by reference so that tests can set the pointer as well as read it.
  static cActor*& under() { return statics<cActorStatics>().platformUnderPlayer; }

  ObjectWorld world;
  // Declared after world, because members are built in order and the bank is made once the test
  // world exists.
  Brevix* crateBank = fightBank(11, 3, {-15, -60, 30, 60}, false);
};

TEST_F(Crates, AnUnsupportedCrateFallsSixteenPixelsAFrameUnlessATallOneIsHeld) {
  struct Case {
    int state, word, drop;
  } cases[] = {{6, 0, 16}, {10, -1, 16}, {10, 3, 0}};
  for (const Case& c : cases) {
    cActor* a = crate(c.state, c.word, kX, 150);
    BehaviourWorld::frame({a});
    BehaviourWorld::frame({a});
    // Measured on the third frame, when the fall has its full speed. At most 48 px below 150 the
    // crate is still far above the floor.
    int y = a->y;
    BehaviourWorld::frame({a});
    EXPECT_EQ(a->y - y, c.drop) << c.state << " " << c.word;
    cGame::removeActor(a);
  }
}

TEST_F(Crates, AGroundedPlayerWalkingIntoACrateStopsAndClimbsOnlyATallOneWithRoomAbove) {
  struct Case {
    int state;
    bool roomAbove, climbs;
  } cases[] = {{6, true, false}, {8, true, false}, {10, true, true}, {10, false, false}};
  for (const Case& c : cases) {
    // The top, 209, lies in row 6, so the cell that decides about room is row 5 of column 10.
    world.setCell(kX / 30, kTop / 30 - 1, c.roomAbove ? 0 : 12);
    cActor* a = crate(c.state);
    playerAt(kLeft - 2, kFloor, 11);
    p()->vx = 768;
    BehaviourWorld::frame({a});
    EXPECT_EQ(p()->vx, 0) << c.state;
    EXPECT_EQ(p()->state, c.climbs ? 109 : 11) << c.state;
    // The player starts at 283. Blocked, it is pushed back by half its 10 px body to 285 - 5 =
    // 280; climbing, it is put on the edge itself, 285.
    EXPECT_EQ(p()->x, c.climbs ? kLeft : kLeft - 5) << c.state;
    EXPECT_EQ(under(), c.climbs ? a : nullptr) << c.state;
    cGame::removeActor(a);
    // The static would otherwise still point to the removed crate and spoil the next case, which
    // expects null.
    under() = nullptr;
  }
}

TEST_F(Crates, AFallOntoATallCrateLandsOnItsTopAndTheForwardKeysJumpOffAtOnce) {
  struct Case {
    int facing;
    int32_t held;
    int state;
  } cases[] = {{0, 0, 5}, {0, kUp, 22}, {1, kKey1, 22}, {0, kKey1, 5}};
  for (const Case& c : cases) {
    cActor* a = crate(10);
    playerAt(kX + 5, kTop + 2, 43, c.facing);
    p()->vy = 1024;
    // The keys are passed as held, not newly pressed. The same key 0x2 jumps off with facing 1 but
    // only lands with facing 0.
    BehaviourWorld::keys(0, c.held);
    BehaviourWorld::frame({a});
    EXPECT_EQ(p()->state, c.state) << c.facing << " " << c.held;
    EXPECT_EQ(p()->y, kTop + 1);
    EXPECT_EQ(p()->vy, 0);
    EXPECT_EQ(under(), a);
    cGame::removeActor(a);
    under() = nullptr;
  }
}

// Exactly on the edge, the player slides off beside the crate if it was moving onto it.
TEST_F(Crates, AFallOntoACratesEdgeDropsThePlayerBesideIt) {
  cActor* a = crate(10);
  playerAt(kLeft, kTop + 2, 43);
  p()->vx = 512;
  BehaviourWorld::frame({a});
  // 280 is the crate's left edge, 285, less half the player's width, so the bodies no longer
  // overlap.
  EXPECT_EQ(p()->x, kX - 20);
  EXPECT_EQ(p()->vx, 0);
  EXPECT_EQ(p()->vy, 3840);
  EXPECT_EQ(under(), nullptr);
}

// Close above a plain crate, the block lands the player first, in its own carried pose.
TEST_F(Crates, ALowFallOntoAPlainCrateIsTheBlocksLanding) {
  cActor* a = crate(6);
  // The feet at 234 are 25 px below the crate's top, yet the landing lifts them to 210.
  playerAt(kX + 5, kFloor - 35, 43);
  p()->vy = 1024;
  BehaviourWorld::frame({a});
  EXPECT_EQ(p()->state, 209);
  EXPECT_EQ(p()->y, kTop + 1);
  EXPECT_EQ(under(), a);
}

TEST_F(Crates, AStruckCrateComesBackHomeAndOneBrokenForGoodIsGoneAndLetsGoOfThePlayer) {
  cActor* a = crate(6);
  a->x = kX + 60;
  // x was changed directly, so the body box has to follow before the trap can meet it at its new
  // place.
  cActor::updateRects(a);
  cActor* trap = ObjectWorld::placed(44, kX + 50, kFloor);
  ObjectWorld::drawn({trap});
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->state, 7);
  // With the trap out of the drawn list nothing strikes the crate again while it comes back.
  ObjectWorld::drawn({});
  runUntilState(a, 6);
  EXPECT_EQ(a->x, kX);
  EXPECT_EQ(a->y, kFloor);

  // A barrel's blast, a crate placed broken (it has no home), or the carrier under the player.
  cActor* blasted = crate(6);
  cActor::setAnim(blasted, 7);
  (*blasted->params)[3] = 1;
  cActor* placedBroken = crate(7);
  cActor* run = crate(6);
  cActor* platform = ObjectWorld::placed(43, kX, kFloor);
  platform->state = 1;
  under() = platform;
  BehaviourWorld::frame({run});
  for (cActor* c : {blasted, placedBroken, run}) {
    EXPECT_EQ(c->state, 7);
    // run was broken by the platform under the player, so that pointer must stay. The other two
    // are put under the player to show that they let go of it.
    if (c != run) under() = c;
    EXPECT_GT(ObjectWorld::framesUntilGone(c), 0);
    if (c != run) {
      EXPECT_EQ(under(), nullptr);
    }
  }
}

TEST_F(Crates, AHiddenCrateIsRemovedAndLetsGoOfThePlayer) {
  cActor* a = crate(10);
  under() = a;
  a->flags |= ActorFlag::kHidden;
  BehaviourWorld::frame({a});
  EXPECT_FALSE(ActorWorld::listed(a));
  EXPECT_EQ(under(), nullptr);
}

TEST_F(Crates, ACrateRidesATypeSixtySixPlatformUntilTheyPartThenFalls) {
  // Without the floor row only the carrier can hold the crate up.
  for (int col = 0; col < ActorWorld::kCols; ++col) world.setCell(col, 9, 0);
  cActor* carrier = ObjectWorld::placed(66, kX, 150);
  carrier->vx = 512;
  ObjectWorld::drawn({carrier});
  cActor* a = crate(6, 0, kX, 140);
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->carrier, carrier);
  EXPECT_EQ(a->y, 131);
  int x = a->x;
  BehaviourWorld::frame({a});
  // Speeds count 256 to the pixel, so the carrier's 512 moves the crate 2 px a frame.
  EXPECT_EQ(a->x, x + 2);
  // Only the crate is run, so it drifts along the carrier until they part, within 60 px.
  for (int i = 0; i < 30 && a->carrier; ++i) BehaviourWorld::frame({a});
  EXPECT_EQ(a->carrier, nullptr);
  BehaviourWorld::frame({a});
  EXPECT_EQ(a->vy, 4096);
}

TEST_F(Crates, WhenThePlayerDiesTheCrateOnlyLetsGoOfIt) {
  cActor* a = crate(6, 0, kX, 150);
  playerAt(kX, kFloor, 50);
  cActor::setAttachedActor(p(), a);
  BehaviourWorld::frame({a});
  EXPECT_EQ(p()->attached, nullptr);
  // The crate hangs in the air at 150 but has no fall speed: with the player in state 50 its
  // update goes no further than the release.
  EXPECT_EQ(a->vy, 0);
}

}  // namespace
