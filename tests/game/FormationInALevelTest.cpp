// The well, flown up in the player's second form: the formation flies in along its entry path
// and then round its loop of stops, handing the attack to its attackers by turns, and each kind
// of volley comes down on the player.

#include <gtest/gtest.h>

#include <set>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/KSLibMath.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "tests/game/GameRun.h"

namespace {

constexpr int kWellLevel = 5;
constexpr int kLeaderId = 70;

class FormationInALevel : public GameRun {
 protected:
  // The states of the listed type-24 effects that the attackers made.
  static std::set<int> volleyStates() {
    std::set<int> states;
    actorlists::forEachListed([&](cActor* a) {
      if (a->type == 24 && a->owner && a->owner->type == 32) states.insert(a->state);
    });
    return states;
  }
};

TEST_F(FormationInALevel, TheFormationFliesInAndItsAttackersFireByTurns) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(kWellLevel));
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  ASSERT_EQ(statics<cGameActorStatics>().player->type, 25);
  KSLibMath::setRandomSeed(5);
  cActor* leader = cGame::findActorById(kLeaderId);
  ASSERT_NE(leader, nullptr);

  std::set<int> modes, fired;
  std::set<int> whileF0, whilePair, whileF3;  // the shots seen in each attack mode
  for (int i = 0; i < 700 && state() == GameState::kGameplay; ++i) {
    frame();
    modes.insert(leader->mode);
    std::set<int> now = volleyStates();
    std::set<int>& during = leader->mode == 1 ? whileF0 : leader->mode == 4 ? whilePair : whileF3;
    if (leader->mode == 1 || leader->mode == 4 || leader->mode == 5) during.insert(now.begin(), now.end());
    fired.insert(now.begin(), now.end());
  }
  EXPECT_EQ(state(), GameState::kGameplay) << "the flight lasts";
  EXPECT_EQ(modes, (std::set<int>{1, 4, 5, 6, 8})) << "the entry, then the three stops by turns";
  EXPECT_TRUE(whileF0.count(16) && whileF0.count(17) && whileF0.count(18)) << "falling fans";
  EXPECT_TRUE(whilePair.count(13)) << "aimed shots";
  EXPECT_TRUE(whileF3.count(12) && whileF3.count(11)) << "marked points and the shots that reach them";
  EXPECT_EQ(leader->stateBits & 0x1e, 0) << "nobody beaten: no path changes";
}

}  // namespace
