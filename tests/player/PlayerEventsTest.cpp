/*
 * Sends numbered events to the player through cActor::onEvent and checks what they leave behind:
 * state, speed, position, life, counters and spawned actors. SetUp fills the shared statics
 * afresh, so a test starts with a known floor, life, difficulty and companion. Within a test
 * nothing is reset, so loops over cases call recover() and refill the life where an earlier hit
 * would otherwise shield the player. Speeds are in 1/256 px a frame (1536 is 6 px), y grows
 * downwards, and facing is 0 for right and 1 for left.
 */
#include <gtest/gtest.h>

#include "framework/KSLibMath.h"
#include "game/cGameCameraStatics.h"
#include "tests/player/PlayerBanks.h"

namespace {

// The player stands at (200, 149) on a floor of code-20 cells (row 5), facing right, with 100
// life at difficulty 1 (10 a hit).
class PlayerEvents : public ::testing::Test {
 protected:
  PlayerWorld world;
  cOmbrist* player = nullptr;
  cActor* companion = nullptr;

  void SetUp() override {
    KSLibMath::setRandomSeed(7);
    // Cells are 30 px, so row 5 begins at y 150 and an actor placed at y 149 stands right on it.
    for (int col = 0; col < ActorWorld::kCols; ++col) world.setCell(col, 5, 20);
    player = PlayerWorld::playerAt(200, 149);
    statics<cOmbristStatics>().playerHealth = intArrayOf({100, 100});
    statics<cGameActorStatics>().difficulty = 1;
    statics<cGameActorStatics>().stats = newIntArray(6);
    companion = ActorWorld::actorAt(180, 149, cGame::getSprite(1), 71);
    // Ground hits look up the companion here to hide it; its hidden flag later tells how far a hit
    // got.
    statics<cGameActorStatics>().companionActor = companion;
  }

  // The sender of an event: an actor of `type` with no behaviour of its own.
  static cActor* senderAt(int x, int y, int type = 11) { return ActorWorld::actorAt(x, y, cGame::getSprite(1), type); }

  static void send(cActor* receiver, int code, int a, int b, cActor* source) { cActor::onEvent(receiver, code, a, b, source); }
  // The receiver is whatever actor the statics hold as the player. What a and b mean depends on
  // the code: for code 6 they are a state and an x, for code 24 a is a state.
  static void send(int code, cActor* source, int a = 0, int b = 0) {
    cActor::onEvent(statics<cGameActorStatics>().player, code, a, b, source);
  }

