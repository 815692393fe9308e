// The window procedure: focus, orientation, keys and stylus for the application.

#include "platform/ApplicationImpl.h"
#include "platform/Displayable.h"
#include "platform/KeyMap.h"
#include "platform/MIDlet.h"
#include "platform/MainWindow.h"
#include "platform/Orientation.h"
#include "platform/winapi/Keyboard.h"
#include "platform/winapi/Process.h"
#include "platform/winapi/Shell.h"
#include "platform/winapi/Window.h"
#include "runtime/Application.h"

using namespace winapi;

namespace {

constexpr uint32_t kHideFullScreen = fullscreen::kHideTaskBar | fullscreen::kHideInputPanel | fullscreen::kHideStartIcon;
constexpr uint32_t kShowFullScreen = fullscreen::kShowTaskBar | fullscreen::kShowInputPanel | fullscreen::kShowStartIcon;
// The shell needs the game out of the way before it sees the re-sent key.
constexpr uint32_t kSystemKeyDelayMs = 200;

// Null until WinMain has finished init and again after cleanupPlatform, so callers check it.
Application* application() { return mainWindow().windowApplication; }

// The MIDlet and the canvas hear of focus changes only once both exist.
bool gameExists() {
  Application* app = application();
  return app && app->midlet && app->currentDisplayable;
}

void onCreate(WindowHandle window) {
  mainWindow().windowDC = GetDC(window);
  // Read at creation, before gaining focus forces the game's orientation; focus loss and cleanup
  // both go back to this value.
  mainWindow().savedOrientation = getDisplayOrientation();
}

void onActivate(bool active) {
  mainWindow().windowActive = active;
  ApplicationImpl::instance().active = active;
}

void onFocusGained(WindowHandle window) {
  SetForegroundWindow(foregroundHandle(window));
  SHFullScreen(window, kHideFullScreen);
  SHFullScreen(window, kHideFullScreen);
  ShowWindow(window, kShow);
  // Routes the hardware keys to this window, including those the shell would normally take;
  // onFocusLost gives them back.
  AllKeys(true);
  // Compared first, so that a display already turned the right way is not switched again.
  if (getDisplayOrientation() != kForcedOrientation) setDisplayOrientation(kForcedOrientation);
  if (gameExists()) {
    application()->midlet->startApp();
    application()->currentDisplayable->showNotify();
  }
}

void onFocusLost(WindowHandle window) {
  // The game is paused before the keys, the orientation and the shell's bars are handed back, and
  // the window is minimised last.
  if (gameExists()) {
    application()->midlet->pauseApp();
    application()->currentDisplayable->hideNotify();
  }
  AllKeys(false);
  setDisplayOrientation(mainWindow().savedOrientation);
  SHFullScreen(window, kShowFullScreen);
  ShowWindow(window, kShowMinimize);
}

int keyCodeOf(WParam wParam) { return mapVirtualKey(static_cast<int>(wParam & 0xFF)); }

int imeKey() { return static_cast<int>(mainWindow().lastImeKey); }

// System and volume keys act on release, so their press is swallowed here and the game does not
// see it.
void onKeyDown(WParam wParam) {
  int keyCode = keyCodeOf(wParam);
  if (isSystemKey(keyCode, imeKey()) || isVolumeKey(keyCode)) return;
  if (application()) application()->keyPressed(keyCode);
}

// A system key goes back to the shell as a fresh press and release, with the game minimised.
void handBackToShell(WindowHandle window, int keyCode) {
  // The window must give up the foreground first, or the key sent below would come straight back
  // to it.
  ShowWindow(window, kShowMinimize);
  Sleep(kSystemKeyDelayMs);
  auto virtualKey = static_cast<uint8_t>(keyCode & 0xFF);
  keybd_event(virtualKey, 0, 0, 0);
  keybd_event(virtualKey, 0, kKeyEventKeyUp, 0);
}

// The order of the tests decides: a system key goes to the shell, then F6 and F7 change the
// volume, and what is left reaches the game. The volume tests accept either the message's own key
// or the last input-method key, so F6 is recognised when just one of them reports it.
void onKeyUp(WindowHandle window, WParam wParam) {
  int keyCode = keyCodeOf(wParam);
  if (isSystemKey(keyCode, imeKey())) {
    handBackToShell(window, keyCode);
  } else if (keyCode == vk::kF6 || imeKey() == vk::kF6) {
    ApplicationImpl::instance().volumeUp();
  } else if (keyCode == vk::kF7 || imeKey() == vk::kF7) {
    ApplicationImpl::instance().volumeDown();
  } else if (application()) {
    application()->keyReleased(keyCode);
  }
}

void onPointer(uint32_t message, LParam lParam) {
  Application* app = application();
  // Stylus input can arrive before the first screen is set; it is dropped then.
  if (!app || !app->currentDisplayable) return;
  javax_microedition_lcdui_Displayable* displayable = app->currentDisplayable;
  int x = pointerX(lParam), y = pointerY(lParam);
  if (message == msg::kMouseMove) displayable->pointerDragged(x, y);
  if (message == msg::kLeftButtonDown) displayable->pointerPressed(x, y);
  if (message == msg::kLeftButtonUp) displayable->pointerReleased(x, y);
}

}  // namespace

// A return of 0 marks a message as handled; messages not listed go to the system's default
// procedure.
Result WndProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case msg::kCreate: onCreate(window); return 0;
    case msg::kDestroy:
    // Closing only posts the quit message. The default handling would destroy the window at once,
    // while cleanupPlatform still needs it to release its context.
    case msg::kClose: PostQuitMessage(0); return 0;
    case msg::kActivate: onActivate(wParam != 0); return 0;
    case msg::kSetFocus:
    // A cancelled mode is treated like regained focus, so full screen, keys and orientation are
    // claimed again.
    case msg::kCancelMode: onFocusGained(window); return 0;
    case msg::kKillFocus: onFocusLost(window); return 0;
    case msg::kSettingChange:
      // Changes made while another program is active are ignored; onFocusGained checks the
      // orientation on return.
      if (mainWindow().windowActive) onDisplaySettingChange();
      return 0;
    case msg::kKeyDown: onKeyDown(wParam); return 0;
    case msg::kKeyUp: onKeyUp(window, wParam); return 0;
    case msg::kMouseMove:
    case msg::kLeftButtonDown:
    case msg::kLeftButtonUp: onPointer(message, lParam); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}
