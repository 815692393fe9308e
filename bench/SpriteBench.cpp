// One frame of 200 sprites painted from a sprite bank through its image cache (every transform,
// keyed and blended modules), in pixels per second, against memcpy of the same number of
// RGB565 bytes, in one run. Prints `ratio:` as sprite time / memcpy time for those bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/Brevix.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/SpriteBankWriter.h"

namespace {

using Image = javax_microedition_lcdui_Image;

constexpr int kWidth = 800, kHeight = 480, kSprite = 48, kSprites = 200;
constexpr size_t kFramePixels = size_t{kSprites} * kSprite * kSprite;

// Module 0 keyed (index 0 transparent), module 1 blended (partly transparent colours).
datatool::SpriteBank benchBank() {
  datatool::SpriteBank bank;
  bank.flags = datatool::kBankPalettes | datatool::kBankPalettedModules;
  bank.encoding = 0x64F0;
  std::vector<uint32_t> palette(16);
  for (uint32_t i = 1; i < 16; ++i) palette[i] = (i < 8 ? 0xFF000000u : 0x80000000u) | (i * 0x0F0F0F);
  bank.palettes = {palette};
  std::mt19937 random(5);
  for (int m = 0; m < 2; ++m) {
    datatool::BankModule module;
    module.w = module.h = kSprite;
    for (int i = 0; i < kSprite * kSprite; ++i)
      module.pixels.push_back(static_cast<uint8_t>(m == 0 ? random() % 8 : 8 + random() % 8));
    bank.modules.push_back(module);
  }
  return bank;
}

struct Scene {
  Scene() {
    screen = Image::createImage(kWidth, kHeight);
    g = screen->getGraphics();
    std::vector<uint8_t> bytes = datatool::writeSpriteBank(benchBank());
    ByteArray* data = newByteArray(static_cast<int32_t>(bytes.size()));
    std::memcpy(data->elements(), bytes.data(), bytes.size());
    bank = newObject<Brevix>();
    bank->initFields();
    bank->load(data, 0, 0x00FFFFFF, 1, 0);
    bank->buildPaletteImages(0, 0, -1, -1);
    std::mt19937 random(9);
    for (int i = 0; i < kSprites; ++i)
      placements.push_back({static_cast<int>(random() % (kWidth - kSprite)), static_cast<int>(random() % (kHeight - kSprite)),
                            static_cast<int>(i % 8), i % 2});
  }

  struct Placement {
    int x, y, flags, module;
  };

  TestApplication app;
  Image* screen;
  javax_microedition_lcdui_Graphics* g;
  Brevix* bank;
  std::vector<Placement> placements;
};

// The scene lives in main's frame: the collector finds the bank and the screen through the stack.
Scene* current = nullptr;
Scene& scene() { return *current; }

void spriteFrame(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    for (const Scene::Placement& p : s.placements) s.bank->paintModule(s.g, p.module, p.x, p.y, p.flags);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFramePixels));
}

void memcpySameBytes(benchmark::State& state) {
  std::vector<uint16_t> from(kFramePixels, 0x1234), to(kFramePixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFramePixels * 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFramePixels));
}

BENCHMARK(spriteFrame)->MinTime(0.3);
BENCHMARK(memcpySameBytes)->MinTime(0.3);

class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (auto rate = run.counters.find("items_per_second"); rate != run.counters.end())
        rates[run.benchmark_name()] = rate->second;
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Scene scene;
  current = &scene;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double sprites = reporter.rates["spriteFrame/min_time:0.300"];
  double copy = reporter.rates["memcpySameBytes/min_time:0.300"];
  std::printf("sprites: %.0f Mpixel/s, memcpy: %.0f Mpixel/s\n", sprites / 1e6, copy / 1e6);
  std::printf("ratio: %.2f\n", sprites > 0 ? copy / sprites : 0.0);
  return 0;
}