  // Slot 1 is the life that hits lower, and the slot that the tests refill between cases.
  static int life() { return (*statics<cOmbristStatics>().playerHealth)[1]; }
  static int actorCount() { return statics<cGameActorStatics>().actorCount; }
  static int stat(int i) { return (*statics<cGameActorStatics>().stats)[i]; }
  // Lets the hurt flash and the invulnerability of the last hit run out.
  static void recover() {
    statics<cActorStatics>().hurtFlash = 0;
    statics<cOmbristStatics>().hurtCooldown = 0;
  }
  bool companionHidden() const { return companion->flags & ActorFlag::kHidden; }
};

// State 22 is airborne. The hit clears the speed of 3072, enters state 43 and costs the usual 10,
// but skips the steps of a ground hit: no knock-back speed, no effect actor, no hidden companion.
TEST_F(PlayerEvents, AnAirborneHitOnlyThrowsThePlayerDown) {
  cActor::setAnim(player, 22);
  player->vx = 3072;
  int actors = actorCount();
  send(4, senderAt(260, 149));
  EXPECT_EQ(player->vx, 0);
  EXPECT_EQ(player->state, 43);
  EXPECT_EQ(life(), 90);
  EXPECT_EQ(actorCount(), actors + 1);  // only the sender: no hit effect
  EXPECT_FALSE(companionHidden());
}

// The sender at 150 is to the left of the player, so the player turns to facing 1 and is thrown
// the other way, to the right at 6 px a frame.
TEST_F(PlayerEvents, AGroundHitKnocksThePlayerBackFromTheSender) {
  cActor* soldier = senderAt(150, 149);  // behind the player: it turns to face it
  int actors = actorCount();
  send(4, soldier);
  EXPECT_EQ(player->facing, 1);
  EXPECT_EQ(player->vx, 1536);
  EXPECT_EQ(player->state, 9);
  EXPECT_EQ(life(), 90);
  EXPECT_EQ(statics<cOmbristStatics>().hurtCooldown, 10);
  EXPECT_EQ(actorCount(), actors + 1);  // the hit effect
  EXPECT_TRUE(companionHidden());

  // Knocked already: no knock-back, but the second damage call deals the hit.
  recover();
  // Cleared by hand, so that a speed seen after the second hit could only come from a new
  // knock-back.
  player->vx = 0;
  send(4, soldier);
  EXPECT_EQ(player->vx, 0);
  EXPECT_EQ(life(), 80);
}

TEST_F(PlayerEvents, AHitWithA4LeavesThirtyFramesOfInvulnerability) {
  // The a of 4, here from a type-61 sender, leaves a cooldown of 30 where the plain ground hit
  // leaves 10.
  send(4, senderAt(260, 149, 61), 4);
  EXPECT_EQ(statics<cOmbristStatics>().hurtCooldown, 30);
}

// The companion is hidden before the flash refuses the hit, so its flag changes although state and
// life do not.
TEST_F(PlayerEvents, AHitCanNotBeTakenWhileTheHurtFlashRuns) {
  statics<cActorStatics>().hurtFlash = 3;
  send(4, senderAt(260, 149));
  EXPECT_TRUE(companionHidden());
  EXPECT_EQ(player->state, 0);
  EXPECT_EQ(life(), 100);
}

// The swallow flag is looked at before the companion step, so here the companion stays visible.
// The first hit uses the flag up, and the same guard's second hit costs 10.
TEST_F(PlayerEvents, ASwallowedHitIsLostOnce) {
  statics<cGameActorStatics>().swallowNextHit = 1;
  cActor* guard = senderAt(260, 149, 73);
  send(4, guard);
  EXPECT_EQ(statics<cGameActorStatics>().swallowNextHit, 0);
  EXPECT_EQ(life(), 100);
  EXPECT_FALSE(companionHidden());
  send(4, guard);
  EXPECT_EQ(life(), 90);
}

// The 91 is 100 - 10 + 1. From state 0 the first damage call already deals the hit, so even the
// type-33 boss gives nothing back and 90 remains.
TEST_F(PlayerEvents, AHitRefusedInAProtectedStateLandsAfterTheKnockBackAndBossesGiveOneBack) {
  struct Case {
    int state, type, life;
  };
  // State 67 refuses the first damage call; the knock-back leaves it for state 9, where the
  // second call deals the hit. A boss gives back 1 life when that call deals it.
  for (Case c : {Case{67, 33, 91}, Case{67, 29, 91}, Case{67, 11, 90}, Case{0, 33, 90}}) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.type);
    recover();
    (*statics<cOmbristStatics>().playerHealth)[1] = 100;
    cActor::setAnim(player, c.state);
    int actors = actorCount();
    send(4, senderAt(260, 149, c.type));
    EXPECT_EQ(player->state, 9);
    EXPECT_EQ(life(), c.life);
    EXPECT_EQ(actorCount(), actors + 2);  // the sender and the hit effect
  }
}

