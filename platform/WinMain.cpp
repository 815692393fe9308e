// The program's entry: one instance, one full-screen window, the game, then the device given back.

#include <cstdio>
#include <new>

#include "platform/ApplicationImpl.h"
#include "platform/LauncherMessages.h"
#include "platform/MainWindow.h"
#include "platform/Orientation.h"
#include "platform/winapi/Process.h"
#include "platform/winapi/Shell.h"
#include "platform/winapi/Window.h"
#include "runtime/Log.h"

using namespace winapi;

namespace {
constexpr uint32_t kClassRedraw = 0x3;  // horizontal and vertical redraw
constexpr uint32_t kFullScreenFlags = fullscreen::kHideTaskBar | fullscreen::kHideInputPanel | fullscreen::kHideStartIcon;
// The low ten bits of a language id name the language without its region: 0x0409 gives 0x09.
constexpr uint16_t kPrimaryLanguageMask = 0x3FF;

// Has to run before InitInstance, which creates the window by this class name.
void registerWindowClass(InstanceHandle instance) {
  WindowClass windowClass;
  windowClass.style = kClassRedraw;
  windowClass.proc = WndProc;
  windowClass.instance = instance;
  windowClass.className = kWindowClassName;
  RegisterClassW(&windowClass);
}

// The standard allocation failure, with the text the device's library gives it.
class OutOfStore : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

// Returns as soon as the main window's queue is empty; it does not wait for messages.
void drainMessages() {
  Message message;
  while (PeekMessageW(&message, mainWindow().mainWindow, 0, 0, kPeekRemove)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}
}  // namespace

// Built on first use, so the window procedure can already rely on it while the window is being
// created.
MainWindow& mainWindow() {
  static MainWindow state;
  return state;
}

// The low bit asks the shell to bring the windows owned by this one forward too: 0x1230 becomes
// 0x1231.
WindowHandle foregroundHandle(WindowHandle window) {
  return reinterpret_cast<WindowHandle>(reinterpret_cast<uintptr_t>(window) | 1);
}

int WinMain(InstanceHandle instance, InstanceHandle, const wchar_t*, int showCommand) {
  // Searched before this process has a window, so a match belongs to another instance.
  if (WindowHandle running = FindWindowW(nullptr, kWindowTitle)) {
    logLine("WinMain: another instance is running, brought to the front");
    SetForegroundWindow(running);
    return 0;
  }
  std::set_new_handler(outOfStoreHandler);
  registerWindowClass(instance);
  if (!InitInstance(instance, showCommand)) return -1;

  ApplicationImpl& impl = ApplicationImpl::instance();
  if (!impl.openDisplay("GDI", mainWindow().mainWindow)) {
    cleanupPlatform();
    return -1;
  }
  selectLauncherLanguage(GetUserDefaultUILanguage() & kPrimaryLanguageMask);
  // The collector scans up to here; a caller that already recorded a base further up keeps it.
  int stackMark = 0;
  // The mark lives in WinMain's frame, which outlasts run(), so the recorded address stays valid
  // for the whole game.
  if (!impl.stackBase) impl.stackBase = &stackMark;
  if (!impl.init()) {
    cleanupPlatform();
    return -1;
  }
  // Until this assignment the window procedure finds no application and drops key and stylus
  // input.
  mainWindow().windowApplication = impl.application;
  drainMessages();

  SetForegroundWindow(foregroundHandle(mainWindow().mainWindow));
  SHFullScreen(mainWindow().mainWindow, kFullScreenFlags);
  impl.run();
  cleanupPlatform();
  return 0;
}

bool InitInstance(InstanceHandle instance, int showCommand) {
  MainWindow& window = mainWindow();
  window.instanceHandle = instance;
  // The create message arrives during this call, so onCreate has stored the window's context and
  // the original orientation before mainWindow is set.
  window.mainWindow = CreateWindowExW(0, kWindowClassName, kWindowTitle, kStyleVisible, 0, 0,
                                      GetSystemMetrics(kMetricScreenWidth), GetSystemMetrics(kMetricScreenHeight),
                                      nullptr, nullptr, instance, nullptr);
  if (!window.mainWindow) return false;
  SetForegroundWindow(foregroundHandle(window.mainWindow));
  bool fullScreen = SHFullScreen(window.mainWindow, kFullScreenFlags);
  logLine("\nInitInstance: SHFullscreen returned %d.", fullScreen ? 1 : 0);
  ShowWindow(window.mainWindow, showCommand);
  UpdateWindow(window.mainWindow);
  requestPowerNotifications();
  return true;
}

// A failure here is not reported, and the program runs on without power notifications.
void requestPowerNotifications() {
  MainWindow& window = mainWindow();
  MsgQueueOptions options;
  options.size = kQueueOptionsSize;
  options.flags = 0;
  options.maxMessages = 4;
  options.maxMessageSize = 536;
  options.readAccess = true;
  window.powerQueue = CreateMsgQueue(nullptr, &options);
  if (!window.powerQueue) return;
  window.powerNotifications = RequestPowerNotifications(window.powerQueue, kPowerNotifyAll);
  // Without notifications the queue is of no use; closing it leaves both handles set or both null.
  if (!window.powerNotifications) {
    CloseMsgQueue(window.powerQueue);
    window.powerQueue = nullptr;
  }
}

void cleanupPlatform() {
  MainWindow& window = mainWindow();
  // Makes a second call harmless.
  if (window.cleanedUp) return;
  // The notifications stop before the queue they write to is closed.
  if (window.powerNotifications) StopPowerNotifications(window.powerNotifications);
  if (window.powerQueue) CloseMsgQueue(window.powerQueue);
  window.powerNotifications = window.powerQueue = nullptr;

  ApplicationImpl::instance().shutdown();
  // The context is gone; no message may reach it any more.
  window.windowApplication = nullptr;
  setDisplayOrientation(window.savedOrientation);
  if (window.windowDC) ReleaseDC(window.mainWindow, window.windowDC);
  window.windowDC = nullptr;
  if (WindowHandle taskBar = FindWindowW(kTaskBarClassName, nullptr)) {
    // Hiding and showing the task bar makes it draw itself again after the full-screen window.
    ShowWindow(taskBar, kShowHide);
    ShowWindow(taskBar, kShow);
  }
  // A null window stands for all windows, so whatever the game covered is repainted.
  InvalidateRect(nullptr, nullptr, true);
  window.cleanedUp = true;
}

void outOfStoreHandler() {
  std::printf("ERROR: Operator new failed: out of store.\n");
  std::fflush(stdout);
  // A new handler that simply returned would make operator new try again without end. The text is
  // flushed first, as the exception may end the program.
  throw OutOfStore();
}
