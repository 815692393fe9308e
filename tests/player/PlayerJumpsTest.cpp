/*
 * Calls checkAirborneBumps directly on a player rising in state 22 and checks how a ceiling or a
 * solid cell at its side stops it, and when neither does.
 */
#include <gtest/gtest.h>

#include "tests/player/PlayerWorld.h"

namespace {

class PlayerJumps : public ::testing::Test {
 protected:
  PlayerWorld world;
  // Declared after world, because members are initialised in order and the player needs a world.
  cOmbrist* player = risingPlayer();

  // Body box {110, 130, 120, 150}: column 3, head row 4, feet row 5.
  static cOmbrist* risingPlayer() {
    cOmbrist* p = PlayerWorld::playerAt(115, 150, 22);
    p->headCode = 20;
    p->vy = -3840;
    return p;
  }
};

TEST_F(PlayerJumps, ACeilingTwoCellsUpEndsTheRise) {
  world.setCell(3, 2, 20);
  cOmbrist::checkAirborneBumps(player);
  EXPECT_EQ(player->state, 43);
  EXPECT_EQ(player->vy, 0);
}

TEST_F(PlayerJumps, ASolidCellBesideTheFeetStopsTheDrift) {
  world.setCell(4, 5, 20);
  player->vx = 3072;
  cOmbrist::checkAirborneBumps(player);
  EXPECT_EQ(player->state, 22);  // no ceiling up there
  EXPECT_EQ(player->vx, 0);
  EXPECT_EQ(player->x, 100);
}

TEST_F(PlayerJumps, NoBumpsWhileFallingOrDroppingThrough) {
  world.setCell(3, 2, 20);
  world.setCell(4, 5, 20);
  player->vx = 3072;
  statics<cActorStatics>().dropThroughLimit = 300;
  cOmbrist::checkAirborneBumps(player);
  // With the limit back at 0, the missing upward speed alone must prevent the bumps.
  player->vy = 0;
  statics<cActorStatics>().dropThroughLimit = 0;
  cOmbrist::checkAirborneBumps(player);
  EXPECT_EQ(player->state, 22);
  EXPECT_EQ(player->vx, 3072);
}

}  // namespace
