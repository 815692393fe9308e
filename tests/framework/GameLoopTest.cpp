// The game loop driven through the platform's start-up and run on the headless host.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/KSLib.h"
#include "host/headless/HeadlessHost.h"
#include "platform/ApplicationImpl.h"
#include "platform/Graphics.h"
#include "platform/MIDlet.h"
#include "runtime/Application.h"
#include "tests/support/TestApplication.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/classlib/Hashtable.h"
#include "runtime/classlib/Integer.h"
#include "tests/support/TestWindow.h"

namespace {

// What the test canvas saw, and what it does in each frame (frame numbers start at 1).
struct Script {
  std::function<void(int frame)> onFrame;
  std::vector<int32_t> frameTimes;
  int pauses = 0, resumes = 0, destroyed = 0;
};
// The factory in SetUp creates the midlet, and the midlet creates the canvas, so neither is handed
// the fixture's record; both reach it through this pointer, which is set from SetUp to TearDown.
Script* script = nullptr;
// The text table as destroyApp finds it; null after a run means the loop dropped it before the
// midlet was destroyed.
ObjectArray* loopEndTextTable = nullptr;

class TestCanvas : public KSLib {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");  // stands where the game canvas would
  TestCanvas(javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Display* display)
      : KSLib(kClassIndex, midlet, display) {}

  void runFrame(javax_microedition_lcdui_Graphics* g) override {
    script->frameTimes.push_back(statics<KSLibLoopStatics>().frameTime);
    g->setColor(0x00FF00);
    g->fillRect(0, 0, 8, 8);
    if (script->onFrame) script->onFrame(static_cast<int>(script->frameTimes.size()));
  }
  void pauseGame() override {
    ++script->pauses;
    statics<KSLibLoopStatics>().paused = true;
  }
  void resumeGame() override {
    ++script->resumes;
    statics<KSLibLoopStatics>().paused = false;
  }
  // Any key resumes and ends the game, which gives a paused loop a way out; without one it would
  // idle without end.
  void keyPressed(int) override {
    resumeGame();
    statics<KSLibLoopStatics>().gameState = -1;
  }
};

class TestMidlet : public javax_microedition_midlet_MIDlet {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("KastrOMV2");
  TestMidlet() : javax_microedition_midlet_MIDlet(kClassIndex), canvas(nullptr) {
    Class::registerRefFields(this, {&canvas});
  }
  void startApp() override {
    if (!canvas) canvas = newObject<TestCanvas>(this, javax_microedition_lcdui_Display::getDisplay(this));
  }
  void destroyApp(bool) override {
    ++script->destroyed;
    loopEndTextTable = statics<KSLibStreamStatics>().textTable;
  }

  TestCanvas* canvas;
};

// Builds the platform around a headless host for each test. Some tests let ApplicationImpl::run
// drive everything; others call startApp, then run or paint the canvas directly, so that they can
// set the loop's state first.
class GameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    script = &recorded;
    installSampleData(::testing::TempDir());
    auto headless = std::make_unique<host::HeadlessHost>(::testing::TempDir());
    host = headless.get();
    host->setClock(1000);  // room to turn the clock back
    host::install(std::move(headless));
    applyHeapModeOfEnvironment();
    ApplicationImpl& impl = ApplicationImpl::instance();
    // Set before init, which leaves in place the application that the tests start.
    impl.midletFactory = [] { return static_cast<javax_microedition_midlet_MIDlet*>(newObject<TestMidlet>()); };
    int stackBase = 0;
    impl.stackBase = &stackBase;
    winapi::WindowHandle window = openTestWindow();
    impl.openDisplay("GDI", window);
    ASSERT_TRUE(impl.init());
    attachTestWindow();
  }
  void TearDown() override {
    ApplicationImpl::instance().shutdown();
    closeTestWindow();
    host::install(nullptr);
    // Cleared last, because the midlet and the canvas write through it if shutdown still calls
    // them.
    script = nullptr;
  }
  // Each frame spends costMs on the host's clock and puts a fresh table into the textTable static.
  // loopEndTextTable gets the same non-null value, so a null at the end can only come from
  // destroyApp, run after the loop let the table go. The last frame sets gameState to -1, and the
  // loop ends once that frame is finished.
  void endAfterFrame(int last, uint32_t costMs = 0) {
    recorded.onFrame = [this, last, costMs](int frame) {
      host->advance(costMs);
      statics<KSLibStreamStatics>().textTable = newObjectArray(0, 1);  // dropped when the loop ends
      loopEndTextTable = statics<KSLibStreamStatics>().textTable;
      if (frame == last) statics<KSLibLoopStatics>().gameState = -1;
    };
  }

  Script recorded;
  host::HeadlessHost* host = nullptr;
};

