/*
 * Checks the squad boss itself through its three phases: taking blows, calling squads, changing
 * phase, throwing missiles and being knocked down. Tests put it in a phase, state and sub-state,
 * then run either one behaviour step or whole frames until a condition holds. A blow changes
 * health and state at once, but its consequences, such as a squad call or a new phase, wait for
 * the end of the hit animation. Those pending values live in the boss's params, so the order of
 * blow, animation end and next step matters.
 */
#include <gtest/gtest.h>

#include "tests/behaviours/SquadBossWorld.h"

namespace {

class SquadBoss : public ::testing::Test {
 protected:
  void SetUp() override {
    boss = SquadBossWorld::addBoss(300);
    by = boss->y;
  }

  // Returns a reference, so tests both read and preset the values. Params 0 and 1 hold the home
  // position, 11 and 12 the teleport target, 13 the reflected hits, 14 the pending squad call with
  // -1 for none, 15 the arrivals at a view edge and 16 the target zone's index.
  int& param(int i) { return (*boss->params)[i]; }
  // The player close enough on the boss's left that its attack box meets the boss's body
  // while the boss's attack box, ahead of it, misses the player.
  void playerStrikesBoss() { world.place(boss->x - 20, by); }
  // 400 px is well clear of both attack boxes, so no further blow lands while an animation plays
  // out.
  void playerFarAway() { world.place(boss->x + 400, by); }
  // One behaviour step, without the core's motion and animation.
  void step() { cActor::updateType33(boss); }
  // Whole frames of the core's update until `done` or `limit` frames.
  template <class Done>
  bool framesUntil(Done done, int limit = 200) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // test after the loop catches a change made by the last frame.
    for (int f = 0; f < limit; ++f) {
      if (done()) return true;
      SquadBossWorld::frame({boss});
    }
    return done();
  }

  SquadBossWorld world;
  cActor* boss = nullptr;
  int by = 0;
};

TEST_F(SquadBoss, TheRecordMakesItTheLevelsBossWaitingForTheView) {
  EXPECT_EQ(statics<cGameActorStatics>().leaderActor, boss);
  EXPECT_EQ(boss->health, 1000);
  EXPECT_EQ(boss->subState, 9);
  // The boss at x 300 is outside a view that starts at 1000, so 30 steps leave it waiting in
  // sub-state 9.
  statics<cGameCameraStatics>().cameraRect = intArrayOf({1000, 0, 1800, 480});
  for (int f = 0; f < 30; ++f) step();
  EXPECT_EQ(boss->subState, 9);
  EXPECT_EQ(boss->state, 0);
  statics<cGameCameraStatics>().cameraRect = intArrayOf({0, 0, 800, 480});
  step();
  EXPECT_EQ(boss->subState, 0);
  EXPECT_TRUE(boss->flags & ActorFlag::kAlwaysAwake);
}

// The view already covers the boss here, which was enough after the record's set-up. In phase two
// the wait also needs a camera zone, and until there is one the timer stays at 15.
TEST_F(SquadBoss, InPhaseTwoItWaitsForTheViewToBeHeldOnTheArena) {
  SquadBossWorld::put(boss, 2, 0, 9);
  boss->timer = 15;
  step();
  EXPECT_EQ(boss->subState, 9);
  EXPECT_EQ(boss->timer, 15);
  statics<cGameCameraStatics>().cameraZone = SquadBossWorld::actorAt(0, 0, world.bank, 37);
  step();
  EXPECT_EQ(boss->subState, 0);
  EXPECT_EQ(boss->timer, 0);
}

