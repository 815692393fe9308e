// The soldier's falls, deaths and bodies, the struggle after the finishing slide, the holds that
// follow the player's moves, and its rides on carriers.

#include <gtest/gtest.h>

#include "game/cGameHudStatics.h"
#include "tests/behaviours/SoldierWorld.h"

namespace {

class SoldierFalls : public ::testing::Test {
 protected:
  SoldierWorld world;
  static cActorStatics& actors() { return statics<cActorStatics>(); }

  // A soldier starting to fall from feet line y onto the floor of row 8 (landing at y 241).
  cActor* fallingFrom(int y, int kind) {
    cActor* s = world.soldier(300, 25, kind);
    s->y = y, s->fineY = y << 8;
    (*s->params)[2] = -1;
    return s;
  }
};

// It falls 20 px a frame; from y 121 it lands at 241 after 120 px, from 120 after 121.
TEST_F(SoldierFalls, AFallOfUpTo120PixelsIsStoodUpFromAndALongerOneKills) {
  struct Case {
    int y, kind, state;
  } cases[] = {{121, 0, 2}, {121, 2, 40}, {120, 0, 0}, {120, 1, 0}, {120, 2, 43}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.y << " kind " << c.kind);
    cActor* s = fallingFrom(c.y, c.kind);
    ASSERT_TRUE(SoldierWorld::framesUntil(s, c.state, 20));
    EXPECT_EQ(s->y, 241);
    EXPECT_EQ(s->vy, 0);
    EXPECT_EQ((*s->params)[2], -1);
    cGame::removeActor(s);
  }
}

TEST_F(SoldierFalls, ADeadlyCellKillsWhateverTheHeight) {
  world.setCell(10, 7, 2);
  cActor* s = fallingFrom(181, 0);
  ASSERT_TRUE(SoldierWorld::framesUntil(s, 0, 10));
  EXPECT_EQ(s->y, 211);
}

TEST_F(SoldierFalls, ASoldierWithNoFloorUnderItLosesItsFooting) {
  cActor* s = world.soldier(300, 2);
  world.setCell(10, 8, 0);
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->state, 27);
  ASSERT_TRUE(SoldierWorld::framesUntil(s, 25, 10));
}

TEST_F(SoldierFalls, ALevelSoldierLiesAsABodyAndAGroupSoldierIsRemoved) {
  cActor* s = world.soldier(300, 0);
  int defeated = SoldierWorld::stat(0);
  ASSERT_TRUE(SoldierWorld::framesUntil(s, 139, 20));
  EXPECT_EQ(SoldierWorld::stat(0), defeated + 1);
  EXPECT_EQ(s->mode, 2);
  ASSERT_TRUE(SoldierWorld::framesUntil(s, 139, 20));
  for (int i = 0; i < 10 && !(s->flags & ActorFlag::kDormant); ++i) SoldierWorld::frames(s, 1);
  EXPECT_TRUE(s->flags & ActorFlag::kDormant);
  EXPECT_FALSE(s->flags & ActorFlag::kAlwaysAwake);
  EXPECT_TRUE(ActorWorld::listed(s));

  cActor* made = world.soldier(330, 0);
  made->id = 5000;
  for (int i = 0; i < 10 && ActorWorld::listed(made); ++i) SoldierWorld::frames(made, 1);
  EXPECT_FALSE(ActorWorld::listed(made));
  EXPECT_EQ(SoldierWorld::stat(0), defeated + 1);
}

// A removed soldier must not stay where the player, the camera or the touch code still look.
TEST_F(SoldierFalls, ARemovedSoldierLeavesNoClassWideSlotBehind) {
  cActor* made = world.soldier(330, 0);
  made->id = 5001;
  actors().meleeOpponent = actors().cameraKeepsStepping = actors().mashTarget = actors().takedownTarget = made;
  statics<cGameKeyStatics>().actionTarget = made;
  for (int i = 0; i < 10 && ActorWorld::listed(made); ++i) SoldierWorld::frames(made, 1);
  ASSERT_FALSE(ActorWorld::listed(made));
  EXPECT_EQ(actors().meleeOpponent, nullptr);
  EXPECT_EQ(actors().cameraKeepsStepping, nullptr);
  EXPECT_EQ(actors().mashTarget, nullptr);
  EXPECT_EQ(actors().takedownTarget, nullptr);
  EXPECT_EQ(statics<cGameKeyStatics>().actionTarget, nullptr);
}

