// Sprite-bank loading: the five sections, the palette block and the PNG block, read through a
// reader that refuses to step outside the data, then a check of every index against its table.
// A bank that fails any test is refused whole: it keeps no tables and paints nothing.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/Brevix.h"
#include "framework/ModulePixels.h"
#include "framework/PngTemplate.h"
#include "runtime/Class.h"
#include "runtime/JavaInt.h"
#include "runtime/Log.h"
#include "runtime/classlib/System.h"

namespace {

// Little-endian reads from a ByteArray, re-reading its buffer on every access because the
// arrays the loader allocates may move it. Once a read would leave the data, every later read
// gives 0 and `ok` stays false.
class BankReader {
 public:
  // A negative offset gives a reader that has failed from the start, so its reads answer 0 and
  // at() answers -1.
  BankReader(ByteArray* data, int offset) : data_(data), at_(offset), ok_(offset >= 0) {}

  bool ok() const { return ok_; }
  // The section loaders return this directly, so -1 serves both as "the reader failed" and as "the
  // section is bad".
  int at() const { return ok_ ? at_ : -1; }
  // At the very end of the data there is room for 0 bytes but not for 1. A negative n is refused
  // too, so a negative length taken from the data cannot move the reader backwards.
  bool has(int64_t n) const { return ok_ && n >= 0 && at_ <= data_->length - n; }
  void skip(int64_t n) {
    if (!has(n)) ok_ = false;
    else at_ += static_cast<int>(n);
  }
  int u8() { return has(1) ? static_cast<uint8_t>((*data_)[at_++]) : fail(); }
  int s8() { return static_cast<int8_t>(u8()); }
  int u16() { return has(2) ? u8() | u8() << 8 : fail(); }
  int s16() { return static_cast<int16_t>(u16()); }
  int32_t s32() { return has(4) ? static_cast<int32_t>(static_cast<uint32_t>(u16()) | static_cast<uint32_t>(u16()) << 16) : fail(); }
  int signedValue(bool wide) { return wide ? s16() : s8(); }
  int unsignedValue(bool wide) { return wide ? u16() : u8(); }
  void readShorts(ShortArray* dst, int n) {
    for (int i = 0; i < n; ++i) (*dst)[i] = static_cast<int16_t>(s16());
  }
  // All or nothing: if fewer than n bytes remain, the destination is left untouched and the reader
  // fails. The destination's own room is the caller's duty.
  void copyTo(ByteArray* dst, int dstOffset, int n) {
    if (!has(n)) {
      fail();
      return;
    }
    for (int i = 0; i < n; ++i) (*dst)[dstOffset + i] = (*data_)[at_ + i];
    at_ += n;
  }

 private:
  int fail() {
    ok_ = false;
    return 0;
  }

