/*
 * Draws fills and text in software, straight into pixel memory, and owns the bitmaps that memory
 * contexts draw into. A drawing call wraps its context in a short-lived Canvas, which picks the
 * screen or the selected bitmap and converts colours to its depth. To show a bitmap, it is
 * created, selected into a memory context, drawn on, and then passed by StretchBlt to the host.
 * FillRect and DrawTextW present nothing themselves; they only set the context's drew flag.
 */
#include "platform/winapi/Gdi.h"

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Host.h"
#include "platform/winapi/Screen.h"
#include "platform/winapi/SystemFont.h"

namespace winapi {

struct Bitmap {
  int width = 0, height = 0;
  int bitCount = 0;
  // Includes the padding that rounds a row up to four bytes, so step between rows with this and
  // not with the width.
  int rowBytes = 0;
  // The caller of CreateDIBSection holds a pointer into this vector, so it must not be resized
  // while the bitmap lives.
  std::vector<uint8_t> pixels;
};

namespace {
struct Brush {
  uint32_t colorRef;
};
struct Font {};

const Brush kBlackBrush{0x000000};
const Font kSystemFont{};
int bitmapCount = 0;

constexpr int kMaxBitmapSide = 4096;

// Keeps the top 5, 6 and 5 bits of red, green and blue. For 0xFF8040 red is 0x40, green 0x80 and
// blue 0xFF, which gives 0x4000 | 0x0400 | 0x001F = 0x441F.
uint16_t toRgb565(uint32_t colorRef) {
  uint32_t r = colorRef & 0xFF, g = (colorRef >> 8) & 0xFF, b = (colorRef >> 16) & 0xFF;
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A colour reference (red in the low byte) as a 32-bit pixel (blue in the low byte).
uint32_t toPixel32(uint32_t colorRef) {
  // Swaps the red and blue bytes and leaves the top byte zero: 0x112233 becomes 0x332211.
  return (colorRef & 0xFF) << 16 | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

// What a context draws on: the screen, or the bitmap selected into a memory context.
class Canvas {
 public:
  // A memory context with no bitmap leaves the size at zero, so plot and fill clip everything away
  // and never reach the null pixel pointer.
  explicit Canvas(const DeviceContext& dc) {
    if (!dc.memory) {
      Screen s = screen();
      pixels_ = reinterpret_cast<uint8_t*>(s.pixels);
      width_ = s.width;
      height_ = s.height;
      rowBytes_ = s.width * 2;
      bitCount_ = 16;
    } else if (dc.bitmap) {
      pixels_ = dc.bitmap->pixels.data();
      width_ = dc.bitmap->width;
      height_ = dc.bitmap->height;
      rowBytes_ = dc.bitmap->rowBytes;
      bitCount_ = dc.bitmap->bitCount;
    }
  }

  void plot(int x, int y, uint32_t colorRef) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* row = pixels_ + static_cast<size_t>(y) * rowBytes_;
    if (bitCount_ == 16)
      reinterpret_cast<uint16_t*>(row)[x] = toRgb565(colorRef);
    else
      reinterpret_cast<uint32_t*>(row)[x] = toPixel32(colorRef);
  }

  // Row by row; 32-bit rows through the C library's wide fill (wchar_t is 32 bits here).
  void fill(Rect r, uint32_t colorRef) const {
    // The right and bottom edges are exclusive. Clipping comes before the count is taken, since a
    // negative width would become a huge size_t.
    int left = std::max(r.left, 0), right = std::min(r.right, width_);
    if (left >= right) return;
    auto count = static_cast<size_t>(right - left);
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, height_); ++y) {
      uint8_t* row = pixels_ + static_cast<size_t>(y) * rowBytes_;
      if (bitCount_ == 16)
        std::fill_n(reinterpret_cast<uint16_t*>(row) + left, count, toRgb565(colorRef));
      else
        std::wmemset(reinterpret_cast<wchar_t*>(row) + left, static_cast<wchar_t>(toPixel32(colorRef)), count);
    }
  }

