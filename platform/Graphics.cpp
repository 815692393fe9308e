#include "platform/Graphics.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/RasterLoops.h"
#include "platform/TextRenderer.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"
#include "runtime/String.h"

namespace {

void report(const char* message) {
  logLine("%s", message);
  printCurrentStackTrace();
}

// Java int addition: wraps instead of overflowing.
int32_t add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// Indexed by the Sprite transform. Bit 4: the source's axes are swapped on the target; bits 1
// and 2 tell which end of the source a cut at each target edge removes.
constexpr uint8_t kTransformFlags[8] = {0, 2, 1, 3, 6, 4, 7, 5};

// The part of [a, b] (either way round) inside [0, size), as the line clipper would leave it.
bool clampSpan(int& a, int& b, int size) {
  if (std::max(a, b) < 0 || std::min(a, b) >= size) return false;
  a = std::clamp(a, 0, size - 1);
  b = std::clamp(b, 0, size - 1);
  return true;
}

// A row or a column against a clip of width x height at the origin: what Cohen-Sutherland leaves
// of it, without its stepping to the edges.
bool clipAxisLine(int& x1, int& y1, int& x2, int& y2, int width, int height) {
  if (y1 == y2) return y1 >= 0 && y1 < height && clampSpan(x1, x2, width);
  return x1 >= 0 && x1 < width && clampSpan(y1, y2, height);
}

// Cuts the span [pos, pos + len) to [low, high) as fillRect does; false when nothing is left.
bool cutSpan(int64_t& pos, int64_t& len, int low, int high) {
  if (pos < low) {
    if (pos + len < low) return false;
    len -= low - pos;
    pos = low;
  }
  if (pos + len > high) len = high - pos;
  return len >= 1;
}

// Cuts drawRegion's target span [pos, pos + len) to [low, high). A cut removes source from the
// end that lands at that edge, so the source position moves only when that end is its start.
void cutSourceSpan(int64_t& pos, int64_t& len, int64_t& sourcePos, bool reversed, int low, int high) {
  if (int64_t cut = low - pos; cut > 0) {
    len -= cut;
    pos = low;
    if (!reversed) sourcePos += cut;
  }
  if (int64_t cut = pos + len - high; cut > 0) {
    len -= cut;
    if (reversed) sourcePos += cut;
  }
}

// Writes one primitive's pixels straight into the target's rows: the translation, clip and
// colour are taken once, and each pixel or row span costs a compare and a store, where a
// fillRect of one pixel or one row costs a call with its whole set-up.
class RowWriter {
 public:
  explicit RowWriter(const javax_microedition_lcdui_Graphics& g)
      : pixels_(g.target->pixelData()), pitch_(g.target->rowPixels()), translateX_(g.translateX),
        translateY_(g.translateY), clipX1_(g.clipX1), clipY1_(g.clipY1), clipX2_(g.clipX2), clipY2_(g.clipY2),
        colour_(raster::toRgb565(static_cast<uint32_t>(g.color))) {}

  // The pixel fillRect(x, y, 1, 1) would set.
  void pixel(int32_t x, int32_t y) const {
    int64_t px = add(x, translateX_), py = add(y, translateY_);
    if (px < clipX1_ || px >= clipX2_ || py < clipY1_ || py >= clipY2_) return;
    pixels_[py * pitch_ + px] = colour_;
  }

  // The pixels fillRect(x, y, w, 1) would set.
  void span(int32_t x, int32_t y, int64_t w) const {
    int64_t py = add(y, translateY_);
    if (py < clipY1_ || py >= clipY2_) return;
    int64_t left = add(x, translateX_);
    if (!cutSpan(left, w, clipX1_, clipX2_)) return;
    raster::Fill16(pixels_ + py * pitch_ + left, static_cast<size_t>(w), colour_);
  }

