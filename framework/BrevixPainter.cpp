// Painting and measuring: modules under the eight transforms, frames as their lists of frame
// modules (which may nest frames), animation frames with their offsets; measuring mode walks the
// same modules at the same places and grows a bounding box instead of drawing.

#include <algorithm>

#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

// Every index a caller passes is checked against the bank's own counts, which the loader has
// checked against its tables: a bank shorter than the game expects (or a refused one, which
// keeps no tables) answers the empty value (size 0, nothing painted) and never reads past them.
bool Brevix::hasModule(int module) const { return moduleKind && module >= 0 && module < moduleKind->length; }

bool Brevix::hasFrame(int frame) const { return frame >= 0 && frame < getFrameCount(); }

// A bad animation index, negative or too high, is already caught by the second test, because
// getAnimFrameCount answers 0 for it and no frame index is below 0. What remains to check is that
// animFirstFrame exists and reaches as far as the count table.
bool Brevix::hasAnimFrame(int anim, int aframe) const {
  return aframe >= 0 && aframe < getAnimFrameCount(anim) && animFirstFrame && anim < animFirstFrame->length;
}

void Brevix::paintModule(javax_microedition_lcdui_Graphics* g, int module, int x, int y, int flags) {
  if (!hasModule(module)) return;
  int w = moduleWidth(module), h = moduleHeight(module);
  // Transform bit 4 exchanges the axes, so from here w and h are the size on screen: a 16 by 8
  // module is clipped and painted as 8 by 16.
  if (flags & 4) std::swap(w, h);
  int kind = (*moduleKind)[module];
  // Primitives leave here, before the size and clip tests below, which apply to image modules
  // alone.
  if (kind != kModuleImage && g) {
    paintPrimitive(g, module, x, y, w, h, flags);
    return;
  }
  if (!g || w <= 0 || h <= 0) return;
  int cx = g->getClipX(), cy = g->getClipY();
  // The left and top tests are strict, so a module that ends exactly on the clip edge still goes
  // through: with the clip at 10, x = 2 and w = 8 give 10 < 10, which is false. The right and
  // bottom tests reject a module that starts on the edge.
  if (x + w < cx || y + h < cy || x >= cx + g->getClipWidth() || y >= cy + g->getClipHeight()) return;
  paintImageModule(g, module, x, y, w, h, flags);
}

// The caller has checked the module index and that g is not null, and has already exchanged w and
// h for transform bit 4.
void Brevix::paintPrimitive(javax_microedition_lcdui_Graphics* g, int module, int x, int y, int w, int h, int flags) {
  int32_t colour = (*moduleColour)[module];
  g->setColor(colour);
  int kind = (*moduleKind)[module];
  // Only arcs and triangles have parameters: a rectangle, most modules, skips the search.
  int p = kind == kModuleRectOutline || kind == kModuleFilledRect ? -1 : getPrimitiveParamIndex(module);
  switch (kind) {
    case kModuleRectOutline:
      // drawRect covers one pixel more than the width and height it is given, so 1 is taken off
      // each to keep the outline inside the module's cell.
      g->drawRect(x, y, w - 1, h - 1);
      break;
    case kModuleFilledRect: {
      // An alpha byte of 0 counts as opaque just like 0xFF, so a plain 0x00RRGGBB colour fills
      // solid. Values from 1 to 0xFE take the blended path.
      uint32_t alpha = static_cast<uint32_t>(colour) >> 24;
      if (alpha == 0xFF || alpha == 0) {
        g->fillRect(x, y, w, h);
      } else {
        KSLib::prepareFillTile(colour);
        KSLib::fillAlphaRect(g, x, y, w, h);
      }
      break;
    }
    case kModuleArcOutline:
    case kModuleFilledArc: {
      // Without an entry in the parameter index there are no angles to draw with, and the arc is
      // left out.
      if (p < 0) break;
      int start = (*primitiveParams)[p], arc = (*primitiveParams)[p + 1];
      if (flags & 1) start = 90 - start;
      // Mirroring top to bottom reverses the sweep as well as the start: start 30 with arc 60
      // becomes -30 with -60, which runs down to -90.
      if (flags & 2) start = -start, arc = -arc;
      // Positive angles run counter-clockwise, so taking off 90 turns the arc a quarter clockwise.
      // It works on the start angle that the mirror steps have already changed, so the three steps
      // must stay in this order.
      if (flags & 4) start -= 90;
      if (kind == kModuleArcOutline) g->drawArc(x, y, w, h, start, arc);
      else g->fillArc(x, y, w, h, start, arc);
      break;
    }
    case kModuleTriangleOutline:
    case kModuleFilledTriangle: {
      if (p < 0) break;
      // The first corner is the module position itself; the four parameters are the offsets of the
      // second and third corners from it.
      int x1 = x + (*primitiveParams)[p], y1 = y + (*primitiveParams)[p + 1];
      int x2 = x + (*primitiveParams)[p + 2], y2 = y + (*primitiveParams)[p + 3];
      if (kind == kModuleFilledTriangle) {
        g->fillTriangle(x, y, x1, y1, x2, y2);
        break;
      }
      g->drawLine(x, y, x1, y1);
      g->drawLine(x1, y1, x2, y2);
      g->drawLine(x, y, x2, y2);
      break;
    }
    default:
      break;
  }
}

