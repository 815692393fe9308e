// What the screen paints, read back from the frame at chosen places.

#include <gtest/gtest.h>

#include "tests/promo/PromvexScreen.h"

namespace {

using namespace PromvexKey;

// Leaves the sample screen past loading with its first page painted, because open paints after
// each update. The tests can therefore read pixels and layout fields at once.
struct PaintScreen {
  PaintScreen() {
    screen.initialize();
    screen.open();
  }
  // Samples one pixel inside the button's top left corner. The position is read on each call
  // because the button moves between pages.
  uint16_t buttonCorner() const {
    PromvexStatics& p = screen.fields();
    return screen.pixel(p.linkButtonX + 1, p.linkButtonY + 1);
  }
  PromvexScreen screen;
};

TEST(PromvexPaint, LoadingShowsTheProgressBarOnBlack) {
  PromvexScreen screen;
  screen.initialize();
  Promvex::enter(javaText("LOADING"), 0);
  for (int i = 0; i < 6; ++i) screen.frame();
  PromvexStatics& p = screen.fields();
  // With 800 columns the bar is 600 wide and starts at x = 100. The samples at 103 and 696 lie
  // just inside its two ends, so after six frames the left one is red and the right one still
  // black.
  int32_t x = (kScreenWidth - kScreenWidth * 3 / 4) / 2;
  EXPECT_EQ(screen.pixel(5, 5), rgb565(0));
  EXPECT_EQ(screen.pixel(x, p.halfHeight), rgb565(0xFFFFFF)) << "the outline";
  EXPECT_EQ(screen.pixel(x + 3, p.halfHeight + 3), rgb565(0xFF0000)) << "the bar";
  EXPECT_EQ(screen.pixel(x + kScreenWidth * 3 / 4 - 4, p.halfHeight + 3), rgb565(0)) << "not yet full";
}

TEST(PromvexPaint, TheLinkButtonShowsInTheSecondHalfOfEachSecondOrWhileTouched) {
  PaintScreen s;
  PromvexStatics& p = s.screen.fields();
  const struct {
    uint32_t clock;
    int32_t touched;
    uint32_t colour;  // 0: the page shows through
  } cases[] = {
      {20200, kNone, 0}, {20500, kNone, 0}, {20501, kNone, 0xCF0900}, {20999, kNone, 0xCF0900}, {21100, kLink, 0x5800F2},
  };
  // The touched case has to stay last: it leaves touchedKey at kLink and its frame in the image,
  // which the check of the button's frame below reads. At 21100 the clock is 100 ms into its
  // second, so the touch alone makes the button show.
  for (const auto& c : cases) {
    s.screen.app.host().setClock(c.clock);
    p.touchedKey = c.touched;
    s.screen.frame();
    if (c.colour) {
      EXPECT_EQ(s.buttonCorner(), rgb565(c.colour)) << c.clock;
    } else {
      // What the page has at this place is not fixed here, so a hidden button is recognised by the
      // absence of both its colours.
      EXPECT_NE(s.buttonCorner(), rgb565(0xCF0900)) << c.clock;
      EXPECT_NE(s.buttonCorner(), rgb565(0x5800F2)) << c.clock;
    }
  }
  // The touched button has its frame.
  EXPECT_EQ(s.screen.pixel(p.linkButtonX - 2, p.linkButtonY), rgb565(0xDE9C00));
}

TEST(PromvexPaint, EntryPagesCentreTheButtonOnTheMiddleRowAndTheFeaturedPageLowDown) {
  PaintScreen s;
  PromvexStatics& p = s.screen.fields();
  EXPECT_EQ(p.linkButtonY + p.linkButtonH / 2, p.middleY);
  s.screen.frame(kNext);
  s.screen.frame(kNext);
  ASSERT_EQ(p.shownPage, p.featuredPage);
  s.screen.frame();
  EXPECT_EQ(p.linkButtonY + p.linkButtonH / 2, p.bottomY);
  // The featured image (240 wide) hangs from a three-pixel line, and the title is drawn.
  EXPECT_EQ(s.screen.pixel(p.halfWidth + 22, p.linkAreaY - 5), rgb565(0xCCCCCC));
  // Together with the sample before it this pins the line's right edge: column 422 is still grey
  // and column 423 is white.
  EXPECT_EQ(s.screen.pixel(p.halfWidth + 23, p.linkAreaY - 5), rgb565(0xFFFFFF));
  EXPECT_EQ(s.screen.pixel(p.halfWidth, p.topY + 20), rgb565(0x2040A0));
}

TEST(PromvexPaint, ListPagesShowTheirRowsAndMarkTheSelectedOne) {
  PaintScreen s;
  PromvexStatics& p = s.screen.fields();
  for (int i = 0; i < 3; ++i) s.screen.frame(kNext);
  ASSERT_TRUE(p.listMode);
  EXPECT_EQ(p.visibleRows, 3);
  s.screen.frame(kDown);
  // Down moved the selection from row 0 to row 1, so the marked row starts one row height below
  // the top of the list.
  int32_t rowTop = p.listTop + p.rowHeight;
  EXPECT_EQ(s.screen.pixel(p.listX + p.listWidth / 2, rowTop), rgb565(0xFC7704));
  // The second row's image is the second entry's colour; the last row has the shared image.
  int32_t imageX = p.listX + kScreenWidth / 100 + 20;
  EXPECT_EQ(s.screen.pixel(imageX, rowTop + p.rowHeight / 2 + 1), rgb565(0xA02020));
  EXPECT_EQ(s.screen.pixel(imageX, rowTop + p.rowHeight + p.rowHeight / 2 + 1), rgb565(0xA000A0));
}

TEST(PromvexPaint, APageTurnLightsItsArrowForFivePaintedFrames) {
  PaintScreen s;
  PromvexStatics& p = s.screen.fields();
  s.screen.frame(kNext);
  // The frame that took the key is the first painted one and the loop adds four. The flag must
  // hold before each of those and be clear after the fifth, with the counter back at 0.
  for (int frame = 1; frame < 5; ++frame) {
    EXPECT_TRUE(p.nextPressed) << frame;
    s.screen.frame();
  }
  EXPECT_FALSE(p.nextPressed);
  EXPECT_EQ(p.arrowHighlightCount, 0);
}

}  // namespace