 private:
  uint16_t* pixels_;
  int pitch_;
  int32_t translateX_, translateY_, clipX1_, clipY1_, clipX2_, clipY2_;
  uint16_t colour_;
};

// Midpoint ellipse of half-axes a and b from (0, b), calling `visit(dx, dy)` for every point of
// the first quadrant; dx never falls and dy never rises. The decision values carry the quarter
// that the 16.16 form rounds by adding one half.
template <class Visit>
void stepEllipse(int64_t a, int64_t b, Visit visit) {
  int64_t a2 = a * a, b2 = b * b, px = 0, py = b;
  int64_t d = b2 - a2 * b + (a2 + 2) / 4;
  visit(0, static_cast<int>(py));
  while (2 * b2 * px < 2 * a2 * py) {
    ++px;
    if (d < 0) {
      d += 2 * b2 * px + b2;
    } else {
      --py;
      d += 2 * b2 * px - 2 * a2 * py + b2;
    }
    visit(static_cast<int>(px), static_cast<int>(py));
  }
  d = b2 * (px * px + px) + (b2 + 2) / 4 + a2 * (py - 1) * (py - 1) - a2 * b2;
  while (py > 0) {
    --py;
    if (d > 0) {
      d += a2 - 2 * a2 * py;
    } else {
      ++px;
      d += 2 * b2 * px - 2 * a2 * py + a2;
    }
    visit(static_cast<int>(px), static_cast<int>(py));
  }
}

// Quadrants of an arc: 0 upper right, 1 upper left, 2 lower left, 3 lower right.
constexpr unsigned kUpperRight = 1, kUpperLeft = 2, kLowerLeft = 4, kLowerRight = 8;

// The filled rows of one dy: from the centre out to dx on each side whose quadrant is drawn.
// At dy 0 the upper and lower rows are one row.
void fillEllipseRows(const RowWriter& rows, int32_t cx, int32_t cy, int dx, int dy, unsigned quadrants) {
  auto row = [&](int32_t y, bool left, bool right) {
    if (!left && !right) return;
    rows.span(left ? add(cx, -dx) : cx, y, (left && right ? 2 * int64_t{dx} : dx) + 1);
  };
  if (dy == 0) {
    row(cy, quadrants & (kUpperLeft | kLowerLeft), quadrants & (kUpperRight | kLowerRight));
    return;
  }
  row(add(cy, -dy), quadrants & kUpperLeft, quadrants & kUpperRight);
  row(add(cy, dy), quadrants & kLowerLeft, quadrants & kLowerRight);
}

void outlineEllipsePoints(const RowWriter& rows, int32_t cx, int32_t cy, int dx, int dy, unsigned quadrants) {
  if (quadrants & kUpperRight) rows.pixel(add(cx, dx), add(cy, -dy));
  if (quadrants & kUpperLeft) rows.pixel(add(cx, -dx), add(cy, -dy));
  if (quadrants & kLowerLeft) rows.pixel(add(cx, -dx), add(cy, dy));
  if (quadrants & kLowerRight) rows.pixel(add(cx, dx), add(cy, dy));
}

}  // namespace

javax_microedition_lcdui_Graphics::javax_microedition_lcdui_Graphics(javax_microedition_lcdui_Image* image)
    : Object(kClassIndex), target(nullptr) {
  Class::registerRefFields(this, {&target});
  target = image;
  clipX2 = image->width;
  clipY2 = image->height;
}

void javax_microedition_lcdui_Graphics::setColor(int rgb) {
  color = static_cast<int32_t>(0xFF000000u | static_cast<uint32_t>(rgb));
}

void javax_microedition_lcdui_Graphics::setColor(int r, int g, int b) {
  if (r < 0 || r > 255) report("setColor r");
  if (g < 0 || g > 255) report("setColor g");
  if (b < 0 || b > 255) report("setColor b");
  color = static_cast<int32_t>(0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
                               static_cast<uint32_t>(b));
}

