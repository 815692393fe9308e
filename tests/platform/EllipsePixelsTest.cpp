// Ellipses and arcs write their rows straight into the raster: the table holds the pixels (as a
// hash of the whole image) that plotting every point through fillRect gave, for outlines and
// fills of many sizes, quadrant sets, clips, translations and placements off the image.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/platform/PixelTarget.h"

namespace {

// FNV-1a over the image's pixels.
uint64_t hashOf(const Image* image) {
  // Every number in the table depends on this start value, on the multiplier and on the byte order
  // below, so changing one of them invalidates the whole table.
  uint64_t hash = 1469598103934665603ull;
  for (uint16_t pixel : pixelsOf(image)) {
    // The low byte goes in first and the byte is picked by shifting, so a pixel 0x1234 feeds 0x34
    // and then 0x12 whatever the byte order of the host.
    for (int shift : {0, 8}) {
      hash ^= (pixel >> shift) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

// The values stand in the argument order of drawArc and fillArc; start and arc are in degrees, 360
// being the whole ellipse.
struct Shape {
  int x, y, w, h, start, arc;
};

struct Case {
  Shape shape;
  std::function<void(Graphics*)> setUp;  // clip and translation, or nothing
  uint64_t drawn, filled;                // hashes of drawArc and fillArc
};

TEST(EllipsePixels, EveryEllipseAndArcHasThePixelsOfPlottingEachPoint) {
  auto none = [](Graphics*) {};
  // In absolute pixels this leaves columns 9 to 31 and rows 7 to 25 of the 48 by 40 image.
  auto clip = [](Graphics* g) { g->setClip(9, 7, 23, 19); };
  auto translated = [](Graphics* g) { g->translate(-6, 5); };
  // The clip is relative to the translation made just before it, so it leaves absolute columns 4
  // to 33 and rows 7 to 14. Swapping the two calls would change the meaning of the numbers.
  auto both = [](Graphics* g) {
    g->translate(4, -3);
    g->setClip(0, 10, 30, 8);
  };
  // The value 3430516994447141763 is the untouched background: it stands for the ellipse at x
  // -100, which is 40 wide and ends left of the image, and again for arcs that draw nothing, such
  // as 45 by 90. A start of 810 shares its hashes with 90, and -90 by 180 shares them with 0 by
  // 90. The empty size and the negative sizes have other hashes, so they do leave marks.
  const Case cases[] = {
      {{2, 2, 10, 8, 0, 360}, none, 14601844431388226515u, 1730300315153762507u},
      {{0, 0, 0, 0, 0, 360}, none, 192631332819058935u, 192631332819058935u},
      {{5, 5, 1, 1, 0, 360}, none, 16668175754822474915u, 16668175754822474915u},
      {{5, 5, 2, 3, 0, 360}, none, 2355170768066628915u, 16821636564940291407u},
      {{3, 4, 7, 5, 0, 360}, none, 5339465403779627875u, 14550802400728608551u},
      {{1, 1, 31, 17, 0, 360}, none, 3866569851067410851u, 843233634790697559u},
      {{0, 0, 40, 39, 0, 360}, none, 969898514231990563u, 17462998211328637559u},
      {{1, 15, 46, 4, 0, 360}, none, 3205468746700004179u, 9172401019448022119u},
      {{20, 1, 3, 37, 0, 360}, none, 3895105906373370467u, 3171566947215118603u},
      {{4, 4, 30, 30, 0, 360}, none, 17176254984778960291u, 11021675675106000003u},
      {{4, 4, 30, 30, 0, 90}, none, 16781141671236780683u, 2958721071006268691u},
      {{4, 4, 30, 30, 90, 90}, none, 4292349021894396035u, 7569918912104845787u},
      {{4, 4, 30, 30, 180, 90}, none, 3938524965289524875u, 1902597836756581907u},
      {{4, 4, 30, 30, 270, 90}, none, 6064308531856221763u, 12510651166843369819u},
      {{4, 4, 30, 30, 0, 180}, none, 7272045525743882051u, 8643222940886791283u},
      {{4, 4, 30, 30, 90, 180}, none, 11557049284123300671u, 16815618641467764875u},
      {{4, 4, 30, 30, 180, 180}, none, 14256539549156298051u, 5113511984208978547u},
      {{4, 4, 30, 30, 0, 270}, none, 9652329056384865791u, 13232460437867947299u},
      {{4, 4, 30, 30, 810, 90}, none, 4292349021894396035u, 7569918912104845787u},
      {{4, 4, 30, 30, 270, 180}, none, 3430516994447141763u, 3430516994447141763u},
      {{4, 4, 30, 30, 45, 90}, none, 3430516994447141763u, 3430516994447141763u},
      {{4, 4, 30, 30, -90, 180}, none, 16781141671236780683u, 2958721071006268691u},
      {{4, 4, 30, 30, 0, -90}, none, 3430516994447141763u, 3430516994447141763u},
      {{2, 2, 41, 33, 0, 360}, clip, 3430516994447141763u, 4632490171014803367u},
      {{2, 2, 41, 33, 90, 180}, clip, 3430516994447141763u, 8947991060055324487u},
      {{10, 10, 12, 9, 0, 360}, clip, 15916364343369366835u, 17162756992814675055u},
      {{2, 2, 41, 33, 0, 360}, translated, 11419982910364170671u, 4901746833960745431u},
      {{2, 2, 41, 33, 0, 360}, both, 11769771757767846411u, 4327451026802904107u},
      {{-20, -15, 40, 30, 0, 360}, none, 16269709012818945639u, 14453883000879223903u},
      {{30, 25, 40, 30, 0, 360}, none, 10422824794308578907u, 13664837573303417571u},
      {{-100, 5, 40, 30, 0, 360}, none, 3430516994447141763u, 3430516994447141763u},
      {{10, 10, -10, 8, 0, 360}, none, 16599727255083450771u, 8129089989437623371u},
      {{10, 10, 12, -9, 0, 360}, none, 11408313929259537923u, 11408313929259537923u},
      {{10, 10, 11, 9, 0, 360}, none, 15637427893588206291u, 14420251448304818379u},
      {{0, 0, 200, 150, 0, 360}, none, 14072559545721888523u, 6776429656171556991u},
  };
  for (const Case& c : cases) {
    const Shape& s = c.shape;
    // A hash that differs tells nothing about where it went wrong, so the trace names the shape
    // being drawn.
    SCOPED_TRACE(testing::Message() << s.x << "," << s.y << " " << s.w << "x" << s.h << " from " << s.start
                                    << " by " << s.arc);
    for (bool fill : {false, true}) {
      // Outline and fill each get a new target, because the hash covers the whole image and clip
      // and translation stay set on its Graphics.
      PixelTarget t(48, 40);
      // A background that is neither black nor the white being drawn makes a stray pixel of either
      // colour change the hash.
      fillImage(t.image, 0x1234);
      c.setUp(t.g);
      if (fill)
        t.g->fillArc(s.x, s.y, s.w, s.h, s.start, s.arc);
      else
        t.g->drawArc(s.x, s.y, s.w, s.h, s.start, s.arc);
      EXPECT_EQ(hashOf(t.image), fill ? c.filled : c.drawn) << (fill ? "fillArc" : "drawArc");
    }
  }
}

}  // namespace
