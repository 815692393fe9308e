#pragma once
// A player's level (0-100) as the wave-out volume word and back.

#include <algorithm>
#include <cstdint>

// Both halves: a stereo device takes the high word for its right channel.
inline uint32_t deviceVolumeOf(int32_t level) {
  uint32_t half = static_cast<uint32_t>(std::clamp(level, 0, 100)) * 65535 / 100;
  return half | half << 16;
}

// The low word, which every device has.
inline int32_t levelOf(uint32_t deviceVolume) { return static_cast<int32_t>((deviceVolume & 0xFFFF) * 100 / 65535); }
