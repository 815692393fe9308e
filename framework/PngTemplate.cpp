/*
 * Checks that a PNG has its palette chunks at fixed offsets, then copies those chunks out or
 * overwrites them in place. `fits` must have succeeded for the same colour count before the other
 * functions are used, as they test nothing themselves.
 */
#include "framework/PngTemplate.h"

#include <cstring>

namespace PngTemplate {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// A chunk header (length, type) ending just before `data`.
bool chunkBefore(const uint8_t* png, size_t data, const char* type, uint32_t length) {
  return bigEndian(png + data - 8) == length && std::memcmp(png + data - 4, type, 4) == 0;
}

}  // namespace

bool fits(const uint8_t* png, size_t length, int colours) {
  // The length test comes first because it covers every offset read below: one colour needs 56 + 5
  // = 61 bytes.
  if (colours < 1 || colours > 256 || length < trnsData(colours) + trnsBytes(colours)) return false;
  return std::memcmp(png, kSignature, sizeof kSignature) == 0 && chunkBefore(png, 16, "IHDR", 13) &&
         chunkBefore(png, kPlteData, "PLTE", 3 * colours) &&
         chunkBefore(png, trnsData(colours), "tRNS", colours);
}

int width(const uint8_t* png) { return static_cast<int>(bigEndian(png + 16) & 0x7FFFFFFF); }
int height(const uint8_t* png) { return static_cast<int>(bigEndian(png + 20) & 0x7FFFFFFF); }

void readPalette(const uint8_t* png, int colours, uint8_t* chunks) {
  std::memcpy(chunks, png + kPlteData, plteBytes(colours));
  std::memcpy(chunks + plteBytes(colours), png + trnsData(colours), trnsBytes(colours));
}

// Uses the layout `readPalette` produces: for 2 colours, 10 PLTE bytes and then 6 for offset 59.
// The CRCs travel along, so none is computed here.
void writePalette(uint8_t* png, int colours, const uint8_t* chunks) {
  std::memcpy(png + kPlteData, chunks, plteBytes(colours));
  std::memcpy(png + trnsData(colours), chunks + plteBytes(colours), trnsBytes(colours));
}

}  // namespace PngTemplate
