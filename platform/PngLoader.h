#pragma once
// PNG decoding into 16-bit images: a pre-scan of the chunks for the size and colour type, then
// libpng for the pixels.

#include <cstdint>

class javax_microedition_lcdui_Image;

struct PngHeader {
  int32_t width = 0;
  int32_t height = 0;
  uint8_t bitDepth = 0;
  uint8_t colorType = 0;
  int32_t paletteEntries = 0;
  bool hasTransparency = false;  // a tRNS chunk
};

class PngLoader {
 public:
  // Larger images than this on either side are refused: the device never shows one, and their
  // pixels would not fit its heaps.
  static constexpr int32_t kMaxSide = 4096;

  static constexpr uint8_t kColorGreyAlpha = 4;
  static constexpr uint8_t kColorRgbAlpha = 6;

  // Walks the chunks up to IEND. False when the data is not a PNG, ends before IEND, or names
  // a size outside 1..kMaxSide.
  static bool readHeader(const uint8_t* data, int32_t length, PngHeader& header);
  // Decodes into the image's pixels, which must match the data's size; false on any libpng
  // error, with the rows finished until then kept and the rest left 0.
  static bool decode(javax_microedition_lcdui_Image* image, const uint8_t* data, int32_t length);
};
