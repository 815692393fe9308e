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
#include "tests/game/GameRun.h"

namespace {

class ActorsInALevel : public GameRun {
 protected:
  void loadLevel(int32_t index) {
    bootToMainMenu();
    statics<cGameLevelStatics>().level = index;
    cGame::setGameState(GameState::kLevelLoading);
    ASSERT_TRUE(framesUntil([] { return statics<KSLibLoopStatics>().frameCounter > 157; }, 200));
  }
};

TEST_F(ActorsInALevel, ThePlayerStandsOnTheFloorWithItsAides) {
  loadLevel(0);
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
  loadLevel(0);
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

}  // namespace
