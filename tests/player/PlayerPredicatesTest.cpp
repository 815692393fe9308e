/*
 * Checks the player's yes/no questions and item selection by writing the statics they read, one
 * after another in a single test. The values carry over from step to step, so the order of the
 * blocks matters.
 */
#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/Tables.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"
#include "tests/support/TestApplication.h"

namespace {

TEST(PlayerPredicates, AnswerFromThePlayersStateAndItems) {
  TestApplication app;
  ASSERT_TRUE(app.started());
  EXPECT_TRUE(cOmbrist::isAirborneState(43));
  EXPECT_FALSE(cOmbrist::isAirborneState(44));

  cActor* player = newObject<cActor>();
  player->type = 0;
  statics<cGameActorStatics>().player = player;
  EXPECT_FALSE(cOmbrist::isOnPlatform(player));
  statics<cActorStatics>().dropThroughLimit = 300;
  EXPECT_TRUE(cOmbrist::isOnPlatform(player));

  EXPECT_FALSE(cOmbrist::isPlayerDead());  // no life yet
  // Entry 1 is the current health. While the array is null the player does not count as dead.
  statics<cOmbristStatics>().playerHealth = intArrayOf({0, 0});
  EXPECT_TRUE(cOmbrist::isPlayerDead());

  // Owned items are a bit mask: 2 is not in 1 | 8 and is refused, while 0 is accepted without a
  // bit of its own.
  statics<cOmbristStatics>().ownedItems = 1 | 8;
  EXPECT_FALSE(cOmbrist::selectItem(nullptr, 2));
  EXPECT_TRUE(cOmbrist::selectItem(nullptr, 8));
  EXPECT_EQ(statics<cOmbristStatics>().currentItem, 8);
  EXPECT_TRUE(cOmbrist::selectItem(nullptr, 0));

  statics<cOmbristStatics>().currentItem = 1;
  // State 68 counts as an attack with item 1 but not with item 8.
  player->state = 68;
  EXPECT_TRUE(cOmbrist::isPlayerAttacking());
  statics<cOmbristStatics>().currentItem = 8;
  EXPECT_FALSE(cOmbrist::isPlayerAttacking());
}

}  // namespace
