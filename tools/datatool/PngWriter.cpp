/*
 * Encodes images as PNG in memory through libpng. Both public functions first fit the pixels to
 * the given dimensions, dropping a surplus and filling gaps with zero, then share encode(), which
 * collects the output in a vector through a write callback. A libpng error arrives there as a jump
 * and leaves as an exception.
 */
#include "tools/datatool/PngWriter.h"

#include <png.h>

#include <stdexcept>

namespace datatool {

namespace {

// libpng delivers the file in pieces; the vector to append to is the pointer given to
// png_set_write_fn.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Parallel lists, since PNG keeps colours and alphas in separate chunks: index i in both is one
// palette entry.
struct Palette {
  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
};

// `pixels` holds height rows of width x channels bytes. Everything with a destructor is made
// before setjmp: libpng reports an error by jumping back to it, past any frame in between.
std::vector<uint8_t> encode(int width, int height, int colourType, size_t channels, std::vector<uint8_t>& pixels,
                            const Palette* palette) {
  std::vector<uint8_t> out;
  std::vector<png_bytep> rows;
  // The rows point into `pixels`, which must not be resized before the image is written. Row 1 of
  // an RGB image 10 wide starts at byte 30.
  for (int y = 0; y < height; ++y) rows.push_back(pixels.data() + static_cast<size_t>(y) * width * channels);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Zero on the direct call; non-zero when libpng jumps back with an error.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG could not be written");
  }
  png_set_write_fn(png, &out, appendToVector, nullptr);
  png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (palette) {
    png_set_PLTE(png, info, palette->colours.data(), static_cast<int>(palette->colours.size()));
    png_set_tRNS(png, info, palette->alphas.data(), static_cast<int>(palette->alphas.size()), nullptr);
  }
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::vector<uint8_t> writeIndexedPng(int width, int height, const std::vector<uint8_t>& pixels,
                                     const std::vector<uint32_t>& palette) {
  // A copy, because libpng's row pointers are not const.
  std::vector<uint8_t> indexes = pixels;
  indexes.resize(static_cast<size_t>(width) * height);
  Palette chunks;
  for (uint32_t c : palette) {
    // 0x80FF2010 becomes the colour FF 20 10 here and the alpha 80 below.
    chunks.colours.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
    chunks.alphas.push_back(static_cast<png_byte>(c >> 24));
  }
  return encode(width, height, PNG_COLOR_TYPE_PALETTE, 1, indexes, &chunks);
}

std::vector<uint8_t> writeRgbPng(int width, int height, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> rgb;
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    uint32_t c = i < pixels.size() ? pixels[i] : 0;
    rgb.insert(rgb.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  }
  return encode(width, height, PNG_COLOR_TYPE_RGB, 3, rgb, nullptr);
}

}  // namespace datatool
