#pragma once
// The sprite bank: modules (pieces of palette-indexed pixels, or drawn primitives), frames built
// from modules, animations built from frames, palettes with a per-palette image cache, and an
// optional bitmap font on top of the frames. Loading is in BrevixLoader.cpp, pixels and images
// in BrevixImages.cpp, painting in BrevixPainter.cpp, text in BrevixText.cpp.

#include <cstdint>

#include "framework/SpriteBankFormat.h"
#include "runtime/Array.h"
#include "runtime/StaticClass.h"

class String;
class javax_microedition_lcdui_Graphics;
class javax_microedition_lcdui_Image;

// Module kinds as the bank keeps them (the file's kind bytes are 0 and -1..-7).
enum BrevixModuleKind : int8_t {
  kModuleImage = 0,
  kModuleRectOutline = 1,
  kModuleFilledRect = 2,
  kModuleArcOutline = 3,
  kModuleFilledArc = 4,
  kModuleEmptyBox = 5,
  kModuleTriangleOutline = 6,
  kModuleFilledTriangle = 7,
};

// Class-wide fields of Brevix: scratch buffers, measuring box and text results shared by all banks.
struct BrevixStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("Brevix");

  IntArray* transformTable;  // sprite transform (flags & 7) to the drawRegion transform
  bool gcOnLoad;
  IntArray* tempRect;
  IntArray* rgbBuffer;   // the last decoded module
  IntArray* rgbBuffer2;  // the last transformed block
  int32_t measuring;
  int32_t boundsLeft, boundsTop, boundsRight, boundsBottom;
  int32_t textWidth, textHeight;
  int32_t textStart, textEnd, textLimit;
  int32_t savedPalette;
  ShortArray* wrapTable;

  void roots(RootTable& table) { table.add(transformTable, tempRect, rgbBuffer, rgbBuffer2, wrapTable); }
  void clinit();
};

