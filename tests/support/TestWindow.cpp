/*
 * Opens the main window from a clean state: old state is dropped first, the class is registered
 * before `InitInstance` creates the window, and its start-up messages are pumped before the handle
 * is returned.
 */
#include "tests/support/TestWindow.h"

#include "platform/ApplicationImpl.h"
#include "platform/MainWindow.h"
#include "platform/winapi/CallLog.h"
#include "platform/winapi/Window.h"

winapi::WindowHandle openTestWindow() {
  closeTestWindow();
  winapi::WindowClass windowClass;
  windowClass.proc = WndProc;
  windowClass.className = kWindowClassName;
  winapi::RegisterClassW(&windowClass);
  InitInstance(nullptr, winapi::kShow);
  pumpMessages();
  return mainWindow().mainWindow;
}

void attachTestWindow() { mainWindow().windowApplication = ApplicationImpl::instance().application; }

void closeTestWindow() {
  winapi::resetStandIn();
  mainWindow() = MainWindow{};
}
