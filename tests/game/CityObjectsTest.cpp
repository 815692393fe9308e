// The city level's objects, played by keys: past the slow-motion zone the player breaks a
// container of tokens, sets off the first of a row of barrels, breaks through a wall, takes the
// use item and uses it at its spot.

#include <gtest/gtest.h>

#include <vector>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "platform/ApplicationImpl.h"
#include "player/cOmbrist.h"
#include "runtime/Application.h"
#include "tests/game/GameRun.h"

namespace {

// Ids of the level's objects (content/levels.txt, level 6).
constexpr int kContainer = 10, kFirstBarrel = 11, kSecondBarrel = 12, kThirdBarrel = 13, kWall = 14, kUseItem = 15,
              kUseSpot = 16;

class CityObjects : public GameRun {
 protected:
  static cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  static cActor* player() { return actors().player; }
  static cActor* actor(int id) { return cGame::findActorById(id); }
  // The state of the actor of that id, -1 once it is gone.
  static int stateOf(int id) { return actor(id) ? actor(id)->state : -1; }
  static Application* app() { return ApplicationImpl::instance().application; }

  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
    ASSERT_TRUE(loadLevel(6));
    holdAndRelease(kFire);
    ASSERT_EQ(state(), GameState::kGameplay);
  }
};

// The player runs right the whole way: whatever its reach touches it strikes. Each frame notes
// the first frame each object changed.
TEST_F(CityObjects, RunningThroughThePlayerBreaksTheContainerSetsOffTheBarrelsBreaksTheWallAndUsesTheItem) {
  app()->keyPressed(kRight);
  const int collected = actors().collectibleCount;
  const int wallLeft = (*actor(kWall)->bodyBox)[0];
  int containerGone = -1, collectedWhenGone = -1, itemTaken = -1;
  int barrelOff[3] = {-1, -1, -1};
  int wallStruck = -1, passedWallIntact = 0;
  for (int f = 0; f < 400 && itemTaken < 0; ++f) {
    frame();
    if (containerGone < 0 && !actor(kContainer)) {
      containerGone = f;
      collectedWhenGone = actors().collectibleCount;
    }
    const int barrels[3] = {kFirstBarrel, kSecondBarrel, kThirdBarrel};
    for (int i = 0; i < 3; ++i)
      if (barrelOff[i] < 0 && stateOf(barrels[i]) == 29) barrelOff[i] = f;
    if (wallStruck < 0 && stateOf(kWall) != 0) wallStruck = f;
    if (wallStruck < 0 && (*player()->bodyBox)[2] > wallLeft + 20) ++passedWallIntact;
    if (!actor(kUseItem)) itemTaken = f;
  }
  ASSERT_GE(containerGone, 0);
  EXPECT_EQ(collectedWhenGone, collected + 3);  // counted as they fly out, at once
  ASSERT_GE(barrelOff[0], 0);
  EXPECT_EQ(barrelOff[1], barrelOff[0] + 1);
  EXPECT_EQ(barrelOff[2], barrelOff[1] + 1);
  ASSERT_GT(wallStruck, barrelOff[2]);
  EXPECT_EQ(passedWallIntact, 0);

  // The use item, touched, is selected and the player stops to show it.
  ASSERT_GE(itemTaken, 0);
  EXPECT_EQ(statics<cOmbristStatics>().currentItem, 2);
  EXPECT_EQ(player()->state, 91);
  app()->keyReleased(kRight);

  // It stands on the use spot: fire puts it into the spot's pose.
  ASSERT_TRUE(framesUntil([&] { return player()->state == 0; }, 60));
  frame();
  ASSERT_NE(actor(kUseSpot)->icon, nullptr);
  press(kFire);
  EXPECT_EQ(player()->state, 216);
  EXPECT_EQ(player()->x, actor(kUseSpot)->x);
}

}  // namespace
