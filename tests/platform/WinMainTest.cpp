// Whole program runs on the headless host: start-up, the device calls, focus, keys, stylus, the
// orientation watchdog and the ways the program ends.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/LauncherMessages.h"
#include "platform/MainWindow.h"
#include "platform/winapi/CallLog.h"
#include "platform/winapi/DeviceContext.h"
#include "platform/winapi/DisplaySettings.h"
#include "platform/winapi/Keyboard.h"
#include "platform/winapi/Power.h"
#include "platform/winapi/Shell.h"
#include "platform/winapi/WaveOut.h"
#include "platform/winapi/Window.h"
#include "tests/platform/ProgramRun.h"
#include "tests/support/LogCapture.h"

using host::Event;
using Calls = std::vector<std::string>;

namespace {

const Calls& deviceCalls() { return winapi::callLog().entries(); }

// True when `expected` appears in `calls` in this order (other calls may come between).
bool inOrder(const Calls& calls, const Calls& expected) {
  auto at = calls.begin();
  for (const std::string& call : expected) {
    at = std::find(at, calls.end(), call);
    if (at == calls.end()) return false;
    ++at;
  }
  return true;
}

size_t count(const Calls& calls, const std::string& call) { return std::count(calls.begin(), calls.end(), call); }

constexpr uint16_t kRed565 = 0xF800;

bool isPleaseWait(const host::Frame& frame) {
  bool red = false;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      uint16_t pixel = frame.at(x, y);
      if (pixel == kRed565 && y >= frame.height / 2) red = true;
      else if (pixel != 0) return false;
    }
  return red;
}

}  // namespace

TEST_F(ProgramRun, NormalRunOpensTheWindowAndGivesTheDeviceBackOnce) {
  host->setOrientation(0);
  ASSERT_EQ(runWinMain(), 0);

  const winapi::Window* window = winapi::windowState(mainWindow().mainWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->className, L"KastreloClass");
  EXPECT_EQ(window->title, L"Kastrelo - Ombrevant 2");
  EXPECT_EQ(window->width, 800);
  EXPECT_EQ(window->height, 480);

  // The start-up drain handled the first focus messages before the MIDlet existed.
  EXPECT_EQ(script.calls.front(), "startApp");
  EXPECT_EQ(script.calls.back(), "destroyApp");
  EXPECT_EQ(count(script.calls, "startApp"), 1u);
  EXPECT_EQ(script.turns, 20);
  EXPECT_EQ(host->presentedCount(), 20u);

  EXPECT_TRUE(inOrder(deviceCalls(), {"RegisterClassW KastreloClass style 0x3", "CreateWindowExW Kastrelo - Ombrevant 2",
                                      "SetForegroundWindow Kastrelo - Ombrevant 2", "SHFullScreen 0x2A",
                                      "CreateMsgQueue", "RequestPowerNotifications", "AllKeys 1",
                                      "ChangeDisplaySettingsEx 4", "SHFullScreen 0x2A", "StopPowerNotifications",
                                      "CloseMsgQueue", "ChangeDisplaySettingsEx 0", "ShowWindow HHTaskBar 0",
                                      "ShowWindow HHTaskBar 5", "InvalidateRect screen erase"}));
  EXPECT_EQ(host->orientation(), 0);
  EXPECT_FALSE(winapi::shellState().taskBarHidden);
  EXPECT_EQ(winapi::powerState().openQueues, 0);
  EXPECT_EQ(winapi::powerState().activeRequests, 0);
  EXPECT_EQ(winapi::openDeviceContexts(), 0);

  size_t callsAfterRun = deviceCalls().size();
  cleanupPlatform();
  EXPECT_EQ(deviceCalls().size(), callsAfterRun);
}