// A blow calls the squad when it takes the health to 850 or 700 or across it downwards.
TEST_F(SquadBoss, PhaseZeroBlowsCallTheSquadAcrossEachThreshold) {
  // A graze costs 2 and a blow on the open state 18 costs 10. A call needs health at or above a
  // threshold before the blow and at or below it afterwards: 850 to 848 still calls, 848 to 846
  // does not.
  struct Case {
    int state, health, healthAfter, stateAfter, call;
  } cases[] = {
      {0, 852, 850, 19, 0},  {0, 850, 848, 19, 0},  {0, 848, 846, 19, -1}, {0, 701, 699, 19, 0},
      {18, 858, 848, 5, 0},  {18, 870, 860, 5, -1}, {2, 760, 758, 19, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " at " << c.health);
    SquadBossWorld::put(boss, 0, c.state);
    boss->health = c.health;
    // 7 is neither outcome, so the check proves that the blow wrote the call itself: 0 for a call,
    // -1 for none.
    param(14) = 7;
    cActor::setAnim(world.player, 0);
    playerStrikesBoss();
    EXPECT_TRUE(cActor::checkHitType33(boss));
    EXPECT_EQ(boss->health, c.healthAfter);
    EXPECT_EQ(boss->state, c.stateAfter);
    EXPECT_EQ(param(14), c.call);
    // Only a grazing blow throws the player back.
    EXPECT_EQ(world.player->state, c.state == 18 ? 0 : 8);
  }
}

// Two kinds of protection differ here. In states 1, 3 and 5 the check returns false, while in 21,
// 29 and 36 it returns true and throws the player back without cost.
TEST_F(SquadBoss, BlowsGlanceOffWhileItRunsOrWhileTheSquadIsOut) {
  playerStrikesBoss();
  for (int s : {1, 3, 5}) {
    SquadBossWorld::put(boss, 0, s);
    EXPECT_FALSE(cActor::checkHitType33(boss)) << s;
    EXPECT_EQ(boss->health, 1000);
  }
  // With the squad out the call keeps its value.
  SquadBossWorld::put(boss, 0, 0, 2);
  boss->health = 820;
  param(14) = -1;
  cActor::checkHitType33(boss);
  EXPECT_EQ(param(14), -1);
  // 818 is what the graze just above left of 820; none of these three blows lowers it.
  for (int s : {21, 29, 36}) {
    SquadBossWorld::put(boss, 0, s);
    cActor::setAnim(world.player, 0);
    EXPECT_TRUE(cActor::checkHitType33(boss));
    EXPECT_EQ(boss->health, 818);
    EXPECT_EQ(world.player->state, 8);
  }
}

TEST_F(SquadBoss, AGrazedBossPlaysItsGrazeOutWhileTheBlowStaysOnIt) {
  SquadBossWorld::put(boss, 0, 0);
  boss->health = 760;
  playerStrikesBoss();
  cActor::checkHitType33(boss);
  ASSERT_EQ(boss->state, 19);
  // Frames within the graze's animation: the blow that stays on it takes nothing more.
  for (int f = 0; f < 4; ++f) SquadBossWorld::frame({boss});
  EXPECT_EQ(boss->state, 19);
  EXPECT_EQ(boss->health, 758);
  // A blow that restarted the animation in every update would hold it at frame 0.
  EXPECT_GT(boss->frame, 0) << "the graze goes on playing";
}

TEST_F(SquadBoss, GrazesThatWearItDownToThePhaseMarkOpenPhaseOne) {
  SquadBossWorld::put(boss, 0, 0);
  // 552 less the graze's 2 is exactly 550, the mark at which phase one opens.
  boss->health = 552;
  param(14) = -1;
  playerStrikesBoss();
  cActor::checkHitType33(boss);
  ASSERT_EQ(boss->state, 19);
  playerFarAway();
  ASSERT_TRUE(framesUntil([&] { return boss->state != 19; }));
  EXPECT_EQ(boss->health, 550);
  EXPECT_EQ(boss->mode, 1);
  EXPECT_EQ(boss->subState, 4);
  EXPECT_EQ(boss->state, 13);
}

