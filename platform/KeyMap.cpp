#include "platform/KeyMap.h"

int mapVirtualKey(int virtualKey) {
  switch (virtualKey) {
    case key::kVkEnter: return key::kFire;
    case key::kVkUp: return key::kUp;
    case key::kVkDown: return key::kDown;
    case key::kVkLeft: return key::kLeft;
    case key::kVkRight: return key::kRight;
    case key::kVkF1: return key::kLeftSoft;
    case key::kVkF2: return key::kRightSoft;
    case key::kVkF8: return key::kStar;
    case key::kVkF9: return key::kPound;
    default: break;
  }
  if (virtualKey >= key::kVkNumPad0 && virtualKey <= key::kVkNumPad9) return '0' + (virtualKey - key::kVkNumPad0);
  return virtualKey;
}

namespace {
// The Talk key (F3) counts only through its key code, not through the input method's key.
bool isShellKey(int code) {
  return code == key::kVkLeftWindows || code == key::kVkRightWindows || code == key::kVkF4 ||
         code == key::kVkEscape || code == key::kVkHome;
}
}  // namespace

bool isSystemKey(int keyCode, int imeKey) { return isShellKey(keyCode) || isShellKey(imeKey) || keyCode == key::kVkF3; }

bool isVolumeKey(int keyCode) { return keyCode == key::kVkF6 || keyCode == key::kVkF7; }
