#pragma once
// The pictures over the play: the prompt and hint icons, the HUD, the popup box with the
// speakers' portraits, the level select's pictures and the touch pad.

#include <cstdint>
#include <vector>

namespace datatool {

std::vector<uint8_t> iconSprite();
std::vector<uint8_t> hudSprite();
std::vector<uint8_t> popupSprite();
// A level picture in its chapter's colours of sky, land and sun.
std::vector<uint8_t> pictureSprite(uint32_t sky, uint32_t land, uint32_t sun);
std::vector<uint8_t> touchPadSprite();

}  // namespace datatool
