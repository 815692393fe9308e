/*
 * Plays type 27, as closet door and as gate, and type 76, as hiding slot, trap and breakable
 * object, checking what they do to the player and to the shared statics. The record's state word
 * picks the behaviour, and the states reached after some frames are the result. Closets, and slots
 * unless given another x, stand at (200, 100) like the player, so contact is the starting
 * condition and a test moves the player away to end it. Cases looped inside one test share a
 * world, so they remove their actors before the next case.
 */
#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "game/cGameKeyStatics.h"
#include "tests/behaviours/ObjectWorld.h"

namespace {

constexpr int kUp = 0x4000;

class HidingPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    world.place(200, 100);
    // Difficulty 1 picks the middle entry, 10, which is why the trap test sees life go from 90 to
    // 80 to 70.
    statics<cOmbristStatics>().hitDamageByDifficulty = intArrayOf({5, 10, 15});
    statics<cGameActorStatics>().difficulty = 1;
  }

  // Record words: 5 state, 7 the closet's prompt mode, 8 the gate's switch, 9 its open seconds.
  static cActor* closet(int state, int mode = 1, int switchId = -1, int openSeconds = 0) {
    // Words are counted from 0: type, id, x and y come first, so the state is the sixth value.
    return BehaviourWorld::addFromRecord({27, 2, 200, 100, 0, state, 0, mode, switchId, openSeconds});
  }
  // Stands at x 600, away from the player. The gate test uses state 1 as pressed and 0 as
  // released.
  static cActor* switchAt(int id, int state) {
    cActor* s = BehaviourWorld::addFromRecord({58, id, 600, 100, 0, state});
    s->params = nullptr;
    return s;
  }
  // Record words: 4 hides, 5 state, 7 layer, 8 the trap's timer, 9 its partner.
  static cActor* slot(int id, int state, int hides = 1, int timer = 0, int partner = -1, int x = 200) {
    return BehaviourWorld::addFromRecord({76, id, x, 100, hides, state, 0, 40, timer, partner});
  }
  // Returns the frames played before the state was reached: 0 if the actor is already in it,
  // `limit` if time ran out. Passing -1, a state these actors do not take, turns it into a plain
  // run of `limit` frames.
  static int framesUntil(cActor* a, int state, int limit = 300) {
    int n = 0;
    while (a->state != state && n < limit) BehaviourWorld::frame({a}), ++n;
    return n;
  }
  cActor* enemyInView() { return ObjectWorld::placed(50, 400, 100); }

  ObjectWorld world;
};

TEST_F(HidingPlaces, TheClosetRefusesThePlayerWhileItMayNotEnter) {
  struct Case {
    const char* why;
    bool enemy;
    int playerState;
    int playerX;
  };
  for (Case c : {Case{"enemy in view", true, 0, 200}, Case{"already entering", false, 267, 200},
                 Case{"not at the closet", false, 0, 500}}) {
    SCOPED_TRACE(c.why);
    cActor* enemy = c.enemy ? enemyInView() : nullptr;
    cActor* door = closet(0);
    // An icon is put up beforehand, so the test also shows that a refusal takes down a prompt
    // already on screen.
    door->icon = ObjectWorld::placed(14, 0, 0);
    cActor::setAnim(world.player, c.playerState);
    world.place(c.playerX, 100);
    BehaviourWorld::keys(kUp);
    BehaviourWorld::frame({door});
    EXPECT_EQ(world.player->state, c.playerState);
    EXPECT_EQ(world.player->owner, nullptr);
    EXPECT_EQ(door->icon, nullptr);
    cGame::removeActor(door);
    if (enemy) cGame::removeActor(enemy);
  }
}

TEST_F(HidingPlaces, TheClosetPromptsAndTakesThePlayerInOnTheUpKey) {
  cActor* door = closet(0);
  BehaviourWorld::keys(0);
  BehaviourWorld::frame({door});
  ASSERT_NE(door->icon, nullptr);
  EXPECT_EQ(door->icon->state, 7);
  EXPECT_EQ(door->icon->y, door->y - 115);
  world.player->vx = 300;
  BehaviourWorld::keys(kUp);
  BehaviourWorld::frame({door});
  EXPECT_EQ(world.player->state, 267);
  EXPECT_EQ(world.player->owner, door);
  EXPECT_EQ(world.player->vx, 0);
  EXPECT_EQ(door->icon, nullptr);
  // The press is used up by entering.
  EXPECT_EQ(statics<cGameKeyStatics>().keysPressed, 0);
}

TEST_F(HidingPlaces, TheDoorLetsAPlayerInsideOutAndHoldsWhileItIsIn) {
  cActor* door = closet(1);
  world.player->layer = -2;
  framesUntil(door, -1, 6);
  EXPECT_EQ(world.player->state, 269);
  EXPECT_EQ(world.player->layer, 100);
  // Closing, it keeps its owner at its x; with none it is idle again.
  cActor::setAnim(door, 2);
  world.player->owner = door;
  world.place(230, 100);
  framesUntil(door, -1, 8);
  EXPECT_EQ(door->state, 2);
  EXPECT_EQ(world.player->x, 200);
  world.player->owner = nullptr;
  BehaviourWorld::frame({door});
  EXPECT_EQ(door->state, 0);
}

