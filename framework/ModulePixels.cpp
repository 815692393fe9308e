/*
 * Turns encoded module bytes into ARGB pixels, or merely counts them, through one path. A reader
 * chosen by the encoding pulls bytes from a ByteReader and pushes palette indices into a PixelSink
 * until the sink is full; running out of bytes first fails the call. Encodings with an alpha plane
 * then make a second pass over the same sink. Colour decoding and the block transforms stand apart
 * from this path.
 */
#include "framework/ModulePixels.h"

#include <algorithm>

namespace ModulePixels {
namespace {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t length) : at_(data), end_(data + length) {}
  bool next(int& value) {
    if (at_ == end_) return false;
    value = *at_++;
    return true;
  }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
};

// Where decoded pixels go; with no output it only counts them, which is how the loader tests a
// module's data without a palette.
class PixelSink {
 public:
  PixelSink(int32_t* out, int pixelCount, Palette palette) : out_(out), count_(pixelCount), palette_(palette) {}

  bool full() const { return written_ >= count_; }
  // `runs` of one index; the packed formats pass `clamp` false to fill their last byte.
  void put(int index, int runs, bool clamp) {
    // With 3 pixels left, a run of 10 writes 3. The clamp comes before the null test so that
    // counting and decoding advance alike.
    if (clamp) runs = std::min(runs, count_ - written_);
    if (out_) {
      int32_t colour = index < palette_.size ? palette_.colours[index] : 0;
      std::fill_n(out_ + written_, runs, colour);
    }
    written_ += runs;
  }

  // Alpha plane: `runs` pixels from the alpha position get alpha `value`, colour bits kept.
  bool alphaFull() const { return alphaAt_ >= count_; }
  // Has its own cursor, so the plane starts again at pixel 0 once the colours are written.
  void putAlpha(int value, int runs) {
    runs = std::min(runs, count_ - alphaAt_);
    if (out_) {
      for (int i = alphaAt_; i < alphaAt_ + runs; ++i)
        out_[i] = static_cast<int32_t>((static_cast<uint32_t>(out_[i]) & 0x00FFFFFFu) | (static_cast<uint32_t>(value) << 24));
    }
    alphaAt_ += runs;
  }

 private:
  int32_t* out_;
  int count_;
  Palette palette_;
  int written_ = 0;
  int alphaAt_ = 0;
};

int bitsPerPixel(int encoding) {
  switch (encoding) {
    case kOneBit: return 1;
    case kTwoBits: return 2;
    case kFourBits: return 4;
    case kEightBits: return 8;
    default: return 0;
  }
}

// The highest bits hold the first pixel: at 2 bits, 0xE4 gives indices 3, 2, 1, 0. Bytes are
// emitted whole, so 10 one-bit pixels write 16, and the output needs the extra room `overshoot`
// reports.
bool readPacked(ByteReader& in, int bits, PixelSink& sink) {
  int mask = (1 << bits) - 1;
  while (!sink.full()) {
    int byte;
    if (!in.next(byte)) return false;
    for (int shift = 8 - bits; shift >= 0; shift -= bits) sink.put((byte >> shift) & mask, 1, false);
  }
  return true;
}

// A code below 128 repeats the next byte that many times; a higher one announces code - 128 single
// indices, so 131 is followed by three.
bool readByteRuns(ByteReader& in, PixelSink& sink) {
  while (!sink.full()) {
    int code, index;
    if (!in.next(code)) return false;
    if (code < 128) {
      if (!in.next(index)) return false;
      sink.put(index, code, true);
      continue;
    }
    // Indices past the module's end are clamped away but still consumed, which leaves the reader
    // at the start of an alpha plane.
    for (int i = 0; i < code - 128; ++i) {
      if (!in.next(index)) return false;
      sink.put(index, 1, true);
    }
  }
  return true;
}

// With 16 colours (mask 15, shift 4), 0x35 is index 5 repeated 3 + 1 = 4 times.
bool readPackedRuns(ByteReader& in, RunFields runs, PixelSink& sink) {
  while (!sink.full()) {
    int byte;
    if (!in.next(byte)) return false;
    sink.put(byte & runs.mask, (byte >> runs.shift) + 1, true);
  }
  return true;
}

