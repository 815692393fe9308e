// The city's far-end enemies played by scripted keys from the level's start: the soldier under
// the ledge is jumped on and taken down from its head, the watcher on the step is struck down,
// the heavy guard is fought to its retreat and its struggle won, and the level ends.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "player/cOmbrist.h"
#include "tests/game/GameRun.h"
#include "tests/game/LevelKeys.h"

namespace {

// Ids of the enemies (content/levels.txt, level 6).
constexpr int kSoldierUnderLedge = 30, kWatcher = 31, kHeavyGuard = 33;

class CityEnemies : public GameRun {
 protected:
  static cActor* actor(int id) { return cGame::findActorById(id); }
  // The state of the actor of that id, -1 once it is gone.
  static int stateOf(int id) { return actor(id) ? actor(id)->state : -1; }
};

TEST_F(CityEnemies, TheSoldierIsTakenDownFromAboveTheWatcherStruckDownTheGuardsStruggleWonAndTheLevelEnds) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(6));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  ASSERT_EQ(actor(kSoldierUnderLedge)->type, 47);
  ASSERT_EQ(actor(kWatcher)->type, 17);
  ASSERT_EQ(actor(kHeavyGuard)->type, 73);

  LevelKeys keys;
  bool takenDown = false, watcherDown = false, retreated = false, struggled = false, won = false;
  for (int f = 0; f < 1500 && (state() == GameState::kGameplay || state() == GameState::kPopup); ++f) {
    keys.beforeFrame(state());
    frame();
    takenDown |= stateOf(kSoldierUnderLedge) == 94;
    watcherDown |= stateOf(kWatcher) == 69;
    if (cActor* g = actor(kHeavyGuard)) {
      retreated |= actorlists::param(g, 0) == 3;
      struggled |= g->state == 147;
      won |= g->state == 164 && statics<cGameActorStatics>().player->state == 287;
    }
  }
  keys.letGo();

  EXPECT_TRUE(takenDown);
  EXPECT_EQ(actor(kSoldierUnderLedge), nullptr);  // removed once down
  EXPECT_TRUE(watcherDown);
  EXPECT_TRUE(actor(kWatcher)->flags & ActorFlag::kDormant);
  EXPECT_TRUE(retreated);
  EXPECT_TRUE(struggled);
  EXPECT_TRUE(won);
  EXPECT_TRUE(actor(kHeavyGuard)->flags & ActorFlag::kDormant);
  EXPECT_TRUE(statics<cOmbristStatics>().ownedItems & 2);
  EXPECT_EQ(state(), GameState::kLevelResults);
}

}  // namespace
