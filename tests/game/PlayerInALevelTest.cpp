// The on-foot player in the first sample level, its frames run as the actor loop runs them: it
// runs on the level's floor, stops, jumps and lands back on the floor.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"
#include "tests/game/GameRun.h"

namespace {

class PlayerInALevel : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
    ASSERT_TRUE(loadLevel(0));
    player = statics<cGameActorStatics>().player;
    ASSERT_NE(player, nullptr);
  }

  // One frame of the actors with these keys held (and pressed when new).
  void step(int32_t held, int32_t pressed = 0) {
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    k.keysHeld = held | pressed;
    k.keysPressed = pressed;
    statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
    cGameActorStatics& g = statics<cGameActorStatics>();
    for (int32_t i = 0; i < g.actorCount; ++i)
      if (auto* a = static_cast<cActor*>((*g.actors)[i])) a->update();
    player->update();
    ++statics<KSLibLoopStatics>().frameCounter;
  }

  int feet() const { return (*player->bodyBox)[3] + 1; }

  cActor* player = nullptr;
};

TEST_F(PlayerInALevel, RunsStopsAndJumpsBackOntoTheFloor) {
  const int floor = feet();
  player->facing = 0;
  int x = player->x;
  for (int i = 0; i < 8; ++i) step(0x2040);
  EXPECT_EQ(player->state, 12);
  EXPECT_GT(player->x, x + 60);
  EXPECT_EQ(feet(), floor);

  for (int i = 0; i < 12; ++i) step(0);
  EXPECT_EQ(player->vx, 0);

  int top = player->y;
  step(0, 0x4004);
  bool rose = false, landed = false;
  for (int i = 0; i < 80 && !landed; ++i) {
    step(0);
    rose = rose || player->y < top - 60;
    landed = rose && (player->state == 5 || player->state == 0);
  }
  EXPECT_TRUE(rose);
  EXPECT_TRUE(landed);
  EXPECT_EQ(feet(), floor);
}

}  // namespace