bool readAlphaPlane(ByteReader& in, PixelSink& sink) {
  while (!sink.alphaFull()) {
    int alpha, runs;
    if (!in.next(alpha)) return false;
    if (alpha != kAlphaRunMarker) {
      sink.putAlpha(alpha, 1);
      continue;
    }
    if (!in.next(runs) || !in.next(alpha)) return false;
    sink.putAlpha(alpha, runs);
  }
  return true;
}

bool readModule(const Source& source, PixelSink& sink) {
  ByteReader in(source.data, source.length);
  if (int bits = bitsPerPixel(source.encoding)) return readPacked(in, bits, sink);
  switch (source.encoding) {
    case kByteRuns: return readByteRuns(in, sink);
    case kPackedRuns: return readPackedRuns(in, source.runs, sink);
    case kByteRunsAlpha: return readByteRuns(in, sink) && readAlphaPlane(in, sink);
    case kPackedRunsAlpha: return readPackedRuns(in, source.runs, sink) && readAlphaPlane(in, sink);
    default: return false;
  }
}

}  // namespace

bool isKnownEncoding(int encoding) {
  return bitsPerPixel(encoding) != 0 || encoding == kByteRuns || encoding == kPackedRuns ||
         encoding == kByteRunsAlpha || encoding == kPackedRunsAlpha;
}

bool hasAlphaPlane(int encoding) { return encoding == kByteRunsAlpha || encoding == kPackedRunsAlpha; }

int overshoot(int encoding) {
  int bits = bitsPerPixel(encoding);
  return bits ? 8 / bits - 1 : 0;
}

// Sizes the index field for the highest index: 16 colours take k through 15, 7, 3, 1, giving shift
// 4 and mask 16 - 1 = 15. The count must be at least 1 for k to reach 0.
RunFields runFields(int colourCount) {
  RunFields runs{1, 0};
  for (int k = colourCount - 1; k != 0; k >>= 1) {
    runs.mask <<= 1;
    ++runs.shift;
  }
  --runs.mask;
  return runs;
}

int colourSize(int format) { return format == kArgb8888 ? 4 : 2; }

uint32_t decodeColour(int format, const uint8_t* b) {
  if (format == kArgb8888) return static_cast<uint32_t>(b[0]) | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  uint32_t v = static_cast<uint32_t>(b[0]) | b[1] << 8;
  if (format == kArgb1555) {
    uint32_t argb = (v & 0x8000 ? 0xFF000000u : 0) | ((v >> 10) & 0x1F) << 19 | ((v >> 5) & 0x1F) << 11 | (v & 0x1F) << 3;
    // 0x7C1F, full red and blue with the alpha bit clear, becomes the key; 0xFC1F stays opaque.
    return argb == 0x00F800F8u ? kTransparentKey : argb;
  }
  if (format == kRgb565) {
    if (v == kRgb565Transparent) return kTransparentKey;
    return 0xFF000000u | ((v >> 11) & 0x1F) << 19 | ((v >> 5) & 0x3F) << 10 | (v & 0x1F) << 3;
  }
  return 0;
}

bool coversModule(const Source& source, int pixelCount) {
  PixelSink counter(nullptr, pixelCount, {});
  return readModule(source, counter);
}

bool decode(const Source& source, int pixelCount, Palette palette, int32_t* out) {
  PixelSink sink(out, pixelCount, palette);
  return readModule(source, sink);
}

// Bit 1 mirrors left to right, bit 2 top to bottom, and bit 4 then turns the block a quarter
// clockwise. Each result pixel looks up its source: with flags 4 and a 2 x 3 result, d[0] is s[3],
// the bottom left corner of a source 3 wide.
void transform(const int32_t* s, int w, int h, int flags, int32_t* d) {
  // Source width: the result's width, or its height when the transform turns the block.
  int sw = flags & 4 ? h : w;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int sx, sy;
      switch (flags & 7) {
        case 1: sx = w - 1 - x, sy = y; break;
        case 2: sx = x, sy = h - 1 - y; break;
        case 3: sx = w - 1 - x, sy = h - 1 - y; break;
        case 4: sx = y, sy = w - 1 - x; break;
        case 5: sx = h - 1 - y, sy = w - 1 - x; break;
        case 6: sx = y, sy = x; break;
        case 7: sx = h - 1 - y, sy = x; break;
        default: sx = x, sy = y; break;
      }
      d[y * w + x] = s[sy * sw + sx];
    }
  }
}

}  // namespace ModulePixels