  ByteArray* data_;
  int at_;
  bool ok_;
};

// Takes the kind as a signed byte. The answer -1 for an unknown kind makes loadModules refuse the
// bank.
int moduleKindOf(int kindByte) {
  switch (kindByte) {
    case BankModuleByte::kImage: return kModuleImage;
    case BankModuleByte::kRectOutline: return kModuleRectOutline;
    case BankModuleByte::kFilledRect: return kModuleFilledRect;
    case BankModuleByte::kEmptyBox: return kModuleEmptyBox;
    case BankModuleByte::kArcOutline: return kModuleArcOutline;
    case BankModuleByte::kFilledArc: return kModuleFilledArc;
    case BankModuleByte::kTriangleOutline: return kModuleTriangleOutline;
    case BankModuleByte::kFilledTriangle: return kModuleFilledTriangle;
    default: return -1;
  }
}

// How many 16-bit parameters follow a module. Arcs have 2 after their width and height; triangles
// have 4 in place of a width and height, which is why loadModules branches on the count.
int parameterCount(int kind) {
  if (kind == kModuleArcOutline || kind == kModuleFilledArc) return 2;
  if (kind == kModuleTriangleOutline || kind == kModuleFilledTriangle) return 4;
  return 0;
}

// What a section answers when the heap has no room for its tables.
constexpr int kNoRoom = -2;

template <class... Tables>
bool allocated(const Tables*... tables) {
  return (... && (tables != nullptr));
}

// Four values per rectangle or box: 16-bit into a ShortArray, or bytes kept as they are. False
// when the heap has no room for the table.
bool readBoxes(BankReader& in, bool wide, int count, ShortArray*& wideTable, ByteArray*& byteTable) {
  // The counts come from signed 16-bit values, so 4 * count is at most 131068. Callers test
  // beforehand that the data holds all the boxes.
  if (wide) {
    wideTable = newShortArray(4 * count);
    if (!wideTable) return false;
    in.readShorts(wideTable, 4 * count);
  } else {
    byteTable = newByteArray(4 * count);
    if (!byteTable) return false;
    in.copyTo(byteTable, 0, 4 * count);
  }
  return true;
}

// Takes the pointers by reference, so the fields themselves become null and not copies of them.
template <class... Fields>
void clearFields(Fields*&... fields) {
  ((fields = nullptr), ...);
}

// The module data of the palette block: a length per module, then the bytes, gathered into one
// array with an offset table.
int loadModuleData(Brevix& bank, BankReader& in, ByteArray* data) {
  bool wide = bank.flags & BankFlag::kWideDataLengths;
  int start = in.at();
  // Two passes: the first adds up the lengths to size one array, the second copies. Lengths 10, 0
  // and 5 give the offsets 0, 10 and 10 and a total of 15; a module's bytes end where the next
  // one's offset begins.
  int64_t total = 0;
  bank.moduleDataOffset = newIntArray(bank.moduleCount);
  if (!bank.moduleDataOffset) return kNoRoom;
  for (int m = 0; m < bank.moduleCount; ++m) {
    int64_t length = wide ? in.s32() : in.s16();
    // Each length must fit in what is left of the data and is then skipped, so the total stays
    // below the data's length and the casts to 32 bits lose nothing.
    if (!in.ok() || length < 0 || !in.has(length)) return -1;
    (*bank.moduleDataOffset)[m] = static_cast<int32_t>(total);
    total += length;
    in.skip(length);
  }
  int end = in.at();
  bank.pixelData = newByteArray(static_cast<int32_t>(total));
  if (!bank.pixelData) return kNoRoom;
  // The second reader goes over lengths the first pass has accepted, so it tests nothing again.
  // The section's end was taken from the first reader.
  BankReader copy(data, start);
  for (int m = 0; m < bank.moduleCount; ++m) {
    int length = wide ? copy.s32() : copy.s16();
    copy.copyTo(bank.pixelData, (*bank.moduleDataOffset)[m], length);
  }
  return end;
}

}  // namespace

void Brevix::collectGarbage() {
  if (statics<BrevixStatics>().gcOnLoad) java_lang_System::gc();
}

void BrevixStatics::clinit() {
  // Indexed by the low three flag bits, with drawRegion's constants as values: bit 0 alone gives 2
  // (mirror), bit 1 alone gives 1 (mirror turned by 180, an upside-down flip), both give 3 (a half
  // turn), and bit 2 alone gives 5 (a quarter turn).
  static constexpr int kTransforms[8] = {0, 2, 1, 3, 5, 7, 4, 6};
  transformTable = newIntArray(8);
  for (int i = 0; i < 8; ++i) (*transformTable)[i] = kTransforms[i];
  gcOnLoad = true;
  tempRect = newIntArray(4);
  textStart = textEnd = textLimit = -1;
}

void Brevix::initFields() {
  // The list holds each array pointer of the class. Since arrays may move, a new array field has
  // to be added here as well.
  Class::registerRefFields(this, {&charBuckets, &moduleX, &moduleY, &moduleW, &moduleH, &primitiveParams,
                                  &primitiveIndex, &frameModuleCount, &frameFirstModule, &frameBounds8, &frameBounds16,
                                  &frameRects8, &frameRects16, &frameRectStart, &fmIndex, &fmX, &fmY, &fmPalette,
                                  &fmFlags, &animFrameCount, &animFirstFrame, &afFrame, &afTime, &afX, &afY, &afFlags,
                                  &pixelData, &moduleDataOffset, &palettes, &pngChunks, &imageCache, &moduleKind,
                                  &moduleColour, &gameRect});
}

