/*
 * Writes an RGB565 frame as an 8-bit RGB PNG: widens the pixels, points one row pointer at each
 * line of them, lets libpng write the rows and deletes the file if that fails.
 */
#include <png.h>

#include <cstdio>
#include <vector>

#include "host/headless/HeadlessHost.h"

namespace host {

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live in this frame.
bool writeRows(FILE* file, int width, int height, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A failing libpng call below jumps back here, where setjmp then returns non-zero and the
  // structs are freed.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writeFramePng(const Frame& frame, const std::filesystem::path& file) {
  std::vector<png_byte> rgb(static_cast<size_t>(frame.width) * frame.height * 3);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    uint16_t p = frame.pixels[i];
    // Scales 5 bits to 8 so that 31 becomes exactly 255 and 16 becomes 131; green does the same
    // from 63.
    rgb[i * 3 + 0] = static_cast<png_byte>((p >> 11) * 255 / 31);
    rgb[i * 3 + 1] = static_cast<png_byte>(((p >> 5) & 0x3F) * 255 / 63);
    rgb[i * 3 + 2] = static_cast<png_byte>((p & 0x1F) * 255 / 31);
  }
  std::vector<png_bytep> rows(static_cast<size_t>(frame.height));
  for (int y = 0; y < frame.height; ++y) rows[static_cast<size_t>(y)] = &rgb[static_cast<size_t>(y) * frame.width * 3];

  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  bool ok = writeRows(out, frame.width, frame.height, rows.data());
  // Closed whatever the result; a failure to write the last buffered bytes may show only here.
  ok = (std::fclose(out) == 0) && ok;
  if (!ok) std::filesystem::remove(file);
  return ok;
}

}  // namespace host
