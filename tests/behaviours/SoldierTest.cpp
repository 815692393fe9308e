// The soldier's patrol, alert and fight, played frame by frame through the actor core's update.

#include <gtest/gtest.h>

#include "game/cGameHudStatics.h"
#include "tests/behaviours/SoldierWorld.h"

namespace {

// The slots reached through actors() are class-wide, not per soldier, so a test that runs several
// cases removes its soldier and resets the slots it checks before the next pass.
class Soldier : public ::testing::Test {
 protected:
  SoldierWorld world;
  static cActorStatics& actors() { return statics<cActorStatics>(); }
};

// Origin x 300 and two cells either way: it turns once (x - 300) / 30 passes 2.
TEST_F(Soldier, APatrollerPausesAboutTwentyFramesAtEachTurningPoint) {
  world.playerAt(30, 0, 1);  // behind it and facing away: never seen
  cActor* s = world.soldier(300, 3);
  ASSERT_TRUE(SoldierWorld::framesUntil(s, 2));
  // The division is on integers: (389 - 300) / 30 is still 2, while (390 - 300) / 30 is 3, so 390
  // is the first x at which the turn can come.
  EXPECT_GE(s->x, 390);
  EXPECT_EQ(s->facing, 0);
  int paused = 0;
  // The bound of 50 ends the loop even if the soldier never leaves state 2; the range check below
  // then fails instead of the test hanging.
  while (s->state == 2 && paused < 50) {
    SoldierWorld::frames(s, 1);
    ++paused;
  }
  EXPECT_GE(paused, 19);
  EXPECT_LE(paused, 22);
  EXPECT_EQ(s->state, 3);
  EXPECT_EQ(s->facing, 1);
  int turnedAt = s->x;
  SoldierWorld::frames(s, 10);
  EXPECT_LT(s->x, turnedAt);  // walking back
  EXPECT_EQ(s->mode, 0);
}

TEST_F(Soldier, ASoldierSpotsThePlayerAheadUnlessItStandsInASightBlockingZone) {
  world.playerAt(400, 0, 1);
  cActor* blind = world.soldier(300, 2);
  // Both soldiers stand at x 300 with the player 100 px ahead, well within the 150 px of the sight
  // box, so workFlag7 alone makes the difference.
  blind->workFlag7 = 1;
  SoldierWorld::frames(blind, 3);
  EXPECT_EQ(blind->mode, 0);
  EXPECT_EQ(blind->state, 2);

  cActor* s = world.soldier(300, 2);
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->mode, 1);
  EXPECT_EQ(s->state, 5);
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(actors().cameraKeepsStepping, s);  // the alert holds the camera's attention
}

TEST_F(Soldier, ABlowOnASoldiersFrontLandsOnlyInTheStatesThatFight) {
  struct Case {
    int state;
    bool lands;
  } cases[] = {{2, false}, {3, false}, {92, false}, {23, true}, {4, true}, {11, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    world.playerAt(285, 68, 0);
    cActor* s = world.soldier(300, c.state, 0, 1);  // facing the player
    SoldierWorld::frames(s, 1);
    // In front only a landed blow or none is told apart; the exact damage, 50, is checked in the
    // case from behind, where state 2 gives no protection.
    EXPECT_EQ(s->health < 300, c.lands);
    cGame::removeActor(s);
  }
  world.playerAt(285, 68, 0);
  cActor* s = world.soldier(300, 2, 0, 0);  // its back to the player
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->health, 250);
}

TEST_F(Soldier, AStrikeMetByTheBlockIsCounteredAndAFleeingSoldierSlowsTheGame) {
  for (int kind : {0, 2}) {
    SCOPED_TRACE(kind);
    world.playerAt(285, 6, 0);  // facing the soldier, blocking
    cActor* s = world.soldier(300, 12, kind, 1);
    // Cleared in each pass so that the value checked after the frame comes from this soldier's
    // counter alone: 0 for kind 0 and 1 for kind 2.
    actors().slowMotion = 0;
    SoldierWorld::frames(s, 1);
    EXPECT_EQ(s->state, 18);
    EXPECT_EQ(actors().slowMotion, kind == 2);
    if (kind == 2) {
      EXPECT_EQ(actors().slowMotionDivisor, 2);
      EXPECT_EQ(actors().meleeOpponent, s);
      EXPECT_EQ(statics<cOmbristStatics>().actionsLocked, 1);
      ASSERT_NE(s->icon, nullptr);
      EXPECT_EQ(s->icon->state, 8);
    } else {
      EXPECT_EQ(s->icon, nullptr);
    }
    cGame::removeActor(s);
  }
}

TEST_F(Soldier, AnUnblockedStrikeHitsThePlayer) {
  // Animation 0 is not the block, and facing 1 turns the player away from the soldier on its
  // right.
  world.playerAt(285, 0, 1);
  cActor* s = world.soldier(300, 12, 0, 1);
  s->stateBits = 1;
  SoldierWorld::frames(s, 1);
  EXPECT_LT(BehaviourWorld::life(), 90);
  EXPECT_EQ(world.player->state, 9);
}

