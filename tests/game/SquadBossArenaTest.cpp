// The squad boss's fight in the gate level, played by the keys of a player who knows it, on the
// player's own life: the player walks into the arena, jumps the boss's runs, strikes it whenever
// it stands open, bats its missile back in the last phase, and, once the spent boss runs home,
// steps on the switch whose block knocks it down; the knock-down's script shows the results. The
// fight lasts one to three minutes of play at about 18 frames a second.

#include <gtest/gtest.h>

#include <vector>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "player/cOmbrist.h"
#include "tests/game/GameRun.h"
#include "tests/game/LevelKeys.h"
#include "tests/game/SquadBossKeys.h"

namespace {

constexpr int kArenaLeft = SquadBossKeys::kArenaLeft;
constexpr int kSwitchId = 31;
// The life refills of phases 1 and 2, hidden until their phase begins.
constexpr int kRefillIds[] = {33, 34};

class SquadBossArena : public GameRun {
 protected:
  static cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  static cActor* player() { return actors().player; }
  static cActor* boss() { return actors().leaderActor; }

  static int life() { return (*statics<cOmbristStatics>().playerHealth)[1]; }
  static bool hidden(int id) {
    cActor* a = cGame::findActorById(id);
    return a && (a->flags & ActorFlag::kHidden);
  }

  // One frame of the player's part, then the frame.
  void play() {
    keys.beforeFrame();
    frame();
  }

  SquadBossKeys keys;
};

TEST_F(SquadBossArena, ThePlayerWearsTheBossThroughItsPhasesAndTheBlockKnocksItDown) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(8));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  ASSERT_NE(boss(), nullptr);
  cActor* plate = cGame::findActorById(kSwitchId);
  ASSERT_NE(plate, nullptr);
  {
    LevelKeys way;  // the way to the arena, past the cart's soldier and the blast objects
    for (int i = 0; i < 600 && player()->x <= kArenaLeft + 100; ++i) {
      way.beforeFrame(state());
      frame();
    }
  }
  ASSERT_GT(player()->x, kArenaLeft + 100);
  const int defeatedOnTheWay = (*actors().stats)[0];
  EXPECT_NE(statics<cGameCameraStatics>().cameraZone, nullptr);  // the view is held on the arena
  for (int id : kRefillIds) EXPECT_TRUE(hidden(id)) << id;
  std::vector<int> phases = {0};
  bool pressedForTheBlock = false;
  int fight = 0;
  for (; fight < 20000 && boss()->state != 7; ++fight) {
    play();
    ASSERT_EQ(state(), GameState::kGameplay);
    if (boss()->mode != phases.back()) phases.push_back(boss()->mode);
    pressedForTheBlock = pressedForTheBlock || (boss()->subState == 8 && cActor::isBossAttackState(plate));
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(pressedForTheBlock);
  ASSERT_EQ(boss()->state, 7);
  EXPECT_LE(boss()->health, 0);
  EXPECT_LE(fight, SquadBossKeys::kThreeMinutesOfFight);
  EXPECT_GT(life(), 0);
  for (int id : kRefillIds) EXPECT_FALSE(hidden(id)) << id;
  keys.letGo();
  ASSERT_TRUE(framesUntil([&] { return state() != GameState::kGameplay; }, 400));
  EXPECT_EQ(state(), GameState::kLevelResults);
  EXPECT_EQ((*actors().stats)[0], defeatedOnTheWay + 1);
}

}  // namespace
