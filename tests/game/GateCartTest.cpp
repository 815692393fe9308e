// The cart in the gate level's dip, played by the keys of a player who knows the level: walking
// right it drops into the cart, takes down the soldier on guard beside it, looking away, and
// climbs out of the dip to walk on.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"
#include "tests/game/GameRun.h"
#include "tests/game/LevelKeys.h"

namespace {

// The gate level's cart and its soldier (content/levels.txt, level 8).
constexpr int kGateLevel = 8;
constexpr int kCartId = 15, kSoldierId = 16;
constexpr int kDipEdge = 1290, kPastTheDip = 1480;

class GateCart : public GameRun {};

TEST_F(GateCart, ThePlayerDropsIntoTheCartTakesTheSoldierDownAndWalksOn) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(kGateLevel));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  cActor* cart = cGame::findActorById(kCartId);
  cActor* soldier = cGame::findActorById(kSoldierId);
  ASSERT_NE(cart, nullptr);
  ASSERT_NE(soldier, nullptr);
  cActor* player = statics<cGameActorStatics>().player;
  int life = -1;  // as the player comes to the dip, past the watcher before it

  bool rode = false, tookDown = false, soldierAlerted = false;
  {
    LevelKeys keys;
    for (int i = 0; i < 600 && player->x < kPastTheDip && state() == GameState::kGameplay; ++i) {
      keys.beforeFrame(state());
      frame();
      if (life < 0 && player->x >= kDipEdge) life = (*statics<cOmbristStatics>().playerHealth)[1];
      rode |= player->state == 250 && player->owner == cart;
      tookDown |= player->state == 244 && soldier->state == 117;
      soldierAlerted |= soldier->mode != 0;
    }
  }
  EXPECT_TRUE(rode);
  EXPECT_TRUE(tookDown);
  EXPECT_FALSE(soldierAlerted) << "it never turned on the player";
  EXPECT_GE(player->x, kPastTheDip) << "out of the dip and on";
  EXPECT_EQ(player->layer, 100);
  EXPECT_TRUE(cart->flags & ActorFlag::kDormant);
  EXPECT_EQ((*statics<cOmbristStatics>().playerHealth)[1], life) << "the soldier never struck";
}

}  // namespace
