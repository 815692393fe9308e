/*
 * Draws strings off screen with GDI's stock system font. Each call to measure or render opens its
 * own TextContext, so no GDI state passes between calls. render sizes a 32-bit bitmap by extent,
 * draws into it and copies the shared area into the caller's buffer; anchor is arithmetic alone.
 */
#include "platform/TextRenderer.h"

#include <algorithm>
#include <cstring>

#include "platform/Graphics.h"
#include "platform/winapi/Gdi.h"

using namespace winapi;

namespace TextRenderer {

namespace {

// A memory context with the system font, released when the scope ends.
class TextContext {
 public:
  TextContext() : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_) SelectObject(dc_, GetStockObject(kStockSystemFont));
  }
  ~TextContext() {
    if (dc_) DeleteDC(dc_);
  }
  // A copy would delete the same context a second time.
  TextContext(const TextContext&) = delete;
  TextContext& operator=(const TextContext&) = delete;
  DCHandle dc() const { return dc_; }

 private:
  DCHandle dc_;
};

Size extent(DCHandle dc, const std::wstring& text) {
  Size size;
  // With no fit count asked for, GDI ignores the maximum width of 0 and measures the whole text.
  if (!GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr, nullptr, &size)) return {};
  return size;
}

}  // namespace

int measure(const std::wstring& text) {
  TextContext context;
  return context.dc() ? extent(context.dc(), text).cx : 0;
}

bool render(const std::wstring& text, int32_t* pixels, int rowPixels, int width, int height, uint32_t color) {
  TextContext context;
  if (!context.dc()) return false;
  Size size = extent(context.dc(), text);
  // Empty text ends here, before a bitmap without pixels is asked for.
  if (size.cx < 1 || size.cy < 1) return false;

  BitmapInfo info;
  info.header.size = kBitmapInfoHeaderSize;
  info.header.width = size.cx;
  info.header.height = -size.cy;  // top-down rows
  info.header.planes = 1;
  info.header.bitCount = 32;
  info.header.compression = kCompressionRgb;
  info.header.sizeImage = static_cast<uint32_t>(size.cx * size.cy * 4);
  void* bits = nullptr;
  GdiObject dib = CreateDIBSection(context.dc(), &info, kDibRgbColors, &bits, nullptr, 0);
  if (!dib) return false;
  // Rows are padded to 4 bytes, which 32-bit pixels already fill: 10 pixels give 351 >> 3 = 43,
  // masked to 40.
  int dibRowBytes = ((size.cx * 32 + 31) >> 3) & ~3;

  SelectObject(context.dc(), dib);
  // A colour reference has red in its low byte.
  SetTextColor(context.dc(), (color & 0xFF) << 16 | (color & 0xFF00) | ((color >> 16) & 0xFF));
  // Blue is the high byte here, so 0x1FF800 reaches the bitmap as pixel 0x0000F81F, the
  // raster::kTextKey that BlitRGB32Keyed skips.
  SetBkColor(context.dc(), kBackgroundColorRef);
  // A transparent mode would leave the pixels around the glyphs without the key colour.
  SetBkMode(context.dc(), kBackgroundOpaque);
  Rect box{0, 0, size.cx, size.cy};
  DrawTextW(context.dc(), text.data(), static_cast<int>(text.size()), &box, 0);

  // The bitmap is the extent's size, the buffer the font's: copy what both hold.
  int rows = std::min(size.cy, height), columns = std::min(size.cx, width);
  for (int y = 0; y < rows; ++y)
    std::memcpy(pixels + static_cast<ptrdiff_t>(y) * rowPixels, static_cast<const uint8_t*>(bits) + y * dibRowBytes,
                static_cast<size_t>(columns) * 4);
  DeleteObject(dib);
  return true;
}

// When bits of one axis conflict, the later test wins. Centring rounds the half width down: width
// 41 at x 100 starts at 80.
Position anchor(int width, int height, int ascent, int anchorBits, int x, int y) {
  if (anchorBits == 0) anchorBits = Anchor::kTop | Anchor::kLeft;
  Position p{0, 0};
  if (anchorBits & Anchor::kLeft) p.x = x;
  if (anchorBits & Anchor::kTop) p.y = y;
  if (anchorBits & Anchor::kRight) p.x = x - width;
  if (anchorBits & Anchor::kBottom) p.y = y - height;
  if (anchorBits & Anchor::kHCenter) p.x = x - (width >> 1);
  if (anchorBits & Anchor::kBaseline) p.y = y - ascent;
  return p;
}

}  // namespace TextRenderer
