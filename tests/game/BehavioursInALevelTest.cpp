// A sample level with the actors a player meets first: a token, a refill, two checkpoints and a
// level exit, loaded by the real loader and played frame by frame. The test puts the player down
// at one actor after the other.

#include <gtest/gtest.h>

#include <vector>

#include "actors/cActor.h"
#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "tests/game/ActorBlocks.h"
#include "tests/game/GameRun.h"

namespace {

// Ids of the level's actors.
constexpr int kToken = 10, kRefill = 11, kFirstCheckpoint = 12, kExit = 13, kSecondCheckpoint = 14,
              kLateToken = 15;

class BehavioursInALevel : public GameRun {
 protected:
  // Level 0's map (its floor's top at y 390) with this level's actors in place of its own; the
  // objects stand at the height of the player's body.
  void loadLevel() {
    bootToMainMenu();
    cGameLevelStatics& level = statics<cGameLevelStatics>();
    level.level = 0;
    level.levelActorBlock = nullptr;
    cGame::setGameState(GameState::kLevelLoading);
    ASSERT_TRUE(framesUntil([&] { return level.levelActorBlock != nullptr; }, 20));
    level.levelActorBlock = actorBlockOf({
        {0, 1, 120, 389, 0, 0, 0},
        {74, kToken, 300, 370, 0, 0, 0, 100},
        {19, kRefill, 450, 370, 0, 17, 0},
        {2, kFirstCheckpoint, 600, 370, 0, 0, 0},
        {74, kLateToken, 750, 370, 0, 0, 0, 100},
        {2, kSecondCheckpoint, 900, 370, 0, 0, 0},
        // A level exit, 60 x 100 px.
        {5, kExit, 1050, 290, 0, 4, 0, 0, 0, -1, 0, 0, 60, 100, 0, 0, -1, -1},
    });
    ASSERT_TRUE(waitOutLoading());
    ASSERT_NE(actors().player, nullptr);
    cGame::setGameState(GameState::kGameplay);
  }

  static cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  static cActor* player() { return actors().player; }
  static bool present(int id) { return cGame::findActorById(id) != nullptr; }

  // The player is put down at x on the floor; its own update keeps it standing there.
  static void walkTo(int x) {
    cActor* p = player();
    p->x = x, p->y = 389;
    p->fineX = x << 8, p->fineY = 389 << 8;
    cActor::setAnim(p, 0);
    cActor::updateRects(p);
  }

  // Frames of the game: the actor loop updates the actors near the player, then the player.
  void frames(int count) {
    for (int f = 0; f < count; ++f) frame();
  }

  static void restoreFromCheckpoint() {
    cGame::restartLevel(true);
    ASSERT_NE(player(), nullptr);
  }
  static int checkpointId() { return SaveRecord::readShort(actors().saveRecord, SaveRecord::kCheckpointId); }
  static int tokens() { return (*actors().stats)[5]; }
};

TEST_F(BehavioursInALevel, TokensRefillsCheckpointsAndTheExitInOneLevel) {
  loadLevel();
  for (int id : {kToken, kRefill, kFirstCheckpoint, kExit, kSecondCheckpoint, kLateToken}) EXPECT_TRUE(present(id)) << id;

  walkTo(300);
  frames(1);
  EXPECT_EQ(tokens(), 1);
  EXPECT_EQ(actors().collectibleCount, 1);
  frames(100);  // it flies into the player and goes
  EXPECT_FALSE(present(kToken));
  EXPECT_EQ(tokens(), 1);

  walkTo(450);
  (*statics<cOmbristStatics>().playerHealth)[1] = 10;
  frames(1);
  EXPECT_EQ((*statics<cOmbristStatics>().playerHealth)[1], actors().maxLife);
  frames(30);
  EXPECT_FALSE(present(kRefill));

  walkTo(600);
  frames(1);
  EXPECT_EQ(checkpointId(), kFirstCheckpoint);
  EXPECT_FALSE(present(kFirstCheckpoint));

  walkTo(750);  // collected after the checkpoint: a restore brings it back
  frames(100);
  EXPECT_FALSE(present(kLateToken));
  EXPECT_EQ(tokens(), 2);

  restoreFromCheckpoint();
  EXPECT_EQ(player()->x, 600);
  EXPECT_EQ(tokens(), 1);
  for (int id : {kToken, kRefill, kFirstCheckpoint}) EXPECT_FALSE(present(id)) << id;
  for (int id : {kLateToken, kSecondCheckpoint, kExit}) EXPECT_TRUE(present(id)) << id;

  walkTo(900);
  frames(1);
  EXPECT_EQ(checkpointId(), kSecondCheckpoint);
  restoreFromCheckpoint();
  EXPECT_EQ(player()->x, 900);
  for (int id : {kToken, kRefill, kFirstCheckpoint, kSecondCheckpoint}) EXPECT_FALSE(present(id)) << id;
  for (int id : {kLateToken, kExit}) EXPECT_TRUE(present(id)) << id;

  walkTo(1000);
  frames(1);
  EXPECT_EQ(state(), GameState::kGameplay);
  walkTo(1080);
  (*statics<cOmbristStatics>().playerHealth)[1] = 0;  // dead in the exit: the level does not end
  frames(1);
  EXPECT_EQ(state(), GameState::kGameplay);
  (*statics<cOmbristStatics>().playerHealth)[1] = 40;
  walkTo(1080);
  frames(1);
  EXPECT_EQ(state(), GameState::kLevelResults);
}

}  // namespace
