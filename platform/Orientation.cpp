/*
 * Reads and forces the display orientation and keeps the game paused while it is wrong.
 * checkOrientation is polled from ApplicationImpl::yield, while onDisplaySettingChange answers the
 * system's message and works on the shared MainWindow state.
 */
#include "platform/Orientation.h"

#include "platform/ApplicationImpl.h"
#include "platform/MainWindow.h"
#include "runtime/Application.h"

namespace {
winapi::DisplayMode orientationMode(uint32_t orientation) {
  winapi::DisplayMode mode;
  mode.size = winapi::kDisplayModeSize;
  mode.fields = winapi::kDisplayFieldOrientation;
  mode.displayOrientation = orientation;
  return mode;
}
}  // namespace

uint32_t getDisplayOrientation() {
  winapi::DisplayMode mode = orientationMode(0);
  // With the test flag nothing is changed; the call writes the current orientation into mode.
  winapi::ChangeDisplaySettingsEx(nullptr, &mode, nullptr, winapi::kDisplaySettingsTest, nullptr);
  return mode.displayOrientation;
}

void setDisplayOrientation(uint32_t orientation) {
  winapi::DisplayMode mode = orientationMode(orientation);
  winapi::ChangeDisplaySettingsEx(nullptr, &mode, nullptr, winapi::kDisplaySettingsReset, nullptr);
}

void onDisplaySettingChange() {
  MainWindow& window = mainWindow();
  uint32_t current = getDisplayOrientation();
  if (window.orientationJustForced) {
    window.orientationJustForced = false;
    window.savedOrientation = current;
  }
  if (current != kForcedOrientation) {
    setDisplayOrientation(kForcedOrientation);
    window.orientationJustForced = true;
  }
}

bool checkOrientation() {
  Application* application = ApplicationImpl::instance().application;
  if (getDisplayOrientation() == kForcedOrientation) {
    // Resuming waits for a later call that reads the right orientation: the call that forces it
    // still returns false.
    if (application && application->paused) application->resume();
    return true;
  }
  // The paused test keeps pause from being called again on each poll while the orientation stays
  // wrong.
  if (application && !application->paused) application->pause();
  showPleaseWait();
  setDisplayOrientation(kForcedOrientation);
  return false;
}
