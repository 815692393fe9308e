#pragma once
// What SDL's video start reads from the environment and the game does not need, left out for
// that start only. Each setting is made only where the player's environment does not say, and
// removed again when the start is over, so nothing the game starts later (a browser) sees it.
//
// - XCOMPOSEFILE: X11's input method reads the locale's whole compose table, for composing
//   text; the game reads keys, never text. The start reads an empty one.
// - DBUS_SESSION_BUS_ADDRESS: SDL looks for the session bus (for the screensaver and the input
//   method servers). With no bus named, none listening in the player's runtime folder and no
//   launcher to start one, libdbus would still fork and try to exec a launcher in every folder
//   of the PATH; the start names an address that fails at once instead. Where a bus exists or
//   can be started, SDL reaches it as before.

#include <string>
#include <vector>

namespace host {

class VideoStartSettings {
 public:
  static constexpr char kComposeFileVariable[] = "XCOMPOSEFILE";
  static constexpr char kSessionBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";

  VideoStartSettings();
  ~VideoStartSettings();
  VideoStartSettings(const VideoStartSettings&) = delete;
  VideoStartSettings& operator=(const VideoStartSettings&) = delete;

  // Whether libdbus would find a session bus, or a launcher to start one, as the environment
  // stands.
  static bool sessionBusReachable();

 private:
  void makeUnlessSet(const char* name, const char* value);

  std::vector<std::string> made_;
};

}  // namespace host
