#pragma once
// The key bits the game tests: one per device key, and the masks that pair a direction key with
// its digit.

#include <cstdint>

namespace KeyBits {
inline constexpr int32_t kHash = 0x400;
inline constexpr int32_t kStar = 0x800;
inline constexpr int32_t kLeft = 0x1000;
inline constexpr int32_t kRight = 0x2000;
inline constexpr int32_t kUp = 0x4000;
inline constexpr int32_t kDown = 0x8000;
inline constexpr int32_t kFire = 0x10000;
inline constexpr int32_t kRightSoftKey = 0x20000;
inline constexpr int32_t kLeftSoftKey = 0x40000;
constexpr int32_t digit(int d) { return 1 << d; }

// A direction key together with its digit.
inline constexpr int32_t kSelectMask = 0x50020;  // left soft key, fire, '5'
inline constexpr int32_t kFireMask = 0x10020;    // fire, '5'
inline constexpr int32_t kUpMask = 0x4004;
inline constexpr int32_t kDownMask = 0x8100;
inline constexpr int32_t kLeftMask = 0x1010;
inline constexpr int32_t kRightMask = 0x2040;
inline constexpr int32_t kBackMask = 0x20000;
}  // namespace KeyBits
