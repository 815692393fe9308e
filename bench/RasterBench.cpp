// The Graphics raster loops against the memory operations a reader would compare them with,
// pair by pair (bench/PairedRuns.h): fillRect of a whole 800 x 480 frame against memset of the
// same bytes, and an opaque full-screen drawImage against memcpy, each over several frames and
// colours or pictures, the C library working on the same images so that both sides meet the same
// memory (a buffer of its own would measure where the pages landed); then keyed and blended 64 x 64 drawRegion under each transform (pixels per
// second). Then the game's own mix of a frame (short spans, ellipse outlines and fills, keyed and
// blended sprites) against a plain loop that writes the same pixels: the spans and ellipse rows
// as runs found beforehand, the keyed sprites with their key test, the blended ones with a
// straightforward per-channel blend. Prints `ratio:` as the largest of the median time ratios
// fill / memset, copy / memcpy and mix / plain loop; the goal is at most 1.3.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/PairedRuns.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/RasterLoops.h"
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

// One frame of the game's small drawing: spans of a few pixels and rows (the HUD, bars, the
// touch controls), outlined and filled ellipses (shadows, the pad's circles), and sprites.
struct Mix {
  struct Rect {
    int x, y, w, h, colour;
  };
  struct Oval {
    int x, y, w, h;
    bool fill;
    int colour;
  };
  struct Run {
    int offset, length;  // in the frame
    uint16_t colour;
  };
  struct Place {
    int x, y;
  };

  Mix() {
    std::mt19937 random(11);
    auto between = [&](int low, int high) { return low + static_cast<int>(random() % static_cast<unsigned>(high - low)); };
    for (int i = 0; i < 200; ++i)
      rects.push_back({between(0, kWidth - 40), between(0, kHeight - 4), between(2, 40), 1 << between(0, 3),
                       static_cast<int>((random() & 0xFFFFFF) | 0x808080)});
    for (int i = 0; i < 60; ++i)
      ovals.push_back({between(0, kWidth - 80), between(0, kHeight - 80), between(8, 80), between(6, 60), i % 3 == 0,
                       static_cast<int>((random() & 0xFFFFFF) | 0x808080)});
    for (int i = 0; i < 24; ++i) keyed.push_back({between(0, kWidth - kSprite), between(0, kHeight - kSprite)});
    for (int i = 0; i < 8; ++i) blended.push_back({between(0, kWidth - kSprite), between(0, kHeight - kSprite)});
  }

  void drawWithGraphics(Graphics* g, Image* keyedSprite, Image* blendedSprite) const {
    for (const Rect& r : rects) {
      g->setColor(r.colour);
      g->fillRect(r.x, r.y, r.w, r.h);
    }
    for (const Oval& o : ovals) {
      g->setColor(o.colour);
      if (o.fill)
        g->fillArc(o.x, o.y, o.w, o.h, 0, 360);
      else
        g->drawArc(o.x, o.y, o.w, o.h, 0, 360);
    }
    for (const Place& p : keyed) g->drawRegion(keyedSprite, 0, 0, kSprite, kSprite, 0, p.x, p.y, 0);
    for (const Place& p : blended) g->drawRegion(blendedSprite, 0, 0, kSprite, kSprite, 0, p.x, p.y, 0);
  }

  // The rows the rectangles and ellipses cover, found by drawing each alone on a clear frame.
  void findRuns(Image* scratch) {
    Graphics* g = scratch->getGraphics();
    uint16_t* pixels = scratch->pixelData();
    for (size_t i = 0; i < rects.size() + ovals.size(); ++i) {
      std::fill(pixels, pixels + kFramePixels, 0);
      int colour = i < rects.size() ? rects[i].colour : ovals[i - rects.size()].colour;
      g->setColor(colour);
      if (i < rects.size()) {
        const Rect& r = rects[i];
        g->fillRect(r.x, r.y, r.w, r.h);
      } else if (const Oval& o = ovals[i - rects.size()]; o.fill) {
        g->fillArc(o.x, o.y, o.w, o.h, 0, 360);
      } else {
        g->drawArc(o.x, o.y, o.w, o.h, 0, 360);
      }
      // Every colour has its top bits set, so no run is the clear frame's black.
      uint16_t value = raster::toRgb565(0xFF000000u | static_cast<uint32_t>(colour));
      for (int at = 0; at < static_cast<int>(kFramePixels);) {
        if (pixels[at] != value) {
          ++at;
          continue;
        }
        int start = at;
        while (at < static_cast<int>(kFramePixels) && pixels[at] == value && at / kWidth == start / kWidth) ++at;
        runs.push_back({start, at - start, value});
      }
    }
  }

  void drawWithLoops(uint16_t* frame, const Image* keyedSprite, const Image* blendedSprite) const {
    for (const Run& run : runs)
      std::fill_n(frame + run.offset, run.length, run.colour);
    const uint16_t* k = keyedSprite->pixelData();
    for (const Place& p : keyed)
      for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x)
          if (uint16_t s = k[y * kSprite + x]; s != raster::kColorKey) frame[(p.y + y) * kWidth + p.x + x] = s;
    const uint16_t* b = blendedSprite->pixelData();
    for (const Place& p : blended)
      for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
          uint16_t s = b[y * kSprite + x], &d = frame[(p.y + y) * kWidth + p.x + x];
          int weight = (s >> 12) * 17;
          auto channel = [&](int dst, int src) { return dst + (src - dst) * weight / 255; };
          int red = channel(d >> 11, ((s >> 8) & 0xF) * 2), green = channel((d >> 5) & 0x3F, ((s >> 4) & 0xF) * 4),
              blue = channel(d & 0x1F, (s & 0xF) * 2);
          d = static_cast<uint16_t>(red << 11 | green << 5 | blue);
        }
  }

  std::vector<Rect> rects;
  std::vector<Oval> ovals;
  std::vector<Place> keyed, blended;
  std::vector<Run> runs;
};

void gameMixVersusPlainLoop(benchmark::State& state) {
  Scene& s = scene();
  static Mix* mix = nullptr;
  if (!mix) {
    mix = new Mix;
    mix->findRuns(s.screens[kFrames - 1]);
  }
  bench::runPairs(
      state, kFrames - 1, 1,
      [&](size_t i) {
        mix->drawWithGraphics(s.graphics[i], s.keyed, s.blended);
        benchmark::ClobberMemory();
      },
      [&](size_t i) {
        mix->drawWithLoops(s.screens[i]->pixelData(), s.keyed, s.blended);
        benchmark::ClobberMemory();
      });
}

BENCHMARK(fillVersusMemset)->UseManualTime()->Iterations(kPairs);
BENCHMARK(drawImageVersusMemcpy)->UseManualTime()->Iterations(kPairs);
BENCHMARK(gameMixVersusPlainLoop)->UseManualTime()->Iterations(kPairs);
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
  double mix = reporter.timeRatio("gameMixVersusPlainLoop/");
  std::printf("fillRect / memset: %.2f\ndrawImage / memcpy: %.2f\ngame mix / plain loop: %.2f\n", fill, copy, mix);
  std::printf("ratio: %.2f\n", std::max({fill, copy, mix}));
  return 0;
}
