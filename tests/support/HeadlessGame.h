#pragma once
// The real game on the headless host, for programs that play it without a test framework (the
// frames writer, the gameplay benchmark): the platform started as the program starts it, the
// game's MIDlet made by `factory`, and frames painted one at a time with the virtual clock moved
// on by a frame period before each.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "host/headless/HeadlessHost.h"

class javax_microedition_midlet_MIDlet;

class HeadlessGame {
 public:
  static constexpr uint32_t kFramePeriod = 62;
  // MIDP key codes.
  static constexpr int kFire = -5, kUp = -1, kDown = -2, kLeft = -3, kRight = -4, kLeftSoftKey = -6,
                       kRightSoftKey = -7;

  using MidletFactory = javax_microedition_midlet_MIDlet* (*)();
  // Starts the game on a new device root holding the sample data, which `prepare` may change
  // first; false when it or the platform fails.
  bool start(MidletFactory factory, const std::function<bool(const std::filesystem::path& root)>& prepare = {});
  // Shuts the game down and starts it again on the same device root, as a player starts the
  // program again after quitting it.
  bool restart(MidletFactory factory);
  // Shuts the game down and removes its device root.
  void stop();

  int32_t state() const;
  void frame();
  bool framesUntil(const std::function<bool()>& done, int limit);
  // A key pressed and released between two frames, then the two frames up to the one that sees it.
  void press(int keyCode);
  void keyDown(int keyCode);
  void keyUp(int keyCode);
  // Boot through the sound question (yes) and the touch pad to the title, the promotion screen
  // switched off; false when a screen does not come.
  bool bootToTitle();
  // The title, then fire: the main menu.
  bool bootToMainMenu();
  // Loads level `n` as the menus do and starts it; false when it does not reach gameplay.
  bool startLevel(int n);

  host::HeadlessHost* host() const { return host_; }
  const std::filesystem::path& root() const { return root_; }

 private:
  bool startProgram(MidletFactory factory);
  void shutDownProgram();

  host::HeadlessHost* host_ = nullptr;
  std::filesystem::path root_;
};
