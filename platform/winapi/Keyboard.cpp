/*
 * Records key requests in one shared state and in the call log. Injected keys pile up there until
 * resetKeyboard, while ImmGetVirtualKey takes its answer from the window code.
 */
#include "platform/winapi/Keyboard.h"

#include <cstdio>

#include "platform/winapi/CallLog.h"
#include "platform/winapi/Window.h"

namespace winapi {

namespace {
KeyboardState& state() {
  static KeyboardState keyboard;
  return keyboard;
}
}  // namespace

bool AllKeys(bool takeAll) {
  state().allKeys = takeAll;
  callLog().add(takeAll ? "AllKeys 1" : "AllKeys 0");
  return true;
}

// Injected keys go to the shell, not back into the program's queue.
void keybd_event(uint8_t virtualKey, uint8_t, uint32_t flags, uintptr_t) {
  bool up = (flags & kKeyEventKeyUp) != 0;
  state().injected.push_back({virtualKey, up});
  // The longest entry, "keybd_event 0xFF down", has 21 characters and fits with its terminator.
  char entry[40];
  std::snprintf(entry, sizeof entry, "keybd_event 0x%X %s", virtualKey, up ? "up" : "down");
  callLog().add(entry);
}

uint32_t ImmGetVirtualKey(WindowHandle) { return lastQueuedKey(); }

const KeyboardState& keyboardState() { return state(); }

void resetKeyboard() { state() = KeyboardState{}; }

}  // namespace winapi
