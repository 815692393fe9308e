/*
 * Serialises a SpriteBank into one byte stream, with the bank's flags deciding field widths and
 * which optional parts appear. Modules come first, then frame modules, frames and animations, and
 * last the pixel data as a palette block or a PNG. Frames and animations refer to flat lists by
 * start index and count, so each list and its index must be written in the same order. Most counts
 * and indexes go out in one or two bytes, and the caller has to keep within those ranges.
 */
#include "tools/datatool/SpriteBankWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tools/datatool/LittleEndianWriter.h"
#include "tools/datatool/PngWriter.h"

namespace datatool {
namespace {

// 0 means the encoding has no fixed width, which sends encodeModulePixels on to the run encodings.
int bitsPerPixel(int encoding) {
  switch (encoding) {
    case ModulePixels::kOneBit: return 1;
    case ModulePixels::kTwoBits: return 2;
    case ModulePixels::kFourBits: return 4;
    case ModulePixels::kEightBits: return 8;
    default: return 0;
  }
}

// Bits of the packed-run count for K colours: the index takes the rest of the byte.
int runShift(int colourCount) {
  // Counts the bits of the highest index: 16 colours give 4, 17 give 5, 1 gives 0. colourCount
  // must be at least 1, as -1 shifted right stays -1 and the loop would not end.
  int shift = 0;
  for (int k = colourCount - 1; k != 0; k >>= 1) ++shift;
  return shift;
}

// Length of the run of equal values starting at `i`, at most `limit`.
size_t runLength(const std::vector<uint8_t>& values, size_t i, size_t limit) {
  size_t n = 1;
  while (i + n < values.size() && n < limit && values[i + n] == values[i]) ++n;
  return n;
}

// The first pixel takes the highest bits, and the last byte is filled up with zeros: at two bits,
// 1 2 3 packs to 0x6C. Rows are not padded, so a byte can hold the end of one row and the start of
// the next.
void packBits(const std::vector<uint8_t>& pixels, int bits, std::vector<uint8_t>& out) {
  int perByte = 8 / bits;
  for (size_t i = 0; i < pixels.size(); i += perByte) {
    uint8_t byte = 0;
    for (int k = 0; k < perByte; ++k) {
      uint8_t index = i + k < pixels.size() ? pixels[i + k] : 0;
      byte |= static_cast<uint8_t>((index & ((1 << bits) - 1)) << (8 - bits * (k + 1)));
    }
    out.push_back(byte);
  }
}

// Runs of three or more become a run item, everything else literal groups of up to 127.
void byteRuns(const std::vector<uint8_t>& pixels, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < pixels.size()) {
    // A count byte up to 127 means a run, above 128 a literal group of that many less 128: 5 5 5 7
    // 8 becomes 3 5 130 7 8.
    size_t run = runLength(pixels, i, 127);
    if (run >= 3) {
      out.push_back(static_cast<uint8_t>(run));
      out.push_back(pixels[i]);
      i += run;
      continue;
    }
    // The run here is shorter than three, so the scan below takes at least one pixel and the outer
    // loop moves on. It stops where a run of three starts, leaving that for the next item.
    size_t start = i;
    while (i < pixels.size() && i - start < 127 && runLength(pixels, i, 3) < 3) ++i;
    out.push_back(static_cast<uint8_t>(128 + i - start));
    out.insert(out.end(), pixels.begin() + start, pixels.begin() + i);
  }
}

void packedRuns(const std::vector<uint8_t>& pixels, int colourCount, std::vector<uint8_t>& out) {
  int shift = runShift(colourCount);
  // With 16 colours the count has four bits and stores the length less one, so runs reach 16: five
  // pixels of index 3 become 0x43. With 256 colours no count bits remain and each pixel takes its
  // own byte. Indexes must be below colourCount, or they would spill into the count.
  size_t longest = (255u >> shift) + 1;
  for (size_t i = 0; i < pixels.size();) {
    size_t run = runLength(pixels, i, longest);
    out.push_back(static_cast<uint8_t>(((run - 1) << shift) | pixels[i]));
    i += run;
  }
}

void alphaPlane(const std::vector<uint8_t>& alpha, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < alpha.size();) {
    size_t run = runLength(alpha, i, 255);
    // A run item takes three bytes, so shorter runs stay literal. An alpha equal to the marker is
    // the exception: it is written as a run even when alone, since a bare marker would read as the
    // start of an item.
    if (run >= 3 || alpha[i] == ModulePixels::kAlphaRunMarker) {
      out.insert(out.end(), {ModulePixels::kAlphaRunMarker, static_cast<uint8_t>(run), alpha[i]});
      i += run;
    } else {
      out.push_back(alpha[i++]);
    }
  }
}

