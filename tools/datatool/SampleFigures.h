#pragma once
// The hooded figures: the player, the soldiers and heavy guards, the duelling boss and the
// market's walkers and crowd, each a bank of posed animations with its feet on the line y = 0.

#include <cstdint>
#include <vector>

namespace datatool {

std::vector<uint8_t> playerSprite();
std::vector<uint8_t> duelBossSprite();
std::vector<uint8_t> soldierSprite();
std::vector<uint8_t> walkerSprite();
std::vector<uint8_t> crowdSprite();

}  // namespace datatool
