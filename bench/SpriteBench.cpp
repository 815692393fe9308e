// One frame of 200 sprites painted from a sprite bank through its image cache (every transform,
// keyed and blended modules), against memcpy of the same number of RGB565 bytes, pair by pair
// (bench/PairedRuns.h) over several frames of placements. Prints `ratio:` as the median of
// sprite time / memcpy time for those bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bench/PairedRuns.h"
#include "framework/Brevix.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/SpriteBankWriter.h"

namespace {

using Image = javax_microedition_lcdui_Image;

constexpr int kWidth = 800, kHeight = 480, kSprite = 48, kSprites = 200;
constexpr size_t kFramePixels = size_t{kSprites} * kSprite * kSprite;
constexpr size_t kFrames = 3;

// Module 0 keyed (index 0 transparent), module 1 blended (partly transparent colours).
datatool::SpriteBank benchBank() {
  datatool::SpriteBank bank;
  bank.flags = BankFlag::kPalettes | BankFlag::kPalettedModules;
  bank.encoding = ModulePixels::kPackedRuns;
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
    for (auto& frame : frames)
      for (int i = 0; i < kSprites; ++i)
        frame.push_back({static_cast<int>(random() % (kWidth - kSprite)), static_cast<int>(random() % (kHeight - kSprite)),
                         static_cast<int>(random() % 8), static_cast<int>(random() % 2)});
  }

  struct Placement {
    int x, y, flags, module;
  };

  TestApplication app;
  Image* screen;
  javax_microedition_lcdui_Graphics* g;
  Brevix* bank;
  std::vector<Placement> frames[kFrames];
};

// The scene lives in main's frame: the collector finds the bank and the screen through the stack.
Scene* current = nullptr;
Scene& scene() { return *current; }

void spritesVersusMemcpy(benchmark::State& state) {
  Scene& s = scene();
  std::vector<std::vector<uint16_t>> from(kFrames, std::vector<uint16_t>(kFramePixels, 0x1234));
  std::vector<uint16_t> to(kFramePixels);
  bench::runPairs(
      state, kFrames, 4,
      [&](size_t i) {
        for (const Scene::Placement& p : s.frames[i]) s.bank->paintModule(s.g, p.module, p.x, p.y, p.flags);
        benchmark::ClobberMemory();
      },
      [&](size_t i) {
        std::memcpy(to.data(), from[i].data(), kFramePixels * 2);
        benchmark::ClobberMemory();
      });
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFramePixels));
}

BENCHMARK(spritesVersusMemcpy)->UseManualTime()->Iterations(41);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Scene scene;
  current = &scene;
  bench::CounterReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("sprites: %.0f Mpixel/s\n", reporter.counter("spritesVersusMemcpy/", "items_per_second") / 1e6);
  std::printf("ratio: %.2f\n", reporter.timeRatio("spritesVersusMemcpy/"));
  return 0;
}
