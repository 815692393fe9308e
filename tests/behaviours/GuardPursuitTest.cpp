// The chase step the soldier and the heavy guard share: from what the guard senses of the player
// to the next state of its chase.

#include <gtest/gtest.h>

#include "tests/behaviours/SoldierWorld.h"

namespace {

class GuardPursuit : public ::testing::Test {
 protected:
  SoldierWorld world;
  cActor* s = world.soldier(300, 23);
};

TEST_F(GuardPursuit, ThePerceptionAndTheTimerPickTheNextChaseState) {
  struct Case {
    int perception, timer, playerX, state, timerAfter;
  } cases[] = {
      {0, 0, 560, 23, 60},   // lost: a 60-frame timer starts as it backs off
      {0, 5, 560, 23, 4},    // lost, counting down
      {0, 5, 400, 23, 5},    // nothing sensed but near: nothing happens
      {6, 1, 310, 23, 0},    // touching: backs off first
      {6, 0, 310, 11, -1},   // the timer already out: the wind-up
      {4, 0, 340, 23, -1},
      {4, -1, 340, 11, -2},
      {3, 0, 380, 22, -1},   // within 100 px: the slow approach
      {3, 1, 380, 23, 0},
      {1, 7, 460, 4, 7},     // within 180 px: the run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "perception " << c.perception << " timer " << c.timer);
    cActor::setAnim(s, 23);
    s->subState = c.perception;
    s->timer = c.timer;
    world.playerAt(c.playerX);
    cActor::updateGuardPursuit(s);
    EXPECT_EQ(s->state, c.state);
    EXPECT_EQ(s->timer, c.timerAfter);
    EXPECT_EQ(statics<cGameActorStatics>().combatAlert, 60);
    EXPECT_TRUE(s->flags & ActorFlag::kAlwaysAwake);
  }
}

TEST_F(GuardPursuit, NearOnTheSameLevelCountsStrikes) {
  world.playerAt(340);
  s->subState = 4;
  s->stateBits = -3;
  cActor::updateGuardPursuit(s);
  EXPECT_EQ(s->stateBits, 1);
  cActor::updateGuardPursuit(s);
  EXPECT_EQ(s->stateBits, 2);
}

TEST_F(GuardPursuit, ALostPlayerIsGivenUpWhenTheTimerRunsOutAndOnlyAPatrollerPatrolsAgain) {
  for (int patrolled : {1, 0}) {
    SCOPED_TRACE(patrolled);
    cActor::setAnim(s, 23);
    s->mode = 1;
    s->subState = 0;
    s->timer = 1;
    s->workFlag0 = patrolled;
    cActor::updateGuardPursuit(s);
    EXPECT_EQ(s->state, patrolled ? 3 : 2);
    EXPECT_EQ(s->mode, 0);
    EXPECT_EQ(s->workFlag0, 0);
    EXPECT_EQ(statics<cGameActorStatics>().combatAlert, 0);
    EXPECT_FALSE(s->flags & ActorFlag::kAlwaysAwake);
  }
}

TEST_F(GuardPursuit, AGuardOutOfTheActiveAreaGivesUpALostPlayerAtOnce) {
  s->mode = 1;
  s->subState = 0;
  s->timer = 30;
  statics<cGameCameraStatics>().cameraRect = intArrayOf({1000, 0, 1799, 479});
  cActor::updateGuardPursuit(s);
  EXPECT_EQ(s->mode, 0);
  EXPECT_EQ(s->state, 2);
}

TEST_F(GuardPursuit, AnApproachNeverStartsTowardsALedge) {
  world.setCell(11, 8, 0);  // beyond the front edge
  world.playerAt(380);
  for (int perception : {3, 1}) {
    s->subState = perception;
    s->timer = 0;
    cActor::updateGuardPursuit(s);
    EXPECT_EQ(s->state, 23) << perception;
  }
}

TEST_F(GuardPursuit, ReachingTheSetPointCalmsTheGuardButTheSameFramesPerceptionStillCounts) {
  s->mode = 1;
  s->offsetX = 314, s->offsetY = SoldierWorld::kFeetY;  // 14 px ahead
  s->subState = 0;
  cActor::updateGuardPursuit(s);
  EXPECT_EQ(s->mode, 0);
  EXPECT_EQ(s->state, 2);
  EXPECT_EQ(s->offsetX, 0);
  EXPECT_EQ(statics<cGameActorStatics>().combatAlert, 0);

  cActor::setAnim(s, 4);
  s->offsetX = 330;  // 30 px: walking on towards it, facing it
  s->facing = 1;
  s->subState = 1;
  cActor::updateGuardPursuit(s);
  EXPECT_EQ(s->facing, 0);
  EXPECT_EQ(s->offsetX, 330);
  EXPECT_EQ(s->mode, 0);
  EXPECT_EQ(s->state, 4);

  s->offsetX = 310;
  s->subState = 1;  // the player within 180 px: a new chase at once
  cActor::updateGuardPursuit(s);
  EXPECT_EQ(s->state, 4);
  EXPECT_EQ(s->offsetX, 0);
}

TEST_F(GuardPursuit, AGuardTakenByItsCarrierOwnerDoesNothingElse) {
  cActor* owner = ActorWorld::actorAt(300, SoldierWorld::kFeetY, world.bank, 69);
  owner->mode = 1;
  s->owner = owner;
  s->offsetX = 400;
  s->subState = 1;
  cActor::updateGuardPursuit(s);
  EXPECT_EQ(s->state, 138);
}

TEST_F(GuardPursuit, TheHeavyGuardsRetreatEndsNearItsPointOrFarFromThePlayer) {
  cActor* g = world.addFromRecord({73, 90, 300, SoldierWorld::kFeetY, 0, 155, 0, 2, 2, -1, 3});
  g->offsetX = 250, g->offsetY = SoldierWorld::kFeetY;
  world.playerAt(330);
  cActor::updateGuardPursuit(g);
  EXPECT_EQ(g->state, 155);  // 50 px from its point, the player near
  world.playerAt(440);
  statics<cOmbristStatics>().allowItemUse = 1;
  cActor::updateGuardPursuit(g);
  EXPECT_EQ(g->state, 165);
  EXPECT_EQ(g->offsetX, 0);
  EXPECT_EQ(statics<cOmbristStatics>().allowItemUse, 0);
}

}  // namespace
