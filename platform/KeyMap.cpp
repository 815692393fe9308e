/*
 * Translates Windows virtual keys to canvas key codes, by a switch and then a digit range, and
 * tells shell and volume keys apart, with no state kept between calls.
 */
#include "platform/KeyMap.h"

#include "platform/winapi/Keyboard.h"

namespace vk = winapi::vk;

int mapVirtualKey(int virtualKey) {
  switch (virtualKey) {
    case vk::kEnter: return key::kFire;
    case vk::kUp: return key::kUp;
    case vk::kDown: return key::kDown;
    case vk::kLeft: return key::kLeft;
    case vk::kRight: return key::kRight;
    case vk::kF1: return key::kLeftSoft;
    case vk::kF2: return key::kRightSoft;
    case vk::kF8: return key::kStar;
    case vk::kF9: return key::kPound;
    default: break;
  }
  // Relies on the number pad codes being consecutive: kNumPad0 + 7 gives '7'.
  if (virtualKey >= vk::kNumPad0 && virtualKey <= vk::kNumPad9) return '0' + (virtualKey - vk::kNumPad0);
  return virtualKey;
}

namespace {
// The Talk key (F3) counts only through its key code, not through the input method's key.
bool isShellKey(int code) {
  return code == vk::kLeftWindows || code == vk::kRightWindows || code == vk::kF4 ||
         code == vk::kEscape || code == vk::kHome;
}
}  // namespace

// Either argument is enough: kEscape in imeKey gives true whatever keyCode holds.
bool isSystemKey(int keyCode, int imeKey) { return isShellKey(keyCode) || isShellKey(imeKey) || keyCode == vk::kF3; }

bool isVolumeKey(int keyCode) { return keyCode == vk::kF6 || keyCode == vk::kF7; }
