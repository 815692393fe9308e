#pragma once
// 16-bit images: blank mutable ones, decoded PNGs, images made from ARGB pixels, and the screen
// image over the display's frame buffer. The pixel format is picked from the content: keyed
// RGB565 when transparency is all-or-nothing (a copy with one comparison per pixel), ARGB4444
// only when some pixel is partly transparent (blended when drawn).

#include <cstdint>

#include "runtime/Object.h"

class javax_microedition_lcdui_Graphics;

enum ImagePixelType : int32_t {
  kPixelRgb565 = 0,       // opaque
  kPixelRgb565Keyed = 1,  // 0xF81F is transparent
  kPixelArgb4444 = 2,     // 4-bit alpha, red, green, blue
};

class javax_microedition_lcdui_Image : public Object {
 public:
  static constexpr uint16_t kClassIndex = 81;

  // Pixels start black. An image whose pixels cannot be had is 0 x 0.
  javax_microedition_lcdui_Image(int width, int height, int pixelType, bool isMutable);
  ~javax_microedition_lcdui_Image() override;

  static javax_microedition_lcdui_Image* createImage(int width, int height);
  // PNG data: `length` bytes from data[offset] of an array of `dataLength` bytes.
  static javax_microedition_lcdui_Image* createImage(const int8_t* data, int32_t dataLength, int offset, int length);
  // ARGB pixels, `rgbLength` elements; width x height of them are used, row after row.
  static javax_microedition_lcdui_Image* createRGBImage(const int32_t* rgb, int32_t rgbLength, int width, int height,
                                                        bool processAlpha);

  // Copies a region as ARGB into argb[offset + row x scanlength + column].
  void getRGB(int32_t* argb, int32_t argbLength, int offset, int scanlength, int x, int y, int width, int height);

  virtual javax_microedition_lcdui_Graphics* getGraphics();
  virtual int getWidth() { return width; }
  virtual int getHeight() { return height; }

  // Type 1 when some pixel holds the colour key, else 0.
  void detectColorKey();

  // The pixel array: rowPixels() x height elements, row after row. Every pixel access goes
  // through here, so the storage can change in one place.
  uint16_t* pixelData() const { return pixels; }
  int rowPixels() const { return pitch / 2; }

  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;  // bytes per row; odd widths carry one spare pixel so rows stay 4-byte aligned
  uint8_t isMutable = 0;
  int32_t pixelType = kPixelRgb565;

 protected:
  javax_microedition_lcdui_Image() : Object(kClassIndex) {}
  // Sets the sizes and pitch; storage comes from `external`, else a fresh zeroed block.
  void initPixels(int width, int height, int pixelType, uint16_t* external);

 private:
  uint16_t* pixels = nullptr;
  bool ownsPixels = false;
};

// The image whose pixels are the display's frame buffer: painting it is painting the screen.
class ScreenImage : public javax_microedition_lcdui_Image {
 public:
  ScreenImage() = default;
  virtual void init(int width, int height, uint16_t* framebuffer);
};
