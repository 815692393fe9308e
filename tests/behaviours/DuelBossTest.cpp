/*
 * Checks how the duelling boss picks an attack, takes or counters blows, wakes other actors as its
 * health falls, leaves and re-enters the view, and ends the level. Some tests call a single cActor
 * step directly; others run whole frames until a state or counter shows that the step has
 * happened. Outcomes that hang on chance are fixed by seeding the generator for the next 0 to 100
 * draw, so no other draw may come between the seeding and the step under test. Loops over cases
 * either overwrite one boss or remove it before adding the next.
 */
#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "game/cGameCameraStatics.h"
#include "tests/behaviours/DuelBossWorld.h"

namespace {

class DuelBoss : public DuelBossWorld {};

// At 1300 and 1800 health the answer is 3 without a roll. At 1000 a roll of 30 still gives 3 and
// 31 gives 25. At 700 the boss first gets 23; once it is in state 23, a roll up to 70 gives 18 and
// 71 gives 25. The two cases far below a grounded player get 3 and 18 with no roll, so neither
// ends in 25.
TEST_F(DuelBoss, TheAttackChoiceFollowsHealthHeightAndTheRoll) {
  struct Case {
    int health, state;
    bool farBelowGroundedPlayer;
    int roll;  // -1: no roll is drawn
    int attack;
  };
  const Case cases[] = {
      {1800, 0, false, -1, 3},  {1300, 0, false, -1, 3}, {1000, 0, false, 31, 25}, {1000, 0, false, 30, 3},
      {1000, 0, true, -1, 3},   {700, 0, false, -1, 23},  {700, 23, false, 70, 18}, {700, 23, false, 71, 25},
      {700, 23, true, -1, 18},
  };
  cActor* b = addBoss(400);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " in " << c.state << " roll " << c.roll);
    b->health = c.health;
    b->state = c.state;
    if (c.farBelowGroundedPlayer) {
      world.place(400, 60);  // row 2: the boss stands seven rows below
    } else {
      playerAt(300);
    }
    world.player->onGround = 1;
    // Cases without a roll are seeded for 5 as well: if the choice draws nothing, the draw made
    // after it still returns that 5.
    nextRollIs(c.roll < 0 ? 5 : c.roll);
    EXPECT_EQ(cActor::chooseBossAttack(b), c.attack);
    if (c.roll < 0) {
      EXPECT_EQ(KSLibMath::randomRange(0, 100), 5) << "a roll was drawn";
    }
  }
}

