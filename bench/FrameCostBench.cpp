// What start-up and a frame of the game's first screens (boot, then the title) cost the whole
// program, as a user waits for it: FrameCostProgram (the program behind a host that counts its
// frames) is exec'd in a child process, once headless and once in an SDL window on a virtual X
// server (Xvfb), and start-up is counted from the exec, so the loader's work is in it. Prints, for
// each, the time from exec to the first frame (median of five starts), the CPU per frame (process
// time, all threads, over the frames after a warm-up), the resident memory and the most threads
// seen. Goals: the first frame within 10 ms headless and 50 ms in the window; under 0.3 ms a
// headless frame and 5 ms an SDL frame; in the window under 30 MB and one thread. Ends with
// `ratio:` the largest figure over its goal: at most 1 meets them all.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/PairedRuns.h"
#include "bench/program/FrameCost.h"
#include "tests/support/VirtualDisplay.h"

namespace {

constexpr int kHeadlessFrames = 2000;
constexpr int kSdlFrames = 60;  // the window's loop keeps real time: a few seconds
constexpr int kStarts = 5;
constexpr double kHeadlessStartGoalMs = 10, kSdlStartGoalMs = 50;
constexpr double kHeadlessFrameGoalMs = 0.3, kSdlFrameGoalMs = 5.0;
constexpr double kSdlResidentGoalMb = 30;
constexpr int kSdlThreadsGoal = 1;

int64_t monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Execs the metered program in a child process; false when it did not show its frames.
bool measure(int frames, FrameCost& cost) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  std::string framesArg = std::to_string(frames), fdArg = std::to_string(pipeFds[1]);
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(2);
    // A headless run ends by its clock: long enough for every frame measured.
    setenv("KASTRELO_HEADLESS_MS", std::to_string(frames * 100).c_str(), 1);
    setenv("KASTRELO_EXEC_NS", std::to_string(monotonicNs()).c_str(), 1);
    execl(KASTRELO_FRAME_COST_PROGRAM, KASTRELO_FRAME_COST_PROGRAM, framesArg.c_str(), fdArg.c_str(),
          static_cast<char*>(nullptr));
    _exit(3);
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
    unsetenv("WAYLAND_DISPLAY");
  }
  FrameCost cost;
  std::vector<double> startUps;
  for (auto _ : state) {
    for (int start = 0; start < kStarts; ++start) {
      if (!measure(window ? kSdlFrames : kHeadlessFrames, cost)) {
        state.SkipWithError("the program did not show its frames");
        return;
      }
      startUps.push_back(cost.startUpMs);
    }
  }
  cost.startUpMs = bench::median(startUps);
  state.counters["startup_ms"] = cost.startUpMs;
  state.counters["cpu_ms_per_frame"] = cost.cpuPerFrameMs;
  state.counters["resident_mb"] = cost.residentMb;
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
    std::printf("%s: exec to first frame %.1f ms (median of %d), %.3f ms of CPU per frame over %d frames, "
                "%.1f MB resident, %d threads\n",
                name.c_str(), cost.startUpMs, kStarts, cost.cpuPerFrameMs, cost.frames, cost.residentMb,
                cost.threads);
  std::vector<double> overGoal;
  if (costs.count("headless")) {
    const FrameCost& c = costs["headless"];
    overGoal.push_back(c.startUpMs / kHeadlessStartGoalMs);
    overGoal.push_back(c.cpuPerFrameMs / kHeadlessFrameGoalMs);
  }
  if (costs.count("sdl")) {
    const FrameCost& c = costs["sdl"];
    overGoal.push_back(c.startUpMs / kSdlStartGoalMs);
    overGoal.push_back(c.cpuPerFrameMs / kSdlFrameGoalMs);
    overGoal.push_back(c.residentMb / kSdlResidentGoalMb);
    overGoal.push_back(static_cast<double>(c.threads) / kSdlThreadsGoal);
  }
  std::printf("ratio: %.2f\n", overGoal.empty() ? 0.0 : *std::max_element(overGoal.begin(), overGoal.end()));
  return 0;
}
