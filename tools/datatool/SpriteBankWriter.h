#pragma once
// Writes sprite banks: modules of every kind, frames of frame modules with rectangle lists and
// bounding boxes, animations, palettes in the three colour formats with module pixels in any of
// the eight encodings, or one PNG template recoloured per palette.

#include <cstdint>
#include <vector>

#include "framework/SpriteBankFormat.h"

namespace datatool {

// Module kind bytes of the file.
enum class ModuleKind : int8_t {
  kImage = BankModuleByte::kImage,
  kRectOutline = BankModuleByte::kRectOutline,
  kFilledRect = BankModuleByte::kFilledRect,
  kEmptyBox = BankModuleByte::kEmptyBox,
  kArcOutline = BankModuleByte::kArcOutline,
  kFilledArc = BankModuleByte::kFilledArc,
  kTriangleOutline = BankModuleByte::kTriangleOutline,
  kFilledTriangle = BankModuleByte::kFilledTriangle,
};

struct BankModule {
  ModuleKind kind = ModuleKind::kImage;
  int x = 0, y = 0;  // source position (flag 0x20)
  int w = 0, h = 0;
  uint32_t colour = 0;                // drawn kinds
  int params[4] = {};                 // arcs: start, arc angle; triangles: two corners
  std::vector<uint8_t> pixels;        // image modules: w x h palette indexes
  std::vector<uint8_t> alpha;         // alpha encodings: w x h alphas (empty: all 0xFF)
};

struct BankFrameModule {
  int index = 0;  // module, or frame when flags has 16
  int x = 0, y = 0;
  int palette = 0;  // flag 0x4000
  int flags = 0;    // transform bits and 16; the writer adds the high index bits
};

struct BankRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct BankFrame {
  std::vector<BankFrameModule> modules;
  std::vector<BankRect> rects;  // flag 0x8000
  BankRect bounds;              // stored unless flag 0x1000
};

struct BankAnimFrame {
  int frame = 0;
  int time = 1;
  int x = 0, y = 0;
  int flags = 0;  // transform bits; the writer adds the high frame bits
};

struct BankAnim {
  std::vector<BankAnimFrame> frames;
};

struct SpriteBank {
  uint32_t flags = 0;
  std::vector<BankModule> modules;
  std::vector<BankFrame> frames;
  std::vector<BankAnim> anims;

  // Palettes, ARGB, each of `colourCount` colours (flags 0x1000000 or 0x20000000).
  int colourFormat = ModulePixels::kArgb8888;
  int colourCount = 16;
  std::vector<std::vector<uint32_t>> palettes;
  int encoding = ModulePixels::kFourBits;

  // PNG template (flag 0x20000000): one indexed image holding every image module at its source
  // position; its pixels are made from the modules.
  int templateWidth = 0, templateHeight = 0;
};

// The encoded pixels of one image module.
std::vector<uint8_t> encodeModulePixels(int encoding, int colourCount, const BankModule& module);
// One palette colour in a colour format (2 or 4 bytes, little-endian).
std::vector<uint8_t> encodeColour(int format, uint32_t argb);
// The template PNG of a bank in PNG mode, with palette 0.
std::vector<uint8_t> writePngTemplate(const SpriteBank& bank);
// PLTE data and CRC, then tRNS data and CRC, of one palette.
std::vector<uint8_t> pngPaletteChunks(const std::vector<uint32_t>& palette);

std::vector<uint8_t> writeSpriteBank(const SpriteBank& bank);

}  // namespace datatool