TEST_F(HidingPlaces, AGateOpensOnItsSwitchAndClosesAfterItsOpenTime) {
  for (int seconds : {0, 2}) {
    SCOPED_TRACE(seconds);
    cActor* pressed = switchAt(9, 1);
    cActor* gate = closet(4, 0, 9, seconds);
    EXPECT_TRUE(gate->flags & ActorFlag::kSolid);
    // At 100 per frame, 2 seconds come to 20 frames.
    statics<KSLibLoopStatics>().frameTime = 100;
    BehaviourWorld::frame({gate});
    EXPECT_EQ(gate->state, 5);
    EXPECT_EQ(statics<cGameActorStatics>().countdownActor, gate);
    // The time counts from the end of the opening animation.
    int opening = 0;
    while (gate->flags & ActorFlag::kSolid) BehaviourWorld::frame({gate}), ++opening;
    EXPECT_EQ(opening, 5);
    int open = framesUntil(gate, 7);
    // 19 of the 20 frames follow the one in which the gate stopped being solid. With 0 seconds it
    // does not close by itself, so the helper runs into its limit of 300.
    EXPECT_EQ(open, seconds ? 19 : 300);
    if (seconds) {
      EXPECT_EQ(statics<cGameActorStatics>().countdownActor, gate);
      BehaviourWorld::frame({gate});
      EXPECT_TRUE(gate->flags & ActorFlag::kSolid);
      cActor::setAnim(pressed, 0);
      framesUntil(gate, 4);
      EXPECT_EQ(statics<cGameActorStatics>().countdownActor, nullptr);
      EXPECT_EQ(gate->flags, ActorFlag::kSolid);
      // 20 is the limit here: with the switch released, the gate stays shut for the whole run.
      EXPECT_EQ(framesUntil(gate, 5, 20), 20);
    }
    cGame::removeActor(gate);
    cGame::removeActor(pressed);
  }
}

TEST_F(HidingPlaces, AClosedGatePushesASoldierOutAndAnOpenOneLetsItPass) {
  world.place(1000, 100);
  cActor* gate = closet(4, 0, -1);
  cActor* soldier = ObjectWorld::placed(11, 196, 100);
  soldier->vx = 256;
  ObjectWorld::drawn({soldier});
  BehaviourWorld::frame({gate});
  EXPECT_LT(soldier->x, 190);
  soldier->x = 196;
  // The boxes are stored apart from x, so a position set by hand needs them rebuilt before the
  // gate is tested against them.
  cActor::updateRects(soldier);
  gate->params = intArrayOf({-1, 0, 0});
  cActor::setAnim(gate, 5);
  // Eight frames cover the opening animation and the first frames after it; the soldier is pushed
  // in neither.
  framesUntil(gate, -1, 8);
  EXPECT_EQ(soldier->x, 196);
}

TEST_F(HidingPlaces, TheSlotHidesOnlyAGroundedPlayerWithoutATarget) {
  struct Case {
    bool grounded, targeted;
    int hides;
    int state, mode;
  };
  // State and hiding are separate results: with the hides word at 0 the slot still goes to state 1
  // but leaves the player's mode alone, while an airborne or targeted player leaves the slot
  // itself in state 0.
  for (Case c : {Case{true, false, 1, 1, 8}, Case{false, false, 1, 0, 0}, Case{true, true, 1, 0, 0},
                 Case{true, false, 0, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.grounded << c.targeted << c.hides);
    cActor* s = slot(4, 0, c.hides);
    world.player->onGround = c.grounded;
    world.player->mode = 0;
    statics<cActorStatics>().playerTarget = c.targeted ? s : nullptr;
    world.place(200, 100);
    BehaviourWorld::frame({s});
    EXPECT_EQ(s->state, c.state);
    EXPECT_EQ(world.player->mode, c.mode);
    if (c.mode) {
      // The layer comes from word 7 of the slot's record.
      EXPECT_EQ(world.player->layer, 40);
      EXPECT_EQ(statics<cActorStatics>().hidingPlace, s);
    }
    // Leaving frees the slot and the player.
    world.place(600, 100);
    BehaviourWorld::frame({s});
    EXPECT_EQ(s->state, 0);
    EXPECT_EQ(world.player->mode, 0);
    EXPECT_EQ(statics<cActorStatics>().hidingPlace, nullptr);
    cGame::removeActor(s);
  }
}

TEST_F(HidingPlaces, TrapsChainAndHurtOnEveryFrameOfContact) {
  // Only the first trap touches the player. It names 5 as its partner, and 5 names 6, which starts
  // out already running with 50 frames on its timer.
  cActor* first = slot(4, 2, 0, 0, 5);
  cActor* second = slot(5, 0, 0, 3, 6, 600);
  cActor* third = slot(6, 2, 0, 50, -1, 800);
  BehaviourWorld::setLife(90);
  BehaviourWorld::frame({first});
  EXPECT_EQ(second->state, 2);  // timer 0: at once
  ASSERT_NE(first->child, nullptr);
  EXPECT_EQ(first->child->type, 12);
  EXPECT_EQ(first->child->layer, 41);
  EXPECT_EQ(BehaviourWorld::life(), 80);
  // Ends the pause after a hurt, which would otherwise keep the second frame of contact from
  // counting.
  statics<cOmbristStatics>().hurtCooldown = 0;
  BehaviourWorld::frame({first});
  EXPECT_EQ(BehaviourWorld::life(), 70);
  // The partner counts its own timer; the one after it is running already and is left alone.
  for (int i = 0; i < 3; ++i) BehaviourWorld::frame({second, third});
  EXPECT_EQ(second->timer, 0);
  // Three frames off 50. Had the second trap started it again, the timer would not have simply run
  // on.
  EXPECT_EQ(third->timer, 47);
  EXPECT_EQ(third->state, 2);
}

TEST_F(HidingPlaces, TheBreakableObjectBreaksUnderAnAttackAndGoes) {
  cActor* b = slot(4, 3);
  world.place(1000, 100);
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 3);
  // Five px from the object is close enough to break it in one frame; from x 1000 it stayed in
  // state 3.
  world.place(195, 100);
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 4);
  framesUntil(b, -1, 10);
  EXPECT_FALSE(ObjectWorld::listed(b));
}

}  // namespace