void javax_microedition_lcdui_Graphics::setClip(int x, int y, int w, int h) {
  int32_t left = add(x, translateX), top = add(y, translateY);
  clipX1 = std::max(left, 0);
  clipY1 = std::max(top, 0);
  clipX2 = std::min(add(left, w), target->width);
  clipY2 = std::min(add(top, h), target->height);
}

void javax_microedition_lcdui_Graphics::translate(int dx, int dy) {
  translateX = add(translateX, dx);
  translateY = add(translateY, dy);
}

void javax_microedition_lcdui_Graphics::fillRect(int x, int y, int w, int h) {
  if (colorIsClear()) return;
  int64_t left = add(x, translateX), top = add(y, translateY), width = w, height = h;
  if (!cutSpan(left, width, clipX1, clipX2) || !cutSpan(top, height, clipY1, clipY2)) return;
  int pitch = target->rowPixels();
  raster::FillRect16(target->pixelData() + top * pitch + left, pitch, static_cast<int>(width),
                     static_cast<int>(height), raster::toRgb565(static_cast<uint32_t>(color)));
}

void javax_microedition_lcdui_Graphics::drawLine(int x1, int y1, int x2, int y2) {
  if (colorIsClear()) return;
  // Relative to the clip origin, as the clipper wants them.
  x1 = add(add(x1, translateX), -clipX1);
  y1 = add(add(y1, translateY), -clipY1);
  x2 = add(add(x2, translateX), -clipX1);
  y2 = add(add(y2, translateY), -clipY1);
  int clipW = clipX2 - clipX1, clipH = clipY2 - clipY1;
  if (clipW < 1 || clipH < 1) return;
  bool axis = x1 == x2 || y1 == y2;  // box outlines: most lines
  if (!(axis ? clipAxisLine(x1, y1, x2, y2, clipW, clipH) : raster::ClipLine(x1, y1, x2, y2, clipW, clipH))) return;
  int pitch = target->rowPixels();
  uint16_t* first = target->pixelData() + static_cast<ptrdiff_t>(y1 + clipY1) * pitch + (x1 + clipX1);
  raster::DrawLine16(first, pitch, x2 - x1, y2 - y1, raster::toRgb565(static_cast<uint32_t>(color)));
}

void javax_microedition_lcdui_Graphics::drawRect(int x, int y, int w, int h) {
  outlineRect(x, y, add(x, w), add(y, h));
}

void javax_microedition_lcdui_Graphics::outlineRect(int x1, int y1, int x2, int y2) {
  drawLine(x1, y1, x2, y1);
  drawLine(x1, y1, x1, y2);
  drawLine(x2, y1, x2, y2);
  drawLine(x1, y2, x2, y2);
}

namespace {

// The corner circle of the rounded rectangles: a midpoint circle of radius r from (0, r) to the
// diagonal, calling `plot(cx, cy)` for every point after the first.
template <class Plot>
void stepCornerCircle(int r, Plot plot) {
  int d = 1 - r, deltaE = 3, deltaSE = 5 - 2 * r, cx = 0, cy = r;
  while (cy > cx) {
    if (d < 0) {
      d += deltaE;
      deltaSE += 2;
    } else {
      d += deltaSE;
      deltaSE += 4;
      --cy;
    }
    deltaE += 2;
    ++cx;
    plot(cx, cy);
  }
}

}  // namespace

// The corner radius comes from the arc width alone.
void javax_microedition_lcdui_Graphics::drawRoundRect(int x, int y, int w, int h, int arcWidth, int) {
  int r = std::max(arcWidth - 2, 0) / 2;
  int left = x + r, right = x + w - 1 - r, top = y + r, bottom = y + h - 1 - r;
  drawLine(left, y, right, y);
  drawLine(left, y + h - 1, right, y + h - 1);
  drawLine(x, top, x, bottom);
  drawLine(x + w - 1, top, x + w - 1, bottom);
  if (r < 1 || colorIsClear()) return;
  RowWriter rows(*this);
  stepCornerCircle(r, [&](int cx, int cy) {
    const std::pair<int, int> points[8] = {{right + cx, bottom + cy}, {right + cy, bottom + cx}, {right + cx, top - cy},
                                           {right + cy, top - cx},    {left - cx, bottom + cy},   {left - cy, bottom + cx},
                                           {left - cx, top - cy},     {left - cy, top - cx}};
    for (auto [px, py] : points) rows.pixel(px, py);
  });
}

