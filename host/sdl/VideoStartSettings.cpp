/*
 * Sets environment variables for SDL's video start and takes them back afterwards. The constructor
 * adds what the environment leaves open and notes each name in made_, and the destructor unsets
 * those names, so the object's life must enclose the SDL call.
 */
#include "host/sdl/VideoStartSettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace host {

namespace {

constexpr char kNoCompose[] = "/dev/null";
// An address of no kind libdbus knows: the connection fails without a process started.
constexpr char kNoSessionBus[] = "disabled:";
constexpr char kLauncher[] = "dbus-launch";
// libdbus tries its own folder before the PATH.
constexpr char kLauncherFolder[] = "/usr/bin";

bool isSocket(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

bool launcherIn(const std::string& folder) {
  // An empty PATH entry is skipped; joined with the slash it would look in the root folder.
  return !folder.empty() && ::access((folder + "/" + kLauncher).c_str(), X_OK) == 0;
}

bool launcherOnPath() {
  if (launcherIn(kLauncherFolder)) return true;
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (launcherIn(folder)) return true;
  return false;
}

}  // namespace

bool VideoStartSettings::sessionBusReachable() {
  // Being set is enough, even to an empty value, because makeUnlessSet would leave it alone as
  // well.
  if (std::getenv(kSessionBusVariable)) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && isSocket(std::string(runtime) + "/bus")) return true;
  return launcherOnPath();
}

VideoStartSettings::VideoStartSettings() {
  makeUnlessSet(kComposeFileVariable, kNoCompose);
  if (!sessionBusReachable()) makeUnlessSet(kSessionBusVariable, kNoSessionBus);
}

VideoStartSettings::~VideoStartSettings() {
  for (const std::string& name : made_) ::unsetenv(name.c_str());
}

void VideoStartSettings::makeUnlessSet(const char* name, const char* value) {
  // Only names set here are noted, so the destructor leaves the player's own values in place.
  if (!std::getenv(name) && ::setenv(name, value, 0) == 0) made_.push_back(name);
}

}  // namespace host