TEST_F(DuelBoss, ABlowLandsDuringTheTauntAndIsCounteredOrLandsOtherwiseByTheRoll) {
  struct Case {
    int state, roll;
    bool lands;
    int returnState;
  };
  // The taunt, state 20, needs no roll. In state 2 a roll of 89 counters the blow and 90 lets it
  // through, after which the boss is to return to state 0, not to 2.
  for (Case c : {Case{20, -1, true, 20}, Case{2, 89, false, 0}, Case{2, 90, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " roll " << c.roll);
    cActor* b = addBoss(400);
    cActor::setAnim(b, c.state);
    strikeFromTheLeft(b);
    if (c.roll >= 0) nextRollIs(c.roll);
    // Only the increase is compared, so effects left in the list by an earlier case do not matter.
    int sparksBefore = countOf(8);
    cActor::updateType29Melee(b);
    EXPECT_EQ(world.player->freeze, 3);
    if (c.lands) {
      EXPECT_EQ(b->health, 1750);
      EXPECT_EQ(b->state, 21);
      EXPECT_EQ(b->returnState, c.returnState);
      EXPECT_EQ(countOf(8), sparksBefore + 1);
    } else {
      EXPECT_EQ(b->health, 1800);
      EXPECT_EQ(b->state, 22);
      EXPECT_EQ(world.player->state, 8);
    }
    cGame::removeActor(b);
  }
}

TEST_F(DuelBoss, ABlowDuringItsOwnAttackIsTradedAndTheThrownWeaponDoesNotCountThen) {
  // The same weapon stays in place over the boss throughout, so only the boss's state decides
  // whether it counts. The sums run 1800 - 25 = 1775 for the traded blow, then 1775 - 50 = 1725
  // for the weapon in the taunt.
  cActor* b = addBoss(400);
  cActor::setAnim(b, 10);
  cActor* thrown = ActorWorld::actorAt(400, kFloorY, world.bank, 18);
  statics<cGameActorStatics>().thrownWeapon = thrown;
  // 300 px away the player's own attack cannot reach, which leaves the weapon as the only possible
  // source of damage.
  playerAt(100);
  cActor::updateType29Melee(b);
  EXPECT_EQ(b->health, 1800) << "the thrown weapon counts only while the boss is open";
  strikeFromTheLeft(b);
  cActor::updateType29Melee(b);
  EXPECT_EQ(b->health, 1775);
  EXPECT_EQ(b->groupRow, 5);
  // A traded blow costs health but does not interrupt the attack: the boss stays in state 10 while
  // the player is thrown into state 8.
  EXPECT_EQ(b->state, 10);
  EXPECT_EQ(world.player->state, 8);

  cActor::setAnim(b, 20);
  playerAt(100);
  cActor::updateType29Melee(b);
  EXPECT_EQ(b->health, 1725) << "in the taunt the thrown weapon lands";
  EXPECT_EQ(b->valueE, 30);
}

TEST_F(DuelBoss, EachHealthMarkWakesItsActorOnceAndEndsThatFrame) {
  cActor* first = ActorWorld::actorAt(500, kFloorY, world.bank, 11);
  first->id = 60;
  cActor* second = ActorWorld::actorAt(520, kFloorY, world.bank, 11);
  second->id = 61;
  // The last two arguments are the ids to wake at the 1300 and 700 marks, so they must match those
  // given to the two actors above.
  cActor* b = addBoss(400, 60, 61);
  playerAt(300);
  b->health = 1300;
  BehaviourWorld::frame({b});
  EXPECT_TRUE(first->flags & ActorFlag::kAlwaysAwake);
  EXPECT_FALSE(second->flags & ActorFlag::kAlwaysAwake);
  EXPECT_EQ(b->state, 0) << "the frame ended before the state's step";
  // Cleared by hand so that a second wake would show: health is still at 1300, yet the next frame
  // must leave the flag alone and go on to the state's step.
  first->flags &= ~ActorFlag::kAlwaysAwake;
  BehaviourWorld::frame({b});
  EXPECT_FALSE(first->flags & ActorFlag::kAlwaysAwake);
  EXPECT_NE(b->state, 0);

  // 650 is past the second mark without ever equalling 700, so the mark works as a threshold.
  b->health = 650;
  BehaviourWorld::frame({b});
  EXPECT_TRUE(second->flags & ActorFlag::kAlwaysAwake);
  EXPECT_TRUE(b->carried->flags & ActorFlag::kHidden);
  EXPECT_TRUE(b->child->flags & ActorFlag::kHidden);
}

TEST_F(DuelBoss, TheThirdComboTurnWithdrawsAndItComesBackFromTheFarSideOfTheView) {
  cActor* b = addBoss(100);
  playerAt(130);  // near, facing away: neither box reaches the other
  ASSERT_TRUE(framesUntil(b, [&] { return b->state == 24; }, 200));
  EXPECT_EQ(b->valueA, 2);
  EXPECT_EQ(b->valueB, 2);
  EXPECT_EQ(b->timer, 30);
  EXPECT_EQ(b->returnState, 3);
  // The timer starts at 30, and all 30 of these frames stay in state 24; the 31st brings the boss
  // back.
  for (int i = 0; i < 30; ++i) BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 24);
  EXPECT_EQ(statics<cActorStatics>().playerTarget, nullptr) << "off stage it is nobody's target";
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 3);
  // The view spans x 0 to 800 and the player at 130 is left of its middle, so the boss returns 30
  // px beyond the right edge.
  EXPECT_EQ(b->x, 830) << "the player is in the view's left half";
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 4) << "outside the view band it walks back in first";
  EXPECT_EQ(b->returnState, 3);
}

