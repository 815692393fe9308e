#pragma once
// The real game on the headless host: the platform started as the program starts it, KastrOMV2
// made by the platform, and frames painted one at a time by the test with the virtual clock
// moved on by a frame period before each, so a test can look at the game between frames.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/headless/HeadlessHost.h"

class cGame;

class GameRun : public ::testing::Test {
 protected:
  static constexpr uint32_t kFramePeriod = 62;
  // MIDP key codes.
  static constexpr int kFire = -5, kUp = -1, kDown = -2, kLeft = -3, kRight = -4, kLeftSoftKey = -6,
                       kRightSoftKey = -7;

  void SetUp() override;
  void TearDown() override;
  // A second run of the program on the same device root, as a player starts it again.
  void restartGame();

  cGame* canvas() const;
  int32_t state() const;
  // Paints one frame, `period` ms of the clock after the last.
  void frame(uint32_t period = kFramePeriod);
  // Paints frames until `done` holds after one (false when `limit` frames did not get there).
  bool framesUntil(const std::function<bool()>& done, int limit = 400);
  // A key pressed and released between two frames, then the two frames up to the one that sees it.
  void press(int keyCode);
  // A key held down over one frame and released before the next, then the frame that sees the
  // release: a level's play starts on the release of fire.
  void holdAndRelease(int keyCode);
  // Runs a level's loading frames up to its wait for a key (false when they did not get there).
  bool waitOutLoading();
  // Starts loading level `index` and runs it to the wait for a key (false when it did not get there).
  bool loadLevel(int index);
  void tap(int x, int y);
  // Boot runs to the sound question (the promotion module initialised, then switched off unless
  // `promotion` is set).
  void bootToSoundQuestion();
  // Boot, music and sound on, the on-screen pad: the title.
  void bootToTitle();
  void bootToMainMenu();
  // Replaces data.bar by the sample data with `entries` (name, bytes) in front of it: the reader
  // takes the first of equal names. The archive's index is read again at its next use.
  void installArchiveWith(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);
  // Runs the game's own boot with this saved-game record in the store.
  void writeSavedGame(const std::function<void(int8_t* record)>& edit);

  // The results of level `level` confirmed with back, the way a level ends: its store, then the
  // main menu.
  void endLevel(int32_t level);

  void startGame();
  void stopGame();

  host::HeadlessHost* host = nullptr;
  std::filesystem::path root;
  // The sample data offers the promotion screen; unless set, the boot switches it off.
  bool promotion = false;
};
