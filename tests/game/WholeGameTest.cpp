// The whole game on the headless host as a player plays it: boot to the title and the main
// menu, a new game through the difficulty and the story to the first level, walked to its exit
// past a checkpoint, a pickup and two soldiers, the results, and the saved game on disk with the next level
// open; a second run of the program continues from that save. Then the nine levels one after
// the other by scripted keys, each to its results and its save, the ending after the last, and
// a restart on the way that continues on the next unfinished level.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/StringPoolIndex.h"
#include "tests/game/GameRun.h"
#include "tests/game/LevelKeys.h"
#include "tests/game/SoldierKeys.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceLog.h"
#include "tools/datatool/StringTable.h"

namespace {

// The sample's first level: its checkpoint and its pickup (content/levels.txt).
constexpr int kCheckpointId = 7;
constexpr int kPickupId = 8;
// The last level, with the squad boss's arena before its exit.
constexpr int kLastLevel = 8;
// The run stops after this level's results and a second run continues.
constexpr int kRestartAfter = 3;
constexpr int kBossKnockedDown = 7;

uint16_t rgb565(uint32_t argb) { return static_cast<uint16_t>((argb >> 8 & 0xF800) | (argb >> 5 & 0x07E0) | (argb >> 3 & 0x1F)); }

class WholeGame : public GameRun {
 protected:
  cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  uint16_t pixel(int x, int y) { return host->frames().back().at(x, y); }
  // What a player presses every few frames until the game reaches `wanted`: fire, and OK (the
  // left soft key) through the story and the message of a finished game; the states passed on
  // the way.
  std::vector<int32_t> pressOnUntil(int32_t wanted, int limit) {
    std::vector<int32_t> passed;
    for (int i = 0; i < limit && state() != wanted; ++i) {
      if (passed.empty() || passed.back() != state()) passed.push_back(state());
      bool okKey = state() == GameState::kStoryIntro || state() == GameState::kCompletionMessage;
      if (i % 4 == 0) press(okKey ? kLeftSoftKey : kFire);
      else frame();
    }
    return passed;
  }
  // Waits out the loading and starts the level with a release of fire.
  void loadAndStart() {
    ASSERT_EQ(state(), GameState::kLevelLoading);
    ASSERT_TRUE(waitOutLoading());
    holdAndRelease(kFire);
    ASSERT_EQ(state(), GameState::kGameplay);
  }
  // Plays the level in play to its exit by the keys of a player who knows it (false when it did
  // not get there); notes a frame that left an exception pending.
  bool playToTheExit() {
    LevelKeys keys;
    for (int i = 0; i < 20000 && (state() == GameState::kGameplay || state() == GameState::kPopup); ++i) {
      keys.beforeFrame(state());
      frame();
      faulted |= exceptionPending();
      if (keys.fightingTheSquadBoss()) countSquadBossFight();
    }
    return state() == GameState::kLevelResults;
  }
  // The fight's frames up to the knock-down, and the player's life at it.
  void countSquadBossFight() {
    if (lifeAtKnockDown >= 0) return;
    if (SquadBossKeys::boss()->state != kBossKnockedDown) ++squadBossFight;
    else lifeAtKnockDown = (*statics<cOmbristStatics>().playerHealth)[1];
  }
  // New game from the main menu with no progress: the difficulty and the story on the way.
  void newGame() {
    press(kFire);
    std::vector<int32_t> passed = pressOnUntil(GameState::kLevelLoading, 400);
    ASSERT_EQ(state(), GameState::kLevelLoading);
    EXPECT_NE(std::find(passed.begin(), passed.end(), GameState::kStoryIntro), passed.end());
  }
  // The saved game's record as the record store keeps it on the device.
  std::vector<uint8_t> storedRecord() {
    using namespace StringPoolIndex;
    std::string name = datatool::stringTableText(kStrRecordStorePrefix) + datatool::stringTableText(kStrSaveRecordStore) +
                       datatool::stringTableText(kStrRecordStoreSuffix);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().filename() != name) continue;
      std::filesystem::path record = entry.path();
      record += datatool::stringTableText(kStrRecordFileSeparator) + "1" + datatool::stringTableText(kStrRecordStoreSuffix);
      std::ifstream in(record, std::ios::binary);
      return {std::istreambuf_iterator<char>(in), {}};
    }
    return {};
  }

  // A new game played through the nine levels to the ending, with a restart on the way.
  void playTheWholeGame() {
    bootToMainMenu();
    newGame();
    for (int level = 0; level <= kLastLevel; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      loadAndStart();
      ASSERT_EQ(statics<cGameLevelStatics>().level, level);
      ASSERT_TRUE(playToTheExit()) << "state " << state();
      int collected = actors().collectibleCount;
      int difficulty = actors().difficulty;

      // The results: the first press shows every row, the next goes on to the next level.
      pressOnUntil(level < kLastLevel ? GameState::kLevelLoading : GameState::kEnding, 200);
      std::vector<uint8_t> record = storedRecord();
      ASSERT_EQ(record.size(), 512u);
      EXPECT_EQ(record[SaveRecord::kCollectibles] | record[SaveRecord::kCollectibles + 1] << 8, collected);
      EXPECT_EQ(record[SaveRecord::kDifficulty], difficulty);
      if (level == kLastLevel) {
        EXPECT_GT(squadBossFight, 0);
        EXPECT_LE(squadBossFight, SquadBossKeys::kThreeMinutesOfFight);
        EXPECT_GT(lifeAtKnockDown, 0);
        ASSERT_EQ(state(), GameState::kEnding);
        EXPECT_EQ(record[SaveRecord::kLevelReached], 0) << "a finished game starts over";
        break;
      }
      ASSERT_EQ(state(), GameState::kLevelLoading);
      EXPECT_EQ(record[SaveRecord::kLevelReached], level + 1);
      if (level == kRestartAfter) {
        // A second run finds the save: continue (the first item) loads the next unfinished level.
        restartGame();
        bootToMainMenu();
        press(kFire);
        pressOnUntil(GameState::kLevelLoading, 100);
        ASSERT_EQ(state(), GameState::kLevelLoading);
        EXPECT_EQ(statics<cGameLevelStatics>().level, level + 1);
      }
    }
    // The ending's text runs on to the message of a first finished game, kept in the save, and
    // then to the main menu.
    std::vector<int32_t> passed = pressOnUntil(GameState::kMainMenu, 3000);
    EXPECT_EQ(state(), GameState::kMainMenu);
    EXPECT_NE(std::find(passed.begin(), passed.end(), GameState::kCompletionMessage), passed.end());
    std::vector<uint8_t> record = storedRecord();
    ASSERT_EQ(record.size(), 512u);
    EXPECT_NE(record[SaveRecord::kGameFinished], 0);
  }

  bool faulted = false;
  int squadBossFight = 0;  // frames
  int lifeAtKnockDown = -1;
};

