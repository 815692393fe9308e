/*
 * Keeps the drawing state (colour, clip and translation) beside the target image it applies to.
 * Callers give coordinates relative to the translation, while the clip is held in absolute target
 * pixels, so the clip getters convert on the way out. The image's getGraphics makes a new object
 * at each call, so two contexts on one image share its pixels but not their drawing state.
 */
#pragma once
// Drawing into a 16-bit image: colour, clip and translation, shapes, images and ARGB pixels.
// Every operation clips once, then hands raw pixel pointers to the raster loops.

#include <cstdint>

#include "runtime/Object.h"

class IntArray;
class String;
class javax_microedition_lcdui_Image;

// MIDP anchor bits.
namespace Anchor {
// Each constant is a separate bit, so a horizontal and a vertical choice combine with OR: kRight |
// kBottom is 8 | 32 = 40.
inline constexpr int kHCenter = 1;
inline constexpr int kVCenter = 2;
inline constexpr int kLeft = 4;
inline constexpr int kRight = 8;
inline constexpr int kTop = 16;
inline constexpr int kBottom = 32;
inline constexpr int kBaseline = 64;
}  // namespace Anchor

class javax_microedition_lcdui_Graphics : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_lcdui_Graphics");

  explicit javax_microedition_lcdui_Graphics(javax_microedition_lcdui_Image* target);

  void setColor(int rgb);
  void setColor(int r, int g, int b);
  // Drops the alpha byte held in the field: 0xFF102030 comes back as 0x102030.
  int getColor() const { return color & 0xFFFFFF; }
  void setClip(int x, int y, int w, int h);
  // With clipX1 = 30 and translateX = 10 the caller sees 20.
  int getClipX() const { return clipX1 - translateX; }
  int getClipY() const { return clipY1 - translateY; }
  // The far edge is exclusive, so the difference is the width with no + 1, and the translation
  // cancels out: edges 10 and 50 give 40.
  int getClipWidth() const { return clipX2 - clipX1; }
  int getClipHeight() const { return clipY2 - clipY1; }
  void translate(int dx, int dy);
  int getTranslateX() const { return translateX; }
  int getTranslateY() const { return translateY; }

  void fillRect(int x, int y, int w, int h);
  void drawLine(int x1, int y1, int x2, int y2);
  void drawRect(int x, int y, int w, int h);
  void drawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
  void fillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
  void drawArc(int x, int y, int w, int h, int startAngle, int arcAngle);
  void fillArc(int x, int y, int w, int h, int startAngle, int arcAngle);
  void fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3);
  void drawImage(javax_microedition_lcdui_Image* image, int x, int y, int anchor);
  void drawRegion(javax_microedition_lcdui_Image* image, int xSrc, int ySrc, int w, int h, int transform, int xDest,
                  int yDest, int anchor);
  void drawRGB(IntArray* rgb, int offset, int scanlength, int x, int y, int w, int h, bool processAlpha);
  void drawString(String* text, int x, int y, int anchor);
  void drawSubstring(String* text, int offset, int length, int x, int y, int anchor);

  javax_microedition_lcdui_Image* target;
  int32_t color = 0;  // ARGB; alpha 0 only before the first setColor, and then nothing is drawn
  int32_t clipX1 = 0, clipY1 = 0;  // absolute target pixels
  int32_t clipX2 = 0, clipY2 = 0;  // exclusive
  int32_t translateX = 0, translateY = 0;

 private:
  bool colorIsClear() const { return (static_cast<uint32_t>(color) >> 24) == 0; }
  void outlineRect(int x1, int y1, int x2, int y2);
  void ellipseArc(int x, int y, int w, int h, int startAngle, int arcAngle, bool fill);
  void blitRegion(javax_microedition_lcdui_Image* image, int xSrc, int ySrc, int w, int h, int transform, int xd,
                  int yd);
};