TEST_F(DuelBoss, ARunUpThatWouldLandFarBelowAGroundedPlayerChoosesAgainAtOnce) {
  cActor* b = addBoss(400);
  b->health = 1000;
  cActor::setAnim(b, 24);
  b->returnState = 25;
  // With the wait already over, the very next frame tries the return with attack 25.
  b->timer = 0;
  // The view now spans 100 to 900 with its middle at 500, so a player at 550 is in the right half
  // and the return point is 100 - 30 = 70.
  viewFrom(100);  // the player is in the view's right half: the boss comes back at x 70
  world.place(550, 60);
  world.player->onGround = 1;
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 24);
  EXPECT_EQ(b->returnState, 3);
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 3) << "the next frame it tries again";
}

TEST_F(DuelBoss, WalkingIntoAWallWithdraws) {
  // The wall fills column 7 from the top down to the floor, between the boss at 190 and the player
  // at 400.
  for (int row = 0; row < kFloorRow; ++row) world.setCell(7, row, 20);
  cActor* b = addBoss(190);
  playerAt(400);
  cActor::setAnim(b, 4);
  EXPECT_TRUE(framesUntil(b, [&] { return b->state == 23; }, 5));
  EXPECT_LT(b->x, 210);
}

TEST_F(DuelBoss, TheDistanceBlowHitsByThePlayersStateAndTheRoll) {
  struct Case {
    int playerState;
    bool onGround;
    int roll;
    bool hit;
  };
  // The pairs sit on either side of a limit: state 0 is hit at 79 but not at 80, state 12 at 59
  // but not at 60. The last two cases miss even with a roll of 0, so there the player's state or
  // being in the air decides.
  const Case cases[] = {{0, true, 79, true},  {0, true, 80, false},  {12, true, 59, true}, {12, true, 60, false},
                        {79, true, 49, true}, {199, true, 50, false}, {18, false, 0, false}, {10, true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player state " << c.playerState << " roll " << c.roll);
    cActor* b = addBoss(400);
    cActor::setAnim(b, 3);
    playerAt(100);
    cActor::setAnim(world.player, c.playerState);
    world.player->onGround = c.onGround;
    // An earlier case may have hurt the player, and the cooldown left behind would turn an
    // expected hit into a miss.
    mayHurtAgain();
    nextRollIs(c.roll);
    ASSERT_TRUE(framesUntil(b, [&] { return b->valueA == 1; }, 10));
    EXPECT_EQ(world.player->state == 9, c.hit);
    EXPECT_EQ(b->valueE, 60);
    cGame::removeActor(b);
  }
}

TEST_F(DuelBoss, AReadyContainerNearThePlayerGoesOffEvenWhenThePlayerIsInTheAir) {
  cActor* b = addBoss(400);
  cActor::setAnim(b, 3);
  playerAt(100);
  // The same airborne state 18 that the distance blow misses above, so the player keeps it while
  // the container 50 px away changes from 30 to 29.
  cActor::setAnim(world.player, 18);
  world.player->onGround = 0;
  cActor* container = ActorWorld::actorAt(150, kFloorY, world.bank, 4);
  cActor::setAnim(container, 30);
  drawn({container});
  ASSERT_TRUE(framesUntil(b, [&] { return b->valueA == 1; }, 10));
  EXPECT_EQ(container->state, 29);
  EXPECT_EQ(world.player->state, 18);
}

TEST_F(DuelBoss, TheBlowThatEndsItsHealthEndsTheLevelWithTheResults) {
  cActor* b = addBoss(400);
  // Exactly one blow's worth: the 50 taken in the taunt brings health to 0, which already counts
  // as the end.
  b->health = 50;
  cActor::setAnim(b, 20);
  strikeFromTheLeft(b);
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 26);
  EXPECT_LE(b->health, 0);
  // Moved out of reach so that no further blow disturbs the ending while the frames run on to the
  // results.
  playerAt(100);
  ASSERT_TRUE(framesUntil(b, [] { return statics<KSLibLoopStatics>().gameState == GameState::kLevelResults; }, 20));
}

}  // namespace