// Reads the flags, then the sections in their fixed order, then the optional palette and PNG
// blocks, and checks the result before anything may paint from it. Null data leaves the bank as it
// was.
void Brevix::load(ByteArray* data, int offset, int, int, int) {
  if (!data) return;
  collectGarbage();
  BankReader header(data, offset);
  header.skip(2);
  // The flags come first because they decide how wide the values of the later sections are and
  // which optional parts exist.
  flags = header.s32();
  int at = header.at();
  for (auto section : {&Brevix::loadModules, &Brevix::loadFrameModules, &Brevix::loadFrames, &Brevix::loadAnimFrames,
                       &Brevix::loadAnims}) {
    // Each section starts where the one before ended. A negative answer, -1 or kNoRoom, stops the
    // chain and is kept for the message below.
    if (at >= 0) at = (this->*section)(at, data);
  }
  if (at >= 0 && moduleCount > 0) {
    // Data that ends right after the animations is accepted even with the palette flag set; the
    // bank then simply has no palettes.
    if ((flags & BankFlag::kPalettes) && at < data->length) at = loadPalettes(at, data);
    if (at >= 0 && (flags & BankFlag::kPngTemplate)) at = loadPngPalettes(at, data);
  }
  const char* fault = at == kNoRoom ? "no room for its tables"
                      : at < 0      ? "a section runs past the data or holds a value it cannot have"
                                    : nullptr;
  // A fault found while reading short-circuits the check, which would otherwise walk half-built
  // tables. When checkBank does run and fails, it fills in `fault` for the log line.
  if (fault || !checkBank(fault)) {
    logLine("sprite bank refused: %s", fault);
    dropTables();
  } else if ((flags & BankFlag::kComputedBounds) && moduleCount > 0 && getFrameCount() > 0) {
    // Measuring follows the frame tables, so it has to wait until their indexes are known to be in
    // range and their nesting free of cycles.
    computeFrameBounds();
  }
  collectGarbage();
}

int Brevix::loadModules(int offset, ByteArray* data) {
  BankReader in(data, offset);
  int n = in.s16();
  // A count of zero or less is an empty section, not an error: loading goes on right after the
  // count. A failed read also lands here, but then at() gives -1.
  if (!in.ok() || n <= 0) return in.at();
  // Every module takes at least three bytes: refuse a count the data cannot hold before allocating.
  if (!in.has(3LL * n)) return -1;
  bool positions = flags & BankFlag::kModulePositions, wide = flags & BankFlag::kWideModuleSize;
  moduleCount = n;
  if (positions) moduleX = newShortArray(n), moduleY = newShortArray(n);
  moduleW = newShortArray(n), moduleH = newShortArray(n);
  moduleKind = newByteArray(n), moduleColour = newIntArray(n);
  if (!allocated(moduleW, moduleH, moduleKind, moduleColour) || (positions && !allocated(moduleX, moduleY)))
    return kNoRoom;
  // How many parameters there are is known only after the last module, so they gather in vectors
  // and move to tables of the exact size afterwards.
  std::vector<int16_t> params, index;
  for (int m = 0; m < n && in.ok(); ++m) {
    int kind = moduleKindOf(in.s8());
    if (kind < 0) return -1;
    (*moduleKind)[m] = static_cast<int8_t>(kind);
    // Only image modules carry a position in the data. The comma operator fixes the order, so x is
    // read before y.
    if (kind == kModuleImage && positions) (*moduleX)[m] = static_cast<int16_t>(in.s16()), (*moduleY)[m] = static_cast<int16_t>(in.s16());
    if (kind != kModuleImage && kind != kModuleEmptyBox) (*moduleColour)[m] = in.s32();
    int count = parameterCount(kind);
    if (count == 4) {
      // primitiveIndex is a list of pairs: the module and where its parameters start. An arc as
      // module 2 followed by a triangle as module 5 gives 2, 0, 5, 2, with six parameters in all.
      index.insert(index.end(), {static_cast<int16_t>(m), static_cast<int16_t>(params.size())});
      for (int i = 0; i < 4; ++i) params.push_back(static_cast<int16_t>(in.s16()));
      // A triangle has no width and height in the data; reading them here would shift everything
      // that follows.
      continue;
    }
    (*moduleW)[m] = static_cast<int16_t>(in.unsignedValue(wide));
    (*moduleH)[m] = static_cast<int16_t>(in.unsignedValue(wide));
    // An arc's two parameters come after its size, so unlike a triangle's they can only be read at
    // this point.
    if (count == 2) {
      index.insert(index.end(), {static_cast<int16_t>(m), static_cast<int16_t>(params.size())});
      for (int i = 0; i < 2; ++i) params.push_back(static_cast<int16_t>(in.s16()));
    }
  }
  // Without arcs or triangles both parameter tables stay null.
  if (!params.empty()) {
    primitiveParams = newShortArray(static_cast<int>(params.size()));
    primitiveIndex = newShortArray(static_cast<int>(index.size()));
    if (!allocated(primitiveParams, primitiveIndex)) return kNoRoom;
    for (size_t i = 0; i < params.size(); ++i) (*primitiveParams)[static_cast<int>(i)] = params[i];
    for (size_t i = 0; i < index.size(); ++i) (*primitiveIndex)[static_cast<int>(i)] = index[i];
  }
  return in.at();
}