void javax_microedition_lcdui_Graphics::fillRoundRect(int x, int y, int w, int h, int arcWidth, int) {
  int r = std::max(arcWidth - 2, 0) / 2;
  int left = x + r, right = x + w - 1 - r, top = y + r, bottom = y + h - 1 - r;
  outlineRect(left, y, right, y + h - 1);
  outlineRect(x, top, x + w - 1, bottom);
  stepCornerCircle(r, [&](int cx, int cy) {
    outlineRect(left - cx, top - cy, right + cx, bottom + cy);
    outlineRect(left - cy, top - cx, right + cy, bottom + cx);
  });
  fillRect(left, top, w - 2 * r, h - 2 * r);
}

void javax_microedition_lcdui_Graphics::drawArc(int x, int y, int w, int h, int startAngle, int arcAngle) {
  ellipseArc(x, y, w, h, startAngle, arcAngle, false);
}

void javax_microedition_lcdui_Graphics::fillArc(int x, int y, int w, int h, int startAngle, int arcAngle) {
  ellipseArc(x, y, w, h, startAngle, arcAngle, true);
}

// Arcs are drawn in whole quadrants: one partly outside [start, end] is left out.
void javax_microedition_lcdui_Graphics::ellipseArc(int x, int y, int w, int h, int startAngle, int arcAngle, bool fill) {
  int64_t a = w >> 1, b = h >> 1;
  int cx = static_cast<int>(x + a), cy = static_cast<int>(y + b);
  int64_t start = startAngle, end;
  while (start > 360) start -= 360;
  for (end = start + arcAngle; end > 360;) end -= 360;
  unsigned quadrants = 0;
  for (int q = 0; q < 4; ++q)
    if (start <= 90 * q && end >= 90 * (q + 1)) quadrants |= 1u << q;
  if (!quadrants) return;

  if (colorIsClear()) return;
  RowWriter rows(*this);
  if (!fill) {
    stepEllipse(a, b, [&](int dx, int dy) { outlineEllipsePoints(rows, cx, cy, dx, dy, quadrants); });
    return;
  }
  // Several points share a dy on the flat parts: each row is filled once, to the widest of them.
  int rowDx = 0, rowDy = 0;
  bool pending = false;
  stepEllipse(a, b, [&](int dx, int dy) {
    if (pending && dy != rowDy) fillEllipseRows(rows, cx, cy, rowDx, rowDy, quadrants);
    rowDx = dx, rowDy = dy, pending = true;
  });
  fillEllipseRows(rows, cx, cy, rowDx, rowDy, quadrants);
}

void javax_microedition_lcdui_Graphics::fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) {
  std::pair<int, int> v[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 2; ++i)
      if (v[i].second > v[i + 1].second) std::swap(v[i], v[i + 1]);
  auto [topX, topY] = v[0];
  auto [midX, midY] = v[1];
  auto [botX, botY] = v[2];
  auto slope = [](int xs, int ys, int xe, int ye) {
    return ye == ys ? 0 : ((int64_t{xe} - xs) * 256) / (int64_t{ye} - ys);
  };
  int64_t sTM = slope(topX, topY, midX, midY), sTB = slope(topX, topY, botX, botY), sMB = slope(midX, midY, botX, botY);
  // Edge positions in 8.8 fixed point.
  int64_t left = int64_t{topX} * 256, right = left;
  if (topY == midY) {
    left = int64_t{std::min(topX, midX)} * 256;
    right = int64_t{std::max(topX, midX)} * 256;
  }
  auto span = [&](int y) { fillRect(static_cast<int>(left >> 8), y, static_cast<int>((right >> 8) - (left >> 8)), 1); };
  for (int y = topY; y < midY; ++y) {
    span(y);
    left += std::min(sTM, sTB);
    right += std::max(sTM, sTB);
  }
  for (int y = midY; y <= botY; ++y) {
    span(y);
    left += std::max(sMB, sTB);
    right += std::min(sMB, sTB);
  }
}

