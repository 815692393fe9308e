// What a frame of the game's first screens (boot, then the title) costs the whole program: the program runs in a child process
// of its own, once headless and once in an SDL window on a virtual X server (Xvfb), through a
// host that counts the presented frames. Prints, for each, the time from start-up to the first
// frame, the CPU per frame (process time, all threads, over the frames after a warm-up) and the
// most threads seen. Goals: under 0.3 ms a headless frame; under 5 ms an SDL frame, with at most
// 4 threads. Ends with `ratio:` the larger of headless CPU / 0.3 ms and SDL CPU / 5 ms: at most 1
// meets both goals.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "game/KastrOMV2.h"
#include "host/Audio.h"
#include "host/Host.h"
#include "host/headless/HeadlessAudio.h"
#include "host/headless/HeadlessHost.h"
#include "host/sdl/SdlAudio.h"
#include "host/sdl/SdlHost.h"
#include "platform/ApplicationImpl.h"
#include "platform/MainWindow.h"
#include "platform/winapi/Window.h"
#include "tests/support/VirtualDisplay.h"

namespace {

constexpr int kWarmUpFrames = 20;
constexpr int kHeadlessFrames = 2000;
constexpr int kSdlFrames = 60;  // the window's loop keeps real time: a few seconds
constexpr double kHeadlessGoalMs = 0.3;
constexpr double kSdlGoalMs = 5.0;

struct FrameCost {
  double startUpMs = 0;     // from the child's start to the first presented frame
  double cpuPerFrameMs = 0;
  int threads = 0;          // the most seen at a frame
  int frames = 0;           // measured, after the warm-up
};

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

int threadCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
  }
  return count;
}

// The program's host, metered: every call goes to the real host; after `frames` frames the cost
// is written to `report` (the program ends by exit, from inside its loop) and the window closed.
class MeteredHost : public host::Host {
 public:
  MeteredHost(std::unique_ptr<host::Host> inner, int frames, int report, std::chrono::steady_clock::time_point start)
      : inner_(std::move(inner)), frames_(frames), report_(report), start_(start) {}

  void present(const uint16_t* pixels, int width, int height, int pitch) override {
    inner_->present(pixels, width, height, pitch);
    if (++presented_ == 1)
      cost_.startUpMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    if (presented_ == kWarmUpFrames) measureFrom_ = processCpuSeconds();
    cost_.threads = std::max(cost_.threads, threadCount());
    if (presented_ == frames_) {
      cost_.frames = presented_ - kWarmUpFrames;
      cost_.cpuPerFrameMs = (processCpuSeconds() - measureFrom_) * 1000 / cost_.frames;
      if (write(report_, &cost_, sizeof cost_) != static_cast<ssize_t>(sizeof cost_)) _exit(1);
    }
  }
  bool pollEvent(host::Event& event) override {
    if (presented_ < frames_ || closed_) return inner_->pollEvent(event);
    closed_ = true;
    event = host::Event{host::Event::Type::Close};
    return true;
  }
  uint32_t tickCount() override { return inner_->tickCount(); }
  void sleep(uint32_t ms) override { inner_->sleep(ms); }
  int orientation() override { return inner_->orientation(); }
  void setOrientation(int degrees) override { inner_->setOrientation(degrees); }
  std::string language() override { return inner_->language(); }
  std::filesystem::path deviceRoot() override { return inner_->deviceRoot(); }
  std::filesystem::path runtimeDir() override { return inner_->runtimeDir(); }
  bool openUrl(const std::string& url) override { return inner_->openUrl(url); }
  void setMinimised(bool minimised) override { inner_->setMinimised(minimised); }

 private:
  std::unique_ptr<host::Host> inner_;
  int frames_;
  int report_;
  FrameCost cost_;
  std::chrono::steady_clock::time_point start_;
  int presented_ = 0;
  double measureFrom_ = 0;
  bool closed_ = false;
};

// In the child: installs the host and runs the program, which ends the process.
[[noreturn]] void runProgram(bool window, int report) {
  auto start = std::chrono::steady_clock::now();
  if (window) {
    auto sdl = host::SdlHost::create(KASTRELO_DEVICE_ROOT);
    if (!sdl) _exit(1);
    host::install(std::make_unique<MeteredHost>(std::move(sdl), kSdlFrames, report, start));
    host::installSdlAudio();
  } else {
    // Set up as the program's own headless run sets up its host (app/main.cpp).
    auto headless = std::make_unique<host::HeadlessHost>(KASTRELO_DEVICE_ROOT);
    headless->countFramesOnly();
    auto audio = std::make_unique<host::HeadlessAudio>(*headless);
    audio->setCaptureLimit(host::HeadlessAudio::kOutputRate);
    host::install(std::make_unique<MeteredHost>(std::move(headless), kHeadlessFrames, report, start));
    host::installAudio(std::move(audio));
  }
  int stackBase = 0;
  ApplicationImpl::instance().stackBase = &stackBase;
  ApplicationImpl::instance().midletFactory = newKastrOMV2;
  std::exit(WinMain(nullptr, nullptr, L"", winapi::kShow));
}

// Runs the program in a child process; false when it did not show its frames.
bool measure(bool window, FrameCost& cost) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (!freopen("/dev/null", "w", stdout)) _exit(2);
    runProgram(window, pipeFds[1]);
  }
  close(pipeFds[1]);
  bool ok = child > 0 && read(pipeFds[0], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
  close(pipeFds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::map<std::string, FrameCost> costs;

void programFrames(benchmark::State& state, bool window) {
  std::unique_ptr<VirtualDisplay> display;
  if (window) {
    display = std::make_unique<VirtualDisplay>();
    if (display->name().empty()) {
      state.SkipWithError("no Xvfb");
      return;
    }
    setenv("DISPLAY", display->name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
  } else {
    unsetenv("DISPLAY");
  }
  FrameCost cost;
  for (auto _ : state)
    if (!measure(window, cost)) state.SkipWithError("the program did not show its frames");
  state.counters["startup_ms"] = cost.startUpMs;
  state.counters["cpu_ms_per_frame"] = cost.cpuPerFrameMs;
  state.counters["threads"] = cost.threads;
  costs[window ? "sdl" : "headless"] = cost;
}

void headlessFrames(benchmark::State& state) { programFrames(state, false); }
void sdlFrames(benchmark::State& state) { programFrames(state, true); }

BENCHMARK(headlessFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(sdlFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const auto& [name, cost] : costs)
    std::printf("%s: start-up to first frame %.0f ms, %.3f ms of CPU per frame over %d frames, %d threads\n",
                name.c_str(), cost.startUpMs, cost.cpuPerFrameMs, cost.frames, cost.threads);
  double headless = costs.count("headless") ? costs["headless"].cpuPerFrameMs / kHeadlessGoalMs : 0.0;
  double sdl = costs.count("sdl") ? costs["sdl"].cpuPerFrameMs / kSdlGoalMs : 0.0;
  std::printf("ratio: %.2f\n", std::max(headless, sdl));
  return 0;
}
