// Touches: the key under the stylus, from the boxes of the last painted page, and the pointer
// fields as the game's handlers write them.

#include <gtest/gtest.h>

#include "promo/PromvexPackFormat.h"
#include "runtime/Array.h"
#include "tests/promo/PromvexScreen.h"

namespace {

using namespace PromvexKey;

// What the game's pointer handlers do with the module's fields.
void press(int32_t x, int32_t y) {
  // A press records the key as held but does not act on it. The hit test itself can change the
  // selected row, even when it returns kNone.
  int32_t code = Promvex::pointerHitTest(x, y);
  if (code != kNone) statics<PromvexStatics>().touchedKey = code;
}
// Hit-tests again at the point of release and stores the key for the next update, which then uses
// it in place of its own argument. The held key is cleared even if nothing was hit, or its control
// would stay lit.
void release(int32_t x, int32_t y) {
  PromvexStatics& p = statics<PromvexStatics>();
  int32_t code = Promvex::pointerHitTest(x, y);
  if (code != kNone) {
    p.key = code;
    p.useStoredKey = 1;
  }
  p.touchedKey = kNone;
}

struct TouchScreen {
  TouchScreen() {
    screen.initialize();
    screen.open();
  }
  PromvexScreen screen;
};

TEST(PromvexTouch, ATapOnAnUnselectedRowSelectsItAndItsReleaseOpensIt) {
  TouchScreen t;
  PromvexStatics& p = t.screen.fields();
  for (int i = 0; i < 3; ++i) t.screen.frame(kNext);
  ASSERT_TRUE(p.listMode);
  int32_t x = p.listX + p.listWidth / 2;
  int32_t row1 = p.listTop + p.rowHeight + p.rowHeight / 2;
  // The first hit on row 1 moves the selection there and returns kNone. The same point then lies
  // on the selected row, so the release gets kSelect.
  EXPECT_EQ(Promvex::pointerHitTest(x, row1), kNone);
  EXPECT_EQ(p.selectedRow, 1);
  release(x, row1);
  EXPECT_EQ(p.key, kSelect);
  t.screen.frame(kNone);  // the stored key acts, not the frame's
  EXPECT_EQ(p.state, PromvexState::kOpening);
}

TEST(PromvexTouch, EdgesLoadingAndTheZonesOfEachControl) {
  TouchScreen t;
  PromvexStatics& p = t.screen.fields();
  ASSERT_FALSE(p.listMode);
  int32_t buttonX = p.linkButtonX + p.linkButtonW / 2, buttonY = p.linkButtonY + p.linkButtonH / 2;
  const struct {
    const char* name;
    int32_t x, y, key;
  } cases[] = {
      {"link button", buttonX, buttonY, kLink},
      {"page image", p.linkAreaX + 1, p.linkAreaY + 1, kLink},
      {"left arrow", 10, kScreenHeight / 2, kPrevious},
      {"right arrow", kScreenWidth - 10, kScreenHeight / 2, kNext},
      {"back key", kScreenWidth - 20, kScreenHeight - 10, kBack},
      {"left corner", 20, kScreenHeight - 10, kNone},
      {"x 0", 0, buttonY, kNone},
      {"y 0", buttonX, 0, kNone},
      {"nothing", 100, 100, kNone},
  };
  // The boxes come from the page that open painted last. A coordinate of 0 never hits in these
  // cases, even level with or directly above the button.
  for (const auto& c : cases) EXPECT_EQ(Promvex::pointerHitTest(c.x, c.y), c.key) << c.name;
  p.state = PromvexState::kLoading;
  EXPECT_EQ(Promvex::pointerHitTest(buttonX, buttonY), kNone) << "while loading";
}

TEST(PromvexTouch, AHeldPageArrowIsLitAndAReleaseTurnsThePage) {
  TouchScreen t;
  PromvexStatics& p = t.screen.fields();
  // Holding lights the arrow and leaves the page alone. Only the frame after the release takes the
  // stored key and moves from page 0 to 1.
  press(kScreenWidth - 10, kScreenHeight / 2);
  EXPECT_EQ(p.touchedKey, kNext);
  t.screen.frame();
  javax_microedition_lcdui_Image* lit = static_cast<javax_microedition_lcdui_Image*>((*p.images)[PromvexPackFormat::kRightArrowLit]);
  // The lit arrow's colour on the right edge, at the screen's middle row.
  bool litShown = false;
  // Scans the last 60 columns, because the arrow's shape need not cover one particular pixel of
  // the row.
  for (int x = kScreenWidth - 60; x < kScreenWidth; ++x) litShown = litShown || t.screen.pixel(x, kScreenHeight / 2) == rgb565(0xFFD000);
  EXPECT_TRUE(litShown);
  EXPECT_NE(lit, nullptr);
  release(kScreenWidth - 10, kScreenHeight / 2);
  EXPECT_EQ(p.touchedKey, kNone);
  t.screen.frame();
  EXPECT_EQ(p.currentPage, 1);
}

TEST(PromvexTouch, ScrollArrowZonesMoveTheRowWhenNotEveryRowShows) {
  TouchScreen t;
  PromvexStatics& p = t.screen.fields();
  for (int i = 0; i < 3; ++i) t.screen.frame(kNext);
  ASSERT_TRUE(p.listMode);
  // All three sample rows fit on the screen, so a one-row view and its arrow boxes are set by
  // hand. No frame is painted afterwards, so these values hold for the hit tests.
  p.visibleRows = 1;
  p.upArrowY = p.listTop - 30;
  p.downArrowY = p.listTop + p.rowHeight;
  int32_t x = p.listX + p.listWidth / 2;
  EXPECT_EQ(Promvex::pointerHitTest(x, p.downArrowY + 3), kDown);
  EXPECT_EQ(Promvex::pointerHitTest(x, p.upArrowY + 3), kNone) << "already the first row";
  // Both fields move together: with one visible row, row 1 is in view only when scrollTop is also
  // 1.
  p.selectedRow = 1;
  p.scrollTop = 1;
  EXPECT_EQ(Promvex::pointerHitTest(x, p.upArrowY + 3), kUp);
}

}  // namespace