TEST_F(GameLoop, SleepsTheRestOfEachPeriodAndEndsAfterTheFrameThatQuits) {
  // The period is 62 ms: 10 of work leave 52 to sleep, and the second frame sees 10 + 52 = 62 as
  // its time.
  endAfterFrame(3, 10);
  ApplicationImpl::instance().run();

  EXPECT_EQ(recorded.frameTimes.size(), 3u);
  EXPECT_EQ(host->presentedCount(), 3u);
  // A 10 ms frame is followed by 52 ms of sleep, also after the frame that ended the game.
  EXPECT_EQ(host->sleeps(), (std::vector<uint32_t>{52, 52, 52}));
  EXPECT_EQ(recorded.frameTimes[1], 62);
  EXPECT_EQ(recorded.destroyed, 1);
  EXPECT_EQ(ApplicationImpl::instance().application, nullptr);
  EXPECT_EQ(loopEndTextTable, nullptr);
  ApplicationImpl::instance().shutdown();  // a second shutdown does nothing
}

TEST_F(GameLoop, FrameTimingEdges) {
  struct Case {
    const char* name;
    std::function<void(host::HeadlessHost&, int frame)> work;
    std::vector<uint32_t> sleeps;
    int32_t secondFrameTime;
  };
  // With a period of 62 ms, 100 ms of work leave nothing to sleep, yet 1 ms is kept and the next
  // frame sees 101. The stall comes to 5001 ms, cut to 1000. A clock set back by 100 counts as no
  // work, so the full 62 ms of sleep follow; the net change of -38 is then reported as 0.
  const Case cases[] = {
      {"a long frame still sleeps 1 ms", [](host::HeadlessHost& h, int) { h.advance(100); }, {1, 1}, 101},
      {"a stall reports at most 1000 ms", [](host::HeadlessHost& h, int f) { h.advance(f == 1 ? 5000 : 0); }, {1, 62},
       1000},
      {"a clock that goes back counts as no time",
       [](host::HeadlessHost& h, int f) {
         if (f == 1) h.setClock(h.tickCount() - 100);
       },
       {62, 62}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already called SetUp, so each case first takes that platform down and
    // builds a new one with its own clock and sleep list. The framework's own TearDown handles the
    // last one.
    TearDown();
    recorded = Script{};
    SetUp();
    recorded.onFrame = [&](int frame) {
      c.work(*host, frame);
      if (frame == 2) statics<KSLibLoopStatics>().gameState = -1;
    };
    ApplicationImpl::instance().run();
    EXPECT_EQ(host->sleeps(), c.sleeps);
    ASSERT_EQ(recorded.frameTimes.size(), 2u);
    EXPECT_EQ(recorded.frameTimes[1], c.secondFrameTime);
  }
}

TEST_F(GameLoop, StateAlreadyNegativeRunsOnlyTheEndSteps) {
  Application* app = ApplicationImpl::instance().application;
  app->startApp();
  statics<KSLibLoopStatics>().gameState = -1;
  static_cast<KSLib*>(app->currentDisplayable)->run();
  EXPECT_TRUE(recorded.frameTimes.empty());
  EXPECT_EQ(host->presentedCount(), 0u);
}

TEST_F(GameLoop, PausedLoopIdlesOneMillisecondAndPaintsNothing) {
  Application* app = ApplicationImpl::instance().application;
  app->startApp();
  statics<KSLibLoopStatics>().paused = true;
  // A key arriving in the pump ends the pause and the game, as a handler of the game would.
  host->schedule(host->tickCount() + 5, host::Event{host::Event::Type::KeyDown, '5'});
  static_cast<KSLib*>(app->currentDisplayable)->run();

  EXPECT_TRUE(recorded.frameTimes.empty());
  EXPECT_EQ(host->presentedCount(), 0u);
  // Each idle sleep moves the clock by 1 ms, so the key due after 5 ms cannot arrive after fewer
  // than 5 sleeps.
  EXPECT_GE(host->sleeps().size(), 5u);
  for (uint32_t ms : host->sleeps()) EXPECT_EQ(ms, 1u);
}

TEST_F(GameLoop, PendingExceptionAfterAFrameEndsTheGameNormally) {
  recorded.onFrame = [](int frame) {
    // The frame only leaves the exception pending and returns. The loop finds it after the frame
    // and ends the game, so destroyApp still runs once.
    if (frame == 2) throwNew(ExceptionClass::kIllegalArgument, String::create("bad level"));
  };
  testing::internal::CaptureStdout();
  ApplicationImpl::instance().run();
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(recorded.frameTimes.size(), 2u);
  EXPECT_EQ(recorded.destroyed, 1);
  // Said once, with the stack trace of the throw, before the program closes.
  size_t said = log.find("java_lang_IllegalArgumentException: bad level\nstacktrace:\n");
  EXPECT_NE(said, std::string::npos) << log;
  EXPECT_EQ(log.find("java_lang_IllegalArgumentException", said + 1), std::string::npos) << log;
  EXPECT_LT(said, log.find("Application::close")) << log;
}

// An error, unlike the exception above, makes run return straight away: there is no sleep, and the
// painting flag stays set, so later paint requests draw nothing.
TEST_F(GameLoop, PendingErrorReturnsAtOnceAndStaysPending) {
  Application* app = ApplicationImpl::instance().application;
  app->startApp();
  auto* canvas = static_cast<KSLib*>(app->currentDisplayable);
  recorded.onFrame = [](int) { throwNew(ExceptionClass::kError, String::create("broken")); };
  testing::internal::CaptureStdout();
  canvas->run();
  std::string log = testing::internal::GetCapturedStdout();
  size_t said = log.find("java_lang_Error: broken\nstacktrace:\n");
  EXPECT_NE(said, std::string::npos) << log;
  EXPECT_EQ(log.find("java_lang_Error", said + 1), std::string::npos) << log;
  EXPECT_EQ(recorded.frameTimes.size(), 1u);
  ASSERT_NE(getPendingException(), nullptr);
  EXPECT_EQ(getPendingException()->classIndex, ExceptionClass::kError);
  EXPECT_TRUE(statics<KSLibLoopStatics>().painting);  // no further frame paints
  EXPECT_TRUE(host->sleeps().empty());
  // Cleared by hand, since run left it pending and TearDown still has to shut the platform down.
  getApplication()->pendingException = nullptr;
}

TEST_F(GameLoop, InactiveWindowPaintsAndAdvancesNothing) {
  Application* app = ApplicationImpl::instance().application;
  app->startApp();
  // The constructor leaves painting set until run, which this test never calls; left set, it would
  // also block the frame expected once the window is active.
  statics<KSLibLoopStatics>().painting = false;
  ApplicationImpl::instance().active = false;
  javax_microedition_lcdui_Canvas::serviceRepaints();
  EXPECT_TRUE(recorded.frameTimes.empty());
  EXPECT_EQ(host->presentedCount(), 0u);
  ApplicationImpl::instance().active = true;
  javax_microedition_lcdui_Canvas::serviceRepaints();
  ASSERT_EQ(host->presentedCount(), 1u);
  EXPECT_EQ(host->lastFrame().at(0, 0), 0x07E0);  // the canvas's green square
  EXPECT_EQ(host->lastFrame().at(8, 8), 0x0000);  // the rest starts black
}

TEST_F(GameLoop, PaintRequestsBeforeTheLoopOrNestedDoNothing) {
  Application* app = ApplicationImpl::instance().application;
  app->startApp();
  auto* canvas = static_cast<KSLib*>(app->currentDisplayable);
  canvas->paintFrame(app->screenGraphics);  // constructed: painting stays set until run
  EXPECT_TRUE(recorded.frameTimes.empty());

  statics<KSLibLoopStatics>().painting = false;
  int nested = 0;
  // This asks for another paint from inside the current one. The painting flag has to turn it
  // away, or the calls would recurse without end; nested reaching 1 shows that the inner request
  // returned.
  recorded.onFrame = [&](int) {
    canvas->paintFrame(getApplication()->screenGraphics);
    ++nested;
  };
  canvas->paintFrame(app->screenGraphics);
  EXPECT_EQ(recorded.frameTimes.size(), 1u);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(statics<KSLibLoopStatics>().frameCounter, 1);
}

TEST_F(GameLoop, HideAndShowGoThroughTheGamesPauseAndResume) {
  Application* app = ApplicationImpl::instance().application;
  app->startApp();
  app->pause();
  // The repeated call must not reach the canvas again, so the count stays at 1; the same holds for
  // resume.
  app->pause();
  EXPECT_EQ(recorded.pauses, 1);
  app->resume();
  app->resume();
  EXPECT_EQ(recorded.resumes, 1);
  EXPECT_FALSE(statics<KSLibLoopStatics>().paused);
}

}  // namespace

