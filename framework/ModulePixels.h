#pragma once
// Module pixel encodings, palette colour formats and the eight sprite transforms, as functions
// over plain bytes and ARGB values. `Brevix` applies them to its arrays; datatool's writer is
// their inverse. The encodings' and formats' numbers are in framework/SpriteBankFormat.h.

#include <cstddef>
#include <cstdint>

#include "framework/SpriteBankFormat.h"

namespace ModulePixels {

// The colour key both 16-bit formats turn into when transparent.
inline constexpr uint32_t kTransparentKey = 0x00FF00FF;

// The run-length fields of a packed-run byte for K colours per palette.
struct RunFields {
  int mask;
  int shift;
};

bool isKnownEncoding(int encoding);
bool hasAlphaPlane(int encoding);
// Pixels an encoding may write beyond a module's end: the packed formats fill whole bytes.
int overshoot(int encoding);
RunFields runFields(int colourCount);

// Bytes one palette colour takes in the file: 4 for 0x8888, 2 for every other format.
int colourSize(int format);
// One stored palette colour as ARGB; 0 for a format other than the three.
uint32_t decodeColour(int format, const uint8_t* bytes);

// What the decoder reads and writes for one module of `pixelCount` pixels.
struct Source {
  const uint8_t* data;
  size_t length;  // bytes available to this module
  int encoding;
  RunFields runs;
};
struct Palette {
  const int32_t* colours;
  int size;
};

// True when the module's encoded bytes hold all `pixelCount` pixels (and the alpha plane) within
// `length`: the loader's test before it trusts a bank.
bool coversModule(const Source& source, int pixelCount);
// Decodes into `out`, which has room for pixelCount + overshoot(encoding) values. An index at or
// beyond the palette size gives a transparent pixel; runs stop at the module's end. False for an
// unknown encoding or data that runs short.
bool decode(const Source& source, int pixelCount, Palette palette, int32_t* out);

// D = transform(S) for sprite transform flags & 7; w x h is the result's size (for flags 4-7 the
// source is h wide and w tall). `source` and `out` must not overlap.
void transform(const int32_t* source, int w, int h, int flags, int32_t* out);

}  // namespace ModulePixels
