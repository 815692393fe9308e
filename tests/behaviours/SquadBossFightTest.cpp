/*
 * Checks the actors that fight alongside the squad boss: missiles, ground and drop squads,
 * effects, hazards and the rider. The tests build them from level records, force a state by hand
 * and mostly call the behaviour update directly, so playOut or whole frames must supply animation
 * and motion. Influence runs both ways: the boss's state and timer start effects and streaks,
 * while missiles and squad members change the boss's state, health and hit count. The player's
 * attack state and hurt cooldown decide how contact ends.
 */
#include <gtest/gtest.h>

#include "tests/behaviours/SquadBossWorld.h"

namespace {

class SquadBossFight : public ::testing::Test {
 protected:
  // The player starts 400 px from the boss, so nothing touches it until a test moves it.
  void SetUp() override {
    boss = SquadBossWorld::addBoss(300);
    by = boss->y;
    world.place(700, by);
  }

  // Contact is judged on stored boxes, so a move by hand must refresh them or the actor is still
  // hit at its old place.
  static void at(cActor* a, int x, int y) {
    a->x = x, a->y = y;
    cActor::updateRects(a);
  }
  // Sleeping takes both flags; an actor that is merely hidden or merely dormant does not count.
  static bool asleep(cActor* a) {
    return (a->flags & ActorFlag::kDormant) && (a->flags & ActorFlag::kHidden);
  }
  // A missile in flight in `state`, at (x, y), at vx.
  cActor* flyingMissile(int state, int x, int y, int vx) {
    cActor* m = SquadBossWorld::addSquad(90, 0, 0, 0);
    // The record leaves the missile asleep, and both flags must go before it can act as one in
    // flight.
    m->flags &= ~(ActorFlag::kDormant | ActorFlag::kHidden);
    cActor::setAnim(m, state);
    m->vx = vx;
    m->facing = vx < 0 ? 1 : 0;
    at(m, x, y);
    return m;
  }
  // State 67 with item 1 counts as an attack, state 0 does not.
  void playerAttacking(bool attacking) {
    statics<cOmbristStatics>().currentItem = 1;
    cActor::setAnim(world.player, attacking ? 67 : 0);
  }

  SquadBossWorld world;
  cActor* boss = nullptr;
  int by = 0;
};

TEST_F(SquadBossFight, AMissileLeavingTheViewSleepsAndStandsTheBossDownEvenWhenOpen) {
  // The view ends at x 800, so 900 is already outside it.
  cActor* m = flyingMissile(3, 900, by, 3840);
  m->workFlag4 = 1;
  SquadBossWorld::put(boss, 2, 18);
  cActor::updateType61(m);
  EXPECT_TRUE(asleep(m));
  EXPECT_EQ(m->workFlag4, 0);
  EXPECT_EQ(boss->state, 0);
  // A level without the boss: the missile only sleeps.
  statics<cGameActorStatics>().leaderActor = nullptr;
  // The first update put the missile to sleep, so it is woken again for the second half.
  m->flags &= ~(ActorFlag::kDormant | ActorFlag::kHidden);
  cActor::updateType61(m);
  EXPECT_TRUE(asleep(m));
}

TEST_F(SquadBossFight, OnlyALevelMissileIsBattedBackAndOnlyByAnAttackingPlayer) {
  struct Case {
    int state;
    bool attacking, batted;
  } cases[] = {{3, true, true}, {3, false, false}, {2, true, false}, {0, true, false}};
  // State 3 with an attack is the one case batted. States 2 and 0 hit the player even while it
  // attacks.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << (c.attacking ? " attacking" : ""));
    world.place(180, by);
    playerAttacking(c.attacking);
    SquadBossWorld::put(boss, 2, 16);
    // A hit in one case must not shield the player in the next.
    statics<cActorStatics>().hurtFlash = 0;
    statics<cOmbristStatics>().hurtCooldown = 0;
    cActor* m = flyingMissile(c.state, 190, by, -3840);
    cActor::updateType61(m);
    // workFlag4 marks a missile as sent back; the tests of reflected hits set it by hand.
    EXPECT_EQ(m->workFlag4, c.batted);
    if (c.batted) {
      EXPECT_EQ(m->vx, 3840);
      EXPECT_EQ(m->facing, 0);
      EXPECT_EQ(world.player->state, 67);  // not hit in the frame it was batted
      EXPECT_EQ(boss->state, 16);
    } else {
      EXPECT_EQ(world.player->state, 9);
      EXPECT_EQ(m->state, 31);
      EXPECT_EQ(boss->state, 0);
    }
    cGame::removeActor(m);
  }
}

