/*
 * Draws into small images and compares what is left there, pixel by pixel or as a text picture
 * with a dot for black and a hash sign for a drawn pixel. The table tests make a new PixelTarget
 * for each case, set translation and clip where the case needs them, make one drawing call and
 * read the image back. The target's own Graphics already has white as its colour, so only the
 * colour tests set one. Wrong arguments are reported on standard output, which is captured and
 * searched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/RasterLoops.h"
#include "tests/platform/PixelTarget.h"

namespace {

// The colour the target's Graphics draws with when a test sets none; a pixel never drawn reads as
// 0.
constexpr uint16_t kWhite = 0xFFFF;

// Redirects standard output while the action runs and returns what was printed. GoogleTest allows
// one such capture at a time, so an action must not call capture itself.
std::string capture(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(Graphics, FillRectIsCutToClipAndTranslation) {
  struct Case {
    int tx, ty, cx, cy, cw, ch;  // translation, then clip in translated coordinates
    int x, y, w, h;
    int left, top, right, bottom;  // expected absolute block, exclusive; empty when right <= left
  };
  // In the translated case the origin moves to 3,2, so the clip -1,-1 of 4 by 3 spans columns 2 to
  // 5 and rows 1 to 3. The 2 by 2 block at 0,0 then lands on columns 3 to 4 and rows 2 to 3,
  // written as 3, 2, 5, 4 with exclusive ends.
  const Case cases[] = {
      {0, 0, 0, 0, 12, 8, 2, 1, 3, 2, 2, 1, 5, 3},      // inside
      {0, 0, 0, 0, 12, 8, -2, -3, 5, 5, 0, 0, 3, 2},    // over the top-left corner
      {0, 0, 0, 0, 12, 8, 10, 6, 5, 5, 10, 6, 12, 8},   // over the bottom-right corner
      {0, 0, 2, 2, 4, 3, 0, 0, 12, 8, 2, 2, 6, 5},      // cut by a clip
      {3, 2, -1, -1, 4, 3, 0, 0, 2, 2, 3, 2, 5, 4},     // translated, clip made relative
      {0, 0, 0, 0, 12, 8, 2, 2, 0, 3, 0, 0, 0, 0},      // empty width
      {0, 0, 0, 0, 12, 8, -5, 0, 5, 3, 0, 0, 0, 0},     // ends exactly at the clip's left edge
      {0, 0, 0, 0, 12, 8, 12, 0, 3, 3, 0, 0, 0, 0},     // starts at the right edge
      {0, 0, 4, 4, 0, 0, 0, 0, 12, 8, 0, 0, 0, 0},      // empty clip
      {0, 0, 0, 0, 12, 8, 1, 1, 0x7FFFFFF0, 2, 1, 1, 12, 3},  // huge width, no overflow
  };
  for (const Case& c : cases) {
    PixelTarget t(12, 8);
    // The table gives the clip in translated coordinates, so the translation has to be in place
    // before setClip.
    t.g->translate(c.tx, c.ty);
    t.g->setClip(c.cx, c.cy, c.cw, c.ch);
    t.g->fillRect(c.x, c.y, c.w, c.h);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x) {
        // With left and right both 0 no pixel counts as inside, so the empty cases demand a wholly
        // black image.
        bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        // ASSERT ends the test at the first wrong pixel; otherwise one misplaced block could print
        // up to 96 failures.
        ASSERT_EQ(pixelAt(t.image, x, y), inside ? kWhite : 0)
            << "case x=" << c.x << " y=" << c.y << " w=" << c.w << " at " << x << "," << y;
      }
  }
}

TEST(Graphics, ColourIsTruncatedToRgb565AndUnsetColourDrawsNothing) {
  PixelTarget t(4, 2);
  // A second Graphics on the same image has a colour of its own, still unset, although the
  // target's Graphics is ready to draw white.
  Graphics* fresh = t.image->getGraphics();
  fresh->fillRect(0, 0, 4, 2);
  fresh->drawLine(0, 0, 3, 1);
  fresh->drawRect(0, 0, 3, 1);
  EXPECT_EQ(picture(t.image), "....\n....\n");

  // The top byte 0x12 is no part of the colour: getColor below gives 0x345678.
  t.g->setColor(0x12345678);
  t.g->fillRect(0, 0, 1, 1);
  EXPECT_EQ(pixelAt(t.image, 0, 0), raster::toRgb565(0x345678));
  // Works the packing out by hand, so that the check above does not rest on toRgb565 alone: 0x34
  // >> 3 is 6, 0x56 >> 2 is 21 and 0x78 >> 3 is 15, which pack to 0x32AF.
  EXPECT_EQ(raster::toRgb565(0x345678), (0x34 >> 3) << 11 | (0x56 >> 2) << 5 | (0x78 >> 3));
  // The Graphics keeps all 24 bits; only the stored pixel loses the low ones.
  EXPECT_EQ(t.g->getColor(), 0x345678);
}

TEST(Graphics, SetColorComponentsOutsideRangeAreReported) {
  PixelTarget t(2, 2);
  // Each component is judged by itself: 256 is one too high and -1 one too low, while the 0
  // between them must not be named in the log.
  std::string log = capture([&] { t.g->setColor(256, 0, -1); });
  EXPECT_NE(log.find("setColor r"), std::string::npos);
  EXPECT_EQ(log.find("setColor g"), std::string::npos);
  EXPECT_NE(log.find("setColor b"), std::string::npos);
  EXPECT_NE(log.find("stacktrace:"), std::string::npos);
  // Both ends of the range, 0 and 255, are accepted without a word.
  EXPECT_EQ(capture([&] { t.g->setColor(255, 128, 0); }), "");
  EXPECT_EQ(t.g->getColor(), 0xFF8000);
}

TEST(Graphics, SetClipIsCutToTargetAndReportedRelativeToTranslation) {
  PixelTarget t(10, 6);
  t.g->translate(2, 1);
  // From the origin 2,1 this asks for absolute -2,-2 up to 18,18, which is cut to the whole 10 by
  // 6 target. The getters subtract the translation again, so the left edge 0 is reported as -2 and
  // the top edge 0 as -1.
  t.g->setClip(-4, -3, 20, 20);
  EXPECT_EQ(t.g->getClipX(), -2);
  EXPECT_EQ(t.g->getClipY(), -1);
  EXPECT_EQ(t.g->getClipWidth(), 10);
  EXPECT_EQ(t.g->getClipHeight(), 6);
  // The new clip replaces the former one. The clipX1 and clipY2 fields are absolute: the left edge
  // is 1 + 2 = 3, and the exclusive bottom edge is 1 + 1 + 2 = 4.
  t.g->setClip(1, 1, 3, 2);
  EXPECT_EQ(t.g->clipX1, 3);
  EXPECT_EQ(t.g->clipY2, 4);
}

TEST(Graphics, LinesAreBresenhamWithBothEnds) {
  struct Case {
    int x1, y1, x2, y2;
    const char* expected;
  };
  // The first two cases run the same line in opposite directions and must give the same picture.
  // From 4,0 to 5,2 the middle row falls exactly between columns 4 and 5, and the picture fixes
  // the choice of column 5. A line of one point still draws that point, and one at column 6 lies
  // just past the last column, 5.
  const Case cases[] = {
      {0, 0, 5, 2, "##....\n..##..\n....##\n"},
      {5, 2, 0, 0, "##....\n..##..\n....##\n"},
      {1, 0, 1, 2, ".#....\n.#....\n.#....\n"},
      {0, 2, 2, 0, "..#...\n.#....\n#.....\n"},
      {4, 0, 5, 2, "....#.\n.....#\n.....#\n"},
      {3, 1, 3, 1, "......\n...#..\n......\n"},
      // Rows and columns either way, and cut by the clip at both ends.
      {0, 0, 5, 0, "######\n......\n......\n"},
      {5, 1, 1, 1, "......\n.#####\n......\n"},
      {2, 2, 2, 0, "..#...\n..#...\n..#...\n"},
      {-10, 2, 100, 2, "......\n......\n######\n"},
      {5, -7, 5, 9, ".....#\n.....#\n.....#\n"},
      {-5, 1, -1, 1, "......\n......\n......\n"},
      {2, 5, 4, 5, "......\n......\n......\n"},
      {6, 0, 6, 2, "......\n......\n......\n"},
  };
  for (const Case& c : cases) {
    PixelTarget t(6, 3);
    t.g->drawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(picture(t.image), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

// Lines through, across and beside the clip: the clipper always settles, and only pixels inside
// the clip change.
TEST(Graphics, ClippedLinesStayInsideTheClip) {
  PixelTarget t(24, 18);
  // The fixed seed makes the generator repeat itself on every run. The coordinates may still
  // differ between standard libraries, since the distribution and the order in which the arguments
  // are evaluated are left to them.
  std::mt19937 random(7);
  // The range reaches 40 pixels before the image and well past its 24 by 18 size, so lines can
  // have one end outside, both ends outside, or miss the clip entirely.
  std::uniform_int_distribution<int> coordinate(-40, 60);
  // Leaves columns 5 to 15 and rows 4 to 10, the same bounds the loop below tests as x < 5, x >=
  // 16, y < 4 and y >= 11.
  t.g->setClip(5, 4, 11, 7);
  // All lines go onto one target and are checked once at the end. A clipper that never settled
  // would hang here instead of failing an expectation.
  for (int i = 0; i < 3000; ++i)
    t.g->drawLine(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 24; ++x)
      if (x < 5 || x >= 16 || y < 4 || y >= 11) {
        ASSERT_EQ(pixelAt(t.image, x, y), 0) << x << "," << y;
      }
  // The centre of the clip must have been hit; without this check a clipper that rejected every
  // line would pass.
  EXPECT_NE(pixelAt(t.image, 10, 7), 0);
}

TEST(Graphics, ShapesCoverExactlyTheirPixels) {
  struct Case {
    const char* name;
    int w, h;
    std::function<void(Graphics*)> draw;
    const char* expected;
  };
  // Sizes do not mean the same in every call: drawRect of 10 by 5 covers 11 by 6 pixels and an arc
  // of 10 by 8 covers 11 by 9, while a round rectangle covers exactly its size. The arc height of
  // a round rectangle has no effect, as the 99 and the 0 show. Arcs come in whole quadrants, so 45
  // by 90 draws nothing, and 270 by 180 passes 360 and draws nothing either. A triangle leaves out
  // its right edge: on one row from 1 to 10 it fills columns 1 to 9.
  const Case cases[] = {
      {"drawRect covers w + 1 by h + 1", 12, 7, [](Graphics* g) { g->drawRect(0, 0, 10, 5); },
       "###########.\n#.........#.\n#.........#.\n#.........#.\n#.........#.\n###########.\n............\n"},
      {"drawRoundRect of radius 0 covers w by h", 12, 6, [](Graphics* g) { g->drawRoundRect(0, 0, 10, 5, 2, 2); },
       "##########..\n#........#..\n#........#..\n#........#..\n##########..\n............\n"},
      {"drawRoundRect radius from the arc width only", 12, 7,
       [](Graphics* g) { g->drawRoundRect(0, 0, 10, 7, 8, 99); },
       "..######....\n.#......#...\n#........#..\n#........#..\n#........#..\n.#......#...\n..######....\n"},
      {"fillRoundRect", 12, 9, [](Graphics* g) { g->fillRoundRect(1, 1, 10, 7, 8, 0); },
       "............\n...######...\n..########..\n.##########.\n.##########.\n.##########.\n..########..\n"
       "...######...\n............\n"},
      {"fillArc whole ellipse", 12, 10, [](Graphics* g) { g->fillArc(0, 0, 10, 8, 0, 360); },
       "...#####....\n..#######...\n.#########..\n###########.\n###########.\n###########.\n.#########..\n"
       "..#######...\n...#####....\n............\n"},
      {"drawArc whole ellipse", 12, 10, [](Graphics* g) { g->drawArc(0, 0, 10, 8, 0, 360); },
       "...#####....\n..#.....#...\n.#.......#..\n#.........#.\n#.........#.\n#.........#.\n.#.......#..\n"
       "..#.....#...\n...#####....\n............\n"},
      {"fillArc upper half", 12, 6, [](Graphics* g) { g->fillArc(0, 0, 10, 8, 0, 180); },
       "...#####....\n..#######...\n.#########..\n###########.\n###########.\n............\n"},
      {"fillArc upper-left quadrant", 12, 6, [](Graphics* g) { g->fillArc(0, 0, 10, 8, 90, 90); },
       "...###......\n..####......\n.#####......\n######......\n######......\n............\n"},
      {"fillArc start reduced by whole turns", 12, 6, [](Graphics* g) { g->fillArc(0, 0, 10, 8, 810, 90); },
       "...###......\n..####......\n.#####......\n######......\n######......\n............\n"},
      {"drawArc of partial quadrants draws nothing", 12, 4, [](Graphics* g) { g->drawArc(0, 0, 10, 8, 45, 90); },
       "............\n............\n............\n............\n"},
      {"drawArc wrapping past 360 draws nothing", 12, 4, [](Graphics* g) { g->drawArc(0, 0, 10, 8, 270, 180); },
       "............\n............\n............\n............\n"},
      {"fillTriangle", 12, 10, [](Graphics* g) { g->fillTriangle(1, 1, 10, 4, 3, 8); },
       "............\n............\n.###........\n.######.....\n.#########..\n..######....\n..####......\n"
       "..##........\n..#.........\n............\n"},
      {"fillTriangle on one row", 12, 5, [](Graphics* g) { g->fillTriangle(1, 3, 10, 3, 5, 3); },
       "............\n............\n............\n.#########..\n............\n"},
      {"fillTriangle with a flat top", 10, 10, [](Graphics* g) { g->fillTriangle(9, 0, 0, 0, 0, 9); },
       "#########.\n########..\n#######...\n######....\n#####.....\n####......\n###.......\n##........\n"
       "#.........\n..........\n"},
  };
  for (const Case& c : cases) {
    // The image has exactly the size of the expected picture, and the blank rows and columns
    // around a shape show that nothing spills over.
    PixelTarget t(c.w, c.h);
    c.draw(t.g);
    EXPECT_EQ(picture(t.image), c.expected) << c.name;
  }
}