void putValue(LittleEndianWriter& out, int value, bool wide) {
  if (wide) out.u16(value);
  else out.u8(value);
}

void writeModules(const SpriteBank& bank, LittleEndianWriter& out) {
  bool wideSize = bank.flags & BankFlag::kWideModuleSize;
  out.u16(static_cast<int>(bank.modules.size()));
  for (const BankModule& m : bank.modules) {
    out.u8(static_cast<int>(m.kind));
    // What follows the kind byte depends on it: images have an optional position, drawn shapes a
    // colour, and an empty box goes straight to its size.
    switch (m.kind) {
      case ModuleKind::kImage:
        if (bank.flags & BankFlag::kModulePositions) out.u16(m.x), out.u16(m.y);
        break;
      case ModuleKind::kEmptyBox:
        break;
      default:
        out.u32(m.colour);
        break;
    }
    // Triangles store their four corner values in place of a size, so w and h are not written for
    // them.
    if (m.kind == ModuleKind::kTriangleOutline || m.kind == ModuleKind::kFilledTriangle) {
      for (int p : m.params) out.u16(p);
      continue;
    }
    putValue(out, m.w, wideSize);
    putValue(out, m.h, wideSize);
    if (m.kind == ModuleKind::kArcOutline || m.kind == ModuleKind::kFilledArc) out.u16(m.params[0]), out.u16(m.params[1]);
  }
}

void writeFrameModules(const SpriteBank& bank, LittleEndianWriter& out) {
  bool wide = bank.flags & BankFlag::kWideFrameValues;
  size_t count = 0;
  for (const BankFrame& f : bank.frames) count += f.modules.size();
  out.u16(static_cast<int>(count));
  for (const BankFrame& f : bank.frames) {
    for (const BankFrameModule& fm : f.modules) {
      // The module index has ten bits: the low eight go here, the top two into bits 6 and 7 of the
      // flags byte. Index 600 is written as 0x58 with 0x80 in the flags; 1023 is the highest that
      // fits.
      out.u8(fm.index & 0xFF);
      putValue(out, fm.x, wide);
      putValue(out, fm.y, wide);
      if (bank.flags & BankFlag::kModulePalettes) out.u8(fm.palette);
      out.u8((fm.flags & 0x3F) | ((fm.index >> 8) & 3) << 6);
    }
  }
}

void writeRect(LittleEndianWriter& out, const BankRect& r, bool wide) {
  putValue(out, r.x, wide);
  putValue(out, r.y, wide);
  putValue(out, r.w, wide);
  putValue(out, r.h, wide);
}

void writeFrames(const SpriteBank& bank, LittleEndianWriter& out) {
  bool wide = bank.flags & BankFlag::kWideFrameValues;
  bool rects = bank.flags & BankFlag::kFrameRects;
  // The rectangles of all frames form one list ahead of the frame table. The table gives just a
  // count per frame, so a frame's first rectangle is found by adding up the counts before it.
  if (rects) {
    size_t count = 0;
    for (const BankFrame& f : bank.frames) count += f.rects.size();
    out.u16(static_cast<int>(count));
    for (const BankFrame& f : bank.frames)
      for (const BankRect& r : f.rects) writeRect(out, r, wide);
  }
  out.u16(static_cast<int>(bank.frames.size()));
  // Running start in the list from writeFrameModules: frames of 3, 2 and 4 modules start at 0, 3
  // and 5. Both functions must walk the frames in the same order.
  int first = 0;
  for (const BankFrame& f : bank.frames) {
    out.u8(static_cast<int>(f.modules.size()));
    out.u8(0);
    out.u16(first);
    if (rects) out.u8(static_cast<int>(f.rects.size()));
    first += static_cast<int>(f.modules.size());
  }
  if (!(bank.flags & BankFlag::kComputedBounds))
    for (const BankFrame& f : bank.frames) writeRect(out, f.bounds, wide);
}

