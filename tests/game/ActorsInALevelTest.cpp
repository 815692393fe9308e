// The actors of a sample level: built from its records by the level loader, placed on the map,
// and updated frame by frame as the actor loop updates them.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "platform/ApplicationImpl.h"
#include "player/cOmbrist.h"
#include "runtime/Application.h"
#include "tests/actors/ActorWorld.h"
#include "tests/game/ActorBlocks.h"
#include "tests/game/GameRun.h"

namespace {

class ActorsInALevel : public GameRun {
 protected:
  void bootAndLoadLevel(int32_t index) {
    bootToMainMenu();
    ASSERT_TRUE(loadLevel(index));
  }
};

TEST_F(ActorsInALevel, ThePlayerStandsOnTheFloorWithItsAides) {
  bootAndLoadLevel(0);
  cGameActorStatics& g = statics<cGameActorStatics>();
  cActor* player = g.player;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->classIndex, cOmbrist::kClassIndex);
  EXPECT_EQ(player->type, 0);
  ASSERT_NE(player->bodyBox, nullptr);
  // The level's floor is row 15: the feet end on its top.
  EXPECT_EQ((*player->bodyBox)[3] + 1, 15 * 30);
  EXPECT_TRUE(player->onGround);
  ASSERT_NE(g.groundMarker, nullptr);
  EXPECT_EQ(g.groundMarker->type, 34);
  ASSERT_NE(g.companionActor, nullptr);
  EXPECT_EQ(g.companionActor->type, 71);
}

TEST_F(ActorsInALevel, EveryListedActorAndThenThePlayerUpdate) {
  bootAndLoadLevel(0);
  cGameActorStatics& g = statics<cGameActorStatics>();
  ASSERT_NE(g.player, nullptr);
  int before = g.player->y;
  g.player->facing = 1;
  for (int frame = 0; frame < 3; ++frame) {
    statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
    for (int32_t i = 0; i < g.actorCount; ++i)
      if (auto* a = static_cast<cActor*>((*g.actors)[i])) a->update();
    g.player->update();
  }
  EXPECT_EQ(g.player->y, before);  // no behaviour moves it yet
  EXPECT_TRUE(g.player->flags & ActorFlag::kMirrored);
  EXPECT_EQ(g.player->recomputeBoxes, 1);
}

// A type-1 actor stands at its record's y; one the map pushed up out of a solid cell while it was
// built draws in front of the others.
TEST_F(ActorsInALevel, AType1ActorBuiltAboveItsRecordDrawsOnLayer200) {
  bootAndLoadLevel(0);
  // Open above row 13, solid from it down.
  cGameLevelStatics& level = statics<cGameLevelStatics>();
  for (int32_t i = 0; i < level.mapTiles->length; ++i) (*level.mapTiles)[i] = i / level.mapWidth >= 13 ? 20 : 0;
  ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
  (*sprites)[1] = actorBank();  // boxes to collide with
  // The floor's top is y 390: one record stands a little in it, one above it.
  statics<cGameLevelStatics>().levelActorBlock = actorBlockOf({{0, 1, 120, 389, 0, 0, 0},
                                                               {1, 50, 300, 395, 0, 0, 0, 10, 10, 0, 0, 0},
                                                               {1, 51, 500, 300, 0, 0, 0, 10, 10, 0, 0, 0}});
  cGame::clearActorList();
  cGame::loadLevelActors(false);
  cActor* inFloor = cGame::findActorById(50);
  cActor* above = cGame::findActorById(51);
  ASSERT_TRUE(inFloor && above);
  EXPECT_EQ(inFloor->y, 395);
  EXPECT_EQ(inFloor->layer, 200);
  EXPECT_EQ(above->y, 300);
  EXPECT_EQ(above->layer, 100);
}

}  // namespace