void javax_microedition_lcdui_Graphics::drawImage(javax_microedition_lcdui_Image* image, int x, int y, int anchor) {
  if (!image) return report("drawRegion pSrc");
  drawRegion(image, 0, 0, image->width, image->height, 0, x, y, anchor);
}

void javax_microedition_lcdui_Graphics::drawRegion(javax_microedition_lcdui_Image* image, int xSrc, int ySrc, int w,
                                                   int h, int transform, int xDest, int yDest, int anchor) {
  // Checked before the transform indexes anything.
  if (transform < 0 || transform > 7) return report("drawRegion transform");
  unsigned t = kTransformFlags[transform];
  bool swapped = t & 4;
  int64_t sx = xSrc, sy = ySrc, sw = w, sh = h;
  int64_t dw = swapped ? sh : sw, dh = swapped ? sw : sh;
  int64_t xd = int64_t{xDest} + translateX, yd = int64_t{yDest} + translateY;
  if (anchor & Anchor::kHCenter)
    xd -= dw >> 1;
  else if (anchor & Anchor::kRight)
    xd -= dw;
  if (anchor & Anchor::kVCenter)
    yd -= dh >> 1;
  else if (anchor & Anchor::kBottom)
    yd -= dh;

  // Each target edge cuts the source along the axis that lands there, from the end that lands there.
  int64_t& across = swapped ? sh : sw;  // source extent along the target's x
  int64_t& down = swapped ? sw : sh;    // source extent along the target's y
  int64_t& acrossPos = swapped ? sy : sx;
  int64_t& downPos = swapped ? sx : sy;
  bool acrossReversed = swapped ? !(t & 2) : (t & 1);
  bool downReversed = swapped ? (t & 1) : (t & 2);
  cutSourceSpan(xd, across, acrossPos, acrossReversed, clipX1, clipX2);
  cutSourceSpan(yd, down, downPos, downReversed, clipY1, clipY2);
  if (sw < 1 || sh < 1) return;
  if (!image) return report("drawRegion pSrc");
  if (sx < 0 || sx + sw > image->width) return report("drawRegion x_src");
  if (sy < 0 || sy + sh > image->height) return report("drawRegion y_src");
  blitRegion(image, static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sw), static_cast<int>(sh), transform,
             static_cast<int>(xd), static_cast<int>(yd));
}

// The source is read row by row, left to right; the transform only picks the target corner to
// start from and the steps per source pixel and per source row.
void javax_microedition_lcdui_Graphics::blitRegion(javax_microedition_lcdui_Image* image, int xSrc, int ySrc, int w,
                                                   int h, int transform, int xd, int yd) {
  const ptrdiff_t p = target->rowPixels();
  struct Corner {
    bool right, bottom;  // start at the far column / row of the w x h (or h x w) target block
    ptrdiff_t pixelX, pixelY, rowX, rowY;
  };
  static constexpr Corner kCorners[8] = {
      {false, false, 1, 0, 0, 1},  {false, true, 1, 0, 0, -1}, {true, false, -1, 0, 0, 1}, {true, true, -1, 0, 0, -1},
      {false, false, 0, 1, 1, 0},  {true, false, 0, 1, -1, 0}, {false, true, 0, -1, 1, 0}, {true, true, 0, -1, -1, 0},
  };
  const Corner& c = kCorners[transform];
  bool swapped = transform >= 4;
  int blockW = swapped ? h : w, blockH = swapped ? w : h;
  int x0 = c.right ? xd + blockW - 1 : xd, y0 = c.bottom ? yd + blockH - 1 : yd;
  raster::BlitTarget dst{target->pixelData() + static_cast<ptrdiff_t>(y0) * p + x0, c.pixelX + c.pixelY * p,
                         c.rowX + c.rowY * p};
  const uint16_t* src = image->pixelData() + static_cast<ptrdiff_t>(ySrc) * image->rowPixels() + xSrc;
  switch (image->pixelType) {
    case kPixelRgb565: raster::Blit16(src, image->rowPixels(), w, h, dst); break;
    case kPixelRgb565Keyed: raster::Blit16Keyed(src, image->rowPixels(), w, h, dst); break;
    case kPixelArgb4444: raster::Blit4444(src, image->rowPixels(), w, h, dst); break;
    default: report("m_pixelType"); break;
  }
}

