/*
 * Builds a player from a level record and checks its start values, then calls its static helpers
 * with hand-set states, without running a frame. The world has to get its sprites before a player
 * is constructed from a record.
 */
#include <gtest/gtest.h>

#include "tests/actors/ActorWorld.h"

namespace {

TEST(cOmbrist, RecordConstructionSetsTheChainAndThePointChain) {
  ActorWorld world;
  world.giveAllSprites(319);
  auto* player = newObject<cOmbrist>(ActorWorld::record({0, 1, 100, 0, 0, 0}));
  // 8 * 256 / 360 is about 5.7, which becomes 5.
  EXPECT_EQ(player->swingStep, 5);  // 8 degrees of a 256-unit circle, rounded down
  EXPECT_EQ(player->chainSpeed, 7680);
  EXPECT_EQ(player->waveAmplitude, 2);
  EXPECT_EQ(player->waveDirection, 1);
  EXPECT_EQ(player->throwFacing, player->facing);
  ASSERT_NE(player->pointChain, nullptr);
  EXPECT_EQ(player->pointChain->length, 78);
  EXPECT_EQ(player->pointCount, 0);
}

TEST(cOmbrist, PointChainResetClearsTheFirstTwentyPoints) {
  ActorWorld world;
  world.giveAllSprites(319);
  auto* player = newObject<cOmbrist>(ActorWorld::record({0, 1, 100, 0, 0, 0}));
  for (int i = 0; i < 78; ++i) (*player->pointChain)[i] = i + 1;
  player->pointCount = player->reachIndex = player->wavePhase = 7;
  cOmbrist::resetPointChain(player);
  EXPECT_EQ(player->pointCount + player->reachIndex + player->wavePhase, 0);
  // A point takes two ints, so twenty points fill indexes 0 to 39; index 40 keeps its fill value
  // of 41.
  EXPECT_EQ((*player->pointChain)[39], 0);
  EXPECT_EQ((*player->pointChain)[40], 41);
}

TEST(cOmbrist, HangingFromABarFallsBackToTheFirstItem) {
  ActorWorld world;
  world.giveAllSprites(319);
  auto* player = newObject<cOmbrist>(ActorWorld::record({0, 1, 100, 0, 0, 0}));
  cOmbristStatics& p = statics<cOmbristStatics>();
  p.ownedItems = 1 | 2 | 4;
  player->state = 38;
  // Item 4 is owned, yet in state 38 the call refuses it and also switches the current item to 1.
  // In state 0 the same call succeeds.
  EXPECT_FALSE(cOmbrist::selectItem(player, 4));
  EXPECT_EQ(p.currentItem, 1);
  EXPECT_TRUE(cOmbrist::selectItem(player, 1));
  player->state = 0;
  EXPECT_TRUE(cOmbrist::selectItem(player, 4));
  EXPECT_EQ(p.currentItem, 4);
}

TEST(cOmbrist, StateSetsOfThePredicates) {
  ActorWorld world;
  EXPECT_FALSE(cOmbrist::isAirborneState(21));
  // The player argument can be null here because these answers depend on the state number alone.
  EXPECT_TRUE(cOmbrist::canAimFromState(nullptr, 0));
  EXPECT_TRUE(cOmbrist::canAimFromState(nullptr, 1));
  EXPECT_FALSE(cOmbrist::canAimFromState(nullptr, 22));
  EXPECT_FALSE(cOmbrist::canAimFromState(nullptr, 233));
  EXPECT_TRUE(cOmbrist::isGroundState(79));
  EXPECT_FALSE(cOmbrist::isGroundState(5));
  cActor& a = *newObject<cActor>();
  for (int s : {0, 43, 49, 262, 298}) {
    a.state = s;
    EXPECT_TRUE(cOmbrist::usesMapPushOut(&a)) << s;
  }
  for (int s : {44, 258, 267}) {
    a.state = s;
    EXPECT_FALSE(cOmbrist::usesMapPushOut(&a)) << s;
  }
  // A first element of 0 does not mean dead while the second is 1.
  statics<cOmbristStatics>().playerHealth = intArrayOf({0, 1});
  EXPECT_FALSE(cOmbrist::isPlayerDead());
  statics<cOmbristStatics>().hurtCooldown = 3;
  EXPECT_TRUE(cOmbrist::isPlayerInvulnerable());
}

}  // namespace
