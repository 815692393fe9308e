#pragma once
// Display settings: reading and changing the display orientation.

#include "platform/winapi/WinTypes.h"

namespace winapi {

// Orientation values of the display-mode record.
namespace orientation {
inline constexpr uint32_t k0 = 0;
inline constexpr uint32_t k90 = 1;
inline constexpr uint32_t k180 = 2;
inline constexpr uint32_t k270 = 4;
}  // namespace orientation

inline constexpr uint32_t kDisplayModeSize = 192;
inline constexpr uint32_t kDisplayFieldOrientation = 0x800000;
inline constexpr uint32_t kDisplaySettingsTest = 0x2;
inline constexpr uint32_t kDisplaySettingsReset = 0x40000000;
inline constexpr long kDisplayChangeSuccessful = 0;
inline constexpr long kDisplayChangeFailed = -1;
inline constexpr long kDisplayChangeBadMode = -2;

// Only the fields the program fills or reads.
struct DisplayMode {
  uint32_t size = 0;
  uint32_t fields = 0;
  uint32_t displayOrientation = 0;
};

long ChangeDisplaySettingsEx(const wchar_t* deviceName, DisplayMode* mode, WindowHandle window, uint32_t flags,
                             void* param);

// Tests: make every orientation change fail, as on a device that refuses it.
void refuseOrientationChanges(bool refuse);
void resetDisplaySettings();

}  // namespace winapi