TEST_F(PlayerEvents, TheKnockBackStopsAtWallsLedgesSolidCellsAndTheCameraBounds) {
  // cellCol, cellRow and code describe one special cell, and wall sets the player's wallLeft flag.
  // The end values are read right after the event, before the player moves, so a free knock-back
  // still shows x 200.
  struct Case {
    const char* what;
    int x, cellCol, cellRow, code;
    bool wall;
    int minX, maxX, endX, endVx;
  };
  // The body is 40 px wide; a sender on the right knocks the player left at 6 px a frame.
  for (Case c : {Case{"free", 200, 0, 0, 0, false, 0, 0, 200, -1536},
                 Case{"wall behind", 200, 0, 0, 0, true, 0, 0, 200, 0},
                 Case{"ledge behind", 200, 5, 5, 0, false, 0, 0, 200, 0},
                 Case{"solid cell behind", 200, 5, 4, 12, false, 0, 0, 200, 0},
                 Case{"camera's left bound", 345, 0, 0, 0, false, 300, 0, 340, 0},
                 Case{"beyond the bound", 347, 0, 0, 0, false, 300, 0, 347, -1536}}) {
    SCOPED_TRACE(c.what);
    recover();
    // Restores rows 4 and 5, because the previous case may have opened the floor or left a solid
    // cell.
    for (int col = 0; col < ActorWorld::kCols; ++col) world.setCell(col, 4, 0), world.setCell(col, 5, 20);
    // The ledge case writes code 0, so the row is tested as well: a 0 in row 5 removes the floor.
    // Column 5 ends at x 179, just behind a 40 px body centred on 200, whose left edge is 180.
    if (c.code != 0 || c.cellRow == 5) world.setCell(c.cellCol, c.cellRow, c.code);
    cGameCameraStatics& camera = statics<cGameCameraStatics>();
    // With a minimum of 300 the player stops at 340, 40 px inside the bound. From 345 a step of 6
    // px would reach 339, so x becomes 340 and the speed 0; from 347 it reaches 341 and the
    // knock-back goes on.
    camera.cameraMinX = c.minX;
    camera.cameraMaxX = c.maxX;
    cActor::setAnim(player, 0);
    player->x = c.x;
    player->wallLeft = c.wall;
    giveSprite(player, uniformPlayerBank(3, 2, 40));
    send(4, senderAt(c.x + 60, 149));
    EXPECT_EQ(player->state, 9);
    EXPECT_EQ(player->x, c.endX);
    EXPECT_EQ(player->vx, c.endVx);
  }
}

// The mirror of the left bound: the stop lies at 500 - 40 = 460, and a step from 455 would reach
// 461.
TEST_F(PlayerEvents, TheRightCameraBoundStopsAKnockBackToTheRight) {
  giveSprite(player, uniformPlayerBank(3, 2, 40));
  statics<cGameCameraStatics>().cameraMaxX = 500;
  player->x = 455;
  send(4, senderAt(400, 149));
  EXPECT_EQ(player->x, 460);
  EXPECT_EQ(player->vx, 0);
}

// Difficulties 0, 1 and 2 cost 5, 10 and 15 life. Values past either end act like the nearest one:
// 3 costs 15 and -1 costs 5.
TEST_F(PlayerEvents, AHitCostsItsDamageByDifficultyOrTheDuellingBossesAttack) {
  struct Case {
    int difficulty, damage;
  };
  for (Case c : {Case{0, 5}, Case{1, 10}, Case{2, 15}, Case{3, 15}, Case{-1, 5}}) {
    SCOPED_TRACE(c.difficulty);
    recover();
    (*statics<cOmbristStatics>().playerHealth)[1] = 100;
    statics<cGameActorStatics>().difficulty = c.difficulty;
    // Code 18 needs no enemy: the player is passed as its own source.
    send(18, player);
    EXPECT_EQ(life(), 100 - c.damage);
    EXPECT_EQ(player->state, 43);
  }
  // Whatever sends the hit, a duelling boss as the target deals the damage of its attack.
  recover();
  (*statics<cOmbristStatics>().playerHealth)[1] = 100;
  cActor::setAnim(player, 0);
  cActor* boss = senderAt(300, 149, 29);
  cActor::setAnim(boss, 18);
  // The difficulty is still -1 from the last case, where a plain hit costs 5. The 20 lost here
  // therefore comes from the state-18 attack of the boss in playerTarget, not from the type-24
  // sender.
  statics<cActorStatics>().playerTarget = boss;
  send(4, senderAt(260, 149, 24));
  EXPECT_EQ(life(), 80);
}

