// The orchard's sights while the player stands on the way: past the zone that switches the
// ambient actors on, the bursts rise, ring and end by turns; the spikes by the trinket cycle
// through their four poses on their own time; the glow comes and goes. Then the walk to the exit.

#include <gtest/gtest.h>

#include <set>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "tests/game/GameRun.h"
#include "tests/game/HeldDirection.h"
#include "tests/game/LevelKeys.h"

namespace {

constexpr int kOrchardLevel = 3;
constexpr int kTrapId = 20, kAmbientSwitchId = 21, kFirstBurstId = 22, kBursts = 3, kGlowId = 25;
enum : int { kBurstWaiting = 0, kBurstRising = 1, kBurstRinging = 2 };

class OrchardSights : public GameRun {
 protected:
  static cActor* player() { return statics<cGameActorStatics>().player; }
};

TEST_F(OrchardSights, BurstsSpikesAndTheGlowRunTheirCyclesAndThePlayerWalksOnToTheExit) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(kOrchardLevel));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  cActor* ambientSwitch = cGame::findActorById(kAmbientSwitchId);
  cActor* trap = cGame::findActorById(kTrapId);
  cActor* glow = cGame::findActorById(kGlowId);
  ASSERT_TRUE(ambientSwitch && trap && glow);
  EXPECT_FALSE(statics<cGameActorStatics>().ambientActorsOn);

  HeldDirection walk;
  walk.hold(1);
  ASSERT_TRUE(framesUntil([ambientSwitch] { return player()->x > ambientSwitch->x + 60; }, 100));
  walk.hold(0);
  EXPECT_TRUE(statics<cGameActorStatics>().ambientActorsOn);

  std::set<int> burstStates[kBursts], trapStates;
  std::set<bool> glowShown;
  for (int i = 0; i < 300; ++i) {
    frame();
    for (int b = 0; b < kBursts; ++b) burstStates[b].insert(cGame::findActorById(kFirstBurstId + b)->state);
    trapStates.insert(trap->state);
    glowShown.insert(!(glow->flags & ActorFlag::kHidden));
  }
  for (int b = 0; b < kBursts; ++b) {
    SCOPED_TRACE(b);
    EXPECT_TRUE(burstStates[b].count(kBurstRising) && burstStates[b].count(kBurstRinging));
    EXPECT_TRUE(burstStates[b].count(kBurstWaiting)) << "back to its wait after its ring";
  }
  EXPECT_EQ(trapStates, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(glowShown, (std::set<bool>{false, true}));

  LevelKeys keys;
  for (int i = 0; i < 2000 && state() == GameState::kGameplay; ++i) {
    keys.beforeFrame(state());
    frame();
  }
  EXPECT_EQ(state(), GameState::kLevelResults) << "the spikes on the plank are off the way";
}

}  // namespace
