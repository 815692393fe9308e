/*
 * Follows a grabber (record type 64) along its path, through its leap at the player and into the
 * struggle that ends in escape or death. Its mode is the index of the current path entry, and from
 * 4 on the path is done. Its state is 0 on the path, 1 in a leap, 2 holding, 3 after a miss and 4
 * or 5 after letting go. Keys, taps and the mash values are shared statics or player fields, so
 * the tests reset them before relying on them.
 */
#include <gtest/gtest.h>

#include "framework/Waypoint.h"
#include "game/cGameKeyStatics.h"
#include "tests/behaviours/ObjectWorld.h"

namespace {

constexpr int kLeft = 0x1000, kRight = 0x2000;

class Grabber : public ::testing::Test {
 protected:
  // Starts with an empty Waypoint table and no tap or pointer, for which -1 stands, so that no
  // touch counts as a struggle.
  void SetUp() override {
    Waypoint::resetTable();
    statics<cGameActorStatics>().stats = newIntArray(4);
    world.place(1000, 100);
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    k.tapX = k.tapY = k.pointerX = k.pointerY = -1;
  }
  // Record words: 7 the look at a missing waypoint, 9-12 the path, 13 the end flag.
  static cActor* grabber(int x, int y, std::initializer_list<int> path, int look = 0, int endFlag = 0) {
    std::vector<int> ids(path);
    // The record has four path entries; -1 fills those that the test leaves out.
    ids.resize(4, -1);
    return BehaviourWorld::addFromRecord({64, 8, x, y, 0, 0, 0, look, 0, ids[0], ids[1], ids[2], ids[3], endFlag});
  }
  // Record words: 4 jump to it, 7 the speed towards it.
  static void waypoint(int id, int x, int y, int speed, int jump = 0) {
    Waypoint::createFromRecord(ActorWorld::record({55, id, x, y, jump, 0, 0, speed, 0}));
  }
  // A grabber that holds the player now.
  cActor* holding(int endFlag = 0) {
    cActor* g = grabber(200, 100, {}, 0, endFlag);
    // The hold is set up directly, with the state, the 30-frame timer and the player at the same
    // spot, so no leap has to be played first.
    cActor::setAnim(g, 2);
    g->timer = 30;
    world.place(200, 100);
    return g;
  }
  static int escapes() { return (*statics<cGameActorStatics>().stats)[0]; }