TEST_F(SquadBoss, ACallAtTheHitsEndPlacesTheGroundSquadAroundIt) {
  cActor* members[4];
  for (int i = 0; i < 4; ++i) members[i] = SquadBossWorld::addSquad(60 + i, 500, by, 4);
  for (cActor* m : members) EXPECT_TRUE(m->flags & ActorFlag::kDormant);
  SquadBossWorld::put(boss, 0, 0);
  // 852 less 2 reaches the 850 threshold, so this graze leaves a call pending for the end of its
  // animation.
  boss->health = 852;
  playerStrikesBoss();
  cActor::checkHitType33(boss);
  ASSERT_EQ(boss->state, 19);
  world.place(boss->x + 200, by);  // the player walks off, to the boss's right
  ASSERT_TRUE(framesUntil([&] { return boss->state != 19; }));
  EXPECT_EQ(boss->state, 29);
  EXPECT_EQ(boss->subState, 2);
  // The call is used up when the squad is placed, so it cannot be answered twice.
  EXPECT_EQ(param(14), -1);
  EXPECT_EQ(boss->facing, 0);
  // From the boss at 300, with the player on the right: three members ahead at 40, 160 and 280 px,
  // and the fourth 120 px behind.
  const int expected[4] = {340, 460, 580, 180};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(members[i]->x, expected[i]) << i;
    EXPECT_EQ(members[i]->y, boss->y);
    EXPECT_EQ(members[i]->state, 4);
    EXPECT_FALSE(members[i]->flags & (ActorFlag::kDormant | ActorFlag::kHidden));
  }
}

// Empty slots are passed over. The first slot's 40 px is mirrored to the left, giving 260.
TEST_F(SquadBoss, ASquadOfFewerRecordsFillsOnlyItsSlots) {
  cActor* only = SquadBossWorld::addSquad(60, 500, by, 4);
  world.place(boss->x - 200, by);  // the player on the left: the squad goes left
  param(14) = 0;
  cActor::deploySquad(boss);
  EXPECT_EQ(only->x, 300 - 40);
  EXPECT_EQ(only->state, 4);
  EXPECT_EQ(boss->facing, 1);
}

TEST_F(SquadBoss, ClosingInItIsFastFromTheLeftAndSlowFromTheRight) {
  // 3840 is 15 px a frame and -1792 is 7 px a frame, at 256 units to the pixel.
  struct Case {
    int playerDx, vx, facing;
  } cases[] = {{200, 3840, 0}, {-200, -1792, 1}};
  for (const Case& c : cases) {
    SquadBossWorld::put(boss, 1, 35);
    world.place(boss->x + c.playerDx, by);
    step();
    EXPECT_EQ(boss->vx, c.vx);
    EXPECT_EQ(boss->facing, c.facing);
  }
  // Close by it waits in 34 until the drop squad is home.
  cActor* dropping = SquadBossWorld::addSquad(70, 100, 60, 13);
  // State 15 is the fall and 13 is rest at home; one member still falling is enough to hold the
  // boss in 34.
  cActor::setAnim(dropping, 15);
  SquadBossWorld::put(boss, 1, 34, 10);
  world.place(boss->x + 20, by);
  step();
  EXPECT_EQ(boss->state, 34);
  step();
  EXPECT_EQ(boss->state, 34);
  cActor::setAnim(dropping, 13);
  step();
  EXPECT_EQ(boss->state, 0);
}

TEST_F(SquadBoss, PhaseOneCallsTheDropSquadTwiceThenAimsAtThePlayersZone) {
  cActor* drop[3];
  for (int i = 0; i < 3; ++i) drop[i] = SquadBossWorld::addSquad(70 + i, 100 + 60 * i, 60, 13);
  SquadBossWorld::put(boss, 1, 0);
  world.place(boss->x + 20, by);
  // The wait in state 0 ends when the timer reaches 20, so 19 lets a single step act.
  boss->timer = 19;
  step();
  EXPECT_EQ(boss->state, 34);
  EXPECT_EQ(boss->subState, 10);
  EXPECT_EQ(drop[2]->state, 14);
  // The third member is sent for certain, together with one of the first two. Which one is left
  // open, so the test accepts either.
  EXPECT_EQ((drop[0]->state == 14) + (drop[1]->state == 14), 1);

  // The third time: the player stands outside every zone, so the marker goes to the last target.
  SquadBossWorld::put(boss, 1, 0, 11);
  world.place(600, by);
  world.player->onGround = 1;
  boss->timer = 19;
  step();
  EXPECT_EQ(boss->state, 0);
  ASSERT_NE(boss->icon, nullptr);
  EXPECT_EQ(boss->icon->state, 104);
  // No target has been stored yet, so params 11 and 12 are 0 and the marker sits 25 px above that
  // point.
  EXPECT_EQ(boss->icon->x, 0);
  EXPECT_EQ(boss->icon->y, -25);
  // In the middle zone it poises to teleport to the zone's centre.
  world.place(250, by);
  for (int f = 0; f < 20; ++f) step();
  EXPECT_EQ(boss->state, 29);
  EXPECT_EQ(boss->subState, 6);
  // The middle zone spans 195 to 345, so its centre is 270. Param 16 holds its index, counted from
  // 0.
  EXPECT_EQ(param(11), 270);
  EXPECT_EQ(param(12), by);
  EXPECT_EQ(param(16), 1);
  ASSERT_NE(boss->icon, nullptr);  // the marker stays through the teleport
}