 private:
  uint8_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, rowBytes_ = 0, bitCount_ = 0;
};

int lineWidth(std::wstring_view line) {
  int width = 0;
  for (wchar_t c : line) width += SystemFont::instance().advance(c);
  return width;
}

bool isRgb565(const BitmapInfo& info) {
  return info.header.compression == kCompressionBitFields && info.masks[0] == 0xF800 && info.masks[1] == 0x07E0 &&
         info.masks[2] == 0x001F;
}
}  // namespace

GdiObject GetStockObject(int object) {
  if (object == kStockBlackBrush) return &kBlackBrush;
  if (object == kStockSystemFont) return &kSystemFont;
  return nullptr;
}

GdiObject SelectObject(DCHandle dc, GdiObject object) {
  if (!dc || !object) return nullptr;
  if (object == &kSystemFont) {
    // A context with no font yet reports the system font, so the caller gets a non-null object it
    // can select again later.
    GdiObject previous = dc->font ? dc->font : &kSystemFont;
    dc->font = object;
    return previous;
  }
  if (!dc->memory || object == &kBlackBrush) return nullptr;
  Bitmap* previous = dc->bitmap;
  // Whatever is not a stock object is taken for a Bitmap, so the pointer must come from
  // CreateDIBSection and still be alive.
  dc->bitmap = static_cast<Bitmap*>(const_cast<void*>(object));
  return previous;
}

bool DeleteObject(GdiObject object) {
  if (!object || object == &kBlackBrush || object == &kSystemFont) return false;
  // The context holds only a pointer to its bitmap, so a deleted one must not be drawn on or
  // blitted through any context afterwards.
  delete static_cast<const Bitmap*>(object);
  --bitmapCount;
  return true;
}

int FillRect(DCHandle dc, const Rect* rect, GdiObject brush) {
  if (!dc || !rect || brush != &kBlackBrush) return 0;
  Canvas(*dc).fill(*rect, static_cast<const Brush*>(brush)->colorRef);
  dc->drew = true;
  return 1;
}

uint32_t SetTextColor(DCHandle dc, uint32_t colorRef) { return dc ? std::exchange(dc->textColor, colorRef) : 0; }

uint32_t SetBkColor(DCHandle dc, uint32_t colorRef) { return dc ? std::exchange(dc->backgroundColor, colorRef) : 0; }

int SetBkMode(DCHandle dc, int mode) { return dc ? std::exchange(dc->backgroundMode, mode) : 0; }

int DrawTextW(DCHandle dc, const wchar_t* text, int count, Rect* rect, uint32_t format) {
  if (!dc || !text || !rect) return 0;
  // A negative count means the text ends at its null character.
  std::wstring_view all = count < 0 ? std::wstring_view(text) : std::wstring_view(text, static_cast<size_t>(count));
  SystemFont& font = SystemFont::instance();
  Canvas canvas(*dc);
  int top = rect->top;
  // The `<=` gives empty text, or the part after a final newline, a line of its own. For "ab\ncd"
  // the starts are 0 and 3, and the next one, 6, is past the size of 5 and ends the loop.
  for (size_t start = 0; start <= all.size();) {
    size_t end = std::min(all.find(L'\n', start), all.size());
    std::wstring_view line = all.substr(start, end - start);
    int width = lineWidth(line);
    int penX = rect->left;
    if (format & kDrawTextCenter) penX += (rect->right - rect->left - width) / 2;
    if (dc->backgroundMode == kBackgroundOpaque)
      canvas.fill(Rect{penX, top, penX + width, top + font.lineHeight()}, dc->backgroundColor);
    for (wchar_t c : line) {
      font.draw(c, penX, top + font.ascent(), [&](int x, int y) { canvas.plot(x, y, dc->textColor); });
      penX += font.advance(c);
    }
    top += font.lineHeight();
    start = end + 1;
  }
  dc->drew = true;
  return top - rect->top;
}

