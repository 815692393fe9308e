#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

class Helpers : public ::testing::Test {
 protected:
  BehaviourWorld world;
};

TEST_F(Helpers, AnEffectRestsWhereItIsPutWhateverTheSpawningActorDoes) {
  cActor* source = ActorWorld::actorAt(10, 20, world.bank, 11);
  source->facing = 1;
  source->vx = 500;
  cActor::spawnEffectAt(source, 8, 300, 150);
  cActor* effect = statics<cActorStatics>().lastSpawned;
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(ActorWorld::listed(effect));
  EXPECT_EQ(effect->type, 24);
  EXPECT_EQ(effect->sprite, cGame::getSprite(44));
  EXPECT_EQ(effect->state, 8);
  EXPECT_EQ(effect->layer, 201);
  EXPECT_EQ(effect->facing, 0);
  EXPECT_EQ(effect->x, 300);
  EXPECT_EQ(effect->y, 150);
  EXPECT_EQ(effect->fineX, 300 * 256);
  EXPECT_EQ(effect->fineY, 150 * 256);
  EXPECT_EQ(effect->vx, 0);
  ASSERT_NE(effect->bodyBox, nullptr);
  EXPECT_LT((*effect->bodyBox)[0], 300);  // boxes made where it stands
  EXPECT_GT((*effect->bodyBox)[2], 300);
}

TEST_F(Helpers, GroundBelowIsAPlatformOrASolidCellUnderEitherCorner) {
  // Feet at y 179: the cells below are in row 6.
  cActor* a = ActorWorld::actorAt(88, 179, world.bank, 11);
  struct Case {
    int code;
    bool ground;
  } cases[] = {{0, false}, {5, true}, {10, false}, {11, false}, {12, true}, {18, true}, {19, true}, {20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    world.setCell(3, 6, c.code);  // under the right corner only: the body spans x 83..93
    EXPECT_EQ(cActor::hasGroundBelow(a), c.ground);
  }
  world.setCell(3, 6, 0);
  a->x = 598;  // the left corner over the last column, the right one outside the map
  EXPECT_TRUE(cActor::hasGroundBelow(a));
}

TEST_F(Helpers, AnActorSeesThePlayerInRangeInPlainViewAndNotInItsTwoUnseenStates) {
  cActor* watcher = ActorWorld::actorAt(100, 200, world.bank, 1);
  world.place(200, 200);
  EXPECT_TRUE(cActor::canSeePlayer(watcher));
  for (int unseen : {284, 285}) {
    cActor::setAnim(world.player, unseen);
    EXPECT_FALSE(cActor::canSeePlayer(watcher));
  }
  cActor::setAnim(world.player, 0);
  world.setCell(5, 6, 12);  // a wall between the two body centres
  EXPECT_FALSE(cActor::canSeePlayer(watcher));
  world.setCell(5, 6, 11);  // a floor code does not block the view
  EXPECT_TRUE(cActor::canSeePlayer(watcher));
  watcher->facing = 1;  // out of its range
  EXPECT_FALSE(cActor::canSeePlayer(watcher));
}

}  // namespace
