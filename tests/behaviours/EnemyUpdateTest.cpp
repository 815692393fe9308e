// What every enemy's frame shares: the rising flag, fresh boxes, the take-down candidate and the
// reveal of what a dead enemy kept hidden.

#include <gtest/gtest.h>

#include "tests/behaviours/SoldierWorld.h"

namespace {

class EnemyUpdate : public ::testing::Test {
 protected:
  SoldierWorld world;
  static cActor*& candidate() { return statics<cActorStatics>().takedownTarget; }
};

TEST_F(EnemyUpdate, TheRisingFlagKeepsTheLastVerticalMove) {
  cActor* e = world.addFromRecord({23, 40, 300, SoldierWorld::kFeetY, 0, 79, 0});
  struct Step {
    int vy, rising;
  } steps[] = {{-256, 1}, {0, 1}, {256, 0}, {0, 0}, {-1, 1}};
  for (const Step& s : steps) {
    e->vy = s.vy;
    cActor::updateEnemy(e);
    EXPECT_EQ(e->workFlag1, s.rising) << s.vy;
  }
}

// The player below in state 38 reaches an enemy up to 59 px above it and 29 px to either side.
TEST_F(EnemyUpdate, TheFirstEnemyInReachHoldsTheTakedownSlotUntilItLeavesReach) {
  cActor* first = world.addFromRecord({23, 41, 300, 180, 0, 79, 0});
  cActor* second = world.addFromRecord({23, 42, 310, 180, 0, 79, 0});
  first->y = second->y = 180;
  world.playerAt(320, 38, 0, 239);
  cActor::updateEnemy(first);
  cActor::updateEnemy(second);
  EXPECT_EQ(candidate(), first);

  world.playerAt(340, 38, 0, 239);  // 40 px from the first, 30 from the second
  cActor::updateEnemy(second);
  EXPECT_EQ(candidate(), first);
  cActor::updateEnemy(first);
  EXPECT_EQ(candidate(), nullptr);
  world.playerAt(339, 38, 0, 239);
  cActor::updateEnemy(second);
  EXPECT_EQ(candidate(), second);

  world.playerAt(339, 38, 0, 240);  // 60 px below
  cActor::updateEnemy(second);
  EXPECT_EQ(candidate(), nullptr);
  world.playerAt(339, 0, 0, 239);  // not in the state that reaches up
  cActor::updateEnemy(second);
  EXPECT_EQ(candidate(), nullptr);
}

TEST_F(EnemyUpdate, TheStateTwoHundredThreeAttackReachesWhatItsAttackBoxTouches) {
  cActor* e = world.addFromRecord({23, 43, 300, SoldierWorld::kFeetY, 0, 79, 0});
  world.playerAt(285, 203);
  cActor::updateEnemy(e);
  EXPECT_EQ(candidate(), e);
  world.playerAt(285, 203, 1);  // striking the other way
  cActor::updateEnemy(e);
  EXPECT_EQ(candidate(), nullptr);
}

TEST_F(EnemyUpdate, ADeadEnemyLosesItsIconAndRevealsTheActorItKeptHidden) {
  cActor* hidden = ActorWorld::actorAt(50, 50, world.bank, 3);
  hidden->id = 77;
  hidden->flags |= ActorFlag::kDormant;
  cActor* s = world.soldier(300, 2);
  (*s->params)[21] = 77;
  cActor::showIcon(s, 8, 0, 0);
  cActor::updateEnemy(s);
  EXPECT_TRUE(hidden->flags & ActorFlag::kDormant);  // alive: nothing shown yet

  s->health = 0;
  cActor::updateEnemy(s);
  EXPECT_EQ(s->icon, nullptr);
  EXPECT_FALSE(hidden->flags & ActorFlag::kDormant);
  EXPECT_EQ(hidden->x, s->x);
  EXPECT_EQ(hidden->y, s->y);
  EXPECT_EQ((*s->params)[21], -1);
}

}  // namespace
