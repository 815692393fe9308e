#pragma once
// Fonts: whatever face, style and size is asked for, every Font measures and draws with the
// device's stock system font; a Font only remembers what was asked and the font's metrics.

#include <cstdint>

#include "runtime/Object.h"
#include "runtime/StaticClass.h"

class java_util_Hashtable;

class javax_microedition_lcdui_Font : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_lcdui_Font");

  // MIDP faces, styles and sizes.
  static constexpr int kFaceSystem = 0, kFaceMonospace = 32, kFaceProportional = 64;
  static constexpr int kStylePlain = 0, kStyleBold = 1, kStyleItalic = 2, kStyleUnderlined = 4;
  static constexpr int kSizeMedium = 0, kSizeSmall = 8, kSizeLarge = 16;

  javax_microedition_lcdui_Font(int face, int style, int size);

  // One Font per face | style | size, kept in the font cache.
  static javax_microedition_lcdui_Font* getFont(int face, int style, int size);
  static javax_microedition_lcdui_Font* getDefaultFont();

  virtual int getSize() { return size; }
  virtual int getHeight() { return height; }

  int32_t face = 0;
  int32_t style = 0;
  int32_t size = 0;
  int32_t ascent = 0;  // of the system font, in pixels
  int32_t height = 0;
};

struct javax_microedition_lcdui_FontStatics {
  static constexpr uint16_t kClassIndex = javax_microedition_lcdui_Font::kClassIndex;
  javax_microedition_lcdui_Font* defaultFont;
  java_util_Hashtable* cache;  // java_lang_Integer(face | style | size) -> Font, made on first use

  void roots(RootTable& table) { table.add(defaultFont, cache); }
};