TEST_F(SquadBoss, AHeavyBlowInPhaseOneCostsFortyAndDropsItToItsHomeLine) {
  param(1) = by;
  // The boss is 90 px above its home line, so the end of the hit must lead into the drop, state
  // 20, before state 0.
  boss->y = by - 90;
  SquadBossWorld::put(boss, 1, 18);
  boss->health = 500;
  playerStrikesBoss();
  // playerStrikesBoss places the player on the floor; it has to be raised to the boss's height and
  // its boxes refreshed for the blow to land.
  world.player->y = boss->y;
  cActor::updateRects(world.player);
  // State 69 is the heavy blow, at 40 health; 67 further down is the light one, at 10.
  cActor::setAnim(world.player, 69);
  EXPECT_TRUE(cActor::checkHitType33(boss));
  EXPECT_EQ(boss->health, 460);
  EXPECT_EQ(boss->state, 5);
  playerFarAway();
  ASSERT_TRUE(framesUntil([&] { return boss->state != 5; }));
  EXPECT_EQ(boss->state, 20);
  EXPECT_EQ(boss->workFlag3, 0);
  ASSERT_TRUE(framesUntil([&] { return boss->state != 20; }));
  EXPECT_EQ(boss->state, 0);
  EXPECT_EQ(boss->y, by);
  // A light blow costs ten.
  SquadBossWorld::put(boss, 1, 18);
  playerStrikesBoss();
  cActor::setAnim(world.player, 67);
  cActor::checkHitType33(boss);
  EXPECT_EQ(boss->health, 450);
}

