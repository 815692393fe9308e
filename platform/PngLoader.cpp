/*
 * Handles PNG data in two independent ways: readHeader walks the chunks itself to learn size and
 * format, and decode lets libpng fill an image that already exists. Within decode, readRows
 * expands the picture to 8-bit RGB or RGBA rows and convertRows packs them into 16-bit pixels,
 * with a Decode carrying buffers and progress between them. A failed decode returns false, yet the
 * rows completed before the error are still stored in the image.
 */
#include "platform/PngLoader.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

#include "platform/Image.h"
#include "platform/RasterLoops.h"
#include "runtime/Log.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Big-endian reads that stop at the end of the data instead of running past it.
class ChunkReader {
 public:
  ChunkReader(const uint8_t* data, int32_t length) : data_(data), length_(length) {}

  bool skip(int64_t n) {
    // Comparing n with what is left, not pos_ + n with the length, avoids an overflow. On failure
    // the position stays put.
    if (n < 0 || n > length_ - pos_) return false;
    pos_ += n;
    return true;
  }
  bool u8(uint8_t& v) {
    if (pos_ >= length_) return false;
    v = data_[pos_++];
    return true;
  }
  bool u32(uint32_t& v) {
    if (length_ - pos_ < 4) return false;
    const uint8_t* p = data_ + pos_;
    v = uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    pos_ += 4;
    return true;
  }
  bool matches(const uint8_t* bytes, int n) {
    if (length_ - pos_ < n || std::memcmp(data_ + pos_, bytes, static_cast<size_t>(n)) != 0) return false;
    pos_ += n;
    return true;
  }

 private:
  const uint8_t* data_;
  int64_t length_;
  int64_t pos_ = 0;
};

// The array of five is four letters and the terminating zero. "IEND" becomes 0x49454E44, the value
// u32 gives for those bytes.
constexpr uint32_t chunkType(const char (&name)[5]) {
  return uint32_t{static_cast<uint8_t>(name[0])} << 24 | uint32_t{static_cast<uint8_t>(name[1])} << 16 |
         uint32_t{static_cast<uint8_t>(name[2])} << 8 | static_cast<uint8_t>(name[3]);
}

bool readIhdr(ChunkReader& in, uint32_t length, PngHeader& header) {
  uint32_t width, height;
  // Width, height, bit depth and colour type take 10 bytes. Testing the length first keeps length
  // - 10 below from wrapping; a standard 13-byte IHDR leaves 3 bytes to skip.
  if (length < 10 || !in.u32(width) || !in.u32(height) || !in.u8(header.bitDepth) || !in.u8(header.colorType))
    return false;
  if (width < 1 || width > PngLoader::kMaxSide || height < 1 || height > PngLoader::kMaxSide) return false;
  header.width = static_cast<int32_t>(width);
  header.height = static_cast<int32_t>(height);
  return in.skip(length - 10);
}

// The bytes libpng reads from; a read past the end is a libpng error.
struct Source {
  const uint8_t* data;
  size_t length;
  size_t pos;
};

void readCallback(png_structp png, png_bytep out, size_t n) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  // pos never exceeds length, so the subtraction cannot wrap. png_error does not return, so the
  // copy is not reached after it.
  if (n > source->length - source->pos) png_error(png, "read past the end of the data");
  std::memcpy(out, source->data + source->pos, n);
  source->pos += n;
}

png_voidp pngMalloc(png_structp, png_alloc_size_t size) { return std::malloc(size); }
void pngFree(png_structp, png_voidp block) { std::free(block); }