// Null stands for a gap at any level: no cache, a palette outside it, a palette with no row yet,
// or a module outside the row or without an image. paintImageModule relies on this to choose
// between building, drawing and decoding.
javax_microedition_lcdui_Image* Brevix::cachedImage(int palette, int module) const {
  if (!imageCache || palette < 0 || palette >= imageCache->length) return nullptr;
  auto* row = static_cast<ObjectArray*>((*imageCache)[palette]);
  if (!row || module < 0 || module >= row->length) return nullptr;
  return static_cast<javax_microedition_lcdui_Image*>((*row)[module]);
}

void Brevix::paintImageModule(javax_microedition_lcdui_Graphics* g, int module, int x, int y, int w, int h, int flags) {
  int transform = (*statics<BrevixStatics>().transformTable)[flags & 7];
  if (this->flags & BankFlag::kPngTemplate) {
    // In this mode slot 0 of the palette's row holds one image that the modules are cut from, so
    // it is built the first time the palette is painted. The lookup is repeated afterwards because
    // the build may have left the slot empty.
    if (!cachedImage(currentPalette, 0)) buildPaletteImages(currentPalette, 0, -1, -1);
    javax_microedition_lcdui_Image* image = cachedImage(currentPalette, 0);
    if (!image) return;
    int sx = moduleX ? (*moduleX)[module] : 0, sy = moduleY ? (*moduleY)[module] : 0;
    // The region is given in source pixels, so it takes the untransformed module size and not w
    // and h, which may be exchanged. A 16 by 8 module turned by bit 4 is still cut out as 16 by 8.
    g->drawRegion(image, sx, sy, moduleWidth(module), moduleHeight(module), transform, x, y, 0);
    return;
  }
  if (javax_microedition_lcdui_Image* image = cachedImage(currentPalette, module)) {
    if (transform == 0) g->drawImage(image, x, y, 0);
    else g->drawRegion(image, 0, 0, image->getWidth(), image->getHeight(), transform, x, y, 0);
    return;
  }
  // With no cached image the pixels are produced anew for this one paint. They are transformed
  // before drawing, so that each row is w pixels long, as the scan length passed to drawRGB says.
  // If either step yields null, nothing is drawn.
  IntArray* argb = buildModuleRgb(module);
  if (argb && (flags & 7)) argb = transformRgb(argb, w, h, flags);
  if (argb) KSLib::drawRGB(g, argb, 0, w, x, y, w, h, hasTransparency);
}

