#pragma once
// KSLib's render requests and translucent fill tile: the game sets request bits to ask for a
// redraw, and translucent rectangles are a grid of blits of one 16 x 16 image of the colour.

#include <cstdint>

#include "runtime/StaticClass.h"

class javax_microedition_lcdui_Image;

struct KSLibRenderStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("KSLib");

  int32_t renderOptions;   // bits set and cleared by the game; nothing reads them back
  int32_t renderRequests;  // bits 0-4, set along with the same option bits
  int32_t fillTileColour;
  javax_microedition_lcdui_Image* fillTileImage;

  void roots(RootTable& table) { table.add(fillTileImage); }
};