// The drop is cut down to whole 30 px rows: 750 px is 25 rows and costs 125, 749 px is 24 rows and
// costs 120, 29 px costs nothing. With 100 life, a cost of 125 stops at 0.
TEST_F(PlayerEvents, AFallCostsFiveLifeAWholeRowAndNeverTakesItBelowZero) {
  struct Case {
    int fallen, life, after;
  };
  for (Case c : {Case{750, 200, 75}, Case{749, 200, 80}, Case{29, 200, 200}, Case{750, 100, 0}}) {
    SCOPED_TRACE(c.fallen);
    (*statics<cOmbristStatics>().playerHealth)[1] = c.life;
    statics<cOmbristStatics>().fallStartY = player->y - c.fallen;
    send(21, player);
    EXPECT_EQ(life(), c.after);
  }
}

// Mode 1 drops to 0 with the guard 149 px away on either side and stays 1 at 150. Mode 2 is left
// alone even at distance 0. Mode 0x10002 is kept too, but params[0] becomes 3000 although the
// sender is 500 px away.
TEST_F(PlayerEvents, AGuardsCall32CalmsAPlayerWithin149Px) {
  struct Case {
    int mode, dx, after, param;
  };
  for (Case c : {Case{1, 149, 0, 0}, Case{1, 150, 1, 0}, Case{1, -149, 0, 0}, Case{2, 0, 2, 0},
                 Case{0x10002, 500, 0x10002, 3000}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.dx);
    player->mode = c.mode;
    player->params = intArrayOf({0});
    send(32, senderAt(player->x + c.dx, 149, 73));
    EXPECT_EQ(player->mode, c.after);
    EXPECT_EQ((*player->params)[0], c.param);
  }
}