TEST_F(Soldier, FireDuringTheCounterAnswersWithAHeavyBlowInAStillFrame) {
  world.playerAt(285, 6, 0);
  world.player->onGround = 1;
  cActor* s = world.soldier(300, 12, 2, 1);
  SoldierWorld::frames(s, 1);
  ASSERT_EQ(s->state, 18);
  // The player leaves the block for animation 0 before fire is pressed, while the soldier stays in
  // state 18, so the press is read as the answer to the counter. The checks below then find slow
  // motion, lock and icon all undone.
  world.playerAt(285, 0, 0);
  world.player->onGround = 1;
  world.player->attackBox = intArrayOf({285, 229, 285, 234});  // still the block's frame: no attack
  SoldierWorld::press(SoldierWorld::kFire);
  SoldierWorld::frames(s, 1);
  EXPECT_TRUE(world.player->state == 183 || world.player->state == 184);
  EXPECT_TRUE(statics<cGameHudStatics>().stillFrameRequested);
  EXPECT_EQ(actors().slowMotion, 0);
  EXPECT_EQ(statics<cOmbristStatics>().actionsLocked, 0);
  EXPECT_EQ(s->icon, nullptr);
}

TEST_F(Soldier, ARunTowardsThePlayerStopsAtALedgeAndTheSoldierCalmsDown) {
  // Cells are 30 px wide, so the soldier at x 300 stands in column 10 and the missing floor of
  // column 11 starts at x 330, between it and the player.
  world.setCell(11, 8, 0);
  world.playerAt(450, 0, 1);
  statics<cGameActorStatics>().combatAlert = 60;
  cActor* s = world.soldier(300, 4);
  s->mode = 1;
  s->workFlag0 = 1;  // it was patrolling
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(s->state, 3);
  EXPECT_EQ(s->mode, 0);
  EXPECT_EQ(statics<cGameActorStatics>().combatAlert, 0);
}

TEST_F(Soldier, AHazardsAttackKillsTheSoldierBeforeAnyCheck) {
  cActor* hazard = ActorWorld::actorAt(300, SoldierWorld::kFeetY, world.bank, 44);
  (*statics<cGameActorStatics>().drawList)[0] = hazard;
  // The draw list is filled by hand because the frame steps only the soldier, and an entry counts
  // only below drawCount.
  statics<cGameActorStatics>().drawCount = 1;
  world.playerAt(285, 0, 0);  // behind the soldier, fire pressed: the take-down is not offered
  SoldierWorld::press(SoldierWorld::kFire);
  for (int playerMode : {0, 2}) {
    SCOPED_TRACE(playerMode);
    world.player->mode = playerMode;
    statics<cGameActorStatics>().combatAlert = 60;
    cActor* s = world.soldier(300, 2);
    actors().cameraKeepsStepping = s;
    SoldierWorld::frames(s, 1);
    EXPECT_EQ(s->state, 20);
    EXPECT_EQ(s->health, 0);
    EXPECT_EQ(s->icon, nullptr);
    EXPECT_EQ(actors().cameraKeepsStepping, nullptr);
    // The alert starts at 60 in both passes, so it shows that the death ends it only for a player
    // whose mode is below 2.
    EXPECT_EQ(statics<cGameActorStatics>().combatAlert, playerMode < 2 ? 0 : 60);
    cGame::removeActor(s);
  }
}

TEST_F(Soldier, ASoldierBehindThePlayerInItsSightTellsThePlayerOnlyWhenAlerted) {
  world.playerAt(400, 0, 1);
  world.player->mode = 3;
  cActor* s = world.soldier(300, 140);  // no step of its own: only the tail runs
  SoldierWorld::frames(s, 1);
  EXPECT_EQ(world.player->mode, 3);  // event 32 on a player above mode 1 keeps its mode
  EXPECT_FALSE(s->flags & ActorFlag::kAlwaysAwake);
  // The soldier's mode is the one thing changed between the two frames. As the player's mode
  // cannot show that it was told, the awake flag serves as the sign.
  s->mode = 1;
  SoldierWorld::frames(s, 1);
  EXPECT_TRUE(s->flags & ActorFlag::kAlwaysAwake);
}

TEST_F(Soldier, AScriptedSoldierDoesNothingElseWhileItsScriptRuns) {
  cActor* s = world.soldier(300, 3);
  s->scriptId = 0;
  s->scriptActive = 1;
  // State 3 would hold through a normal patrol step too, so only the unchanged x proves that the
  // soldier did not walk.
  int x = s->x;
  SoldierWorld::frames(s, 5);
  EXPECT_EQ(s->state, 3);
  EXPECT_EQ(s->x, x);
}

}  // namespace
