#pragma once
// The trigonometry pack the game opens while it boots: entry 0 the cosines of angles 0..64 (256
// steps a turn) in 1/256 units, entry 1 the sines of the same angles, compressed.

#include <cstdint>
#include <optional>
#include <vector>

namespace datatool {

// round(256 cos(i 2 pi / 256)) for i = 0..64.
std::vector<int32_t> cosineTable();
std::optional<std::vector<uint8_t>> trigonometryPack();

}  // namespace datatool
