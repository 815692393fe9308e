#pragma once
// The types and constants shared by our stand-in for the phone's operating-system calls. They are
// our own: the values are the ones the device's code passes and expects.

#include <cstdint>

namespace winapi {

struct Window;
using WindowHandle = Window*;
using InstanceHandle = void*;
using WParam = uintptr_t;
using LParam = intptr_t;
using Result = intptr_t;
using WindowProc = Result (*)(WindowHandle, uint32_t message, WParam, LParam);

// Window messages the program sends, receives or passes on.
namespace msg {
inline constexpr uint32_t kCreate = 0x01;
inline constexpr uint32_t kDestroy = 0x02;
inline constexpr uint32_t kActivate = 0x06;
inline constexpr uint32_t kSetFocus = 0x07;
inline constexpr uint32_t kKillFocus = 0x08;
inline constexpr uint32_t kClose = 0x10;
inline constexpr uint32_t kQuit = 0x12;
inline constexpr uint32_t kSettingChange = 0x1A;
inline constexpr uint32_t kCancelMode = 0x1F;
inline constexpr uint32_t kKeyDown = 0x100;
inline constexpr uint32_t kKeyUp = 0x101;
inline constexpr uint32_t kMouseMove = 0x200;
inline constexpr uint32_t kLeftButtonDown = 0x201;
inline constexpr uint32_t kLeftButtonUp = 0x202;
}  // namespace msg

struct Message {
  WindowHandle window = nullptr;
  uint32_t message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
};

// Packs a pointer position the way mouse messages carry it: x in the low half, y in the high.
inline LParam pointerLParam(int x, int y) {
  return static_cast<LParam>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}
inline int pointerX(LParam lParam) { return static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFF); }
inline int pointerY(LParam lParam) { return static_cast<int16_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF); }

}  // namespace winapi
