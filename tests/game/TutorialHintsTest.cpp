// The valley's tutorial hints on the real game: met in play, each once, as a popup of its level
// text. The use spot's dash finishes the patrolling soldier, who lies down (the hint to keep him
// there, text 30); walking on past the guard brings it to its flee threshold (the hint to chase
// it, text 31); blocking the fleeing soldier's blow counters it (the hint to strike back, 32).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "tests/game/GameRun.h"
#include "tests/game/LevelKeys.h"

namespace {

class TutorialHints : public GameRun {
 protected:
  static constexpr int kDownHint = 0, kFleeHint = 1, kCounterHint = 2;
  static constexpr int kDownText = 30, kFleeText = 31, kCounterText = 32;
  static constexpr int kStrike = 12, kCountered = 18, kDown = 174;
  // The valley's first plank, the item on it and the use spot that asks for it (content/levels.txt).
  static constexpr int kUnderThePlank = 560, kItemX = 720, kUseSpotX = 840, kUseItem = 2;
  // How near ahead the patrolling soldier must be for the spot's dash to reach it.
  static constexpr int kDashReach = 110;

  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
    ASSERT_TRUE(loadLevel(0));
    holdAndRelease(kFire);
  }
  static bool hintLeft(int hint) { return (*statics<cActorStatics>().tutorialHints)[hint]; }
  static std::string text(String* s) {
    std::string out;
    for (int32_t i = 0; s && i < s->length(); ++i) out += static_cast<char>(s->charAt(i));
    return out;
  }
  // The popup open now shows the level's text `id`.
  static void expectPopupOf(int id) {
    ASSERT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kPopup);
    auto* shown = static_cast<String*>((*statics<cGameHudStatics>().popupLines)[0]);
    EXPECT_EQ(text(shown), text(cGame::getText(1, id)));
  }
  static cActor* soldierOfKind(int kind) {
    cActor* found = nullptr;
    actorlists::forEachListed([&found, kind](cActor* a) {
      if (a->type == 11 && a->health > 0 && a->params && (*a->params)[0] == kind) found = a;
    });
    return found;
  }
  static cActor* player() { return statics<cGameActorStatics>().player; }
  // Right until the player's x reaches `x` (false when it does not within `limit` frames).
  bool walkTo(int x, int limit = 200) {
    canvas()->keyPressed(kRight);
    return framesUntil([x] { return player()->x >= x; }, limit);
  }
  // Up held against the soldier's blow blocks it; otherwise the player walks up to it.
  void blockOrApproach(cActor* soldier) {
    cActor* p = statics<cGameActorStatics>().player;
    int dx = soldier->x - p->x;
    if (soldier->state == kStrike && std::abs(dx) < 120) {
      canvas()->keyReleased(kLeft), canvas()->keyReleased(kRight);
      canvas()->keyPressed(kUp);
    } else if (std::abs(dx) > 60) {
      canvas()->keyReleased(kUp);
      canvas()->keyPressed(dx > 0 ? kRight : kLeft);
    } else {
      canvas()->keyReleased(kLeft), canvas()->keyReleased(kRight);
    }
  }
};

TEST_F(TutorialHints, TheGuardsFleeAndABlockedBlowBringTheirHints) {
  LevelKeys keys;
  ASSERT_TRUE(framesUntil([&] {
    keys.beforeFrame(state());
    return !hintLeft(kFleeHint);
  }, 1500));
  expectPopupOf(kFleeText);
  keys.letGo();
  cActor* soldier = soldierOfKind(2);
  ASSERT_NE(soldier, nullptr);
  EXPECT_TRUE(hintLeft(kCounterHint));
  ASSERT_TRUE(framesUntil([&] {
    if (state() == GameState::kGameplay) blockOrApproach(soldier);
    return !hintLeft(kCounterHint);
  }, 600));
  expectPopupOf(kCounterText);
  EXPECT_EQ(soldier->state, kCountered);
}

TEST_F(TutorialHints, TheUseSpotsDashFinishesThePatrolAndBringsTheDownHint) {
  // Up on the first plank for the item, down off its end to the use spot.
  ASSERT_TRUE(walkTo(kUnderThePlank));
  canvas()->keyPressed(kUp);
  frame();
  canvas()->keyReleased(kUp);
  ASSERT_TRUE(framesUntil([] { return player()->x >= kItemX && player()->onGround; }, 100));
  EXPECT_TRUE(statics<cOmbristStatics>().ownedItems & kUseItem);
  ASSERT_TRUE(walkTo(kUseSpotX - 10));
  canvas()->keyReleased(kRight);
  cActor* soldier = soldierOfKind(0);
  ASSERT_NE(soldier, nullptr);
  ASSERT_TRUE(framesUntil([soldier] {
    int ahead = soldier->x - player()->x;
    return ahead > 0 && ahead < kDashReach;
  }, 300));
  EXPECT_TRUE(hintLeft(kDownHint));
  press(kFire);
  ASSERT_TRUE(framesUntil([] { return !hintLeft(kDownHint); }, 60));
  expectPopupOf(kDownText);
  EXPECT_EQ(soldier->state, kDown);
}

}  // namespace