namespace {

TEST_F(GameLoop, ConstructionSeedsRandomNumbersAndFillsTheKeyTables) {
  ApplicationImpl::instance().application->startApp();
  EXPECT_NE(statics<KSLibMathStatics>().random, nullptr);
  struct Case {
    java_util_Hashtable* table;
    int32_t code, index;
  };
  KSLibLoopStatics& s = statics<KSLibLoopStatics>();
  // '0' gives 6 and '9' gives 15, in step with their codes, which would put '5' at 11. It has 5
  // instead, the index that gameActionTable gives for -5.
  const Case cases[] = {{s.keyIndexTable, '0', 6},  {s.keyIndexTable, '9', 15}, {s.keyIndexTable, '5', 5},
                        {s.keyIndexTable, '#', 17}, {s.keyIndexTable, '*', 16}, {s.keyIndexTable, -7, 19},
                        {s.gameActionTable, -1, 1}, {s.gameActionTable, -5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The key is a new object each time, so the lookup works only if the table compares Integers
    // by value.
    auto* index = static_cast<java_lang_Integer*>(c.table->get(newObject<java_lang_Integer>(c.code)));
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->value, c.index);
  }
  // The sizes catch surplus entries, which the lookups above would not notice.
  EXPECT_EQ(s.keyIndexTable->size(), 14);
  EXPECT_EQ(s.gameActionTable->size(), 5);
}

}  // namespace
