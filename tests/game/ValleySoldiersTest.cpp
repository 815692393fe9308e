// The valley's two soldiers played by scripted keys: the patrolling one taken down from behind,
// the one on guard before the exit fought until it turns to flee and then falls, then the exit.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "tests/game/GameRun.h"
#include "tests/game/SoldierKeys.h"

namespace {

constexpr int kPatrollerId = 12, kGuardId = 13;
constexpr int kTurnsToFleeHint = 1;

class ValleySoldiers : public GameRun {
 protected:
  static cActor* soldier(int id) { return cGame::findActorById(id); }
  static int defeated() { return (*statics<cGameActorStatics>().stats)[0]; }
};

TEST_F(ValleySoldiers, ThePatrollerIsTakenDownFromBehindTheGuardIsBeatenToABodyAndTheLevelEnds) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(0));
  press(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  cActor* patroller = soldier(kPatrollerId);
  cActor* guard = soldier(kGuardId);
  ASSERT_NE(patroller, nullptr);
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(patroller->state, 3);

  SoldierKeys keys(kRight);
  bool takenDown = false, fled = false, popup = false;
  int defeatedBeforeBody = -1;
  for (int i = 0; i < 900 && (state() == GameState::kGameplay || state() == GameState::kPopup); ++i) {
    keys.beforeFrame(state());
    if (guard->state != 139) defeatedBeforeBody = defeated();
    frame();
    takenDown |= patroller->state == 21;
    fled |= guard->state == 144;
    popup |= state() == GameState::kPopup;
  }

  EXPECT_TRUE(takenDown);
  EXPECT_EQ(patroller->state, 21);
  EXPECT_TRUE(patroller->flags & ActorFlag::kDormant);
  EXPECT_TRUE(fled);
  EXPECT_TRUE(popup);
  EXPECT_FALSE((*statics<cActorStatics>().tutorialHints)[kTurnsToFleeHint]);  // shown and answered
  EXPECT_EQ(guard->state, 139);
  EXPECT_EQ(defeated(), defeatedBeforeBody + 1);
  EXPECT_EQ(state(), GameState::kLevelResults);
}

}  // namespace
