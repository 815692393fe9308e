// What playing costs: the real game on the headless host loads each of the nine sample levels
// and plays 1,000 frames of it with the player walking to and fro. Only frames in play count: a
// level that ends (the climbing levels reach their results in a few seconds) is loaded again and
// play goes on, its loading left out. Prints per level the CPU per frame in play against the
// 62 ms frame period, the CPU of loading, and the peaks of the object and library heaps. Then the
// frame cost in the first level with 125, 250, 500 and 1,000 actors more around the player, each
// count played three times (the median kept), and a straight-line fit of cost over count.
// Goals: the heaviest sample level under 0.1 ms a frame; 1,000 actors under 0.5 ms; and linear
// cost: no count more than 25 % above the fit. Ends with `ratio:` the largest of the three
// figures over its goal: at most 1 meets all three.
//
// With KASTRELO_FRAME_HASH=1 in the environment it also hashes every presented frame and prints
// one hash per level and crowd run, so that a change meant to save work can show it leaves every
// pixel as it was (the timings of such a run are not comparable).

#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/PairedRuns.h"
#include "game/KastrOMV2.h"
#include "game/cGame.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"
#include "runtime/VirtualMemoryManager.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/LevelPacks.h"
#include "tools/datatool/SampleData.h"

namespace {

constexpr int kLevels = 9;
constexpr int kFrames = 1000;  // in play, per level
constexpr int kWalkTurn = 40;  // frames each way
constexpr double kLevelGoalMs = 0.1;
constexpr double kCrowdGoalMs = 0.5;
constexpr double kLinearGoal = 1.25;
constexpr int kCrowds[] = {125, 250, 500, 1000};
constexpr int kCrowdRuns = 3;
constexpr int kOutOfPlayLimit = 60;  // frames out of play after which a level counts as ended

double cpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct LevelCost {
  double frameMs = 0, loadMs = 0;
  int loads = 0;
  uint32_t objectPeak = 0, libraryPeak = 0;
};

std::map<int, LevelCost> levelCosts;
std::map<int, std::vector<double>> crowdCosts;
std::set<std::string> crowdKinds;
bool failed = false;
const bool hashingFrames = std::getenv("KASTRELO_FRAME_HASH") != nullptr;
uint64_t frameHash = 0;  // FNV-1a over the pixels of every frame presented since the last print

void hashFrame(const host::Frame& frame) {
  if (frameHash == 0) frameHash = 14695981039346656037ull;
  for (uint16_t pixel : frame.pixels) frameHash = (frameHash ^ pixel) * 1099511628211ull;
}

void printFrameHash(const std::string& run) {
  if (hashingFrames) std::printf("frame hash %s: %016llx\n", run.c_str(), static_cast<unsigned long long>(frameHash));
  frameHash = 0;
}

// Like the program's own headless run, the host keeps no copy of the frames nobody looks at: a
// copy of 768 KB a frame is the test host's cost, not the game's.
bool startGame(HeadlessGame& game, const std::function<bool(const std::filesystem::path&)>& prepare = {}) {
  if (!game.start(newKastrOMV2, prepare)) return false;
  if (hashingFrames)
    game.host()->keepFramesWhere([](const host::Frame& frame) {
      hashFrame(frame);
      return false;
    });
  else
    game.host()->countFramesOnly();
  return true;
}

bool loadLevel(HeadlessGame& game, int level, LevelCost& cost) {
  double start = cpuMs();
  if (!game.startLevel(level)) return false;
  cost.loadMs += cpuMs() - start;
  ++cost.loads;
  return true;
}

void leaveLevel(HeadlessGame& game) {
  game.keyUp(HeadlessGame::kRight);
  game.keyUp(HeadlessGame::kLeft);
  cGame::unloadLevel();
  cGame::setGameState(GameState::kMainMenu);
  game.frame();
}

// Plays `kFrames` frames of `level` in play, walking back and forth near the start; a frame that
// starts out of play (results, a cut-scene, a message) is not counted, and a level that stays out
// of play for kOutOfPlayLimit frames is loaded again. False when it does not start.
bool playLevel(HeadlessGame& game, int level, LevelCost& cost) {
  if (!loadLevel(game, level, cost)) return false;
  double inPlayMs = 0;
  int outOfPlay = 0;
  for (int counted = 0, walked = 0; counted < kFrames; ++walked) {
    if (walked > 20 * kFrames) return false;
    if (outOfPlay >= kOutOfPlayLimit) {
      leaveLevel(game);
      if (!loadLevel(game, level, cost)) return false;
      outOfPlay = 0;
    }
    if (walked % kWalkTurn == 0) {
      bool right = walked / kWalkTurn % 2 == 0;
      game.keyUp(right ? HeadlessGame::kLeft : HeadlessGame::kRight);
      game.keyDown(right ? HeadlessGame::kRight : HeadlessGame::kLeft);
    }
    bool inPlay = game.state() == GameState::kGameplay;
    double start = cpuMs();
    game.frame();
    double spent = cpuMs() - start;
    outOfPlay = inPlay ? 0 : outOfPlay + 1;
    if (inPlay) {
      inPlayMs += spent;
      ++counted;
    }
  }
  cost.frameMs = inPlayMs / kFrames;
  Application* app = ApplicationImpl::instance().application;
  cost.objectPeak = app->objectHeap->peakUsed();
  cost.libraryPeak = app->libraryHeap->peakUsed();
  leaveLevel(game);
  return true;
}

void LevelFrames(benchmark::State& state) {
  HeadlessGame game;
  for (auto _ : state) {
    if (!startGame(game) || !game.bootToMainMenu()) {
      state.SkipWithError("the game does not reach its main menu");
      failed = true;
      break;
    }
    for (int level = 0; level < kLevels; ++level) {
      if (!playLevel(game, level, levelCosts[level])) {
        state.SkipWithError("a level does not start");
        failed = true;
        break;
      }
      printFrameHash("level " + std::to_string(level));
    }
    game.stop();
  }
}
BENCHMARK(LevelFrames)->Iterations(1)->Unit(benchmark::kSecond);

// One crowd member: a kind, its state and its record words after the position, tried in turn;
// the kinds the level format does not know (yet) are left out.
struct CrowdKind {
  const char* name;
  int state;
};
constexpr CrowdKind kCrowdKinds[] = {{"token", 0},   {"soldier", 0}, {"trinket", 3}, {"platform", 0},
                                     {"refill", 17}, {"block", 0},   {"flyer", 0}};

// The first sample level with `count` actors more, spread over the two screens around the
// player's way and floating above its head (so no pickup is taken), always awake: pickups that
// animate and test the player's box every frame, and of this wave's behaviours those the level
// format knows.
datatool::LevelSource crowdLevel(const datatool::LevelSource& level, int count) {
  datatool::LevelSource crowd = level;
  std::vector<CrowdKind> known;
  for (const CrowdKind& kind : kCrowdKinds) {
    datatool::ActorRecord record;
    std::string error;
    if (datatool::parseActorLine(std::string(kind.name) + " 1 0 0 0 16", record, error)) known.push_back(kind);
  }
  for (int i = 0; i < count && !known.empty(); ++i) {
    const CrowdKind& kind = known[static_cast<size_t>(i) % known.size()];
    int x = 150 + (i * 37) % 1300, y = 150 + (i * 53) % 180;
    std::string line = std::string(kind.name) + " " + std::to_string(100 + i) + " " + std::to_string(x) + " " +
                       std::to_string(y) + " " + std::to_string(kind.state) + " 16";
    datatool::ActorRecord record;
    std::string error;
    if (datatool::parseActorLine(line, record, error)) {
      crowd.actors.push_back(record);
      crowdKinds.insert(kind.name);
    }
  }
  return crowd;
}

// A data file whose first level is the crowd of `count`.
bool installCrowd(const std::filesystem::path& root, int count) {
  std::vector<datatool::LevelSource> levels;
  std::string error;
  if (!datatool::readLevels(KASTRELO_CONTENT_FOLDER, levels, error)) return false;
  auto first = std::find_if(levels.begin(), levels.end(), [](const auto& l) { return l.number == 0; });
  auto pack = datatool::levelPack(crowdLevel(*first, count));
  datatool::ArchiveWriter archive;
  archive.add("level0.pak", *pack);  // the reader takes the first of equal names
  if (!datatool::addSampleEntries(archive, KASTRELO_CONTENT_FOLDER, nullptr, error)) return false;
  std::vector<uint8_t> bar = archive.build();
  std::ofstream out(installFolderOf(root) / "data.bar", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bar.data()), static_cast<std::streamsize>(bar.size()));
  return static_cast<bool>(out);
}