TEST_F(SquadBoss, HitAnimationsEndingLowOpenTheNextPhaseAndItsScript) {
  struct Case {
    int phase, health, phaseAfter, script;
  } cases[] = {{0, 550, 1, 0}, {1, 300, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    // The hit state is entered from state 0, with the squad marked as out. The phase change must
    // override that sub-state with 4.
    SquadBossWorld::put(boss, c.phase, 0);
    SquadBossWorld::put(boss, c.phase, 5, 2);
    boss->health = c.health;
    boss->workFlag3 = 0;
    // Two reflected hits are left over on purpose: the opening of phase two must clear the count.
    param(13) = 2;
    SquadBossWorld::playOut(boss);
    step();
    EXPECT_EQ(boss->mode, c.phaseAfter);
    EXPECT_EQ(boss->state, 13);
    EXPECT_EQ(boss->subState, 4);
    if (c.phaseAfter == 2) {
      EXPECT_EQ(param(13), 0);
    }
    SquadBossWorld::playOut(boss);
    step();
    // Scripts are known to the boss by index, 0 and 1 here, not by the level's ids 31 and 32. Once
    // one is running, sub-state 9 makes the boss wait for the view again.
    EXPECT_EQ(boss->scriptId, c.script);
    EXPECT_TRUE(cActor::isScriptRunning(boss));
    EXPECT_EQ(boss->subState, 9);
    // Drops the running script so that the next case starts without one.
    boss->scriptId = -1;
  }
}

// The level names the scripts by id; the boss runs them by index.
TEST_F(SquadBoss, WhereAPhaseScriptLeavesItIsItsHomeAndTheKnockDownScriptLeavesNone) {
  struct Case {
    int scriptId;
    bool home;
  } cases[] = {{SquadBossWorld::kPhase1Script, true}, {SquadBossWorld::kPhase2Script, true},
               {SquadBossWorld::kKnockDownScript, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scriptId);
    // Home is zeroed so that a position kept from the case before cannot pass as a new one.
    param(0) = param(1) = 0;
    boss->scriptFrame = -1;
    int index = cGame::findScriptIndex(c.scriptId);
    cActor::setScript(boss, index);
    cActor::startScript(boss, index);
    // The end of the script is reported by hand, so this position stands in for where the script
    // would have left the boss.
    boss->x = 250, boss->y = 200;
    cActor::onScriptFinished(boss);
    EXPECT_EQ(param(0), c.home ? 250 : 0);
    EXPECT_EQ(param(1), c.home ? 200 : 0);
    boss->x = 300, boss->y = by;
  }
}

TEST_F(SquadBoss, SpentInPhaseTwoItRunsHomeAndWaitsThereForTheBlock) {
  // Home lies left of the boss at 300, hence the run with facing 1. It must stop at exactly 120,
  // where it waits in state 26.
  param(0) = 120;
  SquadBossWorld::put(boss, 2, 18);
  SquadBossWorld::put(boss, 2, 5);
  boss->health = 0;
  playerFarAway();
  SquadBossWorld::playOut(boss);
  step();
  EXPECT_EQ(boss->state, 6);
  ASSERT_TRUE(framesUntil([&] { return boss->state != 6; }));
  EXPECT_EQ(boss->state, 1);
  EXPECT_EQ(boss->subState, 8);
  EXPECT_EQ(boss->facing, 1);
  ASSERT_TRUE(framesUntil([&] { return boss->state != 1; }));
  EXPECT_EQ(boss->state, 26);
  EXPECT_EQ(boss->x, 120);
  // Left standing, it recovers with 300 health.
  ASSERT_TRUE(framesUntil([&] { return boss->state != 26; }));
  EXPECT_EQ(boss->state, 0);
  EXPECT_EQ(boss->health, 300);
}

TEST_F(SquadBoss, KnockedDownItStartsItsScriptSleepsAndCountsTheStatistic) {
  SquadBossWorld::put(boss, 2, 7);
  SquadBossWorld::playOut(boss);
  step();
  // Index 2 is the knock-down script, the third of the level's ids.
  EXPECT_EQ(boss->scriptId, 2);
  EXPECT_TRUE(boss->flags & ActorFlag::kDormant);
  EXPECT_EQ((*statics<cGameActorStatics>().stats)[0], 1);
}

TEST_F(SquadBoss, ThePhaseTwoRiderShowsOnItOnlyWhileItRunsAndThrows) {
  cActor* rider = SquadBossWorld::addFromRecord({36, 80, 0, 0, 0, 0, 0});
  ASSERT_EQ(statics<cGameActorStatics>().actorOfType36, rider);
  playerFarAway();
  struct Case {
    // State 1 appears in phases two and one with opposite results, so the rider depends on the
    // phase as well as the state.
    int phase, state, subState;
    bool rides;
  } cases[] = {{2, 1, 3, true}, {2, 16, 7, true}, {2, 18, 0, false}, {2, 0, 4, false}, {1, 1, 0, false}};
  for (const Case& c : cases) {
    SquadBossWorld::put(boss, c.phase, c.state, c.subState);
    step();
    EXPECT_EQ(!(rider->flags & ActorFlag::kHidden), c.rides) << c.phase << " " << c.state;
    if (c.rides) {
      EXPECT_EQ(rider->x, boss->x);
    }
  }
}

// Adds a sleeping missile to the boss's set-up. It is a separate fixture because one test of the
// base needs a level without a missile.
class SquadBossMissile : public SquadBoss {
 protected:
  void SetUp() override {
    SquadBoss::SetUp();
    missile = SquadBossWorld::addSquad(90, 0, 0, 0);
  }
  // The throw frame of a stance.
  void throwFrom(int stance) {
    SquadBossWorld::put(boss, 2, stance, 7);
    // Set after put, which starts the stance's animation. Counted from 0, this is the fourth of
    // the five frames.
    boss->frame = 3;
    step();
  }
  cActor* missile = nullptr;
};

// Diagonal case: 285 is the player's 300 px less the 15 px to the boss's front edge. Then 3840 *
// 285 / 304 = 3600 and 3840 * -50 / 304 = -631, with the fraction dropped.
TEST_F(SquadBossMissile, ItFliesLevelUnlessThePlayerIsWhollyAboveTheBoss) {
  struct Case {
    int playerDx, playerDy, state, vx, vy, y;
  } cases[] = {
      // Level: 10 px below the top of the boss's body, from its front edge.
      {300, 0, 3, 3840, 0, -50},
      {-300, 0, 3, -3840, 0, -50},
      // Diagonal, at 3840 over the approximate distance (285, -50) -> 304.
      {300, -100, 2, 3600, -631, -60},
      // Straight up over the boss.
      {0, -100, 0, 0, -3840, -60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.playerDx << ", " << c.playerDy);
    // The missile still flies from the case before, and an awake one would not be thrown again.
    missile->flags |= ActorFlag::kDormant | ActorFlag::kHidden;
    boss->facing = c.playerDx < 0 ? 1 : 0;
    world.place(boss->x + c.playerDx, by + c.playerDy);
    throwFrom(16);
    EXPECT_FALSE(missile->flags & (ActorFlag::kDormant | ActorFlag::kHidden));
    EXPECT_EQ(missile->state, c.state);
    EXPECT_EQ(missile->vx, c.vx);
    EXPECT_EQ(missile->vy, c.vy);
    EXPECT_EQ(missile->y, by + c.y);
    // Thrown straight up, the missile faces 1 although the boss faces 0, so its facing is not a
    // copy of the boss's.
    EXPECT_EQ(missile->facing, c.playerDx <= 0 ? 1 : 0);
  }
}

TEST_F(SquadBossMissile, AnAwakeMissileIsNotThrownAgainAndTheStanceHoldsItsLastFrame) {
  world.place(boss->x + 300, by);
  throwFrom(15);
  // 777 is a mark: a second throw from the same frame would overwrite it with the boss's front
  // edge.
  missile->x = 777;
  boss->frame = 3;
  step();
  EXPECT_EQ(missile->x, 777);
  SquadBossWorld::playOut(boss);
  step();
  EXPECT_EQ(boss->state, 15);
  // While the missile is out the stance does not end; it stops on its last frame.
  EXPECT_TRUE(boss->flags & ActorFlag::kAnimStopped);
}

TEST_F(SquadBoss, WithoutAMissileTheStanceEndsInState0) {
  world.place(boss->x + 300, by);
  SquadBossWorld::put(boss, 2, 16, 7);
  SquadBossWorld::playOut(boss);
  step();
  EXPECT_EQ(boss->state, 0);
}

TEST_F(SquadBoss, PhaseTwoTakesAStanceOnTheThirdArrivalAtAViewEdge) {
  SquadBossWorld::put(boss, 2, 1, 3);
  world.place(400, by);
  boss->facing = 0;
  // With 15 px of body on each side, 790 reaches past the right edge at 800, and 10 reaches past
  // the left edge at 0.
  boss->x = 790;
  cActor::updateRects(boss);
  for (int arrival = 1; arrival <= 3; ++arrival) {
    step();
    EXPECT_EQ(boss->facing, arrival % 2 == 1 ? 1 : 0);
    // Rather than running across, the boss is set down at the edge it now faces: 790, 10, then 790
    // again.
    boss->x = boss->facing == 0 ? 790 : 10;
    cActor::updateRects(boss);
  }
  // The choice among the three stances is left open, so any of them passes.
  EXPECT_TRUE(boss->state == 15 || boss->state == 16 || boss->state == 17);
  EXPECT_EQ(boss->subState, 7);
  EXPECT_EQ(param(15), 0);
}

}  // namespace
