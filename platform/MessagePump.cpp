// The message pump: the only place, after start-up, where window messages are handled.

#include <cstdlib>

#include "platform/ApplicationImpl.h"
#include "platform/MainWindow.h"
#include "platform/Orientation.h"
#include "platform/winapi/Keyboard.h"
#include "platform/winapi/Process.h"
#include "platform/winapi/WaveOut.h"
#include "platform/winapi/Window.h"

using namespace winapi;

namespace {
[[noreturn]] void quit(int exitCode) {
  ApplicationImpl::instance().shutdown();
  cleanupPlatform();
  std::exit(exitCode);
}
}  // namespace

void pumpMessages() {
  MainWindow& window = mainWindow();
  Message message;
  while (PeekMessageW(&message, window.mainWindow, 0, 0, kPeekRemove)) {
    if (message.message == msg::kQuit) quit(static_cast<int>(message.wParam));
    bool isKey = message.message == msg::kKeyDown || message.message == msg::kKeyUp;
    window.lastImeKey = isKey ? ImmGetVirtualKey(window.mainWindow) : 0;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void ApplicationImpl::yield(int ms) {
  pumpMessages();
  if (active) checkOrientation();
  Sleep(static_cast<uint32_t>(ms));
  deliverWaveOutDone();  // finished sounds reach their players here, on the main thread
}
