#include "platform/RasterLoops.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "runtime/Log.h"
#include "runtime/StackTrace.h"

namespace raster {

namespace {

// d + ((s - d) x weight >> 8) per RGB565 channel; s is already widened to each channel's width.
uint16_t blend565(uint16_t d, int sr, int sg, int sb, int weight) {
  int dr = d >> 11, dg = (d >> 5) & 0x3F, db = d & 0x1F;
  int r = (dr + (((sr - dr) * weight) >> 8)) & 0x1F;
  int g = (dg + (((sg - dg) * weight) >> 8)) & 0x3F;
  int b = (db + (((sb - db) * weight) >> 8)) & 0x1F;
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

enum Outcode { kAbove = 1, kBelow = 2, kRight = 4, kLeft = 8 };

int outcode(int x, int y, int width, int height) {
  int code = 0;
  if (y < 0) code |= kAbove;
  if (y >= height) code |= kBelow;
  if (x >= width) code |= kRight;
  if (x < 0) code |= kLeft;
  return code;
}

// Moves (x, y) along the line to the edge named by the first bit of `code`; products in 64 bits
// so that far-away end points cannot overflow.
void moveToEdge(int code, int& x, int& y, int ox, int oy, int width, int height) {
  int64_t x1 = x, y1 = y, dx = int64_t{ox} - x, dy = int64_t{oy} - y;
  if (code & kAbove) {
    x = static_cast<int>(x1 - dx * y1 / dy);
    y = 0;
  } else if (code & kBelow) {
    x = static_cast<int>(x1 + (height - y1) * dx / dy);
    y = height - 1;
  } else if (code & kRight) {
    y = static_cast<int>(y1 + (width - x1) * dy / dx);
    x = width - 1;
  } else {
    y = static_cast<int>(y1 - dy * x1 / dx);
    x = 0;
  }
}

// Unrotated targets, nearly every blit, get a loop of their own over adjacent pixels, which the
// compiler can vectorise.
template <class Pixel>
void blitRows(const uint16_t* src, int srcPitch, int w, int h, const BlitTarget& dst, Pixel pixel) {
  uint16_t* row = dst.first;
  if (dst.pixelStep == 1) {
    for (int y = 0; y < h; ++y, src += srcPitch, row += dst.rowStep)
      for (int x = 0; x < w; ++x) pixel(row[x], src[x]);
    return;
  }
  for (int y = 0; y < h; ++y, src += srcPitch, row += dst.rowStep) {
    uint16_t* out = row;
    for (int x = 0; x < w; ++x, out += dst.pixelStep) pixel(*out, src[x]);
  }
}

template <class Pixel>
void blitRGB32Rows(const int32_t* src, ptrdiff_t srcScan, int w, int h, uint16_t* dst, int pitch, Pixel pixel) {
  for (int y = 0; y < h; ++y, src += srcScan, dst += pitch)
    for (int x = 0; x < w; ++x) pixel(dst[x], static_cast<uint32_t>(src[x]));
}

}  // namespace

// wmemset stores a 32-bit wchar_t: two units at a time, from a 4-byte aligned start.
void Fill16(uint16_t* first, size_t count, uint16_t value) {
  static_assert(sizeof(wchar_t) == 2 * sizeof(uint16_t));
  // A short run, a tile's row or an outline, costs less in eight-unit stores than a call; the
  // last store may overlap the one before it, which writes the same units again.
  constexpr size_t kShortRun = 32;
  if (count <= kShortRun) {
    uint64_t four = value * 0x0001000100010001ull;
    if (count >= 8) {
      const uint64_t eight[2] = {four, four};
      for (size_t i = 0; i + 8 <= count; i += 8) std::memcpy(first + i, eight, sizeof eight);
      if (count % 8) std::memcpy(first + count - 8, eight, sizeof eight);
    } else if (count >= 4) {
      std::memcpy(first, &four, sizeof four);
      std::memcpy(first + count - 4, &four, sizeof four);
    } else {
      for (size_t i = 0; i < count; ++i) first[i] = value;
    }
    return;
  }
  if (reinterpret_cast<uintptr_t>(first) % alignof(wchar_t) != 0) {
    *first++ = value;
    --count;
  }
  std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(value * 0x10001u), count / 2);
  if (count % 2) first[count - 1] = value;
}

void FillRect16(uint16_t* first, int pitch, int w, int h, uint16_t color) {
  if (h <= 0) {
    logLine("FillRect16 h > 0");
    printCurrentStackTrace();
    return;
  }
  // Rows that make up the whole width are one run.
  if (pitch == w) return Fill16(first, static_cast<size_t>(w) * h, color);
  for (int y = 0; y < h; ++y, first += pitch) Fill16(first, static_cast<size_t>(w), color);
}

bool ClipLine(int& x1, int& y1, int& x2, int& y2, int width, int height) {
  int code1 = outcode(x1, y1, width, height), code2 = outcode(x2, y2, width, height);
  while (code1 | code2) {
    if (code1 & code2) return false;
    if (code1) {
      moveToEdge(code1, x1, y1, x2, y2, width, height);
      code1 = outcode(x1, y1, width, height);
    } else {
      moveToEdge(code2, x2, y2, x1, y1, width, height);
      code2 = outcode(x2, y2, width, height);
    }
  }
  return true;
}

// Rows and columns, the outlines of boxes, are the common lines: the same pixels as the stepping
// below, written as a run or down a column.
void DrawLine16(uint16_t* first, int pitch, int dx, int dy, uint16_t color) {
  if (dy == 0) return Fill16(dx < 0 ? first + dx : first, static_cast<size_t>(std::abs(dx)) + 1, color);
  if (dx == 0) {
    ptrdiff_t step = dy < 0 ? -pitch : pitch;
    for (int i = 0, n = std::abs(dy); i <= n; ++i, first += step) *first = color;
    return;
  }
  ptrdiff_t stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -pitch : pitch;
  int ax = std::abs(dx), ay = std::abs(dy);
  bool xMajor = ax >= ay;
  int major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
  ptrdiff_t majorStep = xMajor ? stepX : stepY, minorStep = xMajor ? stepY : stepX;
  int error = 2 * minor - major;
  ptrdiff_t at = 0;
  for (int i = 0; i <= major; ++i) {
    first[at] = color;
    if (error >= 0) {
      at += minorStep;
      error -= 2 * major;
    }
    error += 2 * minor;
    at += majorStep;
  }
}

void Blit16(const uint16_t* src, int srcPitch, int w, int h, const BlitTarget& dst) {
  if (dst.pixelStep == 1) {
    uint16_t* row = dst.first;
    if (srcPitch == w && dst.rowStep == w) {  // rows adjacent on both sides: one copy
      std::memcpy(row, src, sizeof(uint16_t) * w * h);
      return;
    }
    for (int y = 0; y < h; ++y, src += srcPitch, row += dst.rowStep) std::memcpy(row, src, sizeof(uint16_t) * w);
    return;
  }
  blitRows(src, srcPitch, w, h, dst, [](uint16_t& d, uint16_t s) { d = s; });
}

void Blit16Keyed(const uint16_t* src, int srcPitch, int w, int h, const BlitTarget& dst) {
  blitRows(src, srcPitch, w, h, dst, [](uint16_t& d, uint16_t s) {
    if (s != kColorKey) d = s;
  });
}

void Blit4444(const uint16_t* src, int srcPitch, int w, int h, const BlitTarget& dst) {
  blitRows(src, srcPitch, w, h, dst, [](uint16_t& d, uint16_t s) {
    int weight = (s >> 12) * 17;
    d = blend565(d, ((s >> 8) & 0xF) * 2, ((s >> 4) & 0xF) * 4, (s & 0xF) * 2, weight);
  });
}

void BlitRGB32(const int32_t* src, ptrdiff_t srcScan, int w, int h, uint16_t* dst, int pitch) {
  blitRGB32Rows(src, srcScan, w, h, dst, pitch, [](uint16_t& d, uint32_t c) { d = toRgb565(c); });
}

void BlitRGB32Keyed(const int32_t* src, ptrdiff_t srcScan, int w, int h, uint16_t* dst, int pitch) {
  blitRGB32Rows(src, srcScan, w, h, dst, pitch, [](uint16_t& d, uint32_t c) {
    if (c != kTextKey) d = toRgb565(c);
  });
}

void BlitRGB32Alpha(const int32_t* src, ptrdiff_t srcScan, int w, int h, uint16_t* dst, int pitch) {
  blitRGB32Rows(src, srcScan, w, h, dst, pitch, [](uint16_t& d, uint32_t c) {
    uint32_t alpha = c >> 24;
    if (alpha == 255)
      d = toRgb565(c);
    else if (alpha != 0)
      d = blend565(d, (c >> 19) & 0x1F, (c >> 10) & 0x3F, (c >> 3) & 0x1F, static_cast<int>(alpha));
  });
}

void BlitRGB32To4444(const int32_t* src, ptrdiff_t srcScan, int w, int h, uint16_t* dst, int pitch) {
  blitRGB32Rows(src, srcScan, w, h, dst, pitch, [](uint16_t& d, uint32_t c) { d = toArgb4444(c); });
}

}  // namespace raster