TEST_F(SquadBossFight, AMissileFacingThePlayerWarnsOverItUntilItSwings) {
  world.place(400, by);
  world.player->facing = 0;
  cActor* m = flyingMissile(3, 600, by, -3840);
  playerAttacking(false);
  cActor::updateType61(m);
  ASSERT_NE(m->icon, nullptr);
  EXPECT_EQ(m->icon->x, 400);
  EXPECT_EQ(m->icon->y, by - 85);
  playerAttacking(true);
  cActor::updateType61(m);
  EXPECT_EQ(m->icon, nullptr);
}

// Param 13 counts reflected hits as 1, 2, 0. The second and third land while the boss is still in
// state 5 from the one before, and they count all the same.
TEST_F(SquadBossFight, ThreeReflectedHitsOpenTheBossAfterItsHitAnimation) {
  cActor* rider = SquadBossWorld::addFromRecord({36, 80, 0, 0, 0, 0, 0});
  SquadBossWorld::put(boss, 2, 0);
  cActor* m = flyingMissile(3, 300, by - 20, -3840);
  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE(hit);
    // A hit clears the mark, so it is set again before each one.
    m->workFlag4 = 1;
    int vx = m->vx;
    at(m, 300, by - 20);
    cActor::updateType61(m);
    EXPECT_EQ(boss->state, 5);
    EXPECT_EQ(boss->health, 1000);  // outside 18 a hit costs nothing
    EXPECT_EQ((*boss->params)[13], hit % 3);
    EXPECT_EQ(m->vx, -vx);
    EXPECT_EQ(m->workFlag4, 0);
  }
  // The third hit stores 18 as the state to follow; the boss enters it once the hit animation is
  // over.
  EXPECT_EQ(boss->prevState, 18);
  EXPECT_EQ(rider->state, 1);
  SquadBossWorld::playOut(boss);
  cActor::updateType33(boss);
  EXPECT_EQ(boss->state, 18);
  // Open, a reflected hit costs 40 and ends the missile's flight.
  m->workFlag4 = 1;
  at(m, 300, by - 20);
  cActor::updateType61(m);
  EXPECT_EQ(boss->health, 960);
  EXPECT_EQ(boss->state, 5);
  EXPECT_EQ(m->state, 31);
  EXPECT_EQ(m->vx, 0);
}

// The member drives the boss here: the end of its arrival puts the boss in state 3, and the end of
// its last attack state, 7, opens it in 18.
TEST_F(SquadBossFight, TheGroundSquadArrivesAttacksAndOpensTheBossThenSleeps) {
  cActor* member = SquadBossWorld::addSquad(60, 500, by, 4);
  SquadBossWorld::put(boss, 0, 29, 2);
  cActor::deploySquad(boss);
  ASSERT_EQ(member->state, 4);
  cActor::updateType61(member);
  ASSERT_NE(member->icon, nullptr);
  EXPECT_EQ(member->icon->y, member->y - 50);
  SquadBossWorld::playOut(member);
  cActor::updateType61(member);
  EXPECT_EQ(boss->state, 3);
  EXPECT_EQ(member->icon, nullptr);
  EXPECT_EQ(member->state, 5);
  // Attacking, it hurts on contact.
  cActor::updateRects(member);
  world.place(member->x, member->y);
  cActor::updateType61(member);
  EXPECT_EQ(world.player->state, 9);
  // Contact has been checked, so the player is moved clear of the remaining attacks.
  world.place(700, by);
  for (int next : {6, 7}) {
    SquadBossWorld::playOut(member);
    cActor::updateType61(member);
    EXPECT_EQ(member->state, next);
  }
  SquadBossWorld::playOut(member);
  cActor::updateType61(member);
  EXPECT_EQ(boss->state, 18);
  EXPECT_TRUE(asleep(member));
}

