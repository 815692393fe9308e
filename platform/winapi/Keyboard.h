#pragma once
// Keyboard services: taking every key while in front, injecting keys for the shell, and the input
// method's view of the last key.

#include <vector>

#include "host/VirtualKeys.h"
#include "platform/winapi/WinTypes.h"

namespace winapi {

// The virtual-key codes of key messages (vk::kEnter, vk::kF1, ...).
namespace vk = host::vk;

inline constexpr uint32_t kKeyEventKeyUp = 0x2;

struct InjectedKey {
  uint8_t virtualKey;
  bool up;
};

struct KeyboardState {
  bool allKeys = false;  // system keys arrive as ordinary key messages
  std::vector<InjectedKey> injected;
};

bool AllKeys(bool takeAll);
void keybd_event(uint8_t virtualKey, uint8_t scanCode, uint32_t flags, uintptr_t extraInfo);
uint32_t ImmGetVirtualKey(WindowHandle window);

const KeyboardState& keyboardState();
void resetKeyboard();

}  // namespace winapi
