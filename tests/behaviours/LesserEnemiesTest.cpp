// The watcher (17), its variant the player lands on (50) and the soldier variant taken down from
// above (47), played frame by frame through the actor core's update.

#include <gtest/gtest.h>

#include "game/cGameKeyStatics.h"
#include "tests/behaviours/SoldierWorld.h"

namespace {

class LesserEnemies : public ::testing::Test {
 protected:
  static cActorStatics& actors() { return statics<cActorStatics>(); }
  static cGameKeyStatics& keys() { return statics<cGameKeyStatics>(); }

  // From their level records, as the level loader makes them: 50 is a watcher record in state
  // 120, 47 a soldier record in 80 or 93.
  cActor* watcher(int x, int state) {
    return dressed(SoldierWorld::addFromRecord({17, world.nextId++, x, SoldierWorld::kFeetY, -1, state, 0, 0, 0, -1, 0,
                                                0, 0, 100, -1}));
  }
  cActor* soldierVariant(int x, int state) {
    return dressed(SoldierWorld::addFromRecord({11, world.nextId++, x, SoldierWorld::kFeetY, 0, state, 0, 0, 0, -1, 0,
                                                0, 0, 0, 0, 0, -1, 99}));
  }
  cActor* dressed(cActor* e) {
    e->sprite = banks;
    cActor::updateRects(e);
    return e;
  }
  // The player drops onto the enemy: in the air, its feet inside the enemy's body near its top.
  void dropOnto(cActor* e) {
    world.playerAt(e->x, 43, 0, SoldierWorld::kFeetY - 15);
  }
  // The enemy is out of the view, so it sees nothing.
  static void enemiesSeeNothing() { statics<cGameCameraStatics>().cameraRect = intArrayOf({700, 0, 799, 479}); }
  // Frames of the enemy until it is in `state`; counts the player's hurts, each let through at once.
  static int hurtsUntil(cActor* e, int state) {
    int hurts = 0;
    for (int i = 0; i < 40 && e->state != state; ++i) {
      statics<cOmbristStatics>().hurtCooldown = 0;
      actors().hurtFlash = 0;
      int before = BehaviourWorld::life();
      SoldierWorld::frames(e, 1);
      if (BehaviourWorld::life() < before) ++hurts;
      BehaviourWorld::setLife(90);
    }
    return hurts;
  }