void Brevix::paintFrameModule(javax_microedition_lcdui_Graphics* g, int frame, int index, int x, int y, int flags, int hx,
                              int hy) {
  // The count is a signed byte in the table and is read as unsigned, so a frame can list up to 255
  // entries. The index counts within the frame and is turned into a bank-wide entry number by
  // adding the frame's first entry.
  if (!hasFrame(frame) || index < 0 || index >= static_cast<uint8_t>((*frameModuleCount)[frame])) return;
  paintFrameEntry(g, (*frameFirstModule)[frame] + index, x, y, flags, hx, hy);
}

// Inline: it is the per-module step of every painting and measuring walk.
[[gnu::always_inline]] inline Brevix::PlacedEntry Brevix::placeEntry(int e, int x, int y, int flags) const {
  int f = static_cast<uint8_t>((*fmFlags)[e]);
  int n = frameModuleTarget(e);
  int w = 0, h = 0;
  // A nested frame keeps size 0 here, so mirroring just negates its offset; its contents are
  // mirrored by the flags handed down to it.
  if (!(f & kFrameModuleNestedFrame)) w = moduleWidth(n), h = moduleHeight(n);
  // The entry's own flags and the caller's are combined by XOR, so two mirrors on the same axis
  // cancel out.
  int c = f ^ flags;
  if (c & 4) std::swap(w, h);
  int ox = (*fmX)[e], oy = (*fmY)[e];
  // The offset is mirrored about the frame's origin using the painted width, which is why the
  // exchange above comes first. With ox = 5 and w = 10 the module covers 5 to 15, and mirrored it
  // starts at -15 and ends at -5.
  if (flags & 1) ox = -(ox + w);
  if (flags & 2) oy = -(oy + h);
  return {n, x + ox, y + oy, w, h, c};
}

// Frame module entry `e`, which the caller has found inside its frame.
void Brevix::paintFrameEntry(javax_microedition_lcdui_Graphics* g, int e, int x, int y, int flags, int hx, int hy) {
  // The palette is chosen before anything is drawn and is not put back afterwards, so
  // currentPalette keeps the last entry's value once the frame is done.
  if (this->flags & BankFlag::kModulePalettes) currentPalette = static_cast<uint8_t>((*fmPalette)[e]);
  PlacedEntry p = placeEntry(e, x, y, flags);
  // Four flag bits go down to the child. The higher bits of this entry, had they been passed on,
  // would be XORed into the child's entries by placeEntry and change how those are read.
  if (p.flags & kFrameModuleNestedFrame) paintFrame(g, p.target, p.x, p.y, p.flags & 15, hx, hy);
  else paintModule(g, p.target, p.x, p.y, p.flags & 15);
}

void Brevix::paintFrame(javax_microedition_lcdui_Graphics* g, int frame, int x, int y, int flags, int hx, int hy) {
  if (!hasFrame(frame)) return;
  int count = static_cast<uint8_t>((*frameModuleCount)[frame]);
  int first = (*frameFirstModule)[frame];
  // Entries are painted in list order, so later ones cover earlier ones.
  for (int i = 0; i < count; ++i) paintFrameEntry(g, first + i, x, y, flags, hx, hy);
}

[[gnu::always_inline]] inline Brevix::PlacedFrame Brevix::placeAnimFrame(int anim, int aframe, int x, int y,
                                                                          int flags, int hx, int hy) const {
  int e = (*animFirstFrame)[anim] + aframe;
  int f = static_cast<uint8_t>((*afFlags)[e]);
  // The offset is kept as a distance to subtract, so mirroring flips its sign. With x = 100, hx =
  // 0 and an offset of 6, dx is -6 and the frame lands at 106; mirrored, dx is 6 and it lands at
  // 94.
  int dx = flags & 1 ? hx + (*afX)[e] : hx - (*afX)[e];
  int dy = flags & 2 ? hy + (*afY)[e] : hy - (*afY)[e];
  return {animFrameTarget(e), x - dx, y - dy, (f & 15) ^ flags, dx, dy};
}