void writeAnimations(const SpriteBank& bank, LittleEndianWriter& out) {
  bool wide = bank.flags & BankFlag::kWideAnimOffsets;
  size_t count = 0;
  for (const BankAnim& a : bank.anims) count += a.frames.size();
  out.u16(static_cast<int>(count));
  for (const BankAnim& a : bank.anims) {
    for (const BankAnimFrame& af : a.frames) {
      out.u8(af.frame & 0xFF);
      // The time is a single byte, so a pose lasts at most 255 ticks; the 250 of kHeldTicks fits.
      out.u8(af.time);
      putValue(out, af.x, wide);
      putValue(out, af.y, wide);
      // The frame number is split like a module index, but just four flag bits are kept beside its
      // two high bits.
      out.u8((af.flags & 0x0F) | ((af.frame >> 8) & 3) << 6);
    }
  }
  out.u16(static_cast<int>(bank.anims.size()));
  int first = 0;
  for (const BankAnim& a : bank.anims) {
    out.u8(static_cast<int>(a.frames.size()));
    out.u8(0);
    out.u16(first);
    first += static_cast<int>(a.frames.size());
  }
}

// Without kWideDataLengths a block of pixel data or the PNG can be at most 65535 bytes long.
void putLength(LittleEndianWriter& out, size_t length, const SpriteBank& bank) {
  if (bank.flags & BankFlag::kWideDataLengths) out.u32(static_cast<uint32_t>(length));
  else out.u16(static_cast<int>(length));
}

void writePaletteBlock(const SpriteBank& bank, LittleEndianWriter& out) {
  out.u16(bank.colourFormat);
  out.u8(static_cast<int>(bank.palettes.size()));
  // 256 colours are stored as 0, since the count has one byte. The palette loop still uses the
  // full count, and at() throws for a palette with fewer colours.
  out.u8(bank.colourCount & 0xFF);
  for (const auto& palette : bank.palettes)
    for (int i = 0; i < bank.colourCount; ++i) out.raw(encodeColour(bank.colourFormat, palette.at(i)));
  out.u16(bank.encoding);
  for (const BankModule& m : bank.modules) {
    std::vector<uint8_t> data;
    // Modules of other kinds still get a length, of zero, so the entries stay in step with the
    // module list.
    if (m.kind == ModuleKind::kImage) data = encodeModulePixels(bank.encoding, bank.colourCount, m);
    putLength(out, data.size(), bank);
    out.raw(data);
  }
}

void writePngBlock(const SpriteBank& bank, LittleEndianWriter& out) {
  std::vector<uint8_t> png = writePngTemplate(bank);
  putLength(out, png.size(), bank);
  out.raw(png);
  out.u8(static_cast<int>(bank.palettes.size()));
  out.u8(bank.colourCount & 0xFF);
  // Palette 0 is already inside the PNG, so the extra ones start at 1. They carry no length, so
  // each must hold exactly colourCount colours for a reader to find the next.
  for (size_t p = 1; p < bank.palettes.size(); ++p) out.raw(pngPaletteChunks(bank.palettes[p]));
}

void appendChunkData(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  // PNG's CRC covers the chunk type as well as the data, so the type is fed in first although it
  // is not written out. The CRC itself is big-endian, unlike the rest of the bank.
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(crc >> shift));
}

