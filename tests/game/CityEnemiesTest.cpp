// The city played through by scripted keys from the level's start: the soldier waves beaten and
// the key prompt answered, then the far end's enemies: the soldier under the ledge jumped on and
// taken down from its head, the watcher on the step struck down, the heavy guard fought to its
// retreat and its struggle won; then the level ends.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "player/cOmbrist.h"
#include "tests/game/GameRun.h"
#include "tests/game/LevelKeys.h"

namespace {

// Ids of the enemies (content/levels.txt, level 6).
constexpr int kWaves = 20, kPrompt = 22, kSoldierUnderLedge = 30, kWatcher = 31, kHeavyGuard = 33;

class CityEnemies : public GameRun {
 protected:
  static cActor* actor(int id) { return cGame::findActorById(id); }
  // The state of the actor of that id, -1 once it is gone.
  static int stateOf(int id) { return actor(id) ? actor(id)->state : -1; }
};

TEST_F(CityEnemies, AfterTheWavesAndThePromptTheSoldierIsTakenDownTheWatcherStruckAndTheGuardsStruggleWon) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(6));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  ASSERT_EQ(actor(kSoldierUnderLedge)->type, 47);
  ASSERT_EQ(actor(kWatcher)->type, 17);
  ASSERT_EQ(actor(kHeavyGuard)->type, 73);

  LevelKeys keys;
  // The first frame of each step; -1 when it never came.
  int wavesBeaten = -1, promptAnswered = -1, takenDown = -1, watcherDown = -1, won = -1;
  bool retreated = false, struggled = false, promptFailed = false;
  auto note = [](int& at, bool now, int f) {
    if (at < 0 && now) at = f;
  };
  for (int f = 0; f < 6000 && (state() == GameState::kGameplay || state() == GameState::kPopup); ++f) {
    keys.beforeFrame(state());
    frame();
    note(wavesBeaten, !actor(kWaves), f);
    if (cActor* prompt = actor(kPrompt)) promptFailed |= prompt->valueB >= 10;
    note(promptAnswered, !actor(kPrompt), f);
    note(takenDown, stateOf(kSoldierUnderLedge) == 94, f);
    note(watcherDown, stateOf(kWatcher) == 69, f);
    if (cActor* g = actor(kHeavyGuard)) {
      retreated |= actorlists::param(g, 0) == 3;
      struggled |= g->state == 147;
      note(won, g->state == 164 && statics<cGameActorStatics>().player->state == 287, f);
    }
  }
  keys.letGo();

  ASSERT_GE(wavesBeaten, 0);
  EXPECT_FALSE(promptFailed);
  EXPECT_GT(promptAnswered, wavesBeaten);
  EXPECT_GT(takenDown, promptAnswered);
  EXPECT_EQ(actor(kSoldierUnderLedge), nullptr);  // removed once down
  EXPECT_GT(watcherDown, takenDown);
  EXPECT_TRUE(actor(kWatcher)->flags & ActorFlag::kDormant);
  EXPECT_TRUE(retreated);
  EXPECT_TRUE(struggled);
  EXPECT_GT(won, watcherDown);
  EXPECT_TRUE(actor(kHeavyGuard)->flags & ActorFlag::kDormant);
  EXPECT_TRUE(statics<cOmbristStatics>().ownedItems & 2);
  EXPECT_EQ(state(), GameState::kLevelResults);
}

}  // namespace