int Brevix::loadFrameModules(int offset, ByteArray* data) {
  BankReader in(data, offset);
  int n = in.s16();
  if (!in.ok() || n <= 0) return in.at();
  bool wide = flags & BankFlag::kWideFrameValues, palette = flags & BankFlag::kModulePalettes;
  // An entry is index, x, y and flags: 4 bytes, or 6 with 16-bit offsets, plus one byte when
  // entries name a palette. The whole section is tested at once, so the reads in the loop cannot
  // run out.
  if (!in.has(static_cast<int64_t>(n) * ((wide ? 6 : 4) + (palette ? 1 : 0)))) return -1;
  fmIndex = newByteArray(n), fmX = newShortArray(n), fmY = newShortArray(n), fmFlags = newByteArray(n);
  if (palette) fmPalette = newByteArray(n);
  if (!allocated(fmIndex, fmX, fmY, fmFlags) || (palette && !fmPalette)) return kNoRoom;
  for (int e = 0; e < n; ++e) {
    (*fmIndex)[e] = static_cast<int8_t>(in.u8());
    (*fmX)[e] = static_cast<int16_t>(in.signedValue(wide));
    (*fmY)[e] = static_cast<int16_t>(in.signedValue(wide));
    // The palette byte sits between the offsets and the flags, so it must be read at this place in
    // the loop.
    if (palette) (*fmPalette)[e] = static_cast<int8_t>(in.u8());
    (*fmFlags)[e] = static_cast<int8_t>(in.u8());
  }
  return in.at();
}

int Brevix::loadFrames(int offset, ByteArray* data) {
  BankReader in(data, offset);
  bool wide = flags & BankFlag::kWideFrameValues, rects = flags & BankFlag::kFrameRects;
  int boxBytes = wide ? 8 : 4;
  int rectTotal = 0;
  if (rects) {
    // A negative count is taken as no rectangles. If the read itself failed, the count is 0 and
    // the room test on the next line refuses the section.
    rectTotal = std::max(in.s16(), 0);
    if (!in.has(static_cast<int64_t>(boxBytes) * rectTotal)) return -1;
    if (rectTotal > 0 && !readBoxes(in, wide, rectTotal, frameRects16, frameRects8)) return kNoRoom;
  }
  int n = in.s16();
  if (!in.ok() || n <= 0) return in.at();
  // A frame takes 4 bytes: module count, a skipped byte and a 16-bit first module. Frame
  // rectangles add one byte for their count.
  if (!in.has(static_cast<int64_t>(n) * (rects ? 5 : 4))) return -1;
  frameModuleCount = newByteArray(n), frameFirstModule = newShortArray(n);
  // One entry more than there are frames, so frame f owns the rectangles from start[f] up to
  // start[f + 1]. Counts of 2, 0 and 3 give the starts 0, 2, 2, 5.
  if (rects) frameRectStart = newShortArray(n + 1);
  if (!allocated(frameModuleCount, frameFirstModule) || (rects && !frameRectStart)) return kNoRoom;
  int rectAt = 0;
  for (int f = 0; f < n; ++f) {
    (*frameModuleCount)[f] = static_cast<int8_t>(in.u8());
    in.skip(1);
    (*frameFirstModule)[f] = static_cast<int16_t>(in.s16());
    if (!rects) continue;
    (*frameRectStart)[f] = static_cast<int16_t>(rectAt);
    int count = in.s8();
    // The running total may not pass the rectangles read above. As that number came from a signed
    // 16-bit value, the starts also fit their 16-bit table.
    if (count < 0 || rectAt + count > rectTotal) return -1;
    rectAt += count;
  }
  if (rects) (*frameRectStart)[n] = static_cast<int16_t>(rectAt);
  // With computed bounds the data holds no boxes here, and load() fills the table once the bank is
  // checked. Reading on would take the next section's bytes for boxes.
  if (flags & BankFlag::kComputedBounds) return in.at();
  if (!in.has(static_cast<int64_t>(boxBytes) * n)) return -1;
  if (!readBoxes(in, wide, n, frameBounds16, frameBounds8)) return kNoRoom;
  return in.at();
}

