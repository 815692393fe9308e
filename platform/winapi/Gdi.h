#pragma once
// GDI of the stand-in: stock objects, rectangle fills and system-font text on window and memory
// device contexts, DIB sections (the bitmaps memory contexts draw into), and the stretch blit
// that puts a bitmap on the screen.

#include "platform/winapi/DeviceContext.h"

namespace winapi {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct Size {
  int32_t cx = 0, cy = 0;
};

// Stock objects.
inline constexpr int kStockBlackBrush = 4;
inline constexpr int kStockSystemFont = 13;

inline constexpr int kBackgroundTransparent = 1;
inline constexpr int kBackgroundOpaque = 2;
inline constexpr uint32_t kDrawTextCenter = 0x1;

// Bitmap headers: pixel layouts and the colour table's use.
inline constexpr uint32_t kBitmapInfoHeaderSize = 40;
inline constexpr uint32_t kCompressionRgb = 0;
inline constexpr uint32_t kCompressionBitFields = 3;
inline constexpr uint32_t kDibRgbColors = 0;

// Stretch modes and raster operations.
inline constexpr int kStretchColorOnColor = 3;
inline constexpr int kStretchHalftone = 5;
inline constexpr uint32_t kSourceCopy = 0xCC0020;

struct BitmapInfoHeader {
  uint32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;  // negative: rows run top-down
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t sizeImage = 0;
  int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
  uint32_t colorsUsed = 0, colorsImportant = 0;
};

// The header and, for bit-field layouts, the red, green and blue masks.
struct BitmapInfo {
  BitmapInfoHeader header;
  uint32_t masks[3] = {};
};

struct TextMetrics {
  int32_t height = 0;
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t internalLeading = 0;
  int32_t externalLeading = 0;
  int32_t averageCharWidth = 0;
  int32_t maxCharWidth = 0;
};

GdiObject GetStockObject(int object);
// Fonts into any context, bitmaps into memory contexts; the previous object of that kind.
GdiObject SelectObject(DCHandle dc, GdiObject object);
bool DeleteObject(GdiObject object);
int FillRect(DCHandle dc, const Rect* rect, GdiObject brush);
uint32_t SetTextColor(DCHandle dc, uint32_t colorRef);
uint32_t SetBkColor(DCHandle dc, uint32_t colorRef);
int SetBkMode(DCHandle dc, int mode);
// Lines end at '\n'; each is centred in the rectangle when asked. An opaque background fills
// each line's box first. Returns the text's height.
int DrawTextW(DCHandle dc, const wchar_t* text, int count, Rect* rect, uint32_t format);
bool GetTextMetricsW(DCHandle dc, TextMetrics* metrics);
// The width and height of `count` characters; `fit` and `dx` (per-character ends) as asked.
bool GetTextExtentExPointW(DCHandle dc, const wchar_t* text, int count, int maxExtent, int* fit, int* dx, Size* size);

// 16-bit (RGB565 bit fields) and 32-bit bitmaps; `*bits` receives the pixels. Null on a
// layout the stand-in does not have or sizes beyond 4096.
GdiObject CreateDIBSection(DCHandle dc, const BitmapInfo* info, uint32_t usage, void** bits, void* section,
                           uint32_t offset);
int SetStretchBltMode(DCHandle dc, int mode);
// From a memory context's bitmap onto a window context: the source rectangle is what the host
// shows, stretched over its window. Other pairs are not drawn.
bool StretchBlt(DCHandle dest, int x, int y, int width, int height, DCHandle source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, uint32_t rop);

// DIB sections made and not yet deleted.
int liveBitmaps();

}  // namespace winapi
