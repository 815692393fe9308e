/*
 * Builds 16-bit images from a blank size, PNG data, ARGB pixels or the display's frame buffer, and
 * reads regions back as ARGB. Each route goes through initPixels, which alone sets the array,
 * sizes and pitch. The PNG and ARGB routes choose a pixel type first, fill the pixels next, and
 * call detectColorKey last where transparency may rest on the key colour. Failed allocations leave
 * a null result or a 0 x 0 image, so later steps check for both.
 */
#include "platform/Image.h"

#include <algorithm>

#include "platform/Graphics.h"
#include "platform/PngLoader.h"
#include "platform/RasterLoops.h"
#include "runtime/Log.h"
#include "runtime/Class.h"
#include "runtime/StackTrace.h"

namespace {

// Only logs the message and the stack; the caller goes on unless it returns by itself.
void report(const char* message) {
  logLine("%s", message);
  printCurrentStackTrace();
}

// 5-, 6- and 4-bit channels widened to 8 bits.
constexpr uint32_t widen5(uint32_t v) { return v * 255 / 31; }
// Multiplying before dividing keeps both ends exact: 0 stays 0 and 63 becomes 255, while 32 gives
// 8160 / 63 = 129.
constexpr uint32_t widen6(uint32_t v) { return v * 255 / 63; }
// 17 is 255 / 15, so the digit is simply doubled: 0xA becomes 0xAA.
constexpr uint32_t widen4(uint32_t v) { return v * 17; }

// The top byte is fixed at opaque. 0xF81F has red 31, green 0 and blue 31, and gives 0xFFFF00FF.
uint32_t argbOf565(uint16_t p) {
  return 0xFF000000u | widen5(p >> 11) << 16 | widen6((p >> 5) & 0x3F) << 8 | widen5(p & 0x1F);
}

// Each hex digit widens on its own: 0x8F00 gives 0x88FF0000.
uint32_t argbOf4444(uint16_t p) {
  return widen4(p >> 12) << 24 | widen4((p >> 8) & 0xF) << 16 | widen4((p >> 4) & 0xF) << 8 | widen4(p & 0xF);
}

bool hasPartialAlpha(const int32_t* rgb, int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    uint32_t c = static_cast<uint32_t>(rgb[i]), alpha = c >> 24;
    // Pixels coloured FF00FF are passed over at every alpha, so 0x80FF00FF alone does not select
    // ARGB4444.
    if (alpha != 0 && alpha != 255 && (c & 0xFFFFFF) != 0xFF00FF) return true;
  }
  return false;
}

}  // namespace

namespace {

// The screen image's pixel array: its elements are the display's frame buffer, which the
// array does not own.
class FrameBufferArray final : public PixelArray {
 public:
  FrameBufferArray(int32_t length, uint16_t* framebuffer) : PixelArray(0) {
    // The base is built with length 0 and then pointed at the outside memory, which must outlive
    // this array.
    this->length = length;
    buffer = framebuffer;
  }
  // Clears the pointer before the base destructor runs, so that one no longer sees the frame
  // buffer.
  ~FrameBufferArray() override { buffer = nullptr; }
};

}  // namespace

javax_microedition_lcdui_Image::javax_microedition_lcdui_Image() : Object(kClassIndex) {
  // The field is still null here: its address is what gets registered, and the other constructor
  // and ScreenImage both come through this one.
  Class::registerRefFields(this, {&pixels});
}

javax_microedition_lcdui_Image::javax_microedition_lcdui_Image(int w, int h, int type, bool wantMutable)
    : javax_microedition_lcdui_Image() {
  initPixels(w, h, type, nullptr);
  if (wantMutable && type != kPixelRgb565) report("imagetype");
  isMutable = wantMutable;
}

void javax_microedition_lcdui_Image::initPixels(int w, int h, int type, uint16_t* external) {
  pixelType = type;
  if (w < 1 || h < 1) return;
  // Rounds the row up to an even pixel count, in 64 bits so that w + 1 cannot overflow: width 5
  // gives 6 pixels and a pitch of 12 bytes.
  int64_t rowPixels = (int64_t{w} + 1) & ~int64_t{1};
  if (rowPixels * h > INT32_MAX) return;
  auto count = static_cast<int32_t>(rowPixels * h);
  // External memory must hold the spare pixels too: a 5 x 3 image needs 18 elements, not 15.
  pixels = external ? static_cast<PixelArray*>(newObject<FrameBufferArray>(count, external)) : newShortArray(count);
  if (!pixels) return;
  // Set only once the array exists, so a new image that took an early return above keeps 0 x 0 and
  // pitch 0.
  width = w;
  height = h;
  pitch = static_cast<int32_t>(rowPixels * 2);
}

PixelArray* javax_microedition_lcdui_Image::getPixelArray() {
  // A wrong class is reported, yet the array is still returned; a null array passes through
  // without a report.
  if (pixels && pixels->classIndex != ShortArray::kClassIndex) report("");
  return pixels;
}

javax_microedition_lcdui_Image* javax_microedition_lcdui_Image::createImage(int w, int h) {
  return newObject<javax_microedition_lcdui_Image>(w, h, kPixelRgb565, true);
}