int Brevix::loadAnimFrames(int offset, ByteArray* data) {
  BankReader in(data, offset);
  int n = in.s16();
  if (!in.ok() || n <= 0) return in.at();
  bool wide = flags & BankFlag::kWideAnimOffsets;
  // An entry is frame, time, x, y and flags: 5 bytes, or 7 when the offsets are 16-bit.
  if (!in.has(static_cast<int64_t>(n) * (wide ? 7 : 5))) return -1;
  afFrame = newByteArray(n), afTime = newByteArray(n), afX = newShortArray(n), afY = newShortArray(n);
  afFlags = newByteArray(n);
  if (!allocated(afFrame, afTime, afX, afY, afFlags)) return kNoRoom;
  for (int e = 0; e < n; ++e) {
    (*afFrame)[e] = static_cast<int8_t>(in.u8());
    (*afTime)[e] = static_cast<int8_t>(in.u8());
    (*afX)[e] = static_cast<int16_t>(in.signedValue(wide));
    (*afY)[e] = static_cast<int16_t>(in.signedValue(wide));
    (*afFlags)[e] = static_cast<int8_t>(in.u8());
  }
  return in.at();
}

int Brevix::loadAnims(int offset, ByteArray* data) {
  BankReader in(data, offset);
  int n = in.s16();
  if (!in.ok() || n <= 0) return in.at();
  // Four bytes per animation: frame count, a skipped byte and a 16-bit first frame. Whether that
  // range exists is left to checkIndexes, which sees all the tables.
  if (!in.has(4LL * n)) return -1;
  animFrameCount = newByteArray(n), animFirstFrame = newShortArray(n);
  if (!allocated(animFrameCount, animFirstFrame)) return kNoRoom;
  for (int a = 0; a < n; ++a) {
    (*animFrameCount)[a] = static_cast<int8_t>(in.u8());
    in.skip(1);
    (*animFirstFrame)[a] = static_cast<int16_t>(in.s16());
  }
  return in.at();
}