TEST_F(ProgramRun, SecondInstanceIsBroughtForwardAndTheNewOneReturnsZero) {
  int lock = ::open((root / "Kastrelo - Ombrevant 2.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

  LogCapture log;
  EXPECT_EQ(runWinMain(), 0);
  ::close(lock);
  EXPECT_EQ(log.messages(), std::vector<std::string>{"WinMain: another instance is running, brought to the front"});

  EXPECT_TRUE(script.calls.empty());
  EXPECT_EQ(winapi::FindWindowW(L"KastreloClass", nullptr), nullptr);
  EXPECT_EQ(deviceCalls(), Calls{"SetForegroundWindow Kastrelo - Ombrevant 2"});
}

TEST_F(ProgramRun, WindowCreationFailureReturnsMinusOneWithoutCleanUp) {
  winapi::refuseWindowCreation(true);
  EXPECT_EQ(runWinMain(), -1);
  EXPECT_TRUE(script.calls.empty());
  EXPECT_EQ(count(deviceCalls(), "InvalidateRect screen erase"), 0u);
}

TEST_F(ProgramRun, KeysReachTheCanvasMappedAndSystemKeysGoBackToTheShell) {
  const int keys[] = {13, 101, '5', 112, 113, 119, 120, 'A'};
  uint32_t tick = 100;
  for (int key : keys) {
    at(tick, Event::Type::KeyDown, key);
    at(tick + 10, Event::Type::KeyUp, key);
    tick += 100;
  }
  at(tick, Event::Type::KeyDown, 0x1B);
  at(tick + 10, Event::Type::KeyUp, 0x1B);
  ASSERT_EQ(runWinMain(), 0);

  EXPECT_EQ(callsStartingWith("keyPressed"), (Calls{"keyPressed -5", "keyPressed 53", "keyPressed 53", "keyPressed -6",
                                                    "keyPressed -7", "keyPressed 42", "keyPressed 35", "keyPressed 65"}));
  EXPECT_EQ(callsStartingWith("keyReleased").size(), 8u);
  // Escape never reaches the canvas: its release minimises the game and re-sends it to the shell.
  ASSERT_EQ(winapi::keyboardState().injected.size(), 2u);
  EXPECT_EQ(winapi::keyboardState().injected[0].virtualKey, 0x1B);
  EXPECT_FALSE(winapi::keyboardState().injected[0].up);
  EXPECT_TRUE(winapi::keyboardState().injected[1].up);
  EXPECT_TRUE(inOrder(script.calls, {"keyReleased 65", "pauseApp", "hideNotify"}));
  EXPECT_TRUE(inOrder(deviceCalls(), {"ShowWindow Kastrelo - Ombrevant 2 6", "keybd_event 0x1B down",
                                      "keybd_event 0x1B up", "AllKeys 0", "SHFullScreen 0x15"}));
}

// The host's window minimises with the game, and the host's report that the user brought it back
// resumes the game as a focus return does.
TEST_F(ProgramRun, EscapeMinimisesTheHostWindowAndBringingItBackResumesTheGame) {
  at(100, Event::Type::KeyDown, 0x1B);
  at(110, Event::Type::KeyUp, 0x1B);
  at(600, Event::Type::FocusGained);
  std::vector<std::pair<uint32_t, bool>> minimised;
  script.turn = [&](int t) {
    minimised.emplace_back(host->tickCount(), host->minimised());
    return t < 20;
  };
  ASSERT_EQ(runWinMain(), 0);

  for (auto [tick, isMinimised] : minimised) {
    SCOPED_TRACE(tick);
    if (tick < 100 || tick > 700) {
      EXPECT_FALSE(isMinimised);
    } else if (tick > 200 && tick < 600) {
      EXPECT_TRUE(isMinimised);
    }
  }
  EXPECT_EQ(script.calls, (Calls{"startApp", "pauseApp", "hideNotify", "startApp", "showNotify", "destroyApp"}));
}

TEST_F(ProgramRun, VolumeKeysStepTheWaveOutVolumeAndReachNobody) {
  at(100, Event::Type::KeyDown, 0x76);
  at(110, Event::Type::KeyUp, 0x76);
  at(200, Event::Type::KeyUp, 0x76);
  at(300, Event::Type::KeyUp, 0x75);
  ASSERT_EQ(runWinMain(), 0);

  uint32_t volume = 0;
  winapi::waveOutGetVolume(nullptr, &volume);
  EXPECT_EQ(volume, 0xE666E666u);  // down twice and up once from full
  EXPECT_TRUE(callsStartingWith("key").empty());
}

TEST_F(ProgramRun, FocusLossPausesTheGameAndGainResumesIt) {
  host->setOrientation(90);
  at(300, Event::Type::FocusLost);
  at(700, Event::Type::FocusGained);
  host->keepFramesWhere([](const host::Frame& frame) { return frame.tick > 310 && frame.tick <= 744; });
  ASSERT_EQ(runWinMain(), 0);

  EXPECT_EQ(script.calls, (Calls{"startApp", "pauseApp", "hideNotify", "startApp", "showNotify", "destroyApp"}));
  // The start-up orientation comes back while the game is away, and is forced again on return.
  EXPECT_TRUE(inOrder(deviceCalls(), {"AllKeys 0", "ChangeDisplaySettingsEx 1", "SHFullScreen 0x15",
                                      "ShowWindow Kastrelo - Ombrevant 2 6", "SetForegroundWindow Kastrelo - Ombrevant 2",
                                      "SHFullScreen 0x2A", "SHFullScreen 0x2A", "ShowWindow Kastrelo - Ombrevant 2 5",
                                      "AllKeys 1", "ChangeDisplaySettingsEx 4"}));
  // Sleeps fall on multiples of 62 ms: the focus leaves in the sleep at 310 and comes back in the
  // one at 744, so nothing is painted in between: the host kept no frame of that time.
  for (const host::Frame& frame : host->frames()) EXPECT_FALSE(frame.tick > 310 && frame.tick <= 744) << frame.tick;
  EXPECT_GT(host->presentedCount(), 1u);
}

// A loss and a return that arrive in one pump cancel out: the game hears neither. Delivered one
// after the other, the loss's minimise would take back the focus the return gave, for ever.
TEST_F(ProgramRun, AFocusLossAndReturnInOnePumpLeaveTheGameRunning) {
  at(300, Event::Type::FocusLost);
  at(301, Event::Type::FocusGained);
  ASSERT_EQ(runWinMain(), 0);

  EXPECT_EQ(script.calls, (Calls{"startApp", "destroyApp"}));
  EXPECT_FALSE(host->minimised());
}

TEST_F(ProgramRun, StylusReachesTheCanvasInWindowPixels) {
  at(100, Event::Type::StylusDown, 0, 10, 470);
  at(110, Event::Type::StylusMove, 0, 799, 0);
  at(120, Event::Type::StylusUp, 0, 798, 1);
  ASSERT_EQ(runWinMain(), 0);
  EXPECT_EQ(callsStartingWith("pointer"), (Calls{"pointerPressed 10 470", "pointerDragged 799 0", "pointerReleased 798 1"}));
}

TEST_F(ProgramRun, WrongOrientationPausesOnceShowsTheNoticeAndResumesByItself) {
  script.turn = [this](int turn) {
    if (turn == 5) host->setOrientation(0);
    return turn < 10;
  };
  host->keepFramesWhere(isPleaseWait);
  ASSERT_EQ(runWinMain(), 0);

  EXPECT_EQ(script.calls, (Calls{"startApp", "pauseApp", "hideNotify", "startApp", "showNotify", "destroyApp"}));
  EXPECT_EQ(std::count_if(host->frames().begin(), host->frames().end(), isPleaseWait), 1);
  EXPECT_EQ(host->orientation(), 270);
}

TEST_F(ProgramRun, OrientationThatCannotBeChangedKeepsTheGamePausedBehindTheNotice) {
  script.turn = [this](int turn) {
    if (turn == 2) {
      host->setOrientation(180);
      winapi::refuseOrientationChanges(true);
    }
    return turn < 10;
  };
  host->keepFramesWhere(isPleaseWait);
  ASSERT_EQ(runWinMain(), 0);

  EXPECT_EQ(script.calls, (Calls{"startApp", "pauseApp", "hideNotify", "destroyApp"}));
  EXPECT_EQ(std::count_if(host->frames().begin(), host->frames().end(), isPleaseWait), 8);
}

TEST_F(ProgramRun, NoticeLanguageFollowsTheHostLocale) {
  const std::pair<const char*, const wchar_t*> cases[] = {
      {"de_DE", L"Bitte warten"}, {"fr", L"Merci de patienter"}, {"pt_BR", L"Aguarde"}, {"cs", L"Please wait"},
      {"it", L"Please wait"}};
  for (auto [language, text] : cases) {
    SCOPED_TRACE(language);
    TearDown();
    SetUp();
    host->setLanguage(language);
    script.turn = [](int turn) { return turn < 1; };
    ASSERT_EQ(runWinMain(), 0);
    EXPECT_STREQ(getLauncherMessage(launcher::kPleaseWait), text);
  }
}

TEST_F(ProgramRun, KeyMessageWithoutAnApplicationIsConsumed) {
  EXPECT_EQ(WndProc(nullptr, winapi::msg::kKeyDown, 13, 0), 0);
  EXPECT_EQ(WndProc(nullptr, winapi::msg::kKeyUp, 13, 0), 0);
  EXPECT_TRUE(script.calls.empty());
}

// The process ends inside the pump: the child reports what it left behind from an exit handler.
namespace {
host::HeadlessHost* reportingHost = nullptr;
void reportAtExit() {
  std::fprintf(stderr, "orientation %d taskbar %s urls %zu [%s]\n", reportingHost->orientation(),
               winapi::shellState().taskBarHidden ? "hidden" : "shown", reportingHost->openedUrls().size(),
               reportingHost->openedUrls().empty() ? "" : reportingHost->openedUrls().front().c_str());
}
}  // namespace

TEST_F(ProgramRun, ClosingTheWindowEndsTheProcessFromTheSleepWithTheDeviceRestored) {
  host->setOrientation(90);
  at(300, Event::Type::Close);
  EXPECT_EXIT(
      {
        reportingHost = host;
        std::atexit(reportAtExit);
        runWinMain();
        std::fprintf(stderr, "the loop returned\n");
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), "orientation 90 taskbar shown urls 0");
}

TEST_F(ProgramRun, PowerNotificationsThatCannotBeHadLeaveNothingOpenAndTheGameRuns) {
  for (bool failQueue : {true, false}) {
    SCOPED_TRACE(failQueue ? "no queue" : "request refused");
    TearDown();
    SetUp();
    winapi::powerState().failQueue = failQueue;
    winapi::powerState().failRequest = !failQueue;
    ASSERT_EQ(runWinMain(), 0);
    EXPECT_EQ(script.turns, 20);
    EXPECT_EQ(winapi::powerState().openQueues, 0);
    EXPECT_EQ(count(deviceCalls(), "StopPowerNotifications"), 0u);
  }
}

TEST_F(ProgramRun, SettingChangeToAWrongOrientationForcesItBackAndKeepsTheForcedOneAsSaved) {
  host->setOrientation(0);
  script.turn = [this](int turn) {
    if (turn == 3) {
      host->setOrientation(90);
      winapi::PostMessageW(winapi::programWindow(), winapi::msg::kSettingChange, 0, 0);
    }
    return turn < 6;
  };
  ASSERT_EQ(runWinMain(), 0);
  // The change the rule itself made arrives as a setting change too and becomes the saved one, so
  // the focus force, the rule and the clean-up's restore all ask for 270 degrees.
  EXPECT_EQ(count(deviceCalls(), "ChangeDisplaySettingsEx 4"), 3u);
  EXPECT_EQ(host->orientation(), 270);
  EXPECT_EQ(mainWindow().savedOrientation, winapi::orientation::k270);
  EXPECT_FALSE(mainWindow().orientationJustForced);
  EXPECT_EQ(script.calls, (Calls{"startApp", "destroyApp"}));
}
