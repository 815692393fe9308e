// The saved game's record in the game's record store.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "runtime/Array.h"
#include "tests/game/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestApplication.h"

namespace {

// Works on the store's real files in the install folder: an index file and one file for each
// record. saveGame(true) writes the record in memory to the store, saveGame(false) reads it back.
class SavedGame : public GameRun {
 protected:
  ByteArray* record() { return statics<cGameActorStatics>().saveRecord; }
  std::filesystem::path storeFile() const { return installFolderOf(root) / "rms_ombrevant2.rms"; }
  // Record 1 is in rms_ombrevant2.rms_1.rms, beside the index.
  std::filesystem::path recordFile(int32_t id) const {
    return installFolderOf(root) / ("rms_ombrevant2.rms_" + std::to_string(id) + ".rms");
  }
};

// A store's index: last id, count (the ids' unless given), ids; big-endian.
std::vector<uint8_t> index(int32_t lastId, const std::vector<int32_t>& ids, int32_t count = -2) {
  std::vector<uint8_t> bytes;
  // For example, index(1, {1}) gives 12 bytes, three big-endian words of value 1. The default
  // count is -2 so that a test can still write a count of -1.
  auto put = [&](int32_t v) {
    // The shift is done unsigned so that a negative value gives its plain two's complement bytes:
    // -1 becomes four bytes of 0xFF.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
  };
  put(lastId);
  put(count == -2 ? static_cast<int32_t>(ids.size()) : count);
  for (int32_t id : ids) put(id);
  return bytes;
}

// A file that cannot be opened reads as empty.
std::vector<uint8_t> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Truncating matters when the new bytes are shorter than the old file: no tail of the earlier
// contents stays behind.
void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(SavedGame, AFirstRunStartsFromZerosAndAStoredRecordIsReadBackWhole) {
  bootToSoundQuestion();
  for (int32_t i = 0; i < SaveRecord::kSize; ++i) ASSERT_EQ((*record())[i], 0);
  (*record())[SaveRecord::kLevelReached] = 3;
  (*record())[511] = 9;
  cGame::saveGame(true);
  cGame::saveGame(true);  // the second store replaces record 1
  // Clearing the record in memory means the 3 and the 9 expected below can come from the store
  // alone. Byte 511 is the last of the 512, so it shows that the whole record was kept.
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
  // The file is found by the parts of its name, the store's name and "_1" for record 1.
  for (const auto& entry : std::filesystem::directory_iterator(installFolderOf(root)))
    if (entry.path().filename().string().find("ombrevant2") != std::string::npos &&
        entry.path().filename().string().find("_1") != std::string::npos)
      file = entry.path();
  ASSERT_FALSE(file.empty());
  // Growing a file this way fills the added bytes with zeros.
  std::filesystem::resize_file(file, 600);
  (*record())[0] = 5;
  // The stored byte 0 is zero, so the 5 in memory disappears only if the longer record is really
  // loaded.
  cGame::saveGame(false);
  EXPECT_EQ((*record())[0], 0);
}

// Out-of-range fields read as a new game's values, each with a line naming the field, and the
// mended value is what the next store writes.
TEST_F(SavedGame, OutOfRangeFieldsReadAsANewGamesValuesWithALineNamingTheField) {
  bootToSoundQuestion();
  // A wide field takes two bytes, the low one first: -2 is stored as 0xFE, 0xFF. Level 9 is the
  // first value past the range, whose ends 0 and 8 are tried after these cases.
  struct Case {
    int32_t offset;
    bool wide;
    int32_t value;
    const char* line;
  } const cases[] = {
      {SaveRecord::kLevelReached, false, -1, "saved game: level reached -1 out of range, read as 0"},
      {SaveRecord::kLevelReached, false, -128, "saved game: level reached -128 out of range, read as 0"},
      {SaveRecord::kLevelReached, false, 9, "saved game: level reached 9 out of range, read as 0"},
      {SaveRecord::kCollectibles, true, -2, "saved game: collectibles -2 out of range, read as 0"},
      {SaveRecord::kNextMaxLife, false, 39, "saved game: maximum life at the next level 39 out of range, read as 0"},
      {SaveRecord::kNextMaxLifeBase, false, 101, "saved game: life base at the next level 101 out of range, read as 0"},
  };
  for (const Case& c : cases) {
    writeSavedGame([&](int8_t* r) {
      // The zeros also matter for the one-byte fields, since the check below reads a short, which
      // takes in the neighbouring byte.
      for (int32_t i = 0; i < SaveRecord::kSize; ++i) r[i] = 0;
      r[c.offset] = static_cast<int8_t>(c.value);
      if (c.wide) r[c.offset + 1] = static_cast<int8_t>(c.value >> 8);
      r[SaveRecord::kLevelStat5] = 7;
    });
    // Capturing starts after the damaged save is written, so the lines come from the load.
    LogCapture log;
    cGame::saveGame(false);
    std::vector<std::string> lines = log.messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
    EXPECT_EQ(SaveRecord::readShort(record(), c.offset), 0) << c.line;
    EXPECT_EQ((*record())[SaveRecord::kLevelStat5], 7) << c.line;  // the rest is kept
  }
  // The lowest and the highest level must pass unchanged and without a log line.
  for (int32_t value : {0, 8}) {
    writeSavedGame([&](int8_t* r) { r[SaveRecord::kLevelReached] = static_cast<int8_t>(value); });
    LogCapture log;
    cGame::saveGame(false);
    EXPECT_EQ((*record())[SaveRecord::kLevelReached], value);
    EXPECT_TRUE(log.messages().empty());
  }
}

// A store that lost record 1 cannot hold the save under it: the next store starts it afresh.
TEST_F(SavedGame, AStoreWithoutRecordOneStartsAfreshAtTheNextStore) {
  bootToSoundQuestion();
  // The index lists record 2 alone, with 2 as its last id. That record is filled with 3s, so
  // loading it by mistake would replace the 4 set in memory.
  writeFile(storeFile(), index(2, {2}));
  writeFile(recordFile(2), std::vector<uint8_t>(512, 3));
  (*record())[SaveRecord::kLevelReached] = 4;
  LogCapture log;
  cGame::saveGame(false);
  EXPECT_EQ((*record())[SaveRecord::kLevelReached], 4);  // nothing was loaded
  cGame::saveGame(true);
  std::vector<std::string> lines = log.messages();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "saved game: no record 1 in the store, started afresh"), lines.end());
  // Starting afresh also restarts the ids, so the new save is record 1 again, where the next load
  // looks for it.
  EXPECT_EQ(readFile(storeFile()), index(1, {1}));
  EXPECT_FALSE(std::filesystem::exists(recordFile(2)));
  (*record())[SaveRecord::kLevelReached] = 0;
  cGame::saveGame(false);
  EXPECT_EQ((*record())[SaveRecord::kLevelReached], 4);
}