int Brevix::loadPalettes(int offset, ByteArray* data) {
  BankReader in(data, offset);
  int format = in.u16(), count = in.u8(), colours = in.u8();
  // One byte cannot hold 256, so 0 stands for it.
  if (colours == 0) colours = 256;
  if (!in.ok() || count > kPaletteSlots) return -1;
  int colourBytes = ModulePixels::colourSize(format);
  if (!in.has(static_cast<int64_t>(count) * colours * colourBytes)) return -1;
  paletteCount = count, colourCount = colours;
  // The array has all 16 slots whatever the count, and decodeModuleImage refuses a slot that is
  // still null.
  if (!palettes) palettes = newObjectArray(IntArray::kClassIndex, kPaletteSlots);
  if (!palettes) return kNoRoom;
  for (int p = 0; p < count; ++p) {
    IntArray* palette = newIntArray(colours);
    if (!palette) return kNoRoom;
    (*palettes)[p] = palette;
    for (int i = 0; i < colours; ++i) {
      // Cleared for each colour, so formats shorter than four bytes leave zeros in the rest.
      uint8_t bytes[4] = {};
      for (int b = 0; b < colourBytes; ++b) bytes[b] = static_cast<uint8_t>(in.u8());
      uint32_t argb = ModulePixels::decodeColour(format, bytes);
      (*palette)[i] = static_cast<int32_t>(argb);
      // For other formats the decoded alpha has no say in the two transparency flags.
      if (format != ModulePixels::kArgb8888 && format != ModulePixels::kArgb1555 && format != ModulePixels::kRgb565) continue;
      uint32_t alpha = argb >> 24;
      if (alpha != 0xFF) hasTransparency = true;
      // Alpha 0 counts as transparent but not as partial: 0x00 sets only hasTransparency, 0x80
      // sets both flags, and 0xFF sets neither.
      if (format == ModulePixels::kArgb8888 && alpha != 0 && alpha != 0xFF) hasPartialAlpha = true;
    }
  }
  pixelEncoding = static_cast<int16_t>(in.u16());
  int encoding = static_cast<uint16_t>(pixelEncoding);
  if (encoding == ModulePixels::kPackedRuns || encoding == ModulePixels::kPackedRunsAlpha) {
    // How a run byte splits into its fields depends on the number of colours, so the mask and
    // shift are worked out once here and handed to the decoder with each source.
    ModulePixels::RunFields runs = ModulePixels::runFields(colours);
    rleMask = runs.mask, rleShift = runs.shift;
  }
  if (ModulePixels::hasAlphaPlane(encoding)) hasTransparency = hasPartialAlpha = true;
  return loadModuleData(*this, in, data);
}

int Brevix::loadPngPalettes(int offset, ByteArray* data) {
  BankReader in(data, offset);
  int64_t length = (flags & BankFlag::kWideDataLengths) ? in.s32() : in.s16();
  if (length < 0 || !in.has(length)) return -1;
  pixelData = newByteArray(static_cast<int32_t>(length));
  if (!pixelData) return kNoRoom;
  in.copyTo(pixelData, 0, static_cast<int>(length));
  int count = in.u8(), colours = in.u8();
  if (colours == 0) colours = 256;
  // At least one palette is required, because the first is the template's own.
  if (!in.ok() || count < 1 || count > kPaletteSlots) return -1;
  const auto* png = reinterpret_cast<const uint8_t*>(pixelData->elements());
  // The template has to pass before its palette is read below, and before buildPaletteImages later
  // writes palettes into it and checkTemplateRegions reads its size.
  if (!PngTemplate::fits(png, static_cast<size_t>(length), colours)) return -1;
  int chunkBytes = static_cast<int>(PngTemplate::paletteBytes(colours));
  // Only count - 1 palettes follow in the data; the first is taken out of the PNG itself.
  if (!in.has(static_cast<int64_t>(count - 1) * chunkBytes)) return -1;
  paletteCount = count, colourCount = colours;
  pngChunks = newByteArray(count * chunkBytes);
  if (!pngChunks) return kNoRoom;
  // The template's palette is saved as chunk 0, since building another palette overwrites it in
  // place. With three palettes, chunks 1 and 2 come from the data. The pointer into pixelData is
  // taken anew because allocating pngChunks may have moved it.
  PngTemplate::readPalette(reinterpret_cast<const uint8_t*>(pixelData->elements()), colours,
                           reinterpret_cast<uint8_t*>(pngChunks->elements()));
  in.copyTo(pngChunks, chunkBytes, (count - 1) * chunkBytes);
  return in.at();
}

// Returns the position after the values, or -1 if the data ran out, in which case the missing ones
// are stored as 0. The caller must make sure dst has room for them.
int Brevix::readShortArray(ByteArray* data, int offset, ShortArray* dst, int dstOffset, int count, bool bytes) {
  BankReader in(data, offset);
  for (int i = 0; i < count; ++i) (*dst)[dstOffset + i] = static_cast<int16_t>(bytes ? in.s8() : in.s16());
  return in.at();
}

int Brevix::getFrameCount() const { return frameModuleCount ? frameModuleCount->length : 0; }

// Images already in imageCache stay usable, but no more can be built afterwards: buildModuleRgb
// gives null without pixelData. Build the palettes that are needed first.
void Brevix::freeSourceData() {
  pixelData = nullptr;
  moduleDataOffset = nullptr;
  palettes = nullptr;
  pngChunks = nullptr;
  collectGarbage();
}

