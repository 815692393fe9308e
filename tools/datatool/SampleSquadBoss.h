#pragma once
// The squad boss's fight: the boss, its squad with their missile and hazards, the rider of its
// last phase and the moving block it waits for.

#include <cstdint>
#include <vector>

namespace datatool {

std::vector<uint8_t> squadBossSprite();
std::vector<uint8_t> squadSprite();
std::vector<uint8_t> riderSprite();
std::vector<uint8_t> blockSprite();

}  // namespace datatool