class Brevix : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("Brevix");
  static constexpr int kPaletteSlots = 16;
  static constexpr int kScratchPixels = 40000;
  static constexpr int kWrapTableSize = 400;

  Brevix() : Object(kClassIndex) {}

  void initFields();

  // Loading (BrevixLoader.cpp). a, b and c have no effect.
  void load(ByteArray* data, int offset, int a, int b, int c);
  int loadModules(int offset, ByteArray* data);
  int loadFrameModules(int offset, ByteArray* data);
  int loadFrames(int offset, ByteArray* data);
  int loadAnimFrames(int offset, ByteArray* data);
  int loadAnims(int offset, ByteArray* data);
  int loadPalettes(int offset, ByteArray* data);
  int loadPngPalettes(int offset, ByteArray* data);
  static int readShortArray(ByteArray* data, int offset, ShortArray* dst, int dstOffset, int count, bool bytes);
  int getFrameCount() const;
  void freeSourceData();

  // Pixels and images (BrevixImages.cpp).
  bool decodeModuleImage(ByteArray* data, int offset, int w, int h);
  IntArray* buildModuleRgb(int module);
  void createModuleImage(IntArray* argb, int w, int h, int palette, int module);
  void buildPaletteImages(int palette, int firstModule, int lastModule, int copyFromPalette);
  void setPaletteAlpha(int palette, int value, bool opaqueOnly, bool multiply);
  void setPaletteAlphaFrom(int palette, int sourcePalette);
  static IntArray* transformRgb(IntArray* argb, int w, int h, int flags);
  static IntArray* getTempRgbBuffer(IntArray* inUse);

  // Painting and measuring (BrevixPainter.cpp).
  void paintModule(javax_microedition_lcdui_Graphics* g, int module, int x, int y, int flags);
  void paintFrameModule(javax_microedition_lcdui_Graphics* g, int frame, int index, int x, int y, int flags, int hx, int hy);
  void paintFrame(javax_microedition_lcdui_Graphics* g, int frame, int x, int y, int flags, int hx, int hy);
  void paintAnimFrame(javax_microedition_lcdui_Graphics* g, int anim, int aframe, int x, int y, int flags, int hx, int hy);
  void getFrameBounds(IntArray* rect, int frame, int x, int y, int flags);
  void getAnimFrameBounds(IntArray* rect, int anim, int aframe, int x, int y, int flags);
  void getModuleRect(IntArray* rect, int module, int x, int y, int flags);
  void getFrameRect(int frame, int index, IntArray* rect, int flags);
  void getAnimFrameRect(int anim, int aframe, int index, IntArray* rect, int flags, bool addOffset);
  int getFrameWidth(int frame) const;
  int getFrameHeight(int frame) const;
  // Frames of an animation (0 for a missing one) and the frame one of them shows (-1 none).
  int getAnimFrameCount(int anim) const;
  int getAnimFrame(int anim, int aframe) const;
  int getPrimitiveParamIndex(int module) const;

  // Bitmap-font text (BrevixText.cpp).
  void setCharMap(ShortArray* map);
  int getCharFrame(uint16_t c) const;
  void measureString(String* s, CharArray* chars);
  void drawText(javax_microedition_lcdui_Graphics* g, String* s, CharArray* chars, int x, int y, int anchor,
                bool restorePalette);
  void drawString(javax_microedition_lcdui_Graphics* g, String* s, int x, int y, int anchor, bool restorePalette);
  ShortArray* wrapText(String* s, int maxWidth);
  String* wrapTextToString(String* s, int maxWidth);
  void drawTextPage(javax_microedition_lcdui_Graphics* g, String* s, ShortArray* table, int x, int y, int firstLine,
                    int lineCount, int anchor, int charLimit);

  int32_t lineHeight = 0;
  int32_t lineSpacing = 0;
  int32_t charSpacing = 0;
  int32_t spaceWidth = 0;
  int32_t textOffsetY = 0;
  bool underline = false, bold = false;
  ObjectArray* charBuckets = nullptr;
  int16_t charBucketCount = 0;
  int32_t moduleCount = 0;
  ShortArray* moduleX = nullptr;
  ShortArray* moduleY = nullptr;
  ShortArray* moduleW = nullptr;
  ShortArray* moduleH = nullptr;
  ShortArray* primitiveParams = nullptr;
  ShortArray* primitiveIndex = nullptr;
  ByteArray* frameModuleCount = nullptr;
  ShortArray* frameFirstModule = nullptr;
  ByteArray* frameBounds8 = nullptr;
  ShortArray* frameBounds16 = nullptr;
  ByteArray* frameRects8 = nullptr;
  ShortArray* frameRects16 = nullptr;
  ShortArray* frameRectStart = nullptr;
  ByteArray* fmIndex = nullptr;
  ShortArray* fmX = nullptr;
  ShortArray* fmY = nullptr;
  ByteArray* fmPalette = nullptr;
  ByteArray* fmFlags = nullptr;
  ByteArray* animFrameCount = nullptr;
  ShortArray* animFirstFrame = nullptr;
  ByteArray* afFrame = nullptr;
  ByteArray* afTime = nullptr;
  ShortArray* afX = nullptr;
  ShortArray* afY = nullptr;
  ByteArray* afFlags = nullptr;
  ByteArray* pixelData = nullptr;
  IntArray* moduleDataOffset = nullptr;
  int32_t flags = 0;
  ObjectArray* palettes = nullptr;
  ByteArray* pngChunks = nullptr;
  int32_t paletteCount = 0;
  int32_t colourCount = 0;
  int32_t currentPalette = 0;
  bool hasTransparency = false, hasPartialAlpha = false;
  int16_t pixelEncoding = 0;
  int32_t rleMask = 0, rleShift = 0;
  ObjectArray* imageCache = nullptr;
  ByteArray* moduleKind = nullptr;
  IntArray* moduleColour = nullptr;
  // Set by the game's creation code; no operation here reads them.
  int32_t gameFields[7]{};
  bool gameFlag = false;
  IntArray* gameRect = nullptr;

 private:
  // Loading helpers.
  bool checkBank(const char*& fault) const;
  bool checkIndexes(const char*& fault) const;
  bool checkFrameNesting() const;
  bool checkModuleData(const char*& fault) const;
  bool checkTemplateRegions(const char*& fault) const;
  void computeFrameBounds();
  void dropTables();
  // Loads and cache changes collect around themselves unless gcOnLoad is off.
  static void collectGarbage();
  int bankFrameModuleCount() const;
  int bankAnimFrameCount() const;

  // A frame module names one of up to 1024 modules or frames, an animation frame one of up to
  // 1024 frames: the low eight bits in the index byte, the high two in the top of the flags.
  int frameModuleTarget(int e) const {
    return static_cast<uint8_t>((*fmIndex)[e]) | (static_cast<uint8_t>((*fmFlags)[e]) & 0xC0) << 2;
  }
  int animFrameTarget(int e) const {
    return static_cast<uint8_t>((*afFrame)[e]) | (static_cast<uint8_t>((*afFlags)[e]) & 0xC0) << 2;
  }

  // Painting helpers.
  bool hasModule(int module) const;
  bool hasFrame(int frame) const;
  bool hasAnimFrame(int anim, int aframe) const;
  int moduleWidth(int module) const { return static_cast<uint16_t>((*moduleW)[module]); }
  int moduleHeight(int module) const { return static_cast<uint16_t>((*moduleH)[module]); }
  bool isPaletted() const { return flags & (BankFlag::kPalettes | BankFlag::kPalettedModules); }
  // Where an animation frame's frame, and a frame's module entry, land when painted.
  struct PlacedFrame {
    int frame, x, y, flags, dx, dy;
  };
  struct PlacedEntry {
    int target, x, y, w, h, flags;  // flags still hold the nested-frame bit
  };
  PlacedFrame placeAnimFrame(int anim, int aframe, int x, int y, int flags, int hx, int hy) const;
  PlacedEntry placeEntry(int e, int x, int y, int flags) const;
  void paintFrameEntry(javax_microedition_lcdui_Graphics* g, int e, int x, int y, int flags, int hx, int hy);
  void measureFrame(int frame, int x, int y, int flags);
  void paintPrimitive(javax_microedition_lcdui_Graphics* g, int module, int x, int y, int w, int h, int flags);
  void paintImageModule(javax_microedition_lcdui_Graphics* g, int module, int x, int y, int w, int h, int flags);
  int boundsValue(int frame, int i) const;
  int rectValue(int rect, int i) const;
  int glyphAdvance(int frame) const;
  javax_microedition_lcdui_Image* cachedImage(int palette, int module) const;

  // Text helpers.
  struct TextSource;
  struct WrapLines;
  bool readCharMap(ShortArray* map);
  int glyphFrame(int frame) const;
  void measureUnits(const TextSource& text);
  void drawUnits(javax_microedition_lcdui_Graphics* g, const TextSource& text, int start, int end, int x, int y);
  void drawGlyph(javax_microedition_lcdui_Graphics* g, int frame, int& px, int y);
  void drawUnderscore(javax_microedition_lcdui_Graphics* g, int px, int width, int y);
};
