// What playing costs: the real game on the headless host loads each of the nine sample levels
// and runs 1,000 frames of it with the player walking to and fro. Prints per level the CPU per
// frame against the 62 ms frame period (goal: under 2 %, 1.2 ms), the CPU of the 157 loading
// frames, and the peaks of the object and library heaps. Then the frame cost in one level made
// for it with 50, 200 and 800 actors around the player: it must grow no faster than the count.
// Ends with `ratio:` the larger of the worst level's CPU per frame / 1.2 ms and the growth from
// 200 to 800 actors / 4 (linear growth): at most 1 meets both goals.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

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
constexpr int kFrames = 1000;
constexpr int kWalkTurn = 40;  // frames each way
constexpr double kFrameGoalMs = 62.0 * 0.02;
constexpr int kCrowds[] = {50, 200, 800};

double cpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct LevelCost {
  double frameMs = 0, loadMs = 0;
  int framesInPlay = 0;
  uint32_t objectPeak = 0, libraryPeak = 0;
};

std::map<int, LevelCost> levelCosts;
std::map<int, double> crowdCosts;
bool failed = false;

// Loads `level` and walks `kFrames` frames in it; false when it does not start.
bool playLevel(HeadlessGame& game, int level, LevelCost& cost) {
  double start = cpuMs();
  if (!game.startLevel(level)) return false;
  cost.loadMs = cpuMs() - start;
  // Back and forth near the start, so that the player stays in play: never as far as a
  // level's exit or its cut-scene.
  start = cpuMs();
  for (int i = 0; i < kFrames; ++i) {
    if (i % kWalkTurn == 0) {
      bool right = i / kWalkTurn % 2 == 0;
      game.keyUp(right ? HeadlessGame::kLeft : HeadlessGame::kRight);
      game.keyDown(right ? HeadlessGame::kRight : HeadlessGame::kLeft);
    }
    game.frame();
    cost.framesInPlay += game.state() == GameState::kGameplay;
  }
  cost.frameMs = (cpuMs() - start) / kFrames;
  game.keyUp(HeadlessGame::kRight);
  game.keyUp(HeadlessGame::kLeft);
  Application* app = ApplicationImpl::instance().application;
  cost.objectPeak = app->objectHeap->peakUsed();
  cost.libraryPeak = app->libraryHeap->peakUsed();
  cGame::unloadLevel();
  cGame::setGameState(GameState::kMainMenu);
  game.frame();
  return true;
}

void LevelFrames(benchmark::State& state) {
  HeadlessGame game;
  for (auto _ : state) {
    if (!game.start(newKastrOMV2) || !game.bootToMainMenu()) {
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
    }
    game.stop();
  }
}
BENCHMARK(LevelFrames)->Iterations(1)->Unit(benchmark::kSecond);

// The first sample level with `count` actors more, spread over the two screens around the
// player's way and floating above its head (so none is taken): tokens, trinkets and refills in
// turn, which animate and test the player's box every frame.
datatool::LevelSource crowdLevel(const datatool::LevelSource& level, int count) {
  datatool::LevelSource crowd = level;
  static const char* kinds[] = {"token", "trinket", "refill"};
  static const int states[] = {0, 3, 17};
  for (int i = 0; i < count; ++i) {
    int x = 150 + (i * 37) % 1300, y = 150 + (i * 53) % 180;
    std::string line = std::string(kinds[i % 3]) + " " + std::to_string(100 + i) + " " + std::to_string(x) + " " +
                       std::to_string(y) + " " + std::to_string(states[i % 3]) + " 16";  // always awake
    datatool::ActorRecord record;
    std::string error;
    if (datatool::parseActorLine(line, record, error)) crowd.actors.push_back(record);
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
    if (!game.start(newKastrOMV2, [count](const std::filesystem::path& root) { return installCrowd(root, count); }) ||
        !game.bootToMainMenu() || !playLevel(game, 0, cost)) {
      state.SkipWithError("the crowd level does not start");
      failed = true;
    }
    crowdCosts[count] = cost.frameMs;
    state.counters["frame_ms"] = cost.frameMs;
    state.counters["frames_in_play"] = cost.framesInPlay;
    game.stop();
  }
}
BENCHMARK(CrowdFrames)->Arg(kCrowds[0])->Arg(kCrowds[1])->Arg(kCrowds[2])->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (failed) return 1;
  double worst = 0;
  for (const auto& [level, c] : levelCosts) {
    std::printf("level %d: %.3f ms CPU a frame (%.2f %% of 62 ms, %d of %d frames in play), loading %.1f ms CPU, "
                "heap peaks %u KB objects, %u KB library\n",
                level, c.frameMs, c.frameMs / 62.0 * 100, c.framesInPlay, kFrames, c.loadMs, c.objectPeak / 1024,
                c.libraryPeak / 1024);
    worst = std::max(worst, c.frameMs);
  }
  for (int count : kCrowds) std::printf("%d actors: %.3f ms CPU a frame\n", count, crowdCosts[count]);
  // Linear growth: four times the actors cost at most four times the frame.
  double growth = crowdCosts[kCrowds[1]] > 0 ? crowdCosts[kCrowds[2]] / crowdCosts[kCrowds[1]] / 4.0 : 0;
  std::printf("worst level %.3f ms / %.1f ms goal; 200 -> 800 actors %.2f of linear\n", worst, kFrameGoalMs, growth);
  std::printf("ratio: %.3f\n", std::max(worst / kFrameGoalMs, growth));
  return 0;
}