void onError(png_structp png, png_const_charp message) {
  logLine("PngLoader: %s", message);
  // libpng requires its error handler not to return; this jumps to the setjmp in readRows.
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Everything the decode holds. It lives outside the function that sets the recovery point, so a
// libpng error (a longjmp) skips no destructor and loses no pointer.
struct Decode {
  png_structp png = nullptr;
  png_infop info = nullptr;
  Source source{};
  png_bytep block = nullptr;   // all rows, one after another
  png_bytepp rows = nullptr;
  size_t rowBytes = 0;
  bool transparency = false;   // tRNS given: RGBA rows whose alpha is all-or-nothing
  // Tells convertRows how far it may go after an error.
  uint32_t rowsDone = 0;       // rows of the final pass that are complete
};

bool readRows(Decode& d, const javax_microedition_lcdui_Image& image) {
  // A libpng error further down comes back here with a non-zero value. What is needed afterwards
  // is in d, since locals changed after setjmp may be lost.
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_set_read_fn(d.png, &d.source, readCallback);
  png_read_info(d.png, d.info);
  // convertRows goes by the image's own width and height, so a differing PNG would take it past
  // the decoded rows.
  if (png_get_image_width(d.png, d.info) != static_cast<uint32_t>(image.width) ||
      png_get_image_height(d.png, d.info) != static_cast<uint32_t>(image.height))
    png_error(d.png, "size differs from the header");
  // These requests bring palette, grey and 16-bit pictures to 8-bit colour channels, and a tRNS
  // chunk becomes an alpha channel. They must precede png_read_update_info, which makes the row
  // size and channel count reflect them.
  png_set_expand(d.png);
  png_set_gray_to_rgb(d.png);
  png_set_strip_16(d.png);
  int passes = png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  d.transparency = png_get_valid(d.png, d.info, PNG_INFO_tRNS) != 0;
  // Four channels are wanted for a tRNS picture or an ARGB4444 image, otherwise three. A PNG with
  // its own alpha channel is therefore refused for any other image type.
  unsigned wanted = d.transparency || image.pixelType == kPixelArgb4444 ? 4 : 3;
  if (png_get_channels(d.png, d.info) != wanted || png_get_bit_depth(d.png, d.info) != 8)
    png_error(d.png, "unexpected pixel layout");

  d.rowBytes = png_get_rowbytes(d.png, d.info);
  size_t height = static_cast<size_t>(image.height);
  d.rows = static_cast<png_bytepp>(std::calloc(height, sizeof(png_bytep)));
  d.block = static_cast<png_bytep>(std::calloc(height, d.rowBytes));
  if (!d.rows || !d.block) png_error(d.png, "out of memory");
  for (size_t y = 0; y < height; ++y) d.rows[y] = d.block + y * d.rowBytes;
  // An interlaced picture takes seven passes over the same rows, each adding pixels to them; a
  // plain one takes one.
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t y = 0; y < height; ++y) {
      png_read_row(d.png, d.rows[y], nullptr);
      // Earlier passes leave rows with gaps, so only the last one counts. An error at row 10 of
      // that pass leaves rowsDone at 10, which covers rows 0 to 9.
      if (pass == passes - 1) d.rowsDone = static_cast<uint32_t>(y + 1);
    }
  }
  return true;
}

void convertRows(const Decode& d, javax_microedition_lcdui_Image& image) {
  for (uint32_t y = 0; y < d.rowsDone; ++y) {
    const png_byte* in = d.rows[y];
    // Rows lie rowPixels() apart in the image, which need not equal its width.
    uint16_t* out = image.pixelData() + static_cast<ptrdiff_t>(y) * image.rowPixels();
    for (int x = 0; x < image.width; ++x) {
      uint32_t r = in[0], g = in[1], b = in[2];
      uint32_t rgb = r << 16 | g << 8 | b;
      if (d.transparency) {
        // Only alpha 0 becomes the colour key; any other value is stored as an opaque pixel.
        out[x] = in[3] == 0 ? raster::kColorKey : raster::toRgb565(rgb);
        in += 4;
      } else if (image.pixelType == kPixelArgb4444) {
        out[x] = raster::toArgb4444(uint32_t{in[3]} << 24 | rgb);
        in += 4;
      } else {
        out[x] = raster::toRgb565(rgb);
        in += 3;
      }
    }
  }
}

}  // namespace

// Succeeds only on reaching IEND after exactly one IHDR. The header is filled along the way, so
// after false it may be partly written.
bool PngLoader::readHeader(const uint8_t* data, int32_t length, PngHeader& header) {
  ChunkReader in(data, length);
  if (!in.matches(kSignature, sizeof kSignature)) return false;
  bool sawHeader = false;
  for (;;) {
    uint32_t chunkLength, type, crc;
    // The PNG format limits a chunk's length to 2^31 - 1.
    if (!in.u32(chunkLength) || !in.u32(type) || chunkLength > 0x7FFFFFFFu) return false;
    if (type == chunkType("IEND")) return sawHeader;
    if (type == chunkType("IHDR")) {
      if (sawHeader || !readIhdr(in, chunkLength, header)) return false;
      sawHeader = true;
    } else {
      // A palette entry is three bytes, so 768 bytes make 256 entries. Without the chunk the
      // caller's value stays.
      if (type == chunkType("PLTE")) header.paletteEntries = static_cast<int32_t>(chunkLength / 3);
      if (type == chunkType("tRNS")) header.hasTransparency = true;
      if (!in.skip(chunkLength)) return false;
    }
    // Steps over the checksum so that the next turn starts at a chunk length.
    if (!in.u32(crc)) return false;
  }
}

bool PngLoader::decode(javax_microedition_lcdui_Image* image, const uint8_t* data, int32_t length) {
  Decode d;
  d.source = Source{data, static_cast<size_t>(length), 0};
  d.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning, nullptr, pngMalloc, pngFree);
  if (d.png) d.info = png_create_info_struct(d.png);
  bool done = false;
  if (d.info && image->pixelData()) {
    done = readRows(d, *image);
    // Runs after a failure too; with rowsDone at 0 it touches nothing.
    convertRows(d, *image);
  }
  // The buffers are freed here because an error leaves readRows at once. Pointers never set are
  // null, which free accepts.
  std::free(d.rows);
  std::free(d.block);
  png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
  return done;
}