void javax_microedition_lcdui_Graphics::drawRGB(IntArray* rgb, int offset, int scanlength, int x, int y, int w, int h,
                                                bool processAlpha) {
  if (!rgb) return report("drawRGB rgbData");
  int64_t left = add(x, translateX), top = add(y, translateY), width = w, height = h;
  if (!cutSpan(left, width, clipX1, clipX2) || !cutSpan(top, height, clipY1, clipY2)) return;
  // The loop reads `height` rows of `width` elements from `first`, rows `scanlength` apart:
  // all of them must lie in the array.
  int64_t first = int64_t{offset} + (top - add(y, translateY)) * scanlength + (left - add(x, translateX));
  int64_t lastRow = first + (height - 1) * scanlength;
  if (std::min(first, lastRow) < 0 || std::max(first, lastRow) + width > rgb->length)
    return report("drawRGB offset, scanlength");

  int pitch = target->rowPixels();
  uint16_t* dst = target->pixelData() + top * pitch + left;
  const int32_t* src = rgb->elements() + first;
  int cw = static_cast<int>(width), ch = static_cast<int>(height);
  if (target->pixelType == kPixelArgb4444)
    raster::BlitRGB32To4444(src, scanlength, cw, ch, dst, pitch);
  else if (processAlpha)
    raster::BlitRGB32Alpha(src, scanlength, cw, ch, dst, pitch);
  else
    raster::BlitRGB32(src, scanlength, cw, ch, dst, pitch);
}

void javax_microedition_lcdui_Graphics::drawString(String* text, int x, int y, int anchor) {
  if (text) drawSubstring(text, 0, text->length(), x, y, anchor);
}

// Text is placed without the translation and clip, like the device's; it is cut at the edges
// of the target image.
void javax_microedition_lcdui_Graphics::drawSubstring(String* text, int offset, int length, int x, int y, int anchor) {
  if (!text || text->length() == 0 || offset < 0 || length < 1 || offset > text->length() - length) return;
  javax_microedition_lcdui_Font* font = javax_microedition_lcdui_Font::getDefaultFont();
  String* part = text->substring(offset, offset + length);
  if (!font || !part) return;
  std::wstring units(part->chars, part->chars + part->length());

  int w = TextRenderer::measure(units), h = font->height;
  if (w < 1 || h < 1) return;
  std::vector<int32_t> buffer(static_cast<size_t>(w) * h, static_cast<int32_t>(raster::kTextKey));
  if (!TextRenderer::render(units, buffer.data(), w, w, h, static_cast<uint32_t>(color))) return;

  TextRenderer::Position at = TextRenderer::anchor(w, h, font->ascent, anchor, x, y);
  int64_t left = at.x, top = at.y, width = w, height = h;
  if (!cutSpan(left, width, 0, target->width) || !cutSpan(top, height, 0, target->height)) return;
  int pitch = target->rowPixels();
  const int32_t* src = buffer.data() + (top - at.y) * w + (left - at.x);
  raster::BlitRGB32Keyed(src, w, static_cast<int>(width), static_cast<int>(height),
                         target->pixelData() + top * pitch + left, pitch);
}