bool GetTextMetricsW(DCHandle dc, TextMetrics* metrics) {
  SystemFont& font = SystemFont::instance();
  // A line height of zero is treated as having no usable font, and the call fails.
  if (!dc || !metrics || font.lineHeight() == 0) return false;
  *metrics = TextMetrics{};
  metrics->height = font.lineHeight();
  metrics->ascent = font.ascent();
  metrics->descent = font.lineHeight() - font.ascent();
  metrics->averageCharWidth = font.advance(L'x');
  metrics->maxCharWidth = font.advance(L'W');
  return true;
}

bool GetTextExtentExPointW(DCHandle dc, const wchar_t* text, int count, int maxExtent, int* fit, int* dx, Size* size) {
  SystemFont& font = SystemFont::instance();
  if (!dc || !text || count < 0 || !size || font.lineHeight() == 0) return false;
  int width = 0, fitted = 0;
  for (int i = 0; i < count; ++i) {
    width += font.advance(text[i]);
    if (dx) dx[i] = width;
    // With advances of 5, 5 and 5 and a limit of 12, `dx` gets 5, 10 and 15 and `fit` gets 2. The
    // returned size still covers all the characters, 15 wide.
    if (width <= maxExtent) fitted = i + 1;
  }
  if (fit) *fit = fitted;
  *size = Size{width, font.lineHeight()};
  return true;
}

GdiObject CreateDIBSection(DCHandle, const BitmapInfo* info, uint32_t usage, void** bits, void*, uint32_t) {
  if (!info || !bits || usage != kDibRgbColors || info->header.size != kBitmapInfoHeaderSize) return nullptr;
  const BitmapInfoHeader& h = info->header;
  // The height is widened before it is negated because the lowest 32-bit value has no positive
  // counterpart. Converted back to int it is negative again, and the range check below rejects it.
  int width = h.width, height = h.height < 0 ? -static_cast<int64_t>(h.height) : h.height;
  bool layout = (h.bitCount == 16 && isRgb565(*info)) || (h.bitCount == 32 && h.compression == kCompressionRgb);
  if (!layout || h.planes != 1 || width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide)
    return nullptr;
  auto* bitmap = new Bitmap;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->bitCount = h.bitCount;
  // Rounds the row up to whole 32-bit units: 3 pixels of 16 bits are 48 bits, which take 8 bytes
  // and not 6. The side limit checked above keeps this product small.
  bitmap->rowBytes = ((width * h.bitCount + 31) / 32) * 4;
  bitmap->pixels.assign(static_cast<size_t>(bitmap->rowBytes) * height, 0);
  *bits = bitmap->pixels.data();
  ++bitmapCount;
  return bitmap;
}

int SetStretchBltMode(DCHandle dc, int mode) { return dc ? std::exchange(dc->stretchMode, mode) : 0; }

bool StretchBlt(DCHandle dest, int, int, int width, int height, DCHandle source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, uint32_t rop) {
  // Only a memory context with a bitmap can be the source, and only a window context the
  // destination.
  if (!dest || !source || dest->memory || !source->memory || !source->bitmap || rop != kSourceCopy) return false;
  const Bitmap& b = *source->bitmap;
  // The source rectangle must lie wholly inside the bitmap, because the host is given a bare
  // pointer into it. The destination size is checked but not passed on.
  if (b.bitCount != 16 || width < 1 || height < 1 || sourceX < 0 || sourceY < 0 || sourceWidth < 1 ||
      sourceHeight < 1 || sourceX + sourceWidth > b.width || sourceY + sourceHeight > b.height)
    return false;
  const auto* first = reinterpret_cast<const uint16_t*>(b.pixels.data() + static_cast<size_t>(sourceY) * b.rowBytes) + sourceX;
  // The stride is in pixels, hence the halved byte count; it can exceed the width because of row
  // padding.
  host::current().present(first, sourceWidth, sourceHeight, b.rowBytes / 2);
  return true;
}

int liveBitmaps() { return bitmapCount; }

}  // namespace winapi
