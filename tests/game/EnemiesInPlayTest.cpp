// Enemies in a level in play: what their shared frame does that only the running game shows.

#include <gtest/gtest.h>

#include <vector>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameSoundStatics.h"
#include "tests/game/InGameplay.h"

namespace {

class EnemiesInPlay : public InGameplay {
 protected:
  static constexpr int kFallSound = 27;
  static constexpr int kFallingState = 78;  // a type-23 enemy's fall

  // The frames of play (counted from 0) that played the fall sound, and those after which the
  // enemy's animation had just entered its frame 1.
  std::vector<int> framesWithFallSound(int count, cActor* e, std::vector<int>* entered = nullptr) {
    std::vector<int> played;
    for (int f = 0; f < count; ++f) {
      cGame::stopEffect();
      frame();
      if (statics<cGameSoundStatics>().effectChannelId == kFallSound) played.push_back(f);
      if (entered && e->frame == 1 && e->frameTimer == 0) entered->push_back(f);
    }
    return played;
  }
};

// The player's sprite has animations enough for the falling state.
TEST_F(EnemiesInPlay, AFallingEnemyPlaysTheFallSoundOnceAsItsAnimationEntersFrameOne) {
  cActor* e = cActor::create(23, 0, kFallingState, 0, camera().cameraX + 400, camera().cameraY + 200, 100);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->state, kFallingState);
  cGame::addActor(e);
  e->flags |= ActorFlag::kAnimStopped;  // the animation stays where it is: frame 0
  EXPECT_TRUE(framesWithFallSound(6, e).empty());
  e->flags &= ~ActorFlag::kAnimStopped;
  std::vector<int> entered;
  std::vector<int> played = framesWithFallSound(12, e, &entered);
  EXPECT_FALSE(played.empty());
  EXPECT_EQ(played, entered);
}

TEST_F(EnemiesInPlay, AnEnemyOutOfTheActiveAreaFallsSilently) {
  cActor* e = cActor::create(23, 0, kFallingState, 0, camera().cameraX + 3000, camera().cameraY + 200, 100);
  ASSERT_NE(e, nullptr);
  cGame::addActor(e);
  e->flags |= ActorFlag::kAlwaysAwake;  // updated although far off
  EXPECT_TRUE(framesWithFallSound(12, e).empty());
}

}  // namespace
