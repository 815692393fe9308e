#pragma once
// The traps, hiding places and switched things: the pressure switch and target block, the closet
// and the switched gate, the grabber, the hiding slot with its jaws and jars, and the cycling
// trap.

#include <cstdint>
#include <vector>

namespace datatool {

std::vector<uint8_t> switchSprite();
std::vector<uint8_t> closetSprite();
std::vector<uint8_t> grabberSprite();
std::vector<uint8_t> slotSprite();
std::vector<uint8_t> trapSprite();

}  // namespace datatool
