#pragma once
// The sample game's opening pictures, drawn in code: the boot splashes and the title picture,
// with the names on them in block letters.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datatool/Sketch.h"

namespace datatool {

// The splash bank (boot pack entry 0): frame 0 the studio's picture, shown centred on white,
// frame 1 the game's, shown centred on black above the splash text.
std::vector<uint8_t> sampleSplash();

// The title picture (interface pack entry 0).
std::vector<uint8_t> sampleTitlePicture();

// `text` in block letters of 5 x 7 cells of `cell` pixels, centred on `centreX` with its top at
// `top`, added to the sketch's current frame: capitals, digits and the space.
void blockLetters(Sketch& s, const std::string& text, int centreX, int top, int cell, uint32_t colour);
// The width in pixels of `text` in block letters.
int blockLettersWidth(const std::string& text, int cell);

}  // namespace datatool