// From state 0 both codes lead to state 3 and a slide to the left, away from the sender, at 3 px a
// frame. In state 3 code 38 does nothing, not even damage. State 6 takes the damage but keeps its
// state and gets no push. Airborne state 22 is kept as well; there code 38 pushes and code 40 does
// not.
TEST_F(PlayerEvents, HeavyBlowsKnockAPassivePlayerDownAndPushItAway) {
  struct Case {
    int code, state, after, vx;
    bool damaged;
  };
  for (Case c : {Case{38, 0, 3, -768, true}, Case{38, 3, 3, 0, false}, Case{38, 6, 6, 0, true},
                 Case{38, 22, 22, -768, true}, Case{40, 0, 3, -768, true}, Case{40, 22, 22, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.code << " in " << c.state);
    recover();
    (*statics<cOmbristStatics>().playerHealth)[1] = 100;
    // This is the actor's own health field, separate from the life kept in playerHealth.
    player->health = 0;
    player->vx = 0;
    cActor::setAnim(player, c.state);
    send(c.code, senderAt(260, 149, 24));
    EXPECT_EQ(player->state, c.after);
    EXPECT_EQ(player->vx, c.vx);
    EXPECT_EQ(life(), c.damaged ? 90 : 100);
  }
}

// Code 39 hangs an icon on the sender, 85 px above the player's y, and gives it the fine scroll
// speed. That speed is set to 512 first so that the copy can be told from a default of 0.
TEST_F(PlayerEvents, GrabsShowTheSendersIconOverThePlayer) {
  statics<cGameCameraStatics>().scrollSpeedFine = 512;
  cActor* grabber = senderAt(260, 100, 64);
  send(39, grabber);
  ASSERT_NE(grabber->icon, nullptr);
  EXPECT_EQ(grabber->icon->x, 200);
  EXPECT_EQ(grabber->icon->y, 149 - 85);
  EXPECT_EQ(grabber->icon->vy, 512);
  EXPECT_EQ(player->state, 3);
  EXPECT_EQ(player->mashMeter, 20);

  // Code 41 moves the player to the sender; a sender carrying nothing is fine.
  cActor* holder = senderAt(260, 100, 64);
  // Emptied so that the 20 checked below must come from code 41 and not from the grab above.
  player->mashMeter = 0;
  send(41, holder);
  EXPECT_EQ(player->y, 100);
  EXPECT_EQ(player->mashMeter, 20);
  cActor* carried = senderAt(260, 100, 16);
  holder->carried = carried;
  send(41, holder);
  EXPECT_EQ(carried->vy, 512);

  // With a non-zero argument code 39 only lets go of what the sender carries.
  player->mashMeter = 0;
  send(39, holder, 1);
  EXPECT_EQ(holder->carried, nullptr);
  EXPECT_EQ(player->mashMeter, 0);
}

// For code 6, a is the state to enter and b an x that states 90 and 100 use. The calls share one
// player and one set of counters, so the expected counts add up. The y is still 149 after state 90
// and becomes the enemy's 120 with state 100.
TEST_F(PlayerEvents, TakedownsMoveThePlayerAndCountTheEnemy) {
  cActor* enemy = senderAt(300, 120, 11);
  send(6, enemy, 49, 270);
  EXPECT_EQ(player->state, 49);
  EXPECT_EQ(player->vx, 7 << 8);
  EXPECT_EQ(stat(0), 1);
  EXPECT_EQ(stat(3), 1);

  cActor::setAnim(player, 0);
  send(6, enemy, 283, 0);
  EXPECT_EQ(player->x, 285);  // 15 px short of the enemy, facing right
  EXPECT_EQ(player->vx, 0);
  EXPECT_EQ(stat(0), 2);

  send(6, enemy, 90, 330);
  EXPECT_EQ(player->x, 330);
  EXPECT_EQ(player->y, 149);
  EXPECT_EQ(stat(0), 2);  // only a type-47 enemy counts here
  EXPECT_EQ(stat(3), 3);
  send(6, senderAt(300, 120, 47), 90, 330);
  EXPECT_EQ(stat(0), 3);

  send(6, enemy, 100, 310);
  EXPECT_EQ(player->x, 310);
  EXPECT_EQ(player->y, 120);
}

// Code 11 takes the throw speed from the sender's params: -2048 is 8 px to the left and -3072 is
// 12 px up. The sender's body is 20 px high, so its top is at 100 - 20 = 80.
TEST_F(PlayerEvents, ThrowsAndCatchesPutThePlayerWhereTheSenderSays) {
  cActor* sender = senderAt(260, 100, 46);
  sender->params = intArrayOf({-2048, -3072});
  send(11, sender);
  EXPECT_EQ(player->state, 22);
  EXPECT_EQ(player->x, 260);
  EXPECT_EQ(player->y, 80);  // the sender's body top
  EXPECT_EQ(player->vx, -2048);
  EXPECT_EQ(player->vy, -3072);
  EXPECT_EQ(player->facing, 1);

  // Code 24 enters the state given in a, 5 px to the left of the sender, and drops the speed of
  // the throw.
  send(24, sender, 110);
  EXPECT_EQ(player->state, 110);
  EXPECT_EQ(player->x, 255);
  EXPECT_EQ(player->y, 80);
  EXPECT_EQ(player->vx, 0);

  // Code 9 only for a player in the given state.
  send(9, sender, 111);
  EXPECT_EQ(player->state, 110);
  player->x = 200, player->y = 149;
  send(9, sender, 110);
  EXPECT_EQ(player->state, 43);
  EXPECT_EQ(player->vx, 55 << 8);
  EXPECT_EQ(player->vy, -69 << 8);

  send(29, sender);
  EXPECT_EQ(player->state, 10);
  EXPECT_EQ(player->facing, 1);
  // A speed to the right while facing left: the player moves backwards.
  EXPECT_EQ(player->vx, 1536);
}

// 3 and 42 are the nearest codes outside the range, and -1 stands for negative ones.
TEST_F(PlayerEvents, CodesOutside4To41AreIgnored) {
  cActor* sender = senderAt(260, 149);
  for (int code : {3, 42, -1}) {
    send(code, sender);
    EXPECT_EQ(player->state, 0);
    EXPECT_EQ(life(), 100);
  }
}

}  // namespace
