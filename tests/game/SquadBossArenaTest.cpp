// The squad boss's fight in the gate level, played by keys: the player walks into the arena,
// strikes the boss whenever it stands open, bats its missile back in the last phase, and, once
// the spent boss runs home, steps on the switch whose block knocks it down; the knock-down's
// script shows the results.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "platform/ApplicationImpl.h"
#include "player/cOmbrist.h"
#include "runtime/Application.h"
#include "tests/game/GameRun.h"

namespace {

constexpr int kArenaLeft = 1800;
constexpr int kArenaMiddle = 2200;
constexpr int kSwitchX = 1890;
constexpr int kSwitchId = 31;

class SquadBossArena : public GameRun {
 protected:
  static cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  static cActor* player() { return actors().player; }
  static cActor* boss() { return actors().leaderActor; }
  static cActor* missile() { return statics<cActorStatics>().type61Master; }
  static Application* app() { return ApplicationImpl::instance().application; }

  // Holds one direction key (0 none, -1 left, 1 right), releasing the other.
  void hold(int direction) {
    if (direction == held) return;
    if (held) app()->keyReleased(held < 0 ? kLeft : kRight);
    if (direction) app()->keyPressed(direction < 0 ? kLeft : kRight);
    held = direction;
  }
  void swing() {
    app()->keyPressed(kFire);
    app()->keyReleased(kFire);
  }

  bool bossOpen() const {
    cActor* b = boss();
    return b->state == 18 || (b->mode == 1 && b->state == 32);
  }
  bool missileComing() const {
    cActor* m = missile();
    cActor* p = player();
    if (!m || (m->flags & ActorFlag::kDormant) || m->state != 3 || m->workFlag4) return false;
    int dx = m->x - p->x;
    return std::abs(dx) < 70 && (dx > 0) == (m->vx < 0);
  }

  // Walks towards x until it is within `slack` px.
  void walkTo(int x, int slack) {
    int dx = x - player()->x;
    hold(std::abs(dx) <= slack ? 0 : dx < 0 ? -1 : 1);
  }

  // One frame of the player's part, then the frame.
  void play() {
    cActor* p = player();
    cActor* b = boss();
    bool ready = p->state == 0 || p->state == 1 || p->state == 12;
    if (b->subState == 8 && b->mode == 2) {
      walkTo(kSwitchX, 4);
    } else if (missileComing()) {
      hold(0);
      if (ready) swing();
    } else if (bossOpen()) {
      int side = b->x < p->x ? 1 : -1;
      walkTo(b->x + side * 30, 8);
      bool facing = (p->facing == 1) == (side > 0);
      if (held == 0 && !facing) hold(-side);
      else if (held == 0 && ready && ++beat % 3 == 0) swing();
    } else {
      walkTo(kArenaMiddle, 20);  // away from the view edges, where the boss turns and throws
    }
    (*statics<cOmbristStatics>().playerHealth)[1] = 90;  // the test plays for the fight, not for life
    frame();
  }

  int held = 0;
  int beat = 0;
};

TEST_F(SquadBossArena, ThePlayerWearsTheBossThroughItsPhasesAndTheBlockKnocksItDown) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(8));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  ASSERT_NE(boss(), nullptr);
  cActor* plate = cGame::findActorById(kSwitchId);
  ASSERT_NE(plate, nullptr);
  hold(1);
  ASSERT_TRUE(framesUntil([&] { return player()->x > kArenaLeft + 100; }, 600));
  EXPECT_NE(statics<cGameCameraStatics>().cameraZone, nullptr);  // the view is held on the arena
  std::vector<int> phases = {0};
  bool pressedForTheBlock = false;
  for (int f = 0; f < 20000 && boss()->state != 7; ++f) {
    play();
    ASSERT_EQ(state(), GameState::kGameplay);
    if (boss()->mode != phases.back()) phases.push_back(boss()->mode);
    pressedForTheBlock = pressedForTheBlock || (boss()->subState == 8 && cActor::isBossAttackState(plate));
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(pressedForTheBlock);
  ASSERT_EQ(boss()->state, 7);
  EXPECT_LE(boss()->health, 0);
  hold(0);
  ASSERT_TRUE(framesUntil([&] { return state() != GameState::kGameplay; }, 400));
  EXPECT_EQ(state(), GameState::kLevelResults);
  EXPECT_EQ((*actors().stats)[0], 1);
}

}  // namespace
