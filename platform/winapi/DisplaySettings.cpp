/*
 * Answers orientation queries and changes by translating between the record's codes and the
 * degrees the host keeps. A test call writes the current orientation into the caller's record; any
 * other call is a change, which goes to the host and is then announced to the program window by a
 * posted message.
 */
#include "platform/winapi/DisplaySettings.h"

#include "host/Host.h"
#include "platform/winapi/CallLog.h"
#include "platform/winapi/Window.h"

namespace winapi {

namespace {
bool refusing = false;

uint32_t fromDegrees(int degrees) {
  switch (degrees) {
    case 90: return orientation::k90;
    case 180: return orientation::k180;
    case 270: return orientation::k270;
    default: return orientation::k0;
  }
}

int toDegrees(uint32_t value) {
  switch (value) {
    case orientation::k90: return 90;
    case orientation::k180: return 180;
    case orientation::k270: return 270;
    default: return 0;
  }
}

bool validOrientation(uint32_t value) {
  return value == orientation::k0 || value == orientation::k90 || value == orientation::k180 ||
         value == orientation::k270;
}
}  // namespace

long ChangeDisplaySettingsEx(const wchar_t*, DisplayMode* mode, WindowHandle, uint32_t flags, void*) {
  if (!mode || mode->size != kDisplayModeSize || !(mode->fields & kDisplayFieldOrientation))
    return kDisplayChangeBadMode;
  // Tests are answered before the log entry and the refusal check, so a query succeeds even while
  // changes are refused.
  if (flags & kDisplaySettingsTest) {
    mode->displayOrientation = fromDegrees(host::current().orientation());
    return kDisplayChangeSuccessful;
  }
  callLog().add("ChangeDisplaySettingsEx " + std::to_string(mode->displayOrientation));
  // The codes are not consecutive: 3 lies between k180 and k270 and is rejected here. Without this
  // check toDegrees would turn it into 0.
  if (!validOrientation(mode->displayOrientation)) return kDisplayChangeBadMode;
  if (refusing) return kDisplayChangeFailed;
  int degrees = toDegrees(mode->displayOrientation);
  // Setting the orientation already in force succeeds without posting a message.
  if (host::current().orientation() == degrees) return kDisplayChangeSuccessful;
  host::current().setOrientation(degrees);
  // Windows hear of a new display setting through a message, as on the device.
  PostMessageW(programWindow(), msg::kSettingChange, 0, 0);
  return kDisplayChangeSuccessful;
}

void refuseOrientationChanges(bool refuse) { refusing = refuse; }

void resetDisplaySettings() { refusing = false; }

}  // namespace winapi