TEST_F(WholeGame, ANewGamePlaysTheFirstLevelToItsResultsAndASecondRunContinues) {
  bootToTitle();
  frame();
  EXPECT_EQ(pixel(210, 130), rgb565(0xFFF0C020));  // the title picture's gold panel
  press(kFire);
  ASSERT_TRUE(framesUntil([this] { return state() == GameState::kMainMenu; }, 40));

  // New game (no progress: the first item), a difficulty, the story, the loading screen.
  press(kFire);
  std::vector<int32_t> passed = pressOnUntil(GameState::kLevelLoading, 400);
  ASSERT_EQ(state(), GameState::kLevelLoading);
  EXPECT_NE(std::find(passed.begin(), passed.end(), GameState::kStoryIntro), passed.end());
  loadAndStart();
  EXPECT_EQ(statics<cGameLevelStatics>().level, 0);

  // Right to the exit past the soldiers: the checkpoint takes the level's state, the pickup is
  // taken on the way.
  bool checkpoint = false, pickup = false, hud = false;
  {
    SoldierKeys keys(kRight);
    for (int i = 0; i < 1500 && (state() == GameState::kGameplay || state() == GameState::kPopup); ++i) {
      keys.beforeFrame(state());
      frame();
      checkpoint |= SaveRecord::readShort(actors().saveRecord, SaveRecord::kCheckpointId) == kCheckpointId;
      pickup |= !cGame::findActorById(kPickupId);
      hud |= pixel(4, 50) == rgb565(0xFF202848);  // the HUD's portrait box
    }
  }
  EXPECT_TRUE(checkpoint);
  EXPECT_TRUE(pickup);
  EXPECT_TRUE(hud);
  ASSERT_EQ(state(), GameState::kLevelResults);
  int collected = actors().collectibleCount;

  // The results: the first press shows every row, the next one goes on and stores the game.
  pressOnUntil(GameState::kMainMenu, 200);
  ASSERT_NE(state(), GameState::kLevelResults);
  std::vector<uint8_t> record = storedRecord();
  ASSERT_EQ(record.size(), 512u);
  EXPECT_EQ(record[SaveRecord::kLevelReached], 1);  // the second level is open
  EXPECT_EQ(record[SaveRecord::kCollectibles] | record[SaveRecord::kCollectibles + 1] << 8, collected);

  // A second run finds the save, and continue (now the first item) loads the second level.
  restartGame();
  bootToMainMenu();
  EXPECT_EQ((*actors().saveRecord)[SaveRecord::kLevelReached], 1);
  press(kFire);
  pressOnUntil(GameState::kLevelLoading, 100);
  EXPECT_EQ(statics<cGameLevelStatics>().level, 1);
  loadAndStart();
}


TEST_F(WholeGame, TheNineLevelsPlayToTheEndingAndARestartContinuesOnTheNextUnfinishedLevel) {
  std::vector<std::string> lines;
  {
    LogCapture log;
    playTheWholeGame();
    lines = log.messages();
  }
  // The captured output holds the test's own failure messages: they are shown again.
  if (HasFailure())
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  EXPECT_FALSE(faulted) << "an exception was pending";
  for (const std::string& line : lines) EXPECT_FALSE(refusesAResource(line)) << line;
}

}  // namespace
