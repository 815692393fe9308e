/*
 * Drives the player's object and item-attack states by hand and checks the state, speed and actor
 * changes that follow. A test puts the player into a numbered state with setAnim, links an actor
 * through owner, attached or playerTarget, then calls objectState or itemAttackState, or runs
 * whole frames. The second fixture starts with the player already hidden in an object. Key state
 * is set before the call that reads it, and an animation has to be run to its end where a queued
 * state is to take over.
 */
#include "player/PlayerStates.h"
#include "tests/player/OnFootFixture.h"

namespace {

using namespace playerstates;

class PlayerObjects : public OnFoot {};

// A type-27 object at x 320: its attack box (0..15 px right of x) is centred on 327.
TEST_F(PlayerObjects, AWalkToAHidingObjectSnapsToItsCentreWithinFivePixels) {
  cActor* closet = ActorWorld::actorAt(320, kStandY, cGame::getSprite(1), 27);
  player->owner = closet;
  cActor::setAnim(player, 267);
  std::vector<int> xs;
  // The walk goes 4 px a frame. At 320 the centre is still 7 px off; the next step would reach
  // 324, 3 px short of 327, so the player is put on 327 and state 268 begins. The bound of 12 ends
  // the loop if that never happens.
  for (int i = 0; i < 12 && player->state == 267; ++i) {
    frame();
    xs.push_back(player->x);
    EXPECT_EQ(statics<cOmbristStatics>().hurtCooldown, 100);
  }
  EXPECT_EQ(xs, (std::vector<int>{300, 304, 308, 312, 316, 320, 327}));
  EXPECT_EQ(player->state, 268);
  EXPECT_EQ(closet->state, 1);
}

TEST_F(PlayerObjects, AJumpToAPlatformFliesAFixedNumberOfFrames) {
  struct Case {
    int type, dx, dy, frames;
  };
  // For type 51 one distance below 90 px is enough for the short flight of 5 frames, while 90 on
  // both axes takes 10. Type 66 takes 8 at both distances.
  for (Case c : {Case{51, 89, 200, 5}, Case{51, 200, 89, 5}, Case{51, 90, 90, 10}, Case{66, 60, 0, 8},
                 Case{66, 300, 300, 8}}) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.dx << ", " << c.dy);
    cActor* to = ActorWorld::actorAt(player->x + c.dx, player->y + c.dy, cGame::getSprite(1), c.type);
    player->attached = to;
    cActor::setAnim(player, 235);
    player->frame = 1;
    objectState(player);
    // Speeds are in 256ths of a pixel per frame, cut to an integer: 89 px in 5 frames gives 22784
    // / 5 = 4556.
    EXPECT_EQ(player->vx, c.dx * 256 / c.frames);
    EXPECT_EQ(player->vy, c.dy * 256 / c.frames);
  }
  // With nothing attached the jump has a fixed speed of 28 px across and 39 px up per frame (7168
  // / 256 and 9984 / 256).
  player->attached = nullptr;
  objectState(player);
  EXPECT_EQ(player->vx, 7168);
  EXPECT_EQ(player->vy, -9984);
}

