// The screen's life on the sample data: start-up, loading step by step, keys between pages and
// rows, and leaving.

#include <gtest/gtest.h>

#include "promo/PromvexPackFormat.h"
#include "runtime/Array.h"
#include "tests/promo/PromvexScreen.h"
#include "tools/datatool/PromvexPackWriter.h"

namespace {

using namespace PromvexKey;

TEST(PromvexScreen, InitializeLoadsTheHeaderOnlyOnItsFirstCall) {
  PromvexScreen screen;
  PromvexStatics& p = screen.fields();
  screen.initialize();
  ASSERT_TRUE(p.enabled);
  EXPECT_EQ(p.midlet, screen.midlet);
  EXPECT_EQ(p.entryCount, 2);
  EXPECT_EQ(p.pageCount, 6);
  EXPECT_EQ(p.enabledCount, 6);
  EXPECT_EQ(p.packEntryCount, 0);  // the index is dropped once the header is read
  EXPECT_EQ(p.bottomY, 480 * 93 / 100);

  // The sample pack has two entries, so 77 can survive only if the second call leaves the header
  // unread. The layout must still follow the new size: half of 400 is 200.
  p.entryCount = 77;
  Promvex::initialize(screen.midlet, screen.canvas, 400, 240, nullptr);
  EXPECT_EQ(p.entryCount, 77);
  EXPECT_EQ(p.halfWidth, 200);
  EXPECT_EQ(p.topY, 12);
}

// An empty pack leaves enabled false. Entering is still allowed, but the first update reports the
// end, so the caller needs no check of its own.
TEST(PromvexScreen, WithoutAPackTheModuleStaysOffAndEveryUpdateLeaves) {
  PromvexScreen screen({}, {});
  screen.initialize();
  EXPECT_FALSE(screen.fields().enabled);
  Promvex::enter(javaText("LOADING"), 0);
  EXPECT_TRUE(screen.frame());
}

TEST(PromvexScreen, LoadingRunsOneStepPerUpdateAndThenShowsTheFirstPage) {
  PromvexScreen screen;
  PromvexStatics& p = screen.fields();
  screen.initialize();
  Promvex::enter(javaText("LOADING"), 0);
  EXPECT_EQ(p.loadingStepCount, 10);
  // The counter starts at -1, so ten steps take eleven frames. The first of them swallows the key
  // that was passed in, which keeps the key press that opened the screen from also turning a page.
  for (int32_t step = -1; step <= 9; ++step) {
    EXPECT_EQ(p.loadingStep, step);
    EXPECT_FALSE(screen.frame(step == -1 ? kNext : kNone));
    EXPECT_EQ(p.state, PromvexState::kLoading);
    if (step == -1) {
      EXPECT_EQ(p.key, kNone) << "the key that opened the screen acts on nothing";
    }
    // The index must still be there after step 8, because only step 9 drops it.
    if (step == 8) {
      EXPECT_GT(p.packEntryCount, 0);
    }
  }
  EXPECT_EQ(p.packEntryCount, 0) << "step 9 drops the index";
  // Step 9 ends with the state still loading. One further update, which also returns false,
  // switches to browsing.
  EXPECT_FALSE(screen.frame());
  EXPECT_EQ(p.state, PromvexState::kBrowsing);
  EXPECT_EQ(p.currentPage, 0);
  EXPECT_EQ(p.shownPage, 0);

  // Every entry was read: texts, the three sheets, the common images, each page's image.
  EXPECT_EQ(screen.text(Promvex::getText(p.entryLinkLabelText)), "GET IT");
  for (int k = 0; k < 3; ++k) EXPECT_NE(promvexSheet(k), nullptr) << k;
  EXPECT_EQ(p.lineHeight, Promvex::glyphHeight('A'));
  for (int32_t i = 0; i < PromvexPackFormat::kCommonImageCount; ++i) EXPECT_NE((*p.images)[i], nullptr) << i;
  for (int32_t page = 0; page < p.pageCount; ++page) EXPECT_NE((*p.pageImages)[page], nullptr) << page;
  EXPECT_NE(p.sourceImage, nullptr);
  EXPECT_EQ(p.portalOverlay, nullptr);  // only the overlay sources get one
}

TEST(PromvexScreen, PageKeysSkipDisabledPagesAndWrap) {
  PromvexScreen screen;
  PromvexStatics& p = screen.fields();
  screen.initialize();
  (*p.entryEnabled)[1] = 0;
  (*p.entryEnabled)[4] = 0;
  screen.open();
  const struct {
    int32_t key;
    int32_t page;
  } steps[] = {{kNext, 2}, {kNext, 3}, {kNext, 5}, {kNext, 0}, {kPrevious, 5}, {kPrevious, 3}, {kPrevious, 2},
               {kPrevious, 0}};
  // With pages 1 and 4 off, next visits 2, 3, 5 and wraps to 0, and previous walks the same pages
  // backwards. The shown page must follow within the same frame.
  for (auto s : steps) {
    screen.frame(s.key);
    EXPECT_EQ(p.currentPage, s.page) << s.key;
    EXPECT_EQ(p.shownPage, s.page);
  }
  EXPECT_TRUE(p.prevPressed);

  p.enabledCount = 1;
  screen.frame(kNext);
  screen.frame(kPrevious);
  EXPECT_EQ(p.currentPage, 0);
}

TEST(PromvexScreen, UpAndDownMoveTheRowAndScrollOnlyOnListPages) {
  PromvexScreen screen;
  PromvexStatics& p = screen.fields();
  screen.initialize();
  screen.open();
  screen.frame(kDown);
  EXPECT_EQ(p.selectedRow, 0) << "not a list page";
  for (int i = 0; i < 3; ++i) screen.frame(kNext);
  ASSERT_EQ(p.currentPage, p.listPage0);
  ASSERT_TRUE(p.listMode);
  EXPECT_EQ(p.listLength, 3);
  screen.frame(kUp);
  EXPECT_EQ(p.selectedRow, 0);

  // Update is called without paint from here on, so no repaint comes between the keys and the row
  // count set by hand. With two of three rows visible, selecting row 2 needs scrollTop 1, and
  // going back to row 0 brings it to 0 again.
  p.visibleRows = 2;
  Promvex::update(kDown);
  Promvex::update(kDown);
  EXPECT_EQ(p.selectedRow, 2);
  EXPECT_EQ(p.scrollTop, 1);
  Promvex::update(kDown);
  EXPECT_EQ(p.selectedRow, 2) << "the last row stays";
  Promvex::update(kUp);
  Promvex::update(kUp);
  EXPECT_EQ(p.selectedRow, 0);
  EXPECT_EQ(p.scrollTop, 0);
}

TEST(PromvexScreen, BackLeavesDroppingImagesAndKeepingLinksAndAReentryLoadsAgain) {
  PromvexScreen screen;
  PromvexStatics& p = screen.fields();
  screen.initialize();
  screen.open();
  // Kept to compare identity: after leaving, the array must hold this same string object, not an
  // equal copy.
  String* link = static_cast<String*>((*p.entryUrls)[0]);
  // Leaving by key takes two frames: the first takes the key and returns false, the second drops
  // the images and texts and returns true.
  EXPECT_FALSE(screen.frame(kBack));
  EXPECT_TRUE(screen.frame());
  EXPECT_FALSE(p.active);
  EXPECT_EQ(p.images, nullptr);
  EXPECT_EQ(p.pageImages, nullptr);
  EXPECT_EQ(p.fontImages, nullptr);
  EXPECT_EQ(p.texts, nullptr);
  EXPECT_EQ((*p.entryUrls)[0], link);
  EXPECT_TRUE(p.enabled);

  // No second initialize is needed: enabled stayed set, and entering again loads the images that
  // leaving dropped.
  screen.open();
  EXPECT_EQ(p.state, PromvexState::kBrowsing);
  EXPECT_NE((*p.pageImages)[0], nullptr);
}

// The sample data has no source 3, so the first update already returns true instead of starting to
// load.
TEST(PromvexScreen, ASourceOutsideTheSourceListLeavesAtOnce) {
  PromvexScreen screen;
  screen.initialize();
  Promvex::enter(javaText("LOADING"), 3);
  EXPECT_TRUE(screen.frame());
}

TEST(PromvexScreen, CommandModeHasAListenerWithBothInterfacesAndItsCommandsActAsKeys) {
  PromvexScreen screen;
  PromvexStatics& p = screen.fields();
  // Called directly instead of through the helper, because a canvas as the last argument, where
  // the helper passes null, is what makes the module create its listener.
  Promvex::initialize(screen.midlet, screen.canvas, kScreenWidth, kScreenHeight, screen.canvas);
  ASSERT_NE(p.listener, nullptr);
  EXPECT_NE(p.listener->getInterface(43), nullptr);
  // The inner cast selects the listener's CommandListener part before the address is taken. With
  // several bases that address can differ from the object's own, and callers of getInterface need
  // the part they asked for.
  EXPECT_EQ(p.listener->getInterface(76),
            static_cast<void*>(static_cast<javax_microedition_lcdui_CommandListener*>(p.listener)));
  EXPECT_EQ(p.listener->getInterface(44), nullptr);
  screen.open();
  ASSERT_NE(p.backCommand, nullptr);
  EXPECT_EQ(screen.text(p.okCommand->label), "OK");
  EXPECT_EQ(screen.text(p.backCommand->label), "BACK");
  // The command changes the state at once, outside any update. One frame is therefore enough to
  // finish, where the back key needs two.
  p.listener->commandAction(p.backCommand, screen.canvas);
  EXPECT_EQ(p.state, PromvexState::kLeaving);
  EXPECT_TRUE(screen.frame());
  EXPECT_EQ(p.okCommand, nullptr);
}

}  // namespace