void Brevix::paintAnimFrame(javax_microedition_lcdui_Graphics* g, int anim, int aframe, int x, int y, int flags, int hx,
                            int hy) {
  if (!hasAnimFrame(anim, aframe)) return;
  PlacedFrame p = placeAnimFrame(anim, aframe, x, y, flags, hx, hy);
  paintFrame(g, p.frame, p.x, p.y, p.flags, p.dx, p.dy);
}

// The painting walk of paintFrame, every module growing the measured box where it would be
// painted (whatever its kind), without the painting calls in between.
void Brevix::measureFrame(int frame, int x, int y, int flags) {
  if (!hasFrame(frame)) return;
  BrevixStatics& s = statics<BrevixStatics>();
  int count = static_cast<uint8_t>((*frameModuleCount)[frame]);
  int first = (*frameFirstModule)[frame];
  for (int i = 0; i < count; ++i) {
    // Measuring moves currentPalette just as painting does, so a caller that needs the old palette
    // has to save it around either walk.
    if (this->flags & BankFlag::kModulePalettes) currentPalette = static_cast<uint8_t>((*fmPalette)[first + i]);
    PlacedEntry m = placeEntry(first + i, x, y, flags);
    if (m.flags & kFrameModuleNestedFrame) {
      // Nested frames grow the same static box as their parent, so the recursion has no result to
      // merge.
      measureFrame(m.target, m.x, m.y, m.flags & 15);
    } else if (hasModule(m.target)) {
      s.boundsLeft = std::min(s.boundsLeft, m.x), s.boundsTop = std::min(s.boundsTop, m.y);
      s.boundsRight = std::max(s.boundsRight, m.x + m.w), s.boundsBottom = std::max(s.boundsBottom, m.y + m.h);
    }
  }
}

namespace {

// Measuring mode around one painting walk; the box ends in `rect` as {left, top, right, bottom}.
template <class Walk>
void measure(IntArray* rect, Walk walk) {
  BrevixStatics& s = statics<BrevixStatics>();
  s.measuring = 1;
  // The box starts inside out, so the first module sets all four edges: a module at x = 3 with
  // width 5 gives left 3 and right 8. The box is static, so a walk must not start another
  // measurement, which would reset it.
  s.boundsLeft = s.boundsTop = INT32_MAX;
  s.boundsRight = s.boundsBottom = INT32_MIN;
  walk();
  s.measuring = 0;
  (*rect)[0] = s.boundsLeft, (*rect)[1] = s.boundsTop, (*rect)[2] = s.boundsRight, (*rect)[3] = s.boundsBottom;
}

// What a bank without the frame measures: a box of no size at the position.
void emptyBounds(IntArray* rect, int x, int y) { (*rect)[0] = x, (*rect)[1] = y, (*rect)[2] = x, (*rect)[3] = y; }

}  // namespace

void Brevix::getFrameBounds(IntArray* rect, int frame, int x, int y, int flags) {
  if (!hasFrame(frame)) return emptyBounds(rect, x, y);
  measure(rect, [&] { measureFrame(frame, x, y, flags); });
}

void Brevix::getAnimFrameBounds(IntArray* rect, int anim, int aframe, int x, int y, int flags) {
  if (!hasAnimFrame(anim, aframe)) return emptyBounds(rect, x, y);
  measure(rect, [&] {
    // The hot spot is 0, so the position differs from x and y by the animation frame's own offset
    // alone.
    PlacedFrame p = placeAnimFrame(anim, aframe, x, y, flags, 0, 0);
    measureFrame(p.frame, p.x, p.y, p.flags);
  });
}

void Brevix::getModuleRect(IntArray* rect, int module, int x, int y, int flags) {
  if (!hasModule(module)) return emptyBounds(rect, x, y);
  int w = moduleWidth(module), h = moduleHeight(module);
  if (flags & 4) std::swap(w, h);
  (*rect)[0] = x, (*rect)[1] = y, (*rect)[2] = x + w, (*rect)[3] = y + h;
}

