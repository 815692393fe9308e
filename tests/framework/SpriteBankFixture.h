#pragma once
// Sprite banks for the framework tests: written by datatool's writer, loaded into a Brevix the
// way the game creates one, and drawn into a small black image.

#include <cstring>
#include <vector>

#include "framework/Brevix.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "runtime/Array.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/SpriteBankWriter.h"

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

inline ByteArray* byteArrayOf(const std::vector<uint8_t>& bytes) {
  ByteArray* data = newByteArray(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(data->elements(), bytes.data(), bytes.size());
  return data;
}

inline Brevix* loadBankBytes(const std::vector<uint8_t>& bytes) {
  Brevix* bank = newObject<Brevix>();
  bank->initFields();
  bank->load(byteArrayOf(bytes), 0, 0x00FFFFFF, 1, 0);
  return bank;
}

inline Brevix* loadBank(const datatool::SpriteBank& source) { return loadBankBytes(datatool::writeSpriteBank(source)); }

inline uint16_t rgb565(uint32_t argb) {
  return static_cast<uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F));
}

inline uint16_t pixelAt(const Image* image, int x, int y) { return image->pixelData()[y * image->rowPixels() + x]; }

// A fresh runtime and a black image to paint into.
struct PaintTarget {
  PaintTarget(int w, int h) : image(Image::createImage(w, h)), g(image->getGraphics()) {}

  void clear() {
    for (int y = 0; y < image->height; ++y)
      for (int x = 0; x < image->width; ++x) image->pixelData()[y * image->rowPixels() + x] = 0;
  }
  // '#' for every pixel that is not black, '.' for the others; one line per row.
  std::string picture() const {
    std::string text;
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) text += pixelAt(image, x, y) ? '#' : '.';
      text += '\n';
    }
    return text;
  }

  TestApplication app;  // first: the image lives in its heaps
  Image* image;
  Graphics* g;
};

// An image module of w x h palette indexes.
inline datatool::BankModule imageModule(int w, int h, std::vector<uint8_t> pixels) {
  datatool::BankModule m;
  m.w = w, m.h = h, m.pixels = std::move(pixels);
  return m;
}

inline datatool::BankModule drawnModule(datatool::ModuleKind kind, int w, int h, uint32_t colour) {
  datatool::BankModule m;
  m.kind = kind, m.w = w, m.h = h, m.colour = colour;
  return m;
}

inline datatool::BankFrame frameOf(std::vector<datatool::BankFrameModule> modules) {
  datatool::BankFrame f;
  f.modules = std::move(modules);
  return f;
}
