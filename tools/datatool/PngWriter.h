#pragma once
// PNG files as the game's images are stored: 8-bit palette-indexed, with a transparency chunk.

#include <cstdint>
#include <vector>

namespace datatool {

// width x height palette indexes, row after row; palette colours ARGB. Throws
// std::runtime_error when libpng refuses the image.
std::vector<uint8_t> writeIndexedPng(int width, int height, const std::vector<uint8_t>& pixels,
                                     const std::vector<uint32_t>& palette);

// width x height colours (0xRRGGBB), row after row, as an RGB PNG (pictures of the screen).
// Throws std::runtime_error when libpng refuses the image.
std::vector<uint8_t> writeRgbPng(int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace datatool
