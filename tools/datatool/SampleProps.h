#pragma once
// The fixtures the player climbs, hangs from, rides and passes: the rope handle, the checkpoint
// and zone posts, the crates, the springboards, the holding object and the grab bar.

#include <cstdint>
#include <vector>

namespace datatool {

std::vector<uint8_t> handleSprite();
std::vector<uint8_t> zoneSprite();
std::vector<uint8_t> crateSprite();
std::vector<uint8_t> springboardSprite();
std::vector<uint8_t> holderSprite();
std::vector<uint8_t> grabBarSprite();

}  // namespace datatool
