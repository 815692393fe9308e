#pragma once
// From the device's virtual keys to the key codes the canvas receives, and the keys the game
// must not keep: the phone's system keys and its two volume keys.

namespace key {
inline constexpr int kFire = -5;
inline constexpr int kUp = -1;
inline constexpr int kDown = -2;
inline constexpr int kLeft = -3;
inline constexpr int kRight = -4;
inline constexpr int kLeftSoft = -6;
inline constexpr int kRightSoft = -7;
inline constexpr int kStar = '*';
inline constexpr int kPound = '#';

// Virtual keys the device's keypad sends.
inline constexpr int kVkEnter = 13;
inline constexpr int kVkEscape = 0x1B;
inline constexpr int kVkHome = 0x24;
inline constexpr int kVkLeft = 37;
inline constexpr int kVkUp = 38;
inline constexpr int kVkRight = 39;
inline constexpr int kVkDown = 40;
inline constexpr int kVkLeftWindows = 0x5B;
inline constexpr int kVkRightWindows = 0x5C;
inline constexpr int kVkNumPad0 = 96;
inline constexpr int kVkNumPad9 = 105;
inline constexpr int kVkF1 = 112;
inline constexpr int kVkF2 = 113;
inline constexpr int kVkF3 = 114;  // Talk
inline constexpr int kVkF4 = 115;  // End
inline constexpr int kVkF6 = 117;  // volume up
inline constexpr int kVkF7 = 118;  // volume down
inline constexpr int kVkF8 = 119;
inline constexpr int kVkF9 = 120;
}  // namespace key

// The key code for the canvas; keys outside the keypad's table pass unchanged.
int mapVirtualKey(int virtualKey);

// A key that belongs to the shell, seen through its key code or the input method's key.
bool isSystemKey(int keyCode, int imeKey);
bool isVolumeKey(int keyCode);