TEST_F(SoldierFalls, ATakenDownSoldierBecomesABodyAndCounts) {
  cActor* s = world.soldier(300, 20);
  int defeated = SoldierWorld::stat(0);
  ASSERT_TRUE(SoldierWorld::framesUntil(s, 139, 20));
  EXPECT_EQ(s->health, 0);
  EXPECT_EQ(SoldierWorld::stat(0), defeated + 1);
}

class Struggle : public SoldierFalls {
 protected:
  // Down after the finishing slide, the player reaching it.
  void SetUp() override {
    world.playerAt(300, 0, 0);
    s = world.soldier(300, 174, 0, 1);
    SoldierWorld::frames(s, 1);
    ASSERT_EQ(s->state, 175);
  }
  cActor* s = nullptr;
};

TEST_F(Struggle, TheStruggleStartsAtFortyWithThePlayerHeld) {
  EXPECT_EQ(world.player->state, 310);
  EXPECT_EQ(world.player->x, 300);
  EXPECT_EQ(world.player->facing, 0);
  EXPECT_EQ(s->mashMeter, 40);
  EXPECT_EQ(actors().mashTarget, s);
}

TEST_F(Struggle, WithoutPressesTheSoldierWinsAfterFortyFrames) {
  SoldierWorld::frames(s, 39);
  EXPECT_EQ(s->state, 175);
  ASSERT_NE(s->icon, nullptr);
  EXPECT_EQ(s->icon->state, 8);
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->state, 177);
  EXPECT_EQ(world.player->state, 312);
  EXPECT_EQ(s->icon, nullptr);
  EXPECT_EQ(s->layer, 100);
  EXPECT_EQ(actors().mashTarget, nullptr);
}

TEST_F(Struggle, FirePressesToEightyWinItForThePlayer) {
  int before = (*statics<cGameActorStatics>().stats)[5];
  SoldierWorld::press(SoldierWorld::kFire);
  SoldierWorld::frames(s, 4);
  EXPECT_EQ(s->state, 175);
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->state, 176);
  EXPECT_EQ(s->health, 0);
  EXPECT_EQ(world.player->state, 311);
  EXPECT_EQ((*statics<cGameActorStatics>().stats)[5], before + 3);
  EXPECT_EQ(actors().mashTarget, nullptr);
  EXPECT_TRUE(statics<cGameHudStatics>().stillFrameRequested);
}

TEST_F(Struggle, APlayerThrownOutOfTheStruggleEndsIt) {
  cActor::setAnim(world.player, 9);
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->state, 177);
  EXPECT_EQ(actors().mashTarget, nullptr);
}

// The player's frame can run past the soldier's three frames of the same hold.
TEST_F(SoldierFalls, AHeldSoldierFollowsThePlayerUpToItsOwnLastFrame) {
  cActor* s = world.soldier(300, 133);
  world.playerAt(320, 270, 0, 236);
  world.player->frame = 5;
  world.player->frameTimer = 1;
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->x, 320);
  EXPECT_EQ(s->y, 236);
  EXPECT_EQ(s->frame, 2);
  cActor::setAnim(world.player, 0);
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->state, 135);
}

