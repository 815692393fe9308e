// The well's path shooter, met in the flight up: it drops into the view as it climbs past,
// crosses it in two stops, fires at the player, and falls out of the view and out of the level;
// its bullets cost the player a hit's damage each, and the player flies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"
#include "tests/game/GameRun.h"

namespace {

constexpr int kWellLevel = 5;
constexpr int kShooterId = 41, kSecondShooterId = 45;

class WellShooter : public GameRun {
 protected:
  static int life() { return (*statics<cOmbristStatics>().playerHealth)[1]; }
  static int hitDamage() {
    IntArray* table = statics<cOmbristStatics>().hitDamageByDifficulty;
    return (*table)[std::clamp(statics<cGameActorStatics>().difficulty, 0, table->length - 1)];
  }
  // The shooter's bullets in flight.
  static std::vector<cActor*> bulletsOf(const cActor* shooter) {
    std::vector<cActor*> flying;
    actorlists::forEachListed([&](cActor* a) {
      if (a->type == 24 && a->owner == shooter && !(a->flags & ActorFlag::kHidden)) flying.push_back(a);
    });
    return flying;
  }
};

TEST_F(WellShooter, ItCrossesTheViewFiringAndLeavesAndThePlayerFliesOn) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(kWellLevel));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  cActor* shooter = cGame::findActorById(kShooterId);
  ASSERT_NE(shooter, nullptr);
  EXPECT_FALSE(shooter->pathActive) << "below the view, it waits";

  int fired = 0, hits = 0, fullHits = 0, tooMuch = 0;
  std::vector<cActor*> flying;
  bool active = false;
  for (int i = 0; i < 600 && state() == GameState::kGameplay && cGame::findActorById(kShooterId); ++i) {
    int before = life();
    frame();
    active |= shooter->pathActive;
    // A bullet that hits the player flies on, no longer the shooter's.
    for (cActor* b : flying) {
      if (b->owner || (b->flags & ActorFlag::kHidden)) continue;
      ++hits;
      fullHits += before - life() == hitDamage();
      tooMuch += before - life() > hitDamage();
    }
    std::vector<cActor*> now = bulletsOf(shooter);
    for (cActor* b : now) fired += std::find(flying.begin(), flying.end(), b) == flying.end();
    flying = now;
  }
  EXPECT_TRUE(active);
  EXPECT_EQ(cGame::findActorById(kShooterId), nullptr) << "out of the view at its path's end, it is gone";
  EXPECT_GE(fired, 2);
  EXPECT_GE(hits, 1);
  EXPECT_GE(fullHits, 1) << "a hit costs a hit's damage";
  EXPECT_EQ(tooMuch, 0);
  EXPECT_EQ(state(), GameState::kGameplay) << "the player flies on";
  EXPECT_GT(life(), 0);
}

// Higher up, the shooter's second look (type 54: the same routine, another sprite) crosses the
// view on the same path and fires too.
TEST_F(WellShooter, HigherUpItsSecondLookCrossesTheViewAndFires) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(kWellLevel));
  holdAndRelease(kFire);
  cActor* second = cGame::findActorById(kSecondShooterId);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->type, 54);
  EXPECT_NE(second->sprite, nullptr);
  ASSERT_TRUE(framesUntil([&] { return second->pathActive; }, 800));
  bool fired = false;
  for (int i = 0; i < 600 && state() == GameState::kGameplay && cGame::findActorById(kSecondShooterId); ++i) {
    frame();
    fired |= !bulletsOf(second).empty();
  }
  EXPECT_TRUE(fired);
  EXPECT_EQ(cGame::findActorById(kSecondShooterId), nullptr) << "gone at its path's end";
}

}  // namespace