// Id 70 takes slot 0 of the secondary squad. The record's position is also the home to which the
// member returns after landing.
TEST_F(SquadBossFight, ADropSquadMemberFallsLandsAndGoesBackHome) {
  cActor* member = SquadBossWorld::addSquad(70, 100, 60, 13);
  ASSERT_EQ((*statics<cActorStatics>().secondarySquad)[0], member);
  cActor::setAnim(member, 14);
  cActor::updateType61(member);
  ASSERT_NE(member->icon, nullptr);
  EXPECT_EQ(member->icon->y, 110);
  SquadBossWorld::playOut(member);
  cActor::updateType61(member);
  EXPECT_EQ(member->state, 15);
  // The fall needs the core's motion, so whole frames are run instead of single behaviour steps.
  for (int f = 0; f < 20 && member->state == 15; ++f) SquadBossWorld::frame({member});
  EXPECT_EQ(member->state, 16);
  // The ground is at y 239, so the landing must be at 212 or lower on the screen.
  EXPECT_GE(member->y, SquadBossWorld::kGround - 27);
  SquadBossWorld::playOut(member);
  cActor::updateType61(member);
  EXPECT_EQ(member->state, 13);
  EXPECT_EQ(member->x, 100);
  EXPECT_EQ(member->y, 60);
  // One that falls on the player hurts it and lands there.
  world.place(100, 150);
  cActor::setAnim(member, 15);
  for (int f = 0; f < 10 && member->state == 15; ++f) SquadBossWorld::frame({member});
  EXPECT_EQ(member->state, 16);
  EXPECT_EQ(world.player->state, 9);
}

TEST_F(SquadBossFight, AKnockDownEffectPlaysOnceAtTheBoss) {
  cActor* effect = SquadBossWorld::addSquad(80, 0, 0, 23);
  SquadBossWorld::put(boss, 2, 7);
  cActor::updateType61(effect);
  EXPECT_EQ(effect->x, 300);
  EXPECT_EQ(effect->y, by);
  EXPECT_EQ(effect->state, 23);
  // Entering state 7 again at x 400 must not move the effect, which stays at 300.
  SquadBossWorld::put(boss, 2, 0);
  boss->x = 400;
  SquadBossWorld::put(boss, 2, 7);
  cActor::updateType61(effect);
  EXPECT_EQ(effect->x, 300);
}

TEST_F(SquadBossFight, StreaksCrossTheViewFromEachSideTenFramesApart) {
  cActor* fromLeft = SquadBossWorld::addSquad(86, 0, 0, 27);
  cActor* fromRight = SquadBossWorld::addSquad(87, 0, 0, 28);
  statics<cGameCameraStatics>().cameraX = 100;
  SquadBossWorld::put(boss, 2, 7);
  boss->timer = 40;
  cActor::updateType61(fromLeft);
  cActor::updateType61(fromRight);
  // The left streak starts 20 px outside the view, 100 - 20 = 80, and the right one at 100 + 800 +
  // 20 = 920. Their speed of 5120 is 20 px a frame, at 256 units to the pixel.
  EXPECT_EQ(fromLeft->x, 80);
  EXPECT_EQ(fromLeft->vx, 5120);
  EXPECT_EQ(fromLeft->y, by);
  // At timer 40 the right streak has not been placed yet; it starts at 50.
  EXPECT_EQ(fromRight->x, 0);
  boss->timer = 50;
  cActor::updateType61(fromRight);
  EXPECT_EQ(fromRight->x, 920);
  EXPECT_EQ(fromRight->vx, -5120);
}

TEST_F(SquadBossFight, HazardsHurtWithTheLongCooldownExceptAKnockedPlayer) {
  cActor* hazard = SquadBossWorld::addSquad(85, 200, by, 19);
  hazard->flags |= ActorFlag::kAnimStopped;
  world.place(200, by);
  cActor::setAnim(world.player, 9);
  cActor::updateType61(hazard);
  // The animation resumes even in a step where the knocked player, in state 9, is spared.
  EXPECT_FALSE(hazard->flags & ActorFlag::kAnimStopped);
  EXPECT_EQ(statics<cOmbristStatics>().hurtCooldown, 0);
  cActor::setAnim(world.player, 0);
  cActor::updateType61(hazard);
  EXPECT_EQ(world.player->state, 9);
  EXPECT_EQ(statics<cOmbristStatics>().hurtCooldown, 30);
}

TEST_F(SquadBossFight, TheRiderPlaysItsTwoAnimationsAndRests) {
  cActor* rider = SquadBossWorld::addFromRecord({36, 80, 0, 0, 0, 0, 0});
  cActor::setAnim(rider, 1);
  // The last 0 shows that rest is final: playing state 0 out leads nowhere else.
  for (int next : {2, 0, 0}) {
    SquadBossWorld::playOut(rider);
    cActor::updateType36(rider);
    EXPECT_EQ(rider->state, next);
  }
}

}  // namespace
