#pragma once
// Holding the display in landscape (270 degrees) while the game is in front: the watchdog that
// pauses the game and shows "Please wait" while the orientation is wrong.

#include <cstdint>

#include "platform/winapi/DisplaySettings.h"

inline constexpr uint32_t kForcedOrientation = winapi::orientation::k270;

uint32_t getDisplayOrientation();
void setDisplayOrientation(uint32_t orientation);

// The setting-change message's rule, while the window is active.
void onDisplaySettingChange();
// True when the orientation is right; otherwise pauses, shows the notice and forces it again.
bool checkOrientation();
void showPleaseWait();