TEST_F(PlayerObjects, TheStruggleEndsInThirtyFramesWithoutMashing) {
  cActor* soldier = ActorWorld::actorAt(330, kStandY, cGame::getSprite(1), 11);
  statics<cActorStatics>().playerTarget = soldier;
  cActor::setAnim(player, 271);
  // No key is set, so the timer loses one per call and the hold ends on call 30. The limit of 40
  // only keeps a broken countdown from looping for good.
  player->timer = 30;
  int frames = 0;
  while (player->state == 271 && frames < 40) {
    objectState(player);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(soldier->state, 5);
  EXPECT_EQ(soldier->mode, 1);
  EXPECT_EQ(player->icon, nullptr);
}

TEST_F(PlayerObjects, HeldByAnotherActorTheUpdateStopsAtOnce) {
  for (int s : {225, 244, 250, 294, 310, 313}) {
    cActor::setAnim(player, s);
    EXPECT_FALSE(objectState(player));
  }
}

// Every player animation lasts three frames of two ticks.
TEST_F(PlayerObjects, TheItemTwoAttacksAlternateOnEachPress) {
  cActor::setAnim(player, 286);
  keys(0x10020);
  itemAttackState(player);
  // The press only queues 287 in returnState; the state itself changes when the animation ends.
  EXPECT_EQ(player->returnState, 287);
  keys(0x10020);
  itemAttackState(player);  // a second press queues the same again
  EXPECT_EQ(player->returnState, 287);
  // With the keys still set, 287 would queue a further attack instead of returning to state 0.
  keys(0);
  endAnimation();
  itemAttackState(player);
  EXPECT_EQ(player->state, 287);
  EXPECT_EQ(player->returnState, -1);
  endAnimation();
  itemAttackState(player);
  EXPECT_EQ(player->state, 0);
}

TEST_F(PlayerObjects, AnyDirectionOrDigitButFiveLeavesTheReadyStateAtOnce) {
  for (int key : {0x4004, 0x2, 0x8, 0x1010, 0x80, 0x200, 0x100}) {
    cActor::setAnim(player, 303);
    // The key goes in as held, not as newly pressed.
    keys(0, key);
    EXPECT_TRUE(itemAttackState(player));
    EXPECT_EQ(player->state, 0);
  }
  cActor::setAnim(player, 303);
  keys(0x10020);
  EXPECT_FALSE(itemAttackState(player));
  EXPECT_EQ(player->state, 303);
}

}  // namespace

namespace {

using namespace playerstates;

class PlayerHiding : public OnFoot {
 protected:
  cActor* closet = nullptr;
  cActor* soldier = nullptr;

  // Hidden in a type-27 object that has taken the player in (state 2, player drawn behind it).
  void SetUp() override {
    // The base fixture has to run first, as the lines below write to its player.
    OnFoot::SetUp();
    closet = ActorWorld::actorAt(300, kStandY, cGame::getSprite(1), 27);
    cActor::setAnim(closet, 2);
    player->owner = closet;
    player->layer = -2;
    cActor::setAnim(player, 268);
    endAnimation();
  }
};

TEST_F(PlayerHiding, AKeyLeavesButFireWithATargetWithinNinetyPixelsStrikesInstead) {
  soldier = ActorWorld::actorAt(390, kStandY, cGame::getSprite(1), 11);
  statics<cActorStatics>().playerTarget = soldier;
  keys(0x10020);
  objectState(player);  // 90 px away: not near, so the key leaves
  EXPECT_EQ(closet->state, 1);
  EXPECT_EQ(player->state, 268);

  // The first press has already moved the object to state 1, so it is put back to 2 before the
  // second try at 89 px.
  cActor::setAnim(closet, 2);
  soldier->x = 389;
  keys(0x10020);
  objectState(player);
  EXPECT_EQ(player->state, 270);
  EXPECT_EQ(closet->state, 3);
  EXPECT_EQ(player->icon, nullptr);
}

TEST_F(PlayerHiding, TheCrashFlightMakesItsEffectOnceAndDiesWhenItEnds) {
  cActor::setAnim(player, 317);
  player->floorCode = 12;
  objectState(player);
  cActor* effect = statics<cActorStatics>().crashEffect;
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->x, 305);  // the body's right edge, facing right
  objectState(player);
  EXPECT_EQ(statics<cActorStatics>().crashEffect, effect);
  EXPECT_EQ(player->state, 317);
  // Last tick of the last frame: the next call ends the effect, which unlists it, clears
  // crashEffect and moves the player to state 50.
  effect->frame = 2;
  effect->frameTimer = 1;
  objectState(player);
  EXPECT_EQ(statics<cActorStatics>().crashEffect, nullptr);
  EXPECT_FALSE(ActorWorld::listed(effect));
  EXPECT_EQ(player->state, 50);
}

}  // namespace