  ObjectWorld world;
};

TEST_F(Grabber, TravelsItsWaypointsAndLeapsToOneThatAsksForAJump) {
  waypoint(1, 260, 100, 4);
  waypoint(2, 300, 60, 4, 1);
  cActor* g = grabber(200, 100, {1, 2});
  BehaviourWorld::frame({g});
  EXPECT_EQ(g->vx, 4 * 256);
  EXPECT_EQ((*g->params)[1], 4);
  // 60 px at 4 px a frame take 15 frames, so 20 are enough.
  for (int i = 0; i < 20 && g->mode == 0; ++i) BehaviourWorld::frame({g});
  EXPECT_NEAR(g->x, 260, 4);
  EXPECT_EQ(g->state, 1);
  // workFlag9 tells a leap to a Waypoint from one at the player, where it stays false.
  EXPECT_TRUE(g->workFlag9);
  for (int i = 0; i < 20 && g->state == 1; ++i) BehaviourWorld::frame({g});
  EXPECT_EQ(g->state, 0);
  EXPECT_EQ(g->x, 300);
  EXPECT_EQ(g->y, 60);
  EXPECT_EQ(g->mode, 2);
}

TEST_F(Grabber, AMissingWaypointCostsAFrameStandingAndTheLookOfTheRecord) {
  struct Case {
    int look;
    int facing, rising;
  };
  // From facing 0 and workFlag1 1, look 0 turns the grabber, look 3 clears workFlag1, and looks 1
  // and 2 leave both as they were.
  for (Case c : {Case{0, 1, 1}, Case{1, 0, 1}, Case{2, 0, 1}, Case{3, 0, 0}}) {
    SCOPED_TRACE(c.look);
    cActor* g = grabber(200, 100, {77}, c.look);
    g->facing = 0, g->workFlag1 = 1, g->vx = 500;
    BehaviourWorld::frame({g});
    EXPECT_EQ(g->mode, 1);
    EXPECT_EQ(g->vx, 0);
    EXPECT_EQ(g->facing, c.facing);
    EXPECT_EQ(g->workFlag1, c.rising);
    cGame::removeActor(g);
  }
}

TEST_F(Grabber, AJumpToAWaypointBeyondThePathEndsAndTheGrabberGoesOn) {
  // The Waypoint lies where the grabber stands, so the jump lands on the next frame. Mode counts
  // on from the last entry, 3, to 4 and then 5.
  waypoint(4, 200, 100, 4, 1);
  cActor* g = grabber(200, 100, {-1, -1, -1, 4});
  g->mode = 3;
  BehaviourWorld::frame({g});
  ASSERT_EQ(g->state, 1);
  EXPECT_EQ(g->mode, 4);
  BehaviourWorld::frame({g});
  EXPECT_EQ(g->state, 0);
  EXPECT_EQ(g->mode, 5);
  EXPECT_EQ(g->vx, 0);
}

TEST_F(Grabber, WithItsPathDoneItLeapsAtThePlayerAndGrabsItOnContact) {
  cActor* g = grabber(200, 100, {});
  g->mode = 4;
  world.place(1000, 200);
  BehaviourWorld::frame({g});
  ASSERT_EQ(g->state, 1);
  EXPECT_FALSE(g->workFlag9);
  // At most 150 px across and 285 down, then raised by the arc.
  EXPECT_EQ(g->offsetX, 350);
  EXPECT_EQ(g->arcStep, 22);
  EXPECT_EQ(g->offsetY, 248 - 22 * 13);
  // The speed grows with the ratio of width to drop: 248 - 100 = 148 px down, so 1792 x 150 / 148
  // = 1816.
  EXPECT_EQ(g->jumpSpeed, 1792 * 150 / 148);
  world.place(208, 100);
  BehaviourWorld::frame({g});
  EXPECT_EQ(g->state, 2);
  EXPECT_EQ(g->timer, 30);
  EXPECT_EQ(g->x, 208);
  EXPECT_EQ(g->offsetX, -1);
}

TEST_F(Grabber, WhileThePlayerIsInvincibleTheLeapMisses) {
  statics<cOmbristStatics>().debugInvincible = 1;
  cActor* g = grabber(200, 100, {});
  g->mode = 4;
  world.place(300, 200);
  // Stops at the first state past the hold, so a grab followed by a release would end in 4 and not
  // in 3.
  for (int i = 0; i < 60 && g->state < 3; ++i) BehaviourWorld::frame({g});
  EXPECT_EQ(g->state, 3);
  for (int i = 0; i < 10; ++i) BehaviourWorld::frame({g});
  EXPECT_FALSE(ObjectWorld::listed(g));
}

TEST_F(Grabber, TheHeldPlayerBreaksFreeByAlternatingKeysOrTaps) {
  struct Case {
    const char* how;
    std::vector<int> keys;
    bool taps;
    int endFlag;
    bool free;
  };
  // Only a change of key counts, so four presses of the same one free nobody. With a tap in each
  // frame, two frames are enough.
  for (const Case& c : {Case{"left right left", {kLeft, kRight, kLeft}, false, 0, true},
                        Case{"ends in 5", {kLeft, kRight, kLeft}, false, 1, true},
                        Case{"the same key", {kLeft, kLeft, kLeft, kLeft}, false, 0, false},
                        Case{"taps and keys", {kLeft, 0}, true, 0, true}}) {
    SCOPED_TRACE(c.how);
    cActor* g = holding(c.endFlag);
    cActor* other = holding();
    ObjectWorld::drawn({g, other});
    // The last key outlives a case: the first one ends on left, which would make the next case's
    // opening left a repeat.
    statics<cActorStatics>().lastMashKey = 0;
    world.player->mashMeter = 0;
    int before = escapes();
    for (int key : c.keys) {
      BehaviourWorld::keys(key);
      cGameKeyStatics& k = statics<cGameKeyStatics>();
      k.tapX = c.taps ? 400 : -1, k.tapY = c.taps ? 240 : -1;
      BehaviourWorld::frame({g});
    }
    // The end flag picks the state after letting go: 4 + 0 or 4 + 1.
    EXPECT_EQ(g->state, c.free ? 4 + c.endFlag : 2);
    EXPECT_EQ(escapes(), before + (c.free ? 1 : 0));
    if (c.free) {
      EXPECT_EQ(world.player->state, 9);
      // Only g is updated in the loop, so the second holder is released by g's escape.
      EXPECT_EQ(other->state, 4);  // both let go
      EXPECT_EQ(world.player->icon, nullptr);
      EXPECT_EQ(statics<cActorStatics>().touchPromptActive, 0);
    } else {
      EXPECT_EQ(world.player->state, 15);
      EXPECT_NE(world.player->icon, nullptr);
    }
    cGame::removeActor(g);
    cGame::removeActor(other);
    // The case that stays held leaves its icon on the player, which must not carry over into the
    // next.
    cActor::removeIcon(world.player);
  }
}

TEST_F(Grabber, APlayerHeldThirtyFramesDies) {
  cActor* g = holding();
  BehaviourWorld::keys(0);
  // These frames use up the timer of 30 with the player still held; the death comes on the one
  // after.
  for (int i = 0; i < 30; ++i) BehaviourWorld::frame({g});
  EXPECT_EQ(g->state, 2);
  EXPECT_EQ(world.player->state, 15);
  BehaviourWorld::frame({g});
  EXPECT_EQ(BehaviourWorld::life(), 0);
  EXPECT_EQ(g->state, 4);
  EXPECT_EQ(world.player->icon, nullptr);
}

}  // namespace
