#include "platform/winapi/CallLog.h"

#include "platform/winapi/DeviceContext.h"
#include "platform/winapi/DisplaySettings.h"
#include "platform/winapi/Keyboard.h"
#include "platform/winapi/Power.h"
#include "platform/winapi/Shell.h"
#include "platform/winapi/WaveOut.h"
#include "platform/winapi/Window.h"

namespace winapi {

CallLog& callLog() {
  static CallLog log;
  return log;
}

void resetStandIn() {
  resetWindows();
  resetShell();
  resetDeviceContexts();
  resetKeyboard();
  resetDisplaySettings();
  resetPower();
  resetWaveOut();
  // Replaced last, so entries added by the resets go too; the new log is disabled.
  callLog() = CallLog{};
}

}  // namespace winapi
