#pragma once
// The numbers of the sprite bank file, read by `Brevix` and written by datatool's
// SpriteBankWriter: bank flags, the module kind bytes, the module pixel encodings with the alpha
// plane's run marker, the palette colour formats and the frame-module flag of a nested frame.

#include <cstdint>

// Bank flags: which sections and field widths the bank has.
namespace BankFlag {
inline constexpr int kPalettedModules = 0x8;
inline constexpr int kWideModuleSize = 0x10;
inline constexpr int kModulePositions = 0x20;
inline constexpr int kWideDataLengths = 0x80;
inline constexpr int kWideFrameValues = 0x400;
inline constexpr int kComputedBounds = 0x1000;
inline constexpr int kModulePalettes = 0x4000;
inline constexpr int kFrameRects = 0x8000;
inline constexpr int kWideAnimOffsets = 0x40000;
inline constexpr int kPalettes = 0x1000000;
inline constexpr int kPngTemplate = 0x20000000;
}  // namespace BankFlag

// The kind byte that starts each module.
namespace BankModuleByte {
inline constexpr int8_t kImage = 0;
inline constexpr int8_t kRectOutline = -1;
inline constexpr int8_t kFilledRect = -2;
inline constexpr int8_t kEmptyBox = -3;
inline constexpr int8_t kArcOutline = -4;
inline constexpr int8_t kFilledArc = -5;
inline constexpr int8_t kTriangleOutline = -6;
inline constexpr int8_t kFilledTriangle = -7;
}  // namespace BankModuleByte

// A frame module's flag byte: transform bits (0-7), and this bit when it names a frame, not a module.
inline constexpr int kFrameModuleNestedFrame = 0x10;

namespace ModulePixels {

// Module pixel encodings.
inline constexpr int kOneBit = 0x0200;
inline constexpr int kTwoBits = 0x0400;
inline constexpr int kFourBits = 0x1600;
inline constexpr int kEightBits = 0x5602;
inline constexpr int kByteRuns = 0x56F2;
inline constexpr int kPackedRuns = 0x64F0;
inline constexpr int kPackedRunsAlpha = 0xA640;
inline constexpr int kByteRunsAlpha = 0xA256;

// In an alpha plane, this byte starts a run: count, then the alpha value.
inline constexpr int kAlphaRunMarker = 254;

// Palette colour formats.
inline constexpr int kArgb8888 = 0x8888;
inline constexpr int kArgb1555 = 0x5515;
inline constexpr int kRgb565 = 0x6505;

// The 565 colour that stands for a transparent palette entry.
inline constexpr uint16_t kRgb565Transparent = 0xF81F;

}  // namespace ModulePixels
