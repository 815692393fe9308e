#pragma once
// 16-bit images: blank mutable ones, decoded PNGs, images made from ARGB pixels, and the screen
// image over the display's frame buffer. The pixel format is picked from the content: keyed
// RGB565 when transparency is all-or-nothing (a copy with one comparison per pixel), ARGB4444
// only when some pixel is partly transparent (blended when drawn).

#include <cstdint>

#include "runtime/Array.h"
#include "runtime/Object.h"

class javax_microedition_lcdui_Graphics;

// The pixel array of an image: a ShortArray, or for the screen image one over the frame buffer.
using PixelArray = ArrayOf<int16_t, ShortArray::kClassIndex>;

enum ImagePixelType : int32_t {
  kPixelRgb565 = 0,       // opaque
  kPixelRgb565Keyed = 1,  // 0xF81F is transparent
  kPixelArgb4444 = 2,     // 4-bit alpha, red, green, blue
};

class javax_microedition_lcdui_Image : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_lcdui_Image");

  // Pixels start black. An image whose pixels cannot be had is 0 x 0.
  javax_microedition_lcdui_Image(int width, int height, int pixelType, bool isMutable);

  static javax_microedition_lcdui_Image* createImage(int width, int height);
  // PNG data: `length` bytes from data[offset]. Null when they are not a whole PNG.
  static javax_microedition_lcdui_Image* createImage(ByteArray* data, int offset, int length);
  // ARGB pixels, width x height of them, row after row.
  static javax_microedition_lcdui_Image* createRGBImage(IntArray* rgb, int width, int height, bool processAlpha);

  // Copies a region as ARGB into argb[offset + row x scanlength + column].
  void getRGB(IntArray* argb, int offset, int scanlength, int x, int y, int width, int height);

  virtual javax_microedition_lcdui_Graphics* getGraphics();
  virtual int getWidth() { return width; }
  virtual int getHeight() { return height; }

  // Type 1 when some pixel holds the colour key, else 0.
  void detectColorKey();

  PixelArray* getPixelArray();
  // The pixel array's elements, rowPixels() x height of them, row after row. The array's buffer
  // may move at any library-heap allocation: take this again after one.
  uint16_t* pixelData() const { return pixels ? reinterpret_cast<uint16_t*>(pixels->elements()) : nullptr; }
  int rowPixels() const { return pitch / 2; }

  PixelArray* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;  // bytes per row; odd widths carry one spare pixel so rows stay 4-byte aligned
  uint8_t isMutable = 0;
  int32_t pixelType = kPixelRgb565;

 protected:
  javax_microedition_lcdui_Image();
  // Sets the sizes and pitch; the elements are `external` memory, else a new zeroed ShortArray.
  void initPixels(int width, int height, int pixelType, uint16_t* external);
};

// The image whose pixels are the display's frame buffer: painting it is painting the screen.
class ScreenImage : public javax_microedition_lcdui_Image {
 public:
  ScreenImage() = default;
  virtual void init(int width, int height, uint16_t* framebuffer);
};
