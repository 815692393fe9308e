// The saved game's record in the game's record store.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "runtime/Array.h"
#include "tests/game/GameRun.h"
#include "tests/support/TestApplication.h"

namespace {

class SavedGame : public GameRun {
 protected:
  ByteArray* record() { return statics<cGameActorStatics>().saveRecord; }
};

TEST_F(SavedGame, AFirstRunStartsFromZerosAndAStoredRecordIsReadBackWhole) {
  bootToSoundQuestion();
  for (int32_t i = 0; i < SaveRecord::kSize; ++i) ASSERT_EQ((*record())[i], 0);
  (*record())[SaveRecord::kLevelReached] = 3;
  (*record())[511] = 9;
  cGame::saveGame(true);
  cGame::saveGame(true);  // the second store replaces record 1
  for (int32_t i = 0; i < SaveRecord::kSize; ++i) (*record())[i] = 0;
  cGame::saveGame(false);
  EXPECT_EQ((*record())[SaveRecord::kLevelReached], 3);
  EXPECT_EQ((*record())[511], 9);
}

TEST_F(SavedGame, ALongerRecordGivesItsFirst512Bytes) {
  bootToSoundQuestion();
  cGame::saveGame(true);
  // A record written by something else, longer than ours.
  std::filesystem::path file;
  for (const auto& entry : std::filesystem::directory_iterator(installFolderOf(root)))
    if (entry.path().filename().string().find("ombrevant2") != std::string::npos &&
        entry.path().filename().string().find("_1") != std::string::npos)
      file = entry.path();
  ASSERT_FALSE(file.empty());
  std::filesystem::resize_file(file, 600);
  (*record())[0] = 5;
  cGame::saveGame(false);
  EXPECT_EQ((*record())[0], 0);
}

}  // namespace
