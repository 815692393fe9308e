#pragma once
// The stand-in's virtual-key codes: what a key event of the host carries, what the window
// messages of platform/winapi hand on, what the device's key map reads. Letters and digits are
// their upper-case ASCII codes ('A', '5').

namespace host::vk {

inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kEnter = 0x0D;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPageUp = 0x21;
inline constexpr int kPageDown = 0x22;
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
inline constexpr int kLeftWindows = 0x5B;
inline constexpr int kRightWindows = 0x5C;
inline constexpr int kNumPad0 = 0x60;
inline constexpr int kNumPad1 = 0x61;
inline constexpr int kNumPad9 = 0x69;
inline constexpr int kMultiply = 0x6A;
inline constexpr int kAdd = 0x6B;
inline constexpr int kSubtract = 0x6D;
inline constexpr int kDecimal = 0x6E;
inline constexpr int kDivide = 0x6F;
inline constexpr int kF1 = 0x70;
inline constexpr int kF2 = 0x71;
inline constexpr int kF3 = 0x72;  // the phone's Talk key
inline constexpr int kF4 = 0x73;  // the phone's End key
inline constexpr int kF6 = 0x75;  // volume up
inline constexpr int kF7 = 0x76;  // volume down
inline constexpr int kF8 = 0x77;
inline constexpr int kF9 = 0x78;

}  // namespace host::vk
