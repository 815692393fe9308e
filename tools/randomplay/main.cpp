// randomplay: the real game played at random, for the sanitizer stage of CI. Every sample level is
// started from the title and played for a number of frames with keys, stylus taps and focus
// losses chosen by a seeded generator and sent through the host's events, as a player's would
// come; when the game quits, the program is started again on the same device root. A run fails
// on an exception left pending after a frame or logged, a frame that does not end, the player
// outside the map, or (in a sanitizer build) any sanitizer report, and then prints how to replay
// it. The same seed plays the same game.
//
//   randomplay [--seed N] [--level L] [--frames F]

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "game/KastrOMV2.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "host/FrameSize.h"
#include "host/VirtualKeys.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Exceptions.h"
#include "tests/support/HeadlessGame.h"

#if KASTRELO_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr int kLevelCount = 9;
// A frame that takes longer than this on the wall clock has hung (a sanitizer build is slow, but
// not this slow).
constexpr unsigned kHangSeconds = 30;
// How far the player's position may be outside the map while a fall or a death ends: one screen.
constexpr int kMapMargin = host::kFrameHeight;
constexpr size_t kKeptLogLines = 30;

struct Options {
  uint32_t seed = 1;
  int level = -1;  // every level
  int frames = 2000;
};

const char* programName = "randomplay";
Options options;
int currentLevel = 0;
int currentFrame = 0;
// Written out by the signal and sanitizer handlers, which may not format.
char replayLine[256];

HeadlessGame game;

void prepareReplayLine() {
  std::snprintf(replayLine, sizeof replayLine, "randomplay: replay with: %s --seed %u --level %d --frames %d\n",
                programName, options.seed, currentLevel, options.frames);
}

void writeReplayLine() {
  ssize_t ignored = ::write(STDERR_FILENO, replayLine, std::strlen(replayLine));
  (void)ignored;
}

// The game's log goes to standard output; it is kept in a file that each frame's new lines are
// read back from, so a fault can show what led to it.
class LogWatch {
 public:
  bool open() {
    char name[] = "/tmp/randomplay-log-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd < 0) return false;
    ::unlink(name);
    std::fflush(stdout);
    if (::dup2(fd, STDOUT_FILENO) < 0) return false;
    fd_ = fd;
    return true;
  }

  // The lines logged since the last call; false when one of them tells of an exception.
  bool readNewLines(std::string& exceptionLine) {
    std::fflush(stdout);
    char buffer[4096];
    ssize_t got;
    while ((got = ::pread(fd_, buffer, sizeof buffer, offset_)) > 0) {
      offset_ += got;
      pending_.append(buffer, static_cast<size_t>(got));
    }
    bool clean = true;
    for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
      std::string line = pending_.substr(0, end);
      if (clean && isExceptionLine(line)) {
        exceptionLine = line;
        clean = false;
      }
      recent_.push_back(std::move(line));
      if (recent_.size() > kKeptLogLines) recent_.pop_front();
    }
    return clean;
  }

  void printRecent() const {
    std::fprintf(stderr, "randomplay: the last lines of the game's log:\n");
    for (const std::string& line : recent_) std::fprintf(stderr, "  %s\n", line.c_str());
  }

 private:
  // What logException and the stack traces print.
  static bool isExceptionLine(const std::string& line) {
    return line.find("Exception") != std::string::npos || line == "stacktrace:";
  }

  int fd_ = -1;
  off_t offset_ = 0;
  std::string pending_;
  std::deque<std::string> recent_;
};

LogWatch logWatch;

[[noreturn]] void fail(const std::string& what) {
  std::string ignored;
  logWatch.readNewLines(ignored);
  logWatch.printRecent();
  std::fprintf(stderr, "randomplay: %s at level %d, frame %d (seed %u)\n", what.c_str(), currentLevel, currentFrame,
               options.seed);
  writeReplayLine();
  std::_Exit(1);
}

void onFatalSignal(int signal) {
  static const char kHang[] = "randomplay: a frame did not end\n";
  if (signal == SIGALRM) {
    ssize_t ignored = ::write(STDERR_FILENO, kHang, sizeof kHang - 1);
    (void)ignored;
  }
  writeReplayLine();
  if (signal == SIGALRM) std::_Exit(1);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void installHandlers() {
  for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGALRM}) std::signal(signal, onFatalSignal);
#if KASTRELO_ASAN
  // A sanitizer report ends the process through its own path, which the signal handlers miss.
  __sanitizer_set_death_callback(writeReplayLine);
#endif
}

// The input a player might give: keys of the phone (through their PC keys), taps, focus losses.
class RandomPlayer {
 public:
  explicit RandomPlayer(uint32_t seed) : random_(seed) {}

  void act(host::HeadlessHost& host) {
    uint32_t now = host.tickCount();
    if (chance(25)) toggleKey(host, now);
    if (chance(40)) tap(host, now);
    if (chance(600)) loseFocus(host, now);
  }

  // A new program starts with no key down.
  void forget() { held_.clear(); }

 private:
  static constexpr int kKeys[] = {host::vk::kEnter, host::vk::kUp,  host::vk::kDown, host::vk::kLeft, host::vk::kRight,
                                  host::vk::kF1,    host::vk::kF2,  host::vk::kF8,   host::vk::kF9,   '0',
                                  '1',              '2',            '3',             '4',             '5',
                                  '6',              '7',            '8',             '9'};

