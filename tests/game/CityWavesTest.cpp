// The city's soldier waves and key prompt played by scripted keys: past the city's objects the
// player stands in the wave zone and beats two waves of two soldiers that walk in from the right,
// which shows the refill; then it answers the prompt's keys 3, 5 and 2 in time and walks on to
// the exit.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "tests/game/GameRun.h"
#include "tests/game/LevelKeys.h"
#include "tests/game/PromptKeys.h"

namespace {

// Ids of the level's actors (content/levels.txt, level 6); the wave soldiers' ids are made.
constexpr int kWaves = 20, kRefill = 21, kPrompt = 22;
constexpr int kSoldierIds[] = {5000, 5001, 5002, 5003};

class CityWaves : public GameRun {
 protected:
  static cActor* actor(int id) { return cGame::findActorById(id); }
  static cActor* player() { return statics<cGameActorStatics>().player; }
};

TEST_F(CityWaves, ThePlayerBeatsBothWavesWhichShowsTheRefillAnswersThePromptAndExits) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(6));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  ASSERT_NE(actor(kWaves), nullptr);
  ASSERT_NE(actor(kPrompt), nullptr);
  ASSERT_TRUE(actor(kRefill)->flags & ActorFlag::kDormant);

  LevelKeys keys;
  // Each wave soldier: whether it had a sprite when first seen, and whether it died (a dead one
  // made at run time leaves the level, and the collector takes it: no pointer is kept).
  std::map<int, bool> withSprite, died;
  int secondWaveEntered = -1, refillShown = -1, refillTaken = -1, answered = -1, promptGone = -1;
  std::vector<int> awaitedDigits;
  bool promptFailed = false;
  for (int f = 0; f < 6000 && (state() == GameState::kGameplay || state() == GameState::kPopup); ++f) {
    keys.beforeFrame(state());
    frame();
    for (int id : kSoldierIds) {
      cActor* s = actor(id);
      if (s && !withSprite.count(id)) withSprite[id] = s->sprite != nullptr;
      if (withSprite.count(id) && (!s || s->health < 1)) died[id] = true;
    }
    if (secondWaveEntered < 0 && withSprite.count(5003)) secondWaveEntered = f;
    if (refillShown < 0 && actor(kRefill) && !(actor(kRefill)->flags & ActorFlag::kDormant)) refillShown = f;
    if (refillTaken < 0 && refillShown >= 0 && !actor(kRefill)) refillTaken = f;
    if (answered < 0 && actor(kPrompt) && actor(kPrompt)->mode == 0 && actor(kPrompt)->health > 0) answered = f;
    if (promptGone < 0 && !actor(kPrompt)) promptGone = f;
    if (cActor* prompt = actor(kPrompt); prompt && prompt->health > 0) {
      if (awaitedDigits.empty() || awaitedDigits.back() != prompt->valueG) awaitedDigits.push_back(prompt->valueG);
      promptFailed |= prompt->valueB >= 10;
    }
  }

  ASSERT_EQ(withSprite.size(), 4u);
  for (int id : kSoldierIds) {
    EXPECT_TRUE(withSprite[id]) << "soldier " << id;  // the level loads the soldiers' sprite
    EXPECT_TRUE(died[id]) << "soldier " << id;
  }
  EXPECT_GE(secondWaveEntered, 0);
  EXPECT_GT(refillShown, secondWaveEntered);
  EXPECT_GT(refillTaken, refillShown);
  EXPECT_FALSE(actor(kWaves));
  EXPECT_EQ(statics<cActorStatics>().soldierGrid, nullptr);
  EXPECT_EQ(awaitedDigits, (std::vector<int>{3, 5, 2}));
  EXPECT_FALSE(promptFailed);
  EXPECT_GT(answered, refillShown);
  EXPECT_GT(promptGone, answered);
  EXPECT_EQ(state(), GameState::kLevelResults);
}

}  // namespace