  SoldierWorld world;
  // Five frames of two ticks: the watchers strike on frame 3.
  Brevix* banks = soldierBank({}, 5);
};

TEST_F(LesserEnemies, TheWatcherStrikesAtASeenPlayerAndHurtsOnEveryTickOfFrameThree) {
  world.playerAt(200, 0, 0);  // 100 px to its left, out of any reach
  cActor* e = watcher(300, 57);
  SoldierWorld::frames(e, 1);
  EXPECT_EQ(e->state, 61);  // level with it, to its left
  EXPECT_EQ(e->facing, 1);
  EXPECT_EQ(hurtsUntil(e, 57), 2);  // one pass of five frames of two ticks
  EXPECT_EQ(e->state, 57);
}

TEST_F(LesserEnemies, TheWatcherDoesNotStrikeAtAPlayerHidingOrDead) {
  for (int hidden : {9, 50}) {
    SCOPED_TRACE(hidden);
    world.playerAt(200, hidden, 0);
    cActor* e = watcher(300, 57);
    SoldierWorld::frames(e, 5);
    EXPECT_EQ(e->state, 57);
    cGame::removeActor(e);
  }
}

TEST_F(LesserEnemies, ADeadWatcherLiesStillAndLetsGoOfTheMeleeSlot) {
  cActor* e = watcher(300, 57);
  e->health = 0;
  actors().meleeOpponent = e;
  SoldierWorld::frames(e, 1);
  EXPECT_EQ(e->state, 69);
  EXPECT_EQ(e->mode, 2);
  for (int i = 0; i < 20 && !(e->flags & ActorFlag::kDormant); ++i) SoldierWorld::frames(e, 1);
  EXPECT_TRUE(e->flags & ActorFlag::kDormant);
  EXPECT_EQ(actors().meleeOpponent, nullptr);
}

// Landed on, type 50 carries the player on its head unless it sees the player: then it strikes,
// and the player still stands on it.
TEST_F(LesserEnemies, TypeFiftyLandedOnCarriesThePlayerUnlessItSeesThePlayerAndStrikes) {
  for (bool seen : {false, true}) {
    SCOPED_TRACE(seen);
    if (!seen) enemiesSeeNothing();
    cActor* e = watcher(300, 120);
    ASSERT_EQ(e->type, 50);
    dropOnto(e);
    SoldierWorld::frames(e, 1);
    EXPECT_EQ(world.player->state, 89);
    EXPECT_EQ(world.player->y, (*e->bodyBox)[1]);
    EXPECT_EQ(world.player->x, 300);
    EXPECT_EQ(e->state, seen ? 128 : 119);
    cGame::removeActor(e);
    statics<cGameCameraStatics>().cameraRect = intArrayOf({0, 0, 799, 479});
  }
}

TEST_F(LesserEnemies, TypeFiftyCarryingThePlayerIsTakenDownByFireAndRemoved) {
  enemiesSeeNothing();
  cActor* e = watcher(300, 120);
  dropOnto(e);
  SoldierWorld::frames(e, 1);
  ASSERT_EQ(e->state, 119);
  SoldierWorld::press(SoldierWorld::kFire);
  SoldierWorld::frames(e, 1);
  SoldierWorld::press(0);
  EXPECT_EQ(e->state, 129);
  EXPECT_EQ(e->health, 0);
  for (int i = 0; i < 20 && BehaviourWorld::listed(e); ++i) SoldierWorld::frames(e, 1);
  EXPECT_FALSE(BehaviourWorld::listed(e));
}

// The player's combo blow from behind; type 50 takes it in every state, type 47 not while it
// waits, lands, or is down.
TEST_F(LesserEnemies, TheVariantsTakeBlowsOnlyInTheStatesThatAllowThem) {
  enemiesSeeNothing();
  struct Case {
    int type, state;
    bool hurt;
  } cases[] = {{50, 120, true}, {50, 119, true}, {50, 130, true}, {47, 80, true}, {47, 82, true},
               {47, 0, false},  {47, 84, false}, {47, 93, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " in " << c.state);
    cActor* e = c.type == 50 ? watcher(300, 120) : soldierVariant(300, 93);
    ASSERT_EQ(e->type, c.type);
    cActor::setAnim(e, c.state);
    int health = e->health;
    world.playerAt(288, 68, 0);
    SoldierWorld::frames(e, 1);
    EXPECT_EQ(e->health < health, c.hurt);
    cGame::removeActor(e);
  }
}

TEST_F(LesserEnemies, TypeFortySevenDroppingFalls8PxAFrameUntilAnObstacleLiesAheadInItsFeetRow) {
  world.playerAt(30, 0, 0);
  for (int row = 0; row < 8; ++row) world.setCell(11, row, 0);
  world.setCell(11, 7, 5);  // a platform cell ahead, one row above the floor
  cActor* e = soldierVariant(300, 93);
  e->y = 90;
  e->fineY = 90 << 8;
  cActor::setAnim(e, 83);
  SoldierWorld::frames(e, 1);  // the speed is set after this frame's move
  int lastY = e->y, frames = 0;
  while (e->state == 83 && frames < 40) {
    SoldierWorld::frames(e, 1);
    if (e->state == 83) {
      EXPECT_EQ(e->y, lastY + 8);
    }
    lastY = e->y;
    ++frames;
  }
  EXPECT_EQ(e->state, 84);
  EXPECT_EQ(e->y / 30, 7);
  EXPECT_EQ(e->vy, 0);
}

TEST_F(LesserEnemies, TypeFortySevenLandedOnTakesTheActionTargetAndIsTakenDownAndRemoved) {
  cActor* e = soldierVariant(300, 93);
  keys().actionTargetPriority = 6;
  keys().actionTarget = nullptr;
  dropOnto(e);
  SoldierWorld::frames(e, 1);
  EXPECT_EQ(e->state, 80);
  EXPECT_EQ(e->timer, 30);
  EXPECT_EQ(world.player->state, 89);
  EXPECT_EQ(keys().actionTarget, e);
  SoldierWorld::press(SoldierWorld::kFire);
  SoldierWorld::frames(e, 1);
  SoldierWorld::press(0);
  EXPECT_EQ(e->state, 94);
  for (int i = 0; i < 20 && BehaviourWorld::listed(e); ++i) SoldierWorld::frames(e, 1);
  EXPECT_FALSE(BehaviourWorld::listed(e));
  EXPECT_EQ(keys().actionTarget, nullptr);
}

}  // namespace