// The body spans x 300..310 with its top at y 219 (row 7); the player's body is 10 px wide, so
// the two places are x 290 (column 9) and 320. The soldier's body then keeps the player clear.
TEST_F(SoldierFalls, ThePlayerOnItsHeadIsPutDownBesideItWhenTheTimeIsUp) {
  for (bool wallLeft : {false, true}) {
    SCOPED_TRACE(wallLeft);
    world.setCell(9, 7, wallLeft ? 20 : 0);
    cActor* s = world.soldier(305, 24);
    s->subState = 6;
    s->timer = 1;
    world.playerAt(300, 89, 0, 219);
    SoldierWorld::frames(s, 1);
    EXPECT_EQ(world.player->y, 219);
    EXPECT_EQ(world.player->x, 305);
    EXPECT_EQ(s->state, 24);
    SoldierWorld::frames(s, 1);
    EXPECT_EQ(s->state, 5);
    EXPECT_EQ(s->mode, 1);
    EXPECT_EQ(world.player->state, 43);
    EXPECT_EQ(s->leftScanCode, wallLeft ? 20 : 0);
    if (wallLeft) EXPECT_GE(world.player->x, 315);
    else EXPECT_LE(world.player->x, 295);
    EXPECT_EQ(world.player->facing, wallLeft ? 1 : 0);
    cGame::removeActor(s);
  }
}

class Riding : public SoldierFalls {
 protected:
  // A type-51 carrier spanning x 250..350 with its top at y 200.
  cActor* carrier = ActorWorld::actorAt(300, 220, world.bank, 51);
  void SetUp() override {
    carrier->id = 61;
    carrier->bodyBox = intArrayOf({250, 200, 350, 220});
  }
  cActor* soldierLinked(int x, int y, int state, int mode) {
    cActor* s = world.soldier(x, state);
    (*s->params)[7] = 61;
    s->y = y, s->fineY = y << 8;
    s->mode = mode;
    cActor::updateRects(s);
    return s;
  }
};

TEST_F(Riding, AFallingSoldierThatTouchesItsCarrierBoardsIt) {
  cActor* s = soldierLinked(300, 190, 25, 1);
  SoldierWorld::frames(s, 2);
  EXPECT_EQ(s->carrier, carrier);
  EXPECT_EQ(s->state, 2);
  EXPECT_EQ(s->mode, 0);
  EXPECT_EQ(s->y, 203);  // kept on the top
  SoldierWorld::frames(s, 3);
  EXPECT_EQ(s->state, 2);  // the carrier holds it up
}

TEST_F(Riding, APatrollingSoldierBoardsWithoutStopping) {
  cActor* s = soldierLinked(300, 205, 3, 0);
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->carrier, carrier);
  EXPECT_EQ(s->state, 3);
}

TEST_F(Riding, ACarrierAtItsEndSendsItsRidersAway) {
  cActor* s = soldierLinked(300, 205, 2, 0);
  SoldierWorld::frames(s, 1);
  ASSERT_EQ(s->carrier, carrier);
  cActor::setAnim(carrier, 2);
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->state, 96);
  for (int i = 0; i < 10 && ActorWorld::listed(s); ++i) SoldierWorld::frames(s, 1);
  EXPECT_FALSE(ActorWorld::listed(s));
}

TEST_F(Riding, ACarrierMovingOutFromUnderTheSoldierIsLost) {
  cActor* s = soldierLinked(300, 205, 2, 0);
  SoldierWorld::frames(s, 1);
  ASSERT_EQ(s->carrier, carrier);
  (*s->params)[7] = -1;
  carrier->bodyBox = intArrayOf({400, 200, 500, 220});
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->carrier, nullptr);
}

// Over open air an alerted rider is kept on the carrier; a calm one walks off.
TEST_F(Riding, AnAlertedRiderIsKeptOffTheCarriersEnds) {
  world.playerAt(560, 0, 1, 100);
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    cActor* s = soldierLinked(346, 205, 2, 0);
    SoldierWorld::frames(s, 1);
    ASSERT_EQ(s->carrier, carrier);
    s->mode = mode;  // boarding calmed it
    SoldierWorld::face(s, 0);
    s->vx = 512;
    cActor::updateRiding(s);
    if (mode == 1) {
      EXPECT_EQ(s->x, 345);
      EXPECT_EQ(s->state, 23);
    } else {
      EXPECT_EQ(s->x, 346);
      EXPECT_EQ(s->state, 2);
    }
    cGame::removeActor(s);
  }
}

}  // namespace
