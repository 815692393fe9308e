#pragma once
// The pixel loops under Graphics. Callers clip first: the loops themselves test no bounds.
// Pitches are in 16-bit units; blit steps are signed offsets in 16-bit units of the target, so a
// transform only changes the steps, never adds a pass.

#include <cstddef>
#include <cstdint>

namespace raster {

inline constexpr uint16_t kColorKey = 0xF81F;       // transparent in keyed RGB565 images
inline constexpr uint32_t kTextKey = 0x0000F81Fu;   // background of rendered text

// ARGB to RGB565, each channel truncated.
constexpr uint16_t toRgb565(uint32_t argb) {
  return static_cast<uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F));
}

// ARGB to ARGB4444, each channel truncated.
constexpr uint16_t toArgb4444(uint32_t argb) {
  return static_cast<uint16_t>(((argb >> 16) & 0xF000) | ((argb >> 12) & 0x0F00) | ((argb >> 8) & 0x00F0) |
                               ((argb & 0xFF) >> 4));
}

// Where a blit writes: the first target pixel and the steps per source pixel and source row.
struct BlitTarget {
  uint16_t* first;
  ptrdiff_t pixelStep;
  ptrdiff_t rowStep;
};

// `count` 16-bit units from `first` set to `value`: short runs by plain stores, longer ones through
// the C library's widest fill.
void Fill16(uint16_t* first, size_t count, uint16_t value);
void FillRect16(uint16_t* first, int pitch, int w, int h, uint16_t color);

// Cohen-Sutherland against a clip of width x height at the origin; false when nothing is left.
bool ClipLine(int& x1, int& y1, int& x2, int& y2, int width, int height);
// Bresenham from `first`, both end points plotted.
void DrawLine16(uint16_t* first, int pitch, int dx, int dy, uint16_t color);

// Sources are w x h pixels, rows `srcPitch` units apart.
void Blit16(const uint16_t* src, int srcPitch, int w, int h, const BlitTarget& dst);
void Blit16Keyed(const uint16_t* src, int srcPitch, int w, int h, const BlitTarget& dst);
void Blit4444(const uint16_t* src, int srcPitch, int w, int h, const BlitTarget& dst);

// ARGB sources, rows `srcScan` ints apart, into a target of `pitch` units per row.
void BlitRGB32(const int32_t* src, ptrdiff_t srcScan, int w, int h, uint16_t* dst, int pitch);
void BlitRGB32Keyed(const int32_t* src, ptrdiff_t srcScan, int w, int h, uint16_t* dst, int pitch);
void BlitRGB32Alpha(const int32_t* src, ptrdiff_t srcScan, int w, int h, uint16_t* dst, int pitch);
void BlitRGB32To4444(const int32_t* src, ptrdiff_t srcScan, int w, int h, uint16_t* dst, int pitch);

}  // namespace raster