int Brevix::bankFrameModuleCount() const { return fmIndex ? fmIndex->length : 0; }
int Brevix::bankAnimFrameCount() const { return afFrame ? afFrame->length : 0; }

bool Brevix::checkBank(const char*& fault) const { return checkIndexes(fault) && checkModuleData(fault); }

bool Brevix::checkIndexes(const char*& fault) const {
  int frames = getFrameCount(), entries = bankFrameModuleCount();
  for (int e = 0; e < entries; ++e) {
    int f = static_cast<uint8_t>((*fmFlags)[e]);
    int n = frameModuleTarget(e);
    // The nested-frame bit decides which table limits the target. Targets are built from unsigned
    // bytes and cannot be negative: index byte 5 with flags 0x40 is 5 + 256 = 261. The comma sets
    // the message and then returns false.
    if (n >= ((f & kFrameModuleNestedFrame) ? frames : moduleCount)) return fault = "frame module names a missing module or frame", false;
    int palette = fmPalette ? static_cast<uint8_t>((*fmPalette)[e]) : 0;
    // In a bank without palettes a frame module may still name any of the 16 slots; otherwise it
    // must name one that was loaded.
    if (palette >= kPaletteSlots || (paletteCount > 0 && palette >= paletteCount))
      return fault = "frame module names a missing palette", false;
  }
  for (int f = 0; f < frames; ++f) {
    int first = (*frameFirstModule)[f], count = static_cast<uint8_t>((*frameModuleCount)[f]);
    // The count is read as unsigned, 0 to 255. An empty frame passes as long as its first module
    // does not lie beyond the end of the table.
    if (first < 0 || first + count > entries) return fault = "frame outside the frame-module table", false;
  }
  int aframes = bankAnimFrameCount();
  for (int e = 0; e < aframes; ++e) {
    int frame = animFrameTarget(e);
    if (frame >= frames) return fault = "animation frame names a missing frame", false;
  }
  int anims = animFrameCount ? animFrameCount->length : 0;
  for (int a = 0; a < anims; ++a) {
    int first = (*animFirstFrame)[a], count = static_cast<uint8_t>((*animFrameCount)[a]);
    if (first < 0 || first + count > aframes) return fault = "animation outside the animation-frame table", false;
  }
  // Comes last because the walk uses the frame ranges and targets tested above without testing
  // them again.
  if (!checkFrameNesting()) return fault = "nested frames form a cycle", false;
  return true;
}

// Depth-first over the frames a frame nests; a frame met again while it is still open closes a cycle.
bool Brevix::checkFrameNesting() const {
  // kOpen marks the frames on the current path and kDone those fully walked. Meeting a done frame
  // again is fine, so two frames may share a nested one, and no frame is walked twice.
  enum : uint8_t { kUnvisited, kOpen, kDone };
  int frames = getFrameCount();
  std::vector<uint8_t> state(frames, kUnvisited);
  // An explicit stack, so deep nesting in the data does not use up the call stack.
  std::vector<std::pair<int, int>> stack;  // (frame, next frame module to look at)
  for (int root = 0; root < frames; ++root) {
    if (state[root] != kUnvisited) continue;
    stack.push_back({root, 0});
    state[root] = kOpen;
    while (!stack.empty()) {
      auto& [frame, i] = stack.back();
      if (i == static_cast<uint8_t>((*frameModuleCount)[frame])) {
        state[frame] = kDone;
        stack.pop_back();
        continue;
      }
      // The position moves on before a child is pushed. push_back may relocate the stack's
      // storage, so `frame` and `i` must not be used after it; the next round takes them afresh.
      int e = (*frameFirstModule)[frame] + i++;
      int f = static_cast<uint8_t>((*fmFlags)[e]);
      if (!(f & kFrameModuleNestedFrame)) continue;
      int child = frameModuleTarget(e);
      // This also catches a frame that nests itself, as it is already open while its own modules
      // are looked at.
      if (state[child] == kOpen) return false;
      if (state[child] == kUnvisited) {
        state[child] = kOpen;
        stack.push_back({child, 0});
      }
    }
  }
  return true;
}

