// A window's start as a player's own program does it, each in a fresh process (SDL looks for the
// session bus once a process): SDL still reaches a session bus the player has, and starts no
// process when there is none to reach or start. Skipped without Xvfb.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

// A socket that takes connections and closes each at once, so a client that reached it fails
// straight away instead of waiting for the bus to answer.
class ListeningBus {
 public:
  explicit ListeningBus(const fs::path& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 4) != 0) return;
    taker_ = std::thread([this] { takeConnections(); });
  }
  ~ListeningBus() {
    stop_ = true;
    if (taker_.joinable()) taker_.join();
    ::close(fd_);
  }
  int connections() const { return connections_; }

 private:
  void takeConnections() {
    while (!stop_) {
      pollfd waiting{fd_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      ::close(client);
      ++connections_;
    }
  }

  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread taker_;
};

// Runs the window start program with `environment` (NAME=VALUE, an empty value unsets NAME) and
// answers what it printed.
std::string startWindow(const std::vector<std::string>& environment) {
  int out[2];
  if (::pipe(out) != 0) return "";
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    for (const std::string& setting : environment) {
      size_t equals = setting.find('=');
      std::string name = setting.substr(0, equals), value = setting.substr(equals + 1);
      if (value.empty()) ::unsetenv(name.c_str());
      else ::setenv(name.c_str(), value.c_str(), 1);
    }
#if defined(__SANITIZE_ADDRESS__)
    // The X and session-bus libraries keep allocations past exit (libdbus more so after a
    // launcher ran): the leak check would blame the program and swallow its answer.
    const char* options = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":detect_leaks=0").c_str(), 1);
#endif
    ::execl(KASTRELO_WINDOW_START_PROGRAM, KASTRELO_WINDOW_START_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string printed;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  ::waitpid(child, nullptr, 0);
  if (!printed.empty() && printed.back() == '\n') printed.pop_back();
  return printed;
}

class WindowStart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display = new VirtualDisplay(); }
  static void TearDownTestSuite() {
    delete display;
    display = nullptr;
  }
  void SetUp() override {
    if (display->name().empty()) GTEST_SKIP() << "no Xvfb";
    folder_ = fs::path(::testing::TempDir()) / ("window-start-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "runtime");
    fs::create_directories(folder_ / "bin");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A launcher on the PATH that leaves a mark and starts no bus.
  fs::path addLauncher() {
    fs::path mark = folder_ / "launched";
    fs::path launcher = folder_ / "bin" / "dbus-launch";
    std::ofstream(launcher) << "#!/bin/sh\necho launched > " << mark.string() << "\nexit 1\n";
    fs::permissions(launcher, fs::perms::owner_all);
    return mark;
  }

  // The player's environment apart from the session bus: this display, this test's runtime
  // folder and PATH.
  std::vector<std::string> environment(const std::string& busAddress) const {
    return {"DISPLAY=" + display->name(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
            "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(), "PATH=" + (folder_ / "bin").string(),
            "DBUS_SESSION_BUS_ADDRESS=" + busAddress};
  }

  static VirtualDisplay* display;
  fs::path folder_;
};
VirtualDisplay* WindowStart::display = nullptr;

// SDL would draw into memory instead, and the game run unseen with no way to close it.
TEST_F(WindowStart, ADisplayThatDoesNotAnswerIsNoWindow) {
  int number = 900;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  std::vector<std::string> settings = environment("");
  settings[0] = "DISPLAY=:" + std::to_string(number);
  EXPECT_EQ(startWindow(settings), "no window");
}

TEST_F(WindowStart, SdlReachesTheSessionBusThePlayerHas) {
  struct Case {
    const char* what;
    bool named;  // else in the runtime folder, where a desktop session keeps it
  } cases[] = {{"named by the environment", true}, {"in the runtime folder", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path socket = c.named ? folder_ / "named-bus" : folder_ / "runtime" / "bus";
    ListeningBus bus(socket);
    EXPECT_EQ(startWindow(environment(c.named ? "unix:path=" + socket.string() : "")), "window");
    EXPECT_GE(bus.connections(), 1);
    fs::remove(socket);
  }
}

TEST_F(WindowStart, WithNoSessionBusALauncherOnThePathStillRuns) {
  fs::path mark = addLauncher();
  EXPECT_EQ(startWindow(environment("")), "window started a process");
  EXPECT_TRUE(fs::exists(mark));
}

TEST_F(WindowStart, WithNoSessionBusAndNoLauncherNoProcessIsStarted) {
  if (::access("/usr/bin/dbus-launch", X_OK) == 0) GTEST_SKIP() << "this machine can start a session bus";
  EXPECT_EQ(startWindow(environment("")), "window");
}

}  // namespace