void CrowdFrames(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  HeadlessGame game;
  for (auto _ : state) {
    LevelCost cost;
    if (!startGame(game, [count](const std::filesystem::path& root) { return installCrowd(root, count); }) ||
        !game.bootToMainMenu() || !playLevel(game, 0, cost)) {
      state.SkipWithError("the crowd level does not start");
      failed = true;
    }
    crowdCosts[count].push_back(cost.frameMs);
    printFrameHash("crowd " + std::to_string(count));
    state.counters["frame_ms"] = cost.frameMs;
    game.stop();
  }
}
BENCHMARK(CrowdFrames)
    ->Arg(kCrowds[0])
    ->Arg(kCrowds[1])
    ->Arg(kCrowds[2])
    ->Arg(kCrowds[3])
    ->Iterations(kCrowdRuns)
    ->Unit(benchmark::kSecond);

struct Line {
  double intercept = 0, slope = 0;
  double at(double x) const { return intercept + slope * x; }
};

// Least squares over (count, median cost).
Line fit(const std::map<int, double>& points) {
  double n = static_cast<double>(points.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (auto [x, y] : points) {
    double dx = x;
    sx += dx, sy += y, sxx += dx * dx, sxy += dx * y;
  }
  Line line;
  double denominator = n * sxx - sx * sx;
  if (denominator == 0) return line;
  line.slope = (n * sxy - sx * sy) / denominator;
  line.intercept = (sy - line.slope * sx) / n;
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (failed) return 1;
  double worst = 0;
  for (const auto& [level, c] : levelCosts) {
    std::printf("level %d: %.3f ms CPU a frame in play (%.2f %% of 62 ms), %d load(s) of %.1f ms CPU in all, "
                "heap peaks %u KB objects, %u KB library\n",
                level, c.frameMs, c.frameMs / 62.0 * 100, c.loads, c.loadMs, c.objectPeak / 1024,
                c.libraryPeak / 1024);
    worst = std::max(worst, c.frameMs);
  }
  std::string kinds;
  for (const std::string& kind : crowdKinds) kinds += (kinds.empty() ? "" : ", ") + kind;
  std::printf("crowd of %s\n", kinds.c_str());
  std::map<int, double> medians;
  for (int count : kCrowds) {
    medians[count] = bench::median(crowdCosts[count]);
    std::printf("%d actors: %.3f ms CPU a frame (median of %zu)\n", count, medians[count], crowdCosts[count].size());
  }
  Line line = fit(medians);
  double aboveFit = 0;
  for (auto [count, ms] : medians) aboveFit = std::max(aboveFit, line.at(count) > 0 ? ms / line.at(count) : 0.0);
  double atMost = medians[kCrowds[3]];
  std::printf("fit: %.4f ms + %.5f ms an actor; the farthest count %.2f of the fit\n", line.intercept, line.slope,
              aboveFit);
  std::printf("worst level %.3f ms / %.1f ms goal; %d actors %.3f ms / %.1f ms goal; linear %.2f / %.2f goal\n", worst,
              kLevelGoalMs, kCrowds[3], atMost, kCrowdGoalMs, aboveFit, kLinearGoal);
  std::printf("ratio: %.3f\n", std::max({worst / kLevelGoalMs, atMost / kCrowdGoalMs, aboveFit / kLinearGoal}));
  return 0;
}
