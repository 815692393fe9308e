// The Graphics raster loops against the memory operations a reader would compare them with, in
// one run: fillRect of the whole 800 x 480 frame against memset of the same bytes, an opaque
// full-screen drawImage against memcpy, and keyed and blended 64 x 64 drawRegion under each
// transform (pixels per second). Prints `ratio:` as the slower of fill / memset and
// copy / memcpy by time; the goal is at most 2.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Image.h"
#include "tests/support/TestApplication.h"

namespace {

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

constexpr int kWidth = 800, kHeight = 480, kSprite = 64;
constexpr size_t kFrameBytes = size_t{kWidth} * kHeight * 2;

struct Scene {
  Scene() {
    screen = Image::createImage(kWidth, kHeight);
    g = screen->getGraphics();
    picture = Image::createImage(kWidth, kHeight);
    std::mt19937 random(3);
    for (int i = 0; i < kWidth * kHeight; ++i) picture->pixelData()[i] = static_cast<uint16_t>(random());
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
  Image* screen;
  Graphics* g;
  Image* picture;
  Image* keyed;
  Image* blended;
};

Scene& scene() {
  static Scene* instance = new Scene;
  return *instance;
}

void fillRect(benchmark::State& state) {
  Scene& s = scene();
  int colour = 0;
  for (auto _ : state) {
    s.g->setColor(colour++);
    s.g->fillRect(0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}

void memsetFrame(benchmark::State& state) {
  std::vector<uint16_t> frame(kFrameBytes / 2);
  int value = 0;
  for (auto _ : state) {
    std::memset(frame.data(), value++, kFrameBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}

void drawImage(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    s.g->drawImage(s.picture, 0, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}

void memcpyFrame(benchmark::State& state) {
  std::vector<uint16_t> from(kFrameBytes / 2, 7), to(kFrameBytes / 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}

// Sprites spread over the frame, all inside it, so only the loops are measured.
void drawSprites(benchmark::State& state, bool blendedSprite) {
  Scene& s = scene();
  Image* sprite = blendedSprite ? s.blended : s.keyed;
  auto transform = static_cast<int>(state.range(0));
  constexpr int kPerFrame = 64;
  for (auto _ : state) {
    for (int i = 0; i < kPerFrame; ++i)
      s.g->drawRegion(sprite, 0, 0, kSprite, kSprite, transform, (i * 97) % (kWidth - kSprite),
                      (i * 53) % (kHeight - kSprite), 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPerFrame * kSprite * kSprite));
}

void keyedSprites(benchmark::State& state) { drawSprites(state, false); }
void blendedSprites(benchmark::State& state) { drawSprites(state, true); }

BENCHMARK(fillRect)->MinTime(0.3);
BENCHMARK(memsetFrame)->MinTime(0.3);
BENCHMARK(drawImage)->MinTime(0.3);
BENCHMARK(memcpyFrame)->MinTime(0.3);
BENCHMARK(keyedSprites)->DenseRange(0, 7)->MinTime(0.1);
BENCHMARK(blendedSprites)->DenseRange(0, 7)->MinTime(0.1);

class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      for (const char* counter : {"bytes_per_second", "items_per_second"})
        if (auto rate = run.counters.find(counter); rate != run.counters.end())
          rates[run.benchmark_name()] = rate->second;
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& r = reporter.rates;
  auto slowdown = [&](const char* ours, const char* reference) {
    double rate = r[std::string(ours) + "/min_time:0.300"], base = r[std::string(reference) + "/min_time:0.300"];
    return rate > 0 ? base / rate : 0.0;
  };
  double fill = slowdown("fillRect", "memsetFrame"), copy = slowdown("drawImage", "memcpyFrame");
  for (const char* kind : {"keyedSprites", "blendedSprites"})
    for (int t = 0; t < 8; ++t)
      std::printf("%s transform %d: %.0f Mpixel/s\n", kind, t,
                  r[std::string(kind) + "/" + std::to_string(t) + "/min_time:0.100"] / 1e6);
  std::printf("fillRect / memset: %.2f\ndrawImage / memcpy: %.2f\n", fill, copy);
  std::printf("ratio: %.2f\n", std::max(fill, copy));
  return 0;
}
