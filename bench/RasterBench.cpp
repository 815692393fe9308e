// The Graphics raster loops against the memory operations a reader would compare them with,
// pair by pair (bench/PairedRuns.h): fillRect of a whole 800 x 480 frame against memset of the
// same bytes, and an opaque full-screen drawImage against memcpy, each over several frames and
// colours or pictures, the C library working on the same images so that both sides meet the same
// memory (a buffer of its own would measure where the pages landed); then keyed and blended 64 x 64 drawRegion under each transform (pixels per
// second). Prints `ratio:` as the larger of the median time ratios fill / memset and
// copy / memcpy; the goal is at most 1.3.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "bench/PairedRuns.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "tests/support/TestApplication.h"

namespace {

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

constexpr int kWidth = 800, kHeight = 480, kSprite = 64;
constexpr size_t kFramePixels = size_t{kWidth} * kHeight;
constexpr size_t kFrameBytes = kFramePixels * 2;
constexpr size_t kFrames = 3;  // targets and pictures the pairs rotate among
constexpr int kPairs = 41;
constexpr size_t kCallsPerRun = 8;

struct Scene {
  Scene() {
    std::mt19937 random(3);
    for (size_t i = 0; i < kFrames; ++i) {
      screens[i] = Image::createImage(kWidth, kHeight);
      graphics[i] = screens[i]->getGraphics();
      pictures[i] = Image::createImage(kWidth, kHeight);
      for (size_t p = 0; p < kFramePixels; ++p) pictures[i]->pixelData()[p] = static_cast<uint16_t>(random());
    }
    keyed = sprite(kPixelRgb565Keyed, random);
    blended = sprite(kPixelArgb4444, random);
  }

  Image* sprite(int type, std::mt19937& random) {
    Image* image = Image::createImage(kSprite, kSprite);
    for (int i = 0; i < kSprite * kSprite; ++i) {
      auto value = static_cast<uint16_t>(random());
      image->pixelData()[i] = type == kPixelRgb565Keyed && (i % 4 == 0) ? 0xF81F : value;
    }
    image->pixelType = type;
    return image;
  }

  TestApplication app;
  Image* screens[kFrames];
  Graphics* graphics[kFrames];
  Image* pictures[kFrames];
  Image* keyed;
  Image* blended;
};

Scene& scene() {
  static Scene* instance = new Scene;
  return *instance;
}

void fillVersusMemset(benchmark::State& state) {
  Scene& s = scene();
  int colour = 0x123456;
  bench::runPairs(
      state, kFrames, kCallsPerRun,
      [&](size_t i) {
        s.graphics[i]->setColor(colour += 0x10101);
        s.graphics[i]->fillRect(0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
      },
      [&](size_t i) {
        std::memset(s.screens[i]->pixelData(), colour += 0x10101, kFrameBytes);
        benchmark::ClobberMemory();
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}

void drawImageVersusMemcpy(benchmark::State& state) {
  Scene& s = scene();
  bench::runPairs(
      state, kFrames, kCallsPerRun,
      [&](size_t i) {
        s.graphics[0]->drawImage(s.pictures[i], 0, 0, 0);
        benchmark::ClobberMemory();
      },
      [&](size_t i) {
        std::memcpy(s.screens[0]->pixelData(), s.pictures[i]->pixelData(), kFrameBytes);
        benchmark::ClobberMemory();
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}

// Sprites spread over the frame, all inside it, so only the loops are measured.
void drawSprites(benchmark::State& state, bool blendedSprite) {
  Scene& s = scene();
  Graphics* g = s.graphics[0];
  Image* sprite = blendedSprite ? s.blended : s.keyed;
  auto transform = static_cast<int>(state.range(0));
  constexpr int kPerFrame = 64;
  for (auto _ : state) {
    for (int i = 0; i < kPerFrame; ++i)
      g->drawRegion(sprite, 0, 0, kSprite, kSprite, transform, (i * 97) % (kWidth - kSprite),
                      (i * 53) % (kHeight - kSprite), 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPerFrame * kSprite * kSprite));
}

void keyedSprites(benchmark::State& state) { drawSprites(state, false); }
void blendedSprites(benchmark::State& state) { drawSprites(state, true); }

BENCHMARK(fillVersusMemset)->UseManualTime()->Iterations(kPairs);
BENCHMARK(drawImageVersusMemcpy)->UseManualTime()->Iterations(kPairs);
BENCHMARK(keyedSprites)->DenseRange(0, 7)->MinTime(0.1);
BENCHMARK(blendedSprites)->DenseRange(0, 7)->MinTime(0.1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CounterReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* kind : {"keyedSprites", "blendedSprites"})
    for (int t = 0; t < 8; ++t)
      std::printf("%s transform %d: %.0f Mpixel/s\n", kind, t,
                  reporter.counter(std::string(kind) + "/" + std::to_string(t) + "/", "items_per_second") / 1e6);
  double fill = reporter.timeRatio("fillVersusMemset/"), copy = reporter.timeRatio("drawImageVersusMemcpy/");
  std::printf("fillRect / memset: %.2f\ndrawImage / memcpy: %.2f\n", fill, copy);
  std::printf("ratio: %.2f\n", std::max(fill, copy));
  return 0;
}
