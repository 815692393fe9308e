// The program run headless for 1,000 and for 10,000 frames (about a minute and about ten minutes
// of its own clock), each in a child process of its own so that one run's peak cannot hide in
// another's. What grows with the length of a run (kept frames, captured sound, leaked objects)
// shows as a higher peak resident size of the longer run.
// Ends with `ratio: peak RSS of 10,000 frames / peak RSS of 1,000 frames` (goal: at most 1.1).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr int kFramePeriodMs = 62;  // the game loop's frame period
constexpr int kFrameCounts[] = {1000, 10000};

std::map<int, long> peakKilobytes;

// Runs the program headless for `frames` frames; its peak resident size in KB, or -1.
long runProgram(int frames) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("KASTRELO_HEADLESS_MS", std::to_string(frames * kFramePeriodMs).c_str(), 1);
    int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
    execl(KASTRELO_PROGRAM, KASTRELO_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void HeadlessRun(benchmark::State& state) {
  int frames = static_cast<int>(state.range(0));
  long peak = -1;
  for (auto _ : state) peak = runProgram(frames);
  if (peak < 0) {
    state.SkipWithError("the program did not run to its end");
    return;
  }
  peakKilobytes[frames] = peak;
  state.counters["peak_rss_kb"] = static_cast<double>(peak);
}
BENCHMARK(HeadlessRun)->Arg(kFrameCounts[0])->Arg(kFrameCounts[1])->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  long shorter = peakKilobytes[kFrameCounts[0]], longer = peakKilobytes[kFrameCounts[1]];
  if (shorter <= 0 || longer <= 0) return 1;
  std::printf("ratio: %.3f\n", static_cast<double>(longer) / static_cast<double>(shorter));
  return 0;
}
