#pragma once
// A whole program on the headless host: WinMain with a scripted MIDlet and canvas that record
// what the platform calls on them. The canvas's run is the game loop: it sleeps through
// `java_lang_Thread::sleep`, so every window message arrives there.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/HeadlessHost.h"

struct ProgramScript {
  // Called before each sleep of the loop, with the number of sleeps so far; false ends the game.
  std::function<bool(int turn)> turn = [](int t) { return t < 20; };
  std::vector<std::string> calls;  // "startApp", "keyPressed -5", "pointerPressed 3 4", ...
  int turns = 0;
};

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  int runWinMain();
  // The recorded calls that start with `prefix`.
  std::vector<std::string> callsStartingWith(const std::string& prefix) const;
  void at(uint32_t tick, host::Event::Type type, int key = 0, int x = 0, int y = 0);

  ProgramScript script;
  host::HeadlessHost* host = nullptr;
  std::filesystem::path root;
};
