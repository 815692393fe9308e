/*
 * Drives actors through reactToDamage and blockPlayer and checks the state, mode and position they
 * end in. Health is written directly in place of a hit, and reactToDamage then picks the reaction
 * from health, type and mode. Some reactions reach the player too, so it is registered in the
 * statics before any test runs.
 */
#include <gtest/gtest.h>

#include "tests/actors/ActorWorld.h"

namespace {

class ActorDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    world.giveAllSprites(200);
    player = ActorWorld::actorAt(300, 200, ActorWorld::sprite(0, 250), 0);
    statics<cGameActorStatics>().player = player;
  }

  // Difficulty is set before the record is read, because the starting health is worked out from
  // it. The mode word ends up in params[0].
  cActor* soldier(int type, int mode) {
    statics<cGameActorStatics>().difficulty = 0;
    cActor* a = ActorWorld::fromRecord({type, 1, 100, 100, 0, 0, 0, 0, 0, 0, mode, 0, 0, 0, 0, 0, -1});
    cGame::addActor(a);
    return a;
  }

  ActorWorld world;
  cActor* player = nullptr;
};

// Half of the starting 600 is the limit: 301 gives the plain hurt state 6, while 300 switches the
// mode and puts an icon above the player.
TEST_F(ActorDamage, SoldierSwitchesModeOnceAtTheThreshold) {
  cActor* a = soldier(11, 1);
  ASSERT_EQ(a->health, 600);
  a->health = 301;
  EXPECT_TRUE(cActor::reactToDamage(a));
  EXPECT_EQ(a->state, 6);
  EXPECT_EQ((*a->params)[0], 1);

  a->health = 300;
  EXPECT_TRUE(cActor::reactToDamage(a));
  EXPECT_EQ((*a->params)[0], 2);
  EXPECT_EQ(a->state, 144);
  ASSERT_NE(player->icon, nullptr);
  EXPECT_EQ(player->icon->state, 45);
  EXPECT_EQ(player->icon->y, 200 - 85);
}

// Zero health is also below the mode threshold, but death takes precedence and drops the carried
// actor.
TEST_F(ActorDamage, TheDeadOnlyDie) {
  cActor* a = soldier(11, 1);
  a->carried = ActorWorld::actorAt(0, 0, ActorWorld::sprite(1));
  cActor::setAnim(a, 5);
  a->health = 0;
  EXPECT_TRUE(cActor::reactToDamage(a));
  EXPECT_EQ(a->state, 0);
  EXPECT_EQ(a->carried, nullptr);
  EXPECT_EQ((*a->params)[0], 1);  // no mode switch
  EXPECT_EQ(player->icon, nullptr);
}

TEST_F(ActorDamage, LesserEnemyHitTwiceWhileHurtReportsIt) {
  cActor* a = ActorWorld::fromRecord({17, 1, 100, 100});
  a->health = 50;
  EXPECT_TRUE(cActor::reactToDamage(a));
  EXPECT_EQ(a->state, 68);
  EXPECT_FALSE(cActor::reactToDamage(a));
}

// The switch also puts the player into state 8, and a further call moves the guard on from 155 to
// 156.
TEST_F(ActorDamage, HeavyGuardSwitchesToItsThirdMode) {
  cActor* a = soldier(73, 0);
  a->health = 300;
  cActor::reactToDamage(a);
  EXPECT_EQ((*a->params)[0], 3);
  EXPECT_EQ(a->state, 155);
  EXPECT_EQ(a->offsetX, 160);
  EXPECT_EQ(player->state, 8);
  cActor::reactToDamage(a);
  EXPECT_EQ(a->state, 156);
}

// Bodies reach 5 px to each side. At 296 the player's right edge, 301, is inside the crate, so it
// goes back to 290, edge to edge at 295. Standing still is corrected too; moving away is not.
TEST_F(ActorDamage, SolidActorBlocksThePlayerWalkingIntoIt) {
  cActor* crate = ActorWorld::actorAt(300, 200, ActorWorld::sprite(1), 41);
  struct Case {
    int playerX, vx, expectedX;
  } cases[] = {{296, 256, 290}, {296, 0, 290}, {296, -256, 296}, {304, -256, 310}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.playerX << " vx " << c.vx);
    player->x = c.playerX;
    player->vx = c.vx;
    cActor::updateRects(player);
    cActor::blockPlayer(crate);
    EXPECT_EQ(player->x, c.expectedX);
  }
}

}  // namespace