bool Brevix::checkModuleData(const char*& fault) const {
  // In PNG mode modules have no pixel data of their own, only a place in the template.
  if ((flags & BankFlag::kPngTemplate) && pngChunks) return checkTemplateRegions(fault);
  if (!moduleDataOffset) return true;
  int encoding = static_cast<uint16_t>(pixelEncoding);
  for (int m = 0; m < moduleCount; ++m) {
    if ((*moduleKind)[m] != kModuleImage || moduleWidth(m) == 0 || moduleHeight(m) == 0) continue;
    int start = (*moduleDataOffset)[m];
    // Offsets grow from module to module, so a module's bytes end at the next offset, and the last
    // module's at the end of pixelData.
    int end = m + 1 < moduleCount ? (*moduleDataOffset)[m + 1] : pixelData->length;
    ModulePixels::Source source{reinterpret_cast<const uint8_t*>(pixelData->elements()) + start,
                                static_cast<size_t>(end - start), encoding, {rleMask, rleShift}};
    int64_t pixels = static_cast<int64_t>(moduleWidth(m)) * moduleHeight(m);
    // Must come before the cast to int below: width and height can each be 65535, whose product
    // does not fit.
    if (pixels > INT32_MAX) return fault = "module larger than any image", false;
    if (!ModulePixels::coversModule(source, static_cast<int>(pixels)))
      return fault = "module pixels shorter than the module or of an unknown encoding", false;
  }
  return true;
}

// In PNG mode every image module is a region of the template image.
bool Brevix::checkTemplateRegions(const char*& fault) const {
  const auto* png = reinterpret_cast<const uint8_t*>(pixelData->elements());
  int w = PngTemplate::width(png), h = PngTemplate::height(png);
  for (int m = 0; m < moduleCount; ++m) {
    if ((*moduleKind)[m] != kModuleImage) continue;
    // A bank without stored positions has all its modules at the template's top left corner.
    int x = moduleX ? (*moduleX)[m] : 0, y = moduleY ? (*moduleY)[m] : 0;
    if (x < 0 || y < 0 || x + moduleWidth(m) > w || y + moduleHeight(m) > h)
      return fault = "module outside the PNG template", false;
  }
  return true;
}

void Brevix::computeFrameBounds() {
  int n = getFrameCount();
  bool wide = flags & BankFlag::kWideFrameValues;
  if (wide) frameBounds16 = newShortArray(4 * n);
  else frameBounds8 = newByteArray(4 * n);
  // Fetched after the table is allocated, since the allocation may move arrays. The box holds
  // left, top, right and bottom, while the table keeps left, top, width and height: -3, 2, 10, 8
  // becomes -3, 2, 13, 6.
  IntArray* box = statics<BrevixStatics>().tempRect;
  for (int f = 0; f < n; ++f) {
    getFrameBounds(box, f, 0, 0, 0);
    // An empty frame keeps the measuring start values, whose difference wraps.
    int values[4] = {(*box)[0], (*box)[1], java::isub((*box)[2], (*box)[0]), java::isub((*box)[3], (*box)[1])};
    for (int i = 0; i < 4; ++i) {
      // The narrowing keeps the low bits only, so in the byte table a width of 200 is held as -56.
      if (wide) (*frameBounds16)[4 * f + i] = static_cast<int16_t>(values[i]);
      else (*frameBounds8)[4 * f + i] = static_cast<int8_t>(values[i]);
    }
  }
}

void Brevix::dropTables() {
  // With the counts and flags at zero and the tables null, the bank looks like one that was never
  // loaded. charBuckets and gameRect are left alone, as they do not come from the bank data.
  moduleCount = paletteCount = colourCount = 0;
  flags = 0;
  clearFields(moduleX, moduleY, moduleW, moduleH, primitiveParams, primitiveIndex, frameModuleCount, frameFirstModule,
              frameBounds8, frameBounds16, frameRects8, frameRects16, frameRectStart, fmIndex, fmX, fmY, fmPalette,
              fmFlags, animFrameCount, animFirstFrame, afFrame, afTime, afX, afY, afFlags, pixelData,
              moduleDataOffset, palettes, pngChunks, imageCache, moduleKind, moduleColour);
}