namespace {

using namespace PromvexKey;

// Starts from the sample pack and replaces just the names and the variant flag, so images, texts
// and lists stay valid unless a test changes them.
datatool::PromvexPack packOf(std::vector<std::string> names, bool variant) {
  std::string error;
  auto pack = datatool::samplePromvexPack(error);
  EXPECT_TRUE(pack) << error;
  pack->entryNames = std::move(names);
  pack->variant = variant;
  return *pack;
}

TEST(PromvexScreen, FewEntriesStillLoadThePortalImageAndDropTheIndex) {
  // The number of steps must not shrink with the entries: with 0 or 1 names there are 4 or 5 pages
  // but still ten steps. Otherwise the late steps, which load the portal image and drop the index,
  // would not run.
  for (size_t n : {0u, 1u}) {
    datatool::PromvexPack pack = packOf(std::vector<std::string>(n, "SKYRUN"), false);
    pack.lists = {};  // no list names: the list image steps have no last row to set
    PromvexScreen screen(*datatool::writePromvexPack(pack), datatool::samplePromvexProperties());
    PromvexStatics& p = screen.fields();
    screen.initialize();
    ASSERT_TRUE(p.enabled) << n;
    EXPECT_EQ(p.pageCount, static_cast<int32_t>(n) + 4);
    screen.open();
    EXPECT_EQ(p.loadingStepCount, 10) << n;
    EXPECT_EQ(p.state, PromvexState::kBrowsing);
    EXPECT_EQ(p.packEntryCount, 0) << "the index drop ran";
    EXPECT_NE((*p.pageImages)[p.portalPage], nullptr) << "the portal step ran";
    // Without list names the first list page has no rows to show, so it is disabled though it
    // still counts as a page.
    EXPECT_FALSE((*p.entryEnabled)[p.listPage0]);
  }
}

TEST(PromvexScreen, TheVariantFlagShowsOnlyTheEntriesAndTheVariantPage) {
  PromvexScreen screen(*datatool::writePromvexPack(packOf({"SKYRUN", "DEEPFORT"}, true)),
                       datatool::samplePromvexProperties());
  PromvexStatics& p = screen.fields();
  screen.initialize();
  // Two entries and the four fixed pages make six, and the variant page is the seventh. Its image
  // loads in step 9, which moves the index drop from step 9 to step 10, since the image has to be
  // read before the index goes.
  EXPECT_EQ(p.pageCount, 7);
  EXPECT_EQ((*p.variantPageSteps)[0], 9);
  EXPECT_EQ(p.dropIndexStep, 10);
  std::vector<bool> enabled;
  for (int32_t page = 0; page < p.pageCount; ++page) enabled.push_back((*p.entryEnabled)[page]);
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, false, false, false, true}));
  screen.open();
  EXPECT_NE((*p.pageImages)[p.variantPage], nullptr);
  // From page 0 the previous key wraps to page 6, passing over the four disabled pages between.
  screen.frame(kPrevious);
  EXPECT_EQ(p.currentPage, p.variantPage);
  EXPECT_TRUE(p.hasLink);
  EXPECT_EQ(screen.pixel(2, 2), rgb565(0)) << "the variant pages are on black";
}

}  // namespace
