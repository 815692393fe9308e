// The screen run as the game will run it: a canvas on the game loop calls update then paint in
// each frame and passes the stylus to the hit test, and the presented frames are read back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/KSLib.h"
#include "host/headless/HeadlessHost.h"
#include "platform/ApplicationImpl.h"
#include "platform/MIDlet.h"
#include "runtime/Application.h"
#include "runtime/Class.h"
#include "tests/promo/PromvexScreen.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestWindow.h"

namespace {

// Called by the canvas after the paint of each frame. It must be set before the loop runs, since
// calling an empty std::function throws, and it is cleared afterwards because the test's lambda
// refers to locals.
std::function<void(int frame)> onFrame;

// Stands where the game canvas will: state 28 and the pointer handlers.
class PromoCanvas : public KSLib {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");
  PromoCanvas(javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Display* display)
      : KSLib(kClassIndex, midlet, display) {}

  void runFrame(javax_microedition_lcdui_Graphics* g) override {
    if (++frame == 1) {
      Promvex::initialize(midlet(), this, kScreenWidth, kScreenHeight, nullptr);
      Promvex::enter(javaText("LOADING"), 0);
    }
    // No key is passed in, so the tap can reach update only through the fields that the pointer
    // handlers set. A true result ends the loop through gameState.
    if (Promvex::update(PromvexKey::kNone)) statics<KSLibLoopStatics>().gameState = -1;
    Promvex::paint(g);
    onFrame(frame);
  }
  // A press only marks the touched key; the action waits for the release.
  void pointerPressed(int x, int y) override {
    int32_t code = Promvex::pointerHitTest(x, y);
    if (code) statics<PromvexStatics>().touchedKey = code;
  }
  void pointerReleased(int x, int y) override {
    PromvexStatics& p = statics<PromvexStatics>();
    int32_t code = Promvex::pointerHitTest(x, y);
    // The key is stored for a later update. A release outside every target stores nothing, but the
    // touch mark is cleared either way.
    if (code) p.key = code, p.useStoredKey = 1;
    p.touchedKey = 0;
  }
  void pauseGame() override {}
  void resumeGame() override {}

  javax_microedition_midlet_MIDlet* midlet() { return statics<KSLibLoopStatics>().midlet; }
  int frame = 0;
};

class PromoMidlet : public javax_microedition_midlet_MIDlet {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("KastrOMV2");
  PromoMidlet() : javax_microedition_midlet_MIDlet(kClassIndex), canvas(nullptr) {
    Class::registerRefFields(this, {&canvas});
  }
  void startApp() override {
    // A repeated start keeps the existing canvas.
    if (!canvas) canvas = newObject<PromoCanvas>(this, javax_microedition_lcdui_Display::getDisplay(this));
  }
  PromoCanvas* canvas;
};

TEST(PromvexGameLoop, TheBlinkingButtonIsTappedAndItsLinkGoesToTheBrowser) {
  std::filesystem::path root = makeDeviceRoot("kastrelo-promo");
  installSampleData(root);
  auto headless = std::make_unique<host::HeadlessHost>(root);
  // Ownership moves into host::install below; this plain pointer stays for reading the results and
  // is not used after the host is replaced at the end.
  host::HeadlessHost* host = headless.get();
  host->setOpenUrlResult(false);
  // More than the 36 frames the loop runs for, so the loading frames and the blinking ones are all
  // kept.
  host->keepFrames(40);
  host::install(std::move(headless));
  applyHeapModeOfEnvironment();
  ApplicationImpl& impl = ApplicationImpl::instance();
  impl.midletFactory = [] { return static_cast<javax_microedition_midlet_MIDlet*>(newObject<PromoMidlet>()); };
  int stackBase = 0;
  impl.stackBase = &stackBase;
  impl.openDisplay("GDI", openTestWindow());
  ASSERT_TRUE(impl.init());
  attachTestWindow();

  int bx = 0, by = 0, tapFrame = 0;
  uint32_t firstPage = 0;
  onFrame = [&](int frame) {
    PromvexStatics& p = statics<PromvexStatics>();
    if (!firstPage && p.state == PromvexState::kBrowsing) firstPage = host->tickCount();
    if (frame == 20) {
      // One pixel inside the button's corner is where the colour is read later. The tap lands 5 px
      // further in and lasts 190 ticks, from now + 10 to now + 200.
      bx = p.linkButtonX + 1, by = p.linkButtonY + 1;
      uint32_t now = host->tickCount();
      host->schedule(now + 10, {host::Event::Type::StylusDown, 0, bx + 5, by + 5});
      host->schedule(now + 200, {host::Event::Type::StylusUp, 0, bx + 5, by + 5});
    }
    if (!tapFrame && !host->openedUrls().empty()) tapFrame = frame;
    // Ends the loop even if the tap had no effect, so a failure shows in the checks below.
    if (frame == 36) statics<KSLibLoopStatics>().gameState = -1;
  };
  impl.run();
  onFrame = nullptr;

  ASSERT_EQ(host->openedUrls().size(), 1u);
  EXPECT_EQ(host->openedUrls()[0], "http://games.kastrelo.example/promo?game=skyrun&entry=01&src=GAME");
  int shown = 0, hidden = 0, held = 0;
  for (const host::Frame& frame : host->frames()) {
    if (frame.tick < firstPage) continue;  // the loading frames
    uint16_t corner = frame.at(bx, by);
    // A held button has its own colour whatever the tick. Otherwise the second half of each 1000
    // ticks shows it: tick 2750 gives 750 and is shown, 2300 gives 300 and is hidden, and exactly
    // 500 still counts as hidden.
    if (corner == rgb565(0x5800F2)) {
      ++held;
    } else if (frame.tick % 1000 > 500) {
      EXPECT_EQ(corner, rgb565(0xCF0900)) << frame.tick;
      ++shown;
    } else {
      EXPECT_NE(corner, rgb565(0xCF0900)) << frame.tick;
      ++hidden;
    }
  }
  EXPECT_GT(shown, 0);
  EXPECT_GT(hidden, 0);
  EXPECT_GT(held, 0) << "steady while the finger is down";
  EXPECT_GT(tapFrame, 20);

  impl.shutdown();
  closeTestWindow();
  host::install(nullptr);
  std::filesystem::remove_all(root);
}

}  // namespace
