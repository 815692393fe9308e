/*
 * Opens displays through ApplicationImpl or by constructing a back-end directly, writes pixels
 * into the frame buffer, flushes, and looks for those pixels in the frame the test host received.
 * The fixture shuts the application down after each test and then expects the counts of bitmaps,
 * DirectDraw objects and device contexts to be back at zero, so a test that leaks fails even when
 * its own checks pass.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ApplicationImpl.h"
#include "platform/DirectDrawDisplay.h"
#include "platform/DisplayBackend.h"
#include "platform/GDIDisplay.h"
#include "platform/winapi/DirectDraw.h"
#include "platform/winapi/DynamicLibrary.h"
#include "platform/winapi/Gdi.h"
#include "tests/support/TestApplication.h"

namespace {

class OpenDisplay : public testing::Test {
 protected:
  // Runs after the test body, when displays local to it are already destroyed. Shutdown has to
  // come before the counts, and the missing-library setting is undone so that it does not reach
  // the next test.
  void TearDown() override {
    impl.shutdown();
    winapi::setLibraryMissing("ddraw.dll", false);
    // Every back-end gives back what it took.
    EXPECT_EQ(winapi::liveBitmaps(), 0);
    EXPECT_EQ(winapi::liveDirectDrawObjects(), 0);
    EXPECT_EQ(winapi::openDeviceContexts(), 0);
    auto held = winapi::loadedLibraries();
    EXPECT_EQ(std::count(held.begin(), held.end(), "ddraw.dll"), 0);
  }

  // Returns what openDisplay printed, which is why its success comes back through the reference.
  std::string open(const char* type, bool& ok) {
    testing::internal::CaptureStdout();
    ok = impl.openDisplay(type);
    return testing::internal::GetCapturedStdout();
  }

  TestApplication app;
  ApplicationImpl& impl = ApplicationImpl::instance();
};

}  // namespace

TEST_F(OpenDisplay, LogsTheChoiceAndPresentsTheWholeFrame) {
  struct Case {
    const char* type;
    bool ddrawMissing;
    bool ok;
    const char* log;
  };
  // Only AUTO falls back: with ddraw.dll missing it logs the failure and then the GDI choice,
  // while DDRAW just fails. Type names are case-sensitive, so "gdi" is invalid.
  const Case cases[] = {
      {"GDI", false, true, "\nApplicationImpl::openDisplay(GDI): Using GDI display type.\n\n"},
      {"DDRAW", false, true, "openDisplay(DDRAW): Using DDRAW display type.\n"},
      {"DDRAW", true, false, "openDisplay(DDRAW): Could not create a DDRAW display type.\n"},
      {"AUTO", false, true, "\nApplicationImpl::openDisplay(AUTO): Using DDRAW display type.\n\n"},
      {"AUTO", true, true,
       "\nApplicationImpl::openDisplay(AUTO): Could not create a DDRAW display type.\n\n"
       "\nApplicationImpl::openDisplay(AUTO): Using GDI display type.\n\n"},
      {"gdi", false, false, "\nApplicationImpl::openDisplay(): Display type invalid.\n\n"},
  };
  for (const Case& c : cases) {
    winapi::setLibraryMissing("ddraw.dll", c.ddrawMissing);
    bool ok = false;
    EXPECT_EQ(open(c.type, ok), c.log) << c.type;
    EXPECT_EQ(ok, c.ok) << c.type;
    if (ok) {
      DisplayBackend* d = impl.display;
      EXPECT_EQ(d->getFrameWidth(), 800);
      EXPECT_EQ(d->getFrameHeight(), 480);
      // The pitch is in bytes, 800 pixels of 2 bytes, whereas the frame buffer below is indexed in
      // pixels.
      EXPECT_EQ(d->getFramePitch(), 1600);
      EXPECT_EQ(d->getBitsPerPixel(), 16);
      uint16_t* frame = d->getFramebuffer();
      ASSERT_NE(frame, nullptr);
      frame[0] = 0xF800;
      // The first and last pixels mark opposite corners, so a frame cut short or shifted would
      // show.
      frame[479 * 800 + 799] = 0x001F;
      // Taken just before the flush, so that exactly one presented frame is put down to it.
      size_t before = app.host().presentedCount();
      EXPECT_TRUE(d->flush());
      ASSERT_EQ(app.host().presentedCount(), before + 1) << c.type;
      const host::Frame& shown = app.host().lastFrame();
      EXPECT_EQ(shown.width, 800);
      EXPECT_EQ(shown.height, 480);
      EXPECT_EQ(shown.at(0, 0), 0xF800);
      EXPECT_EQ(shown.at(799, 479), 0x001F);
    }
    // The instance is shared by the rows, so each display is closed before the next row opens its
    // own.
    impl.shutdown();
  }
}

TEST_F(OpenDisplay, PortraitScreenStillGetsTheLandscapeFrame) {
  // The screen size comes first, then the frame size: 480 pixels give a screen pitch of 960 bytes,
  // 800 give a frame pitch of 1600.
  GDIDisplay display(480, 800, 800, 480);
  ASSERT_TRUE(display.create(nullptr));
  EXPECT_EQ(display.getScreenWidth(), 480);
  EXPECT_EQ(display.getScreenPitch(), 960);
  EXPECT_EQ(display.getFramePitch(), 1600);
  // The last pixel, at 799,479, lies beyond the 480-pixel screen width, so a frame cropped to the
  // screen would lose it.
  display.getFramebuffer()[800 * 480 - 1] = 0x1234;
  EXPECT_TRUE(display.flush());
  EXPECT_EQ(app.host().lastFrame().at(799, 479), 0x1234);
}

TEST_F(OpenDisplay, LostDirectDrawSurfacesAreRestoredBeforeUse) {
  DirectDrawDisplay display(800, 480, 800, 480);
  ASSERT_TRUE(display.create(nullptr));
  display.getFramebuffer()[5] = 0x0F0F;
  // The surfaces are lost after the pixel was written, so 0x0F0F must still reach the host through
  // the flush.
  winapi::loseSurfaces();
  EXPECT_EQ(display.getScreenWidth(), 800);
  EXPECT_EQ(display.getBytesPerPixel(), 2);
  EXPECT_TRUE(display.flush());
  EXPECT_EQ(app.host().lastFrame().at(5, 0), 0x0F0F);
  // This time the loss comes before the write, so the frame buffer handed out afterwards must be
  // usable and be the one that is flushed.
  winapi::loseSurfaces();
  EXPECT_EQ(display.getFramePitch(), 1600);
  display.getFramebuffer()[6] = 0x0A0A;
  EXPECT_TRUE(display.flush());
  EXPECT_EQ(app.host().lastFrame().at(6, 0), 0x0A0A);
}