// The real program on damaged saves: a save after the first level (level 1 reached), then its
// files damaged. Every boot finds what the files still hold, one level end stores it, and the
// boot after that finds the stored level with no failure line.
TEST_F(SavedGame, EveryDamagedSaveIsFoundAgainAfterOneLevelEnd) {
  bootToSoundQuestion();
  writeSavedGame([](int8_t* r) { r[SaveRecord::kLevelReached] = 1; });
  const std::vector<uint8_t> goodIndex = readFile(storeFile());
  const std::vector<uint8_t> goodRecord = readFile(recordFile(1));
  // Pins the layout of an undamaged index, so that the cases below differ from it just by their
  // damage.
  ASSERT_EQ(goodIndex, index(1, {1}));
  // The whole index is 12 bytes: 4 keeps the last id, 7 breaks off within the count, 8 loses the
  // id list, and 11 breaks off within the id.
  auto cut = [&](size_t n) { return std::vector<uint8_t>(goodIndex.begin(), goodIndex.begin() + n); };
  auto withLevel = [&](int8_t level) {
    std::vector<uint8_t> r = goodRecord;
    r[SaveRecord::kLevelReached] = static_cast<uint8_t>(level);
    return r;
  };
  std::vector<int32_t> many;
  // Makes an index of 400,008 bytes, nearly all of it naming records that have no file.
  for (int32_t id = 1; id <= 100000; ++id) many.push_back(id);
  struct Case {
    const char* what;
    // An empty record means that record 1's file is removed.
    std::vector<uint8_t> index, record;
    int32_t reached;  // what the first boot finds
  } const cases[] = {
      {"index cut to 4 bytes", cut(4), goodRecord, 1},
      {"index cut to 7 bytes", cut(7), goodRecord, 1},
      {"index cut to 8 bytes", cut(8), goodRecord, 1},
      {"index cut to 11 bytes", cut(11), goodRecord, 1},
      {"a count of -1", index(1, {}, -1), goodRecord, 1},
      {"only id 5 listed", index(5, {5}), goodRecord, 1},
      {"only id 0 listed", index(1, {0}), goodRecord, 1},
      {"only id -1 listed", index(1, {-1}), goodRecord, 1},
      {"last id 1 and no ids", index(1, {}), goodRecord, 1},
      {"100,000 ids", index(100000, many), goodRecord, 1},
      {"level reached -1", goodIndex, withLevel(-1), 0},
      {"level reached -128", goodIndex, withLevel(-128), 0},
      {"level reached past the last level", goodIndex, withLevel(9), 0},
      {"record 1 gone, last id 1", index(1, {}), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are set anew for each case, so nothing the previous case stored carries over.
    writeFile(storeFile(), c.index);
    if (c.record.empty())
      std::filesystem::remove(recordFile(1));
    else
      writeFile(recordFile(1), c.record);
    // The restart makes the boot take the level from the damaged files, not from what the previous
    // run had in memory.
    restartGame();
    bootToMainMenu();
    EXPECT_EQ((*record())[SaveRecord::kLevelReached], c.reached);
    // Ending the level that was found moves the save one on: 1 becomes 2, and a save read as 0
    // becomes 1.
    endLevel(c.reached);
    restartGame();
    // Lines from the first boot are not captured, as it may well report the damage. From the
    // second boot, a line with "saved game" in it fails the case.
    LogCapture log;
    bootToMainMenu();
    std::vector<std::string> lines = log.messages();
    EXPECT_EQ((*record())[SaveRecord::kLevelReached], c.reached + 1);
    for (const std::string& line : lines) EXPECT_EQ(line.find("saved game"), std::string::npos) << line;
  }
}

}  // namespace