// The template's indexed pixels: every image module drawn at its source position.
std::vector<uint8_t> templatePixels(const SpriteBank& bank) {
  // Starts zero-filled, so places no module covers show palette index 0. Where modules overlap,
  // the later one wins.
  std::vector<uint8_t> pixels(static_cast<size_t>(bank.templateWidth) * bank.templateHeight);
  for (const BankModule& m : bank.modules) {
    if (m.kind != ModuleKind::kImage) continue;
    // at() throws beyond the end of the image, but a column past templateWidth would land in the
    // next row, so m.x + m.w must stay within the width.
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x)
        pixels.at(static_cast<size_t>(m.y + y) * bank.templateWidth + m.x + x) = m.pixels.at(static_cast<size_t>(y) * m.w + x);
  }
  return pixels;
}

}  // namespace

std::vector<uint8_t> encodeModulePixels(int encoding, int colourCount, const BankModule& module) {
  std::vector<uint8_t> out;
  if (int bits = bitsPerPixel(encoding)) {
    packBits(module.pixels, bits, out);
    return out;
  }
  std::vector<uint8_t> alpha = module.alpha;
  // A module without alphas counts as fully opaque. Just the two alpha encodings use this plane,
  // which follows the pixel runs with no separator.
  if (alpha.empty()) alpha.assign(module.pixels.size(), 0xFF);
  switch (encoding) {
    case ModulePixels::kByteRuns: byteRuns(module.pixels, out); break;
    case ModulePixels::kPackedRuns: packedRuns(module.pixels, colourCount, out); break;
    case ModulePixels::kByteRunsAlpha: byteRuns(module.pixels, out), alphaPlane(alpha, out); break;
    case ModulePixels::kPackedRunsAlpha: packedRuns(module.pixels, colourCount, out), alphaPlane(alpha, out); break;
    default: throw std::invalid_argument("unknown module pixel encoding");
  }
  return out;
}

std::vector<uint8_t> encodeColour(int format, uint32_t c) {
  LittleEndianWriter out;
  uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  switch (format) {
    case ModulePixels::kArgb8888: out.u32(c); break;
    // One alpha bit: 0xFF sets it, and anything lower, even 0xFE, becomes transparent. Opaque
    // 0xFFFF8000 gives 0xFE00.
    case ModulePixels::kArgb1555: out.u16(static_cast<int>((c >> 24 == 0xFF ? 0x8000 : 0) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)); break;
    // No alpha bit here, so every colour that is not fully opaque is replaced by the one reserved
    // transparent value.
    case ModulePixels::kRgb565: out.u16(c >> 24 == 0xFF ? static_cast<int>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3) : ModulePixels::kRgb565Transparent); break;
    default: out.u16(0); break;
  }
  return out.bytes();
}

std::vector<uint8_t> pngPaletteChunks(const std::vector<uint32_t>& palette) {
  std::vector<uint8_t> plte, trns, out;
  // PNG keeps colour and alpha in separate chunks. For 16 colours the result is 48 + 4 bytes of
  // PLTE and 16 + 4 of tRNS, 72 in all.
  for (uint32_t c : palette) {
    plte.insert(plte.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    trns.push_back(static_cast<uint8_t>(c >> 24));
  }
  appendChunkData(out, "PLTE", plte);
  appendChunkData(out, "tRNS", trns);
  return out;
}

std::vector<uint8_t> writePngTemplate(const SpriteBank& bank) {
  return writeIndexedPng(bank.templateWidth, bank.templateHeight, templatePixels(bank), bank.palettes.at(0));
}

std::vector<uint8_t> writeSpriteBank(const SpriteBank& bank) {
  LittleEndianWriter out;
  out.u16(0);
  out.u32(bank.flags);
  writeModules(bank, out);
  writeFrameModules(bank, out);
  writeFrames(bank, out);
  writeAnimations(bank, out);
  // A bank without modules ends after its animations, whatever its flags. With both flags set, the
  // palette block comes before the PNG.
  if (!bank.modules.empty() && (bank.flags & BankFlag::kPalettes)) writePaletteBlock(bank, out);
  if (!bank.modules.empty() && (bank.flags & BankFlag::kPngTemplate)) writePngBlock(bank, out);
  return out.bytes();
}

}  // namespace datatool
