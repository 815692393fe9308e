#pragma once
// Small images to draw into and read back, for the pixel tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "runtime/Array.h"
#include "platform/Image.h"
#include "tests/support/TestApplication.h"

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

inline uint16_t pixelAt(const Image* image, int x, int y) { return image->pixelData()[y * image->rowPixels() + x]; }

inline void fillImage(Image* image, uint16_t value) {
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) image->pixelData()[y * image->rowPixels() + x] = value;
}

// '#' where the pixel differs from `background`, '.' elsewhere; one line per row.
inline std::string picture(const Image* image, uint16_t background = 0) {
  std::string text;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) text += pixelAt(image, x, y) != background ? '#' : '.';
    text += '\n';
  }
  return text;
}

inline std::vector<uint16_t> pixelsOf(const Image* image) {
  std::vector<uint16_t> out;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) out.push_back(pixelAt(image, x, y));
  return out;
}

inline IntArray* intArray(const std::vector<int32_t>& values) {
  IntArray* array = newIntArray(static_cast<int32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) (*array)[static_cast<int32_t>(i)] = values[i];
  return array;
}

inline ByteArray* byteArray(const std::vector<uint8_t>& bytes) {
  ByteArray* array = newByteArray(static_cast<int32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) (*array)[static_cast<int32_t>(i)] = static_cast<int8_t>(bytes[i]);
  return array;
}

inline std::vector<int32_t> elementsOf(const IntArray* array) {
  return std::vector<int32_t>(array->elements(), array->elements() + array->length);
}

// A fresh runtime and a black mutable image with a Graphics drawing white.
struct PixelTarget {
  PixelTarget(int w, int h) : image(Image::createImage(w, h)), g(image->getGraphics()) { g->setColor(0xFFFFFF); }

  TestApplication app;  // first: the image lives in its heaps
  Image* image;
  Graphics* g;
};
