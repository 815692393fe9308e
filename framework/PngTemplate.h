#pragma once
// The PNG-template palette form: every palette of a bank is the PLTE and tRNS chunk data (with
// their stored CRCs) of one indexed-colour PNG, patched into the template before it is decoded.
// The template's PLTE chunk directly follows IHDR and its tRNS chunk directly follows PLTE.

#include <cstddef>
#include <cstdint>

namespace PngTemplate {

// Where the PLTE data starts: signature, IHDR chunk, PLTE length and type.
inline constexpr size_t kPlteData = 41;

// Bytes of one palette's chunk data: PLTE data and CRC, then tRNS data and CRC.
inline constexpr size_t plteBytes(int colours) { return 3 * static_cast<size_t>(colours) + 4; }
inline constexpr size_t trnsBytes(int colours) { return static_cast<size_t>(colours) + 4; }
inline constexpr size_t paletteBytes(int colours) { return plteBytes(colours) + trnsBytes(colours); }
inline constexpr size_t trnsData(int colours) { return 3 * static_cast<size_t>(colours) + 53; }

// True when the template has a PLTE of exactly `colours` entries right after IHDR and a tRNS of
// `colours` entries right after it, so both can be patched in place.
bool fits(const uint8_t* png, size_t length, int colours);
// The image's width and height from IHDR (of a template that fits).
int width(const uint8_t* png);
int height(const uint8_t* png);
// Copies palette 0's chunk data out of the template.
void readPalette(const uint8_t* png, int colours, uint8_t* chunks);
// Writes one palette's chunk data into the template.
void writePalette(uint8_t* png, int colours, const uint8_t* chunks);

}  // namespace PngTemplate