javax_microedition_lcdui_Image* javax_microedition_lcdui_Image::createImage(ByteArray* data, int offset, int length) {
  // Subtracting avoids the overflow that offset + length could cause. With 100 bytes, offset 90
  // and length 20 are refused because 90 > 80.
  if (!data || offset < 0 || length < 0 || offset > data->length - length) {
    logLine("createImage: PNG range outside the data");
    return nullptr;
  }
  // The data's elements move when the image's pixel array is allocated: read them again then.
  auto bytes = [&] { return reinterpret_cast<const uint8_t*>(data->elements()) + offset; };
  PngHeader header;
  if (!PngLoader::readHeader(bytes(), length, header)) {
    logLine("createImage: not a PNG, or it is cut short");
    return nullptr;
  }
  bool alpha = header.colorType == PngLoader::kColorRgbAlpha || header.colorType == PngLoader::kColorGreyAlpha;
  auto* image = newObject<javax_microedition_lcdui_Image>(header.width, header.height,
                                                          alpha ? kPixelArgb4444 : kPixelRgb565, false);
  if (!image) return nullptr;
  PngLoader::decode(image, bytes(), length);
  // Has to follow decoding, since it scans the finished pixels.
  if (image->pixelType == kPixelRgb565) image->detectColorKey();
  return image;
}

javax_microedition_lcdui_Image* javax_microedition_lcdui_Image::createRGBImage(IntArray* rgb, int w, int h,
                                                                              bool processAlpha) {
  if (!rgb) {
    report("createRGBImage rgbData");
    return nullptr;
  }
  if (w < 1 || h < 1) {
    report("createRGBImage width, height");
    return nullptr;
  }
  int64_t count = int64_t{w} * h;
  bool tooShort = rgb->length < count;
  if (tooShort) report("createRGBImage length");

  // The length test comes first because the scan reads count elements and would run past a short
  // array.
  bool partial = !tooShort && processAlpha && hasPartialAlpha(rgb->elements(), count);
  auto* image = newObject<javax_microedition_lcdui_Image>(w, h, partial ? kPixelArgb4444 : kPixelRgb565, false);
  // A short array still yields an image of the asked size, left black.
  if (!image || tooShort) return image;
  // Made directly, since getGraphics would report this immutable image.
  auto* g = newObject<javax_microedition_lcdui_Graphics>(image);
  if (!g) return image;
  // No key detection on this path: without alpha processing a magenta pixel stays opaque.
  if (partial || !processAlpha) {
    g->drawRGB(rgb, 0, w, 0, 0, w, h, processAlpha);
    return image;
  }
  // Fills with the key colour before drawing, so fully transparent source pixels leave it showing.
  // For 0xFF000000 beside 0x00123456, the second pixel stays 0xF81F and the image becomes keyed.
  g->setColor(0xFF00FF);
  g->fillRect(0, 0, w, h);
  g->drawRGB(rgb, 0, w, 0, 0, w, h, true);
  image->detectColorKey();
  return image;
}

void javax_microedition_lcdui_Image::getRGB(IntArray* argb, int offset, int scanlength, int x, int y, int w, int h) {
  if (!argb) return report("getRGB argb null");
  if (w < 1 || h < 1) return;
  // Every element written must lie in the array, whatever the offset and scan length.
  int64_t lastRow = int64_t{offset} + int64_t{h - 1} * scanlength;
  // Checking both the first and last row covers a negative scan length: offset 6, scanlength -3
  // and a 3 x 3 region end at row offset 0 and need 9 elements.
  if (std::min<int64_t>(offset, lastRow) < 0 || std::max<int64_t>(offset, lastRow) + w > argb->length)
    return report("getRGB length");
  if (x < 0 || y < 0) return report("getRGB x,y outside");
  // A 0 x 0 image stops here, so its null pixel data is never read.
  if (int64_t{x} + w > width || int64_t{y} + h > height) return report("getRGB width,height outside");
  if (pixelType < kPixelRgb565 || pixelType > kPixelArgb4444) return report("m_pixelType");

  const uint16_t* row = pixelData() + static_cast<ptrdiff_t>(y) * rowPixels() + x;
  for (int r = 0; r < h; ++r, row += rowPixels()) {
    int32_t* out = argb->elements() + offset + static_cast<int64_t>(r) * scanlength;
    for (int c = 0; c < w; ++c) {
      uint16_t p = row[c];
      // 0xF81F reads as 0 in a keyed image but as opaque magenta in a plain one.
      uint32_t value = pixelType == kPixelArgb4444                        ? argbOf4444(p)
                       : pixelType == kPixelRgb565Keyed && p == raster::kColorKey ? 0
                                                                          : argbOf565(p);
      out[c] = static_cast<int32_t>(value);
    }
  }
}

javax_microedition_lcdui_Graphics* javax_microedition_lcdui_Image::getGraphics() {
  if (!isMutable) report("!mutable");
  return newObject<javax_microedition_lcdui_Graphics>(this);
}

// Overwrites the type whatever it was, so call it only on RGB565 pixels. The scan includes the
// spare pixel of odd rows, and an image without pixels becomes plain RGB565.
void javax_microedition_lcdui_Image::detectColorKey() {
  const uint16_t* p = pixelData();
  size_t count = static_cast<size_t>(rowPixels()) * height;
  pixelType = p && std::find(p, p + count, raster::kColorKey) != p + count ? kPixelRgb565Keyed : kPixelRgb565;
}

// Until this runs the screen image is 0 x 0. Rows in the frame buffer must follow the even-pixel
// pitch.
void ScreenImage::init(int w, int h, uint16_t* framebuffer) {
  initPixels(w, h, kPixelRgb565, framebuffer);
  isMutable = true;
}