  bool chance(uint32_t oneIn) { return random_() % oneIn == 0; }

  static host::Event keyEvent(host::Event::Type type, int key) {
    host::Event event;
    event.type = type;
    event.key = key;
    return event;
  }

  // The direction keys are held the longest, so they are picked more often.
  void toggleKey(host::HeadlessHost& host, uint32_t now) {
    int key = chance(2) ? kKeys[1 + random_() % 4] : kKeys[random_() % std::size(kKeys)];
    auto held = std::find(held_.begin(), held_.end(), key);
    if (held != held_.end()) {
      held_.erase(held);
      host.schedule(now, keyEvent(host::Event::Type::KeyUp, key));
    } else {
      held_.push_back(key);
      host.schedule(now, keyEvent(host::Event::Type::KeyDown, key));
    }
  }

  void tap(host::HeadlessHost& host, uint32_t now) {
    host::Event event;
    event.x = static_cast<int>(random_() % host::kFrameWidth);
    event.y = static_cast<int>(random_() % host::kFrameHeight);
    event.type = host::Event::Type::StylusDown;
    host.schedule(now, event);
    event.type = host::Event::Type::StylusUp;
    host.schedule(now + 1 + random_() % 300, event);
  }

  void loseFocus(host::HeadlessHost& host, uint32_t now) {
    host::Event event;
    event.type = host::Event::Type::FocusLost;
    host.schedule(now, event);
    event.type = host::Event::Type::FocusGained;
    host.schedule(now + 1 + random_() % 2000, event);
  }

  std::mt19937 random_;
  std::vector<int> held_;
};

void checkPlayerInsideTheMap() {
  if (game.state() != GameState::kGameplay) return;
  const cActor* player = statics<cGameActorStatics>().player;
  if (!player) return;
  const auto& level = statics<cGameLevelStatics>();
  bool insideX = player->x >= -kMapMargin && player->x <= level.levelPixelWidth + kMapMargin;
  // The flying levels repeat their map upwards: their player climbs past its top for good.
  bool insideY = cGame::isLevelKind3() || (player->y >= -kMapMargin && player->y <= level.levelPixelHeight + kMapMargin);
  bool inside = insideX && insideY;
  if (!inside) {
    char where[160];
    std::snprintf(where, sizeof where, "the player is outside the map (at %d, %d; the map is %d x %d)", player->x,
                  player->y, level.levelPixelWidth, level.levelPixelHeight);
    fail(where);
  }
}

// One frame as the game loop runs it: the frame painted unless the game is paused, then the
// loop's sleep, which takes the host's events and delivers finished sounds.
void playFrame() {
  alarm(kHangSeconds);
  if (!statics<KSLibLoopStatics>().paused) game.frame();
  if (exceptionPending()) fail("an exception was left pending by the frame");
  ApplicationImpl::instance().yield(1);
  alarm(0);
  std::string exceptionLine;
  if (!logWatch.readNewLines(exceptionLine)) fail("the log tells of an exception: " + exceptionLine);
  checkPlayerInsideTheMap();
}

// The program from its start to level `level` in play.
void startLevel(int level, bool fresh) {
  bool started = fresh ? game.start(newKastrOMV2) : game.restart(newKastrOMV2);
  if (!started) fail("the program did not start");
  if (!game.bootToTitle()) fail("the boot did not reach the title");
  if (!game.startLevel(level)) fail("the level did not start from the title");
  game.host()->countFramesOnly();
}

void playLevel(int level) {
  currentLevel = level;
  currentFrame = 0;
  prepareReplayLine();
  RandomPlayer player(options.seed * 7919u + static_cast<uint32_t>(level));
  startLevel(level, true);
  int restarts = 0, inPlay = 0;
  for (; currentFrame < options.frames; ++currentFrame) {
    player.act(*game.host());
    playFrame();
    if (game.state() == GameState::kGameplay) ++inPlay;
    if (game.state() < 0) {  // the player quit: start the program again
      player.forget();
      startLevel(level, false);
      ++restarts;
    }
  }
  game.stop();
  std::fprintf(stderr, "randomplay: level %d: %d frames, %d of them in play, %d restarts\n", level, options.frames,
               inPlay, restarts);
}

bool parse(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    long value = std::strtol(argv[i + 1], nullptr, 10);
    if (name == "--seed") options.seed = static_cast<uint32_t>(value);
    else if (name == "--level" && value >= 0 && value < kLevelCount) options.level = static_cast<int>(value);
    else if (name == "--frames" && value > 0) options.frames = static_cast<int>(value);
    else return false;
  }
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  programName = argv[0];
  if (!parse(argc, argv)) {
    std::fprintf(stderr, "usage: randomplay [--seed N] [--level 0-%d] [--frames F]\n", kLevelCount - 1);
    return 2;
  }
  if (!logWatch.open()) {
    std::fprintf(stderr, "randomplay: cannot keep the game's log\n");
    return 2;
  }
  installHandlers();
  std::fprintf(stderr, "randomplay: seed %u, %d frames a level\n", options.seed, options.frames);
  for (int level = 0; level < kLevelCount; ++level)
    if (options.level < 0 || options.level == level) playLevel(level);
  return 0;
}
