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
}  // namespace key

// The key code for the canvas; keys outside the keypad's table pass unchanged.
int mapVirtualKey(int virtualKey);

// A key that belongs to the shell, seen through its key code or the input method's key.
bool isSystemKey(int keyCode, int imeKey);
bool isVolumeKey(int keyCode);