// Values 0 and 1 are positions and keep their sign, while 2 and 3 are sizes and are read as
// unsigned: the byte 200 is -56 as a position but 200 as a size. The 16-bit table wins when it is
// present.
int Brevix::rectValue(int rect, int i) const {
  if (frameRects16) return i < 2 ? (*frameRects16)[4 * rect + i] : static_cast<uint16_t>((*frameRects16)[4 * rect + i]);
  int8_t v = (*frameRects8)[4 * rect + i];
  return i < 2 ? v : static_cast<uint8_t>(v);
}

// The result is {x, y, width, height}, unlike the bounds methods, which store right and bottom
// edges. A null rect or a bank without rectangle tables returns with nothing written; an unknown
// frame or index writes four zeros.
void Brevix::getFrameRect(int frame, int index, IntArray* rect, int flags) {
  if (!rect || !frameRectStart || (!frameRects8 && !frameRects16)) return;
  int start = hasFrame(frame) ? (*frameRectStart)[frame] : 0;
  // A frame's rectangles end where the next frame's begin, so the start table needs one entry more
  // than there are frames. Starts of 4 and 7 mean three rectangles, with indexes 0 to 2.
  int count = hasFrame(frame) ? (*frameRectStart)[frame + 1] - start : 0;
  if (count < 1 || index < 0 || index >= count) {
    for (int i = 0; i < 4; ++i) (*rect)[i] = 0;
    return;
  }
  int x = rectValue(start + index, 0), y = rectValue(start + index, 1);
  int w = rectValue(start + index, 2), h = rectValue(start + index, 3);
  // The mirrored left edge is the old right edge negated: x = -4 with w = 10 gives -6.
  if (flags & 1) x = -(x + w);
  if (flags & 2) y = -(y + h);
  (*rect)[0] = x, (*rect)[1] = y, (*rect)[2] = w, (*rect)[3] = h;
}

void Brevix::getAnimFrameRect(int anim, int aframe, int index, IntArray* rect, int flags, bool addOffset) {
  if (!hasAnimFrame(anim, aframe)) {
    for (int i = 0; rect && i < 4; ++i) (*rect)[i] = 0;
    return;
  }
  int e = (*animFirstFrame)[anim] + aframe;
  int f = static_cast<uint8_t>((*afFlags)[e]);
  int frame = animFrameTarget(e);
  // A mirror stored in the animation frame and the same mirror asked for by the caller cancel: 1 ^
  // 1 is 0, and the rectangle comes back unmirrored.
  getFrameRect(frame, index, rect, (f & 15) ^ flags);
  if (addOffset && rect) (*rect)[0] += (*afX)[e], (*rect)[1] += (*afY)[e];
}

// These are the sizes stored in the bank, not measured ones; a missing frame or a bank without a
// bounds table answers 0.
int Brevix::boundsValue(int frame, int i) const {
  if (!hasFrame(frame)) return 0;
  if (frameBounds16) return static_cast<uint16_t>((*frameBounds16)[4 * frame + i]);
  return frameBounds8 ? static_cast<uint8_t>((*frameBounds8)[4 * frame + i]) : 0;
}

int Brevix::getFrameWidth(int frame) const { return boundsValue(frame, 2); }
int Brevix::getFrameHeight(int frame) const { return boundsValue(frame, 3); }

// The 0 for an unknown animation is what hasAnimFrame depends on to reject it.
int Brevix::getAnimFrameCount(int anim) const {
  if (!animFrameCount || anim < 0 || anim >= animFrameCount->length) return 0;
  return static_cast<uint8_t>((*animFrameCount)[anim]);
}

int Brevix::getAnimFrame(int anim, int aframe) const {
  if (!hasAnimFrame(anim, aframe)) return -1;
  return animFrameTarget((*animFirstFrame)[anim] + aframe);
}

// The index is a flat list of pairs, module number then position in primitiveParams, searched from
// the front; -1 means the module has no parameters.
int Brevix::getPrimitiveParamIndex(int module) const {
  if (!primitiveIndex) return -1;
  for (int i = 0; i + 1 < primitiveIndex->length; i += 2)
    if ((*primitiveIndex)[i] == module) return (*primitiveIndex)[i + 1];
  return -1;
}
