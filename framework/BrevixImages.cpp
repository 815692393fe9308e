// Module pixels and the image cache: decoding into the shared scratch buffers, one image per
// module and palette (or one recoloured template image in PNG mode), palette alpha changes and
// the software transform of ARGB blocks.

#include <algorithm>

#include "framework/Brevix.h"
#include "framework/ModulePixels.h"
#include "framework/PngTemplate.h"
#include "platform/Image.h"

namespace {

constexpr uint32_t kColourKey = 0x00FF00FF;

// A scratch buffer with room for `needed` values: made on first use, replaced by a larger one
// only when a module needs more than it holds.
IntArray* scratchFor(IntArray*& buffer, int64_t needed) {
  // The size arrives as 64 bits because width and height each go up to 65535: 65535 by 65535 is
  // 4294836225 pixels, more than an int holds. It has to be refused here, before the narrowing
  // cast below.
  if (needed > INT32_MAX) return nullptr;
  if (!buffer || buffer->length < needed) {
    IntArray* larger = newIntArray(std::max<int32_t>(Brevix::kScratchPixels, static_cast<int32_t>(needed)));
    // A failed allocation leaves the old buffer in place, so smaller modules can still be decoded.
    // The length test at the end then gives null for this request alone.
    if (larger && larger->buffer) buffer = larger;
  }
  return buffer && buffer->length >= needed ? buffer : nullptr;
}

// False for the colour key whatever its alpha, and for colours that are already fully transparent.
// The palette alpha changes use this to avoid making such entries visible.
bool keepsAlpha(uint32_t argb) { return (argb & 0x00FFFFFF) != kColourKey && (argb >> 24) != 0; }

int32_t withAlpha(uint32_t argb, uint32_t alpha) { return static_cast<int32_t>((argb & 0x00FFFFFF) | (alpha & 0xFF) << 24); }

}  // namespace

// Decodes w * h pixels, starting at `offset`, with the colours of currentPalette. The result lands
// in rgbBuffer, which all banks share, so a caller must use it before anything else decodes.
bool Brevix::decodeModuleImage(ByteArray* data, int offset, int w, int h) {
  int64_t pixels = static_cast<int64_t>(w) * h;
  // pixelEncoding is a signed 16-bit field. Going through uint16_t keeps values from 0x8000 up
  // positive when they are compared with the encoding codes.
  int encoding = static_cast<uint16_t>(pixelEncoding);
  if (!data || offset < 0 || offset > data->length || pixels < 0) return false;
  if (!scratchFor(statics<BrevixStatics>().rgbBuffer, pixels + ModulePixels::overshoot(encoding))) return false;
  if (!palettes || currentPalette < 0 || currentPalette >= palettes->length) return false;
  auto* palette = static_cast<IntArray*>((*palettes)[currentPalette]);
  if (!palette) return false;
  // The source runs to the end of the array, not to the end of the module. That each module's own
  // slice is long enough is established at load time by checkModuleData.
  ModulePixels::Source source{reinterpret_cast<const uint8_t*>(data->elements()) + offset,
                              static_cast<size_t>(data->length - offset), encoding, {rleMask, rleShift}};
  return ModulePixels::decode(source, static_cast<int>(pixels), {palette->elements(), palette->length},
                              statics<BrevixStatics>().rgbBuffer->elements());
}

// Returns the shared scratch buffer itself, usually longer than the module, so only its first
// width * height values belong to the module.
IntArray* Brevix::buildModuleRgb(int module) {
  if (!pixelData || !moduleDataOffset || !hasModule(module)) return nullptr;
  if (!decodeModuleImage(pixelData, (*moduleDataOffset)[module], moduleWidth(module), moduleHeight(module))) return nullptr;
  return statics<BrevixStatics>().rgbBuffer;
}

void Brevix::createModuleImage(IntArray* argb, int w, int h, int palette, int module) {
  if (!argb || !imageCache || palette < 0 || palette >= imageCache->length) return;
  auto* row = static_cast<ObjectArray*>((*imageCache)[palette]);
  if (!row || module < 0 || module >= row->length || int64_t{w} * h > argb->length) return;
  bool processAlpha = false;
  // One pixel that is not fully opaque is enough to ask for alpha processing, so the scan stops
  // there.
  for (int i = 0; i < w * h && !processAlpha; ++i) processAlpha = (static_cast<uint32_t>((*argb)[i]) >> 24) != 0xFF;
  javax_microedition_lcdui_Image* image =
      javax_microedition_lcdui_Image::createRGBImage(argb, w, h, processAlpha);
  // Creating the image can allocate, and an allocation may move arrays, so the row is fetched
  // again before the store.
  row = static_cast<ObjectArray*>((*imageCache)[palette]);
  (*row)[module] = image;
}

// A negative copyFromPalette decodes the modules afresh; otherwise the images of that palette are
// shared. A lastModule of -1 means up to the last module, and other bounds are clamped to the
// module table.
void Brevix::buildPaletteImages(int palette, int firstModule, int lastModule, int copyFromPalette) {
  if (!imageCache) imageCache = newObjectArray(ObjectArray::kClassIndex, std::max(paletteCount, 1));
  if (!imageCache || palette < 0 || palette >= imageCache->length) return;
  // An existing row is kept, so several calls with different module ranges fill one palette step
  // by step.
  if (!(*imageCache)[palette]) (*imageCache)[palette] = newObjectArray(0, moduleCount);
  if (moduleCount <= 0 || !(*imageCache)[palette]) return;
  if (lastModule == -1) lastModule = moduleCount - 1;
  firstModule = std::max(firstModule, 0), lastModule = std::min(lastModule, moduleCount - 1);
  auto* row = static_cast<ObjectArray*>((*imageCache)[palette]);
  if (isPaletted() && copyFromPalette < 0) {
    // buildModuleRgb takes its colours from currentPalette, so the palette being built is made
    // current for the loop and the caller's choice is put back afterwards.
    int previous = currentPalette;
    currentPalette = palette;
    collectGarbage();
    for (int m = firstModule; m <= lastModule; ++m) {
      if ((*moduleKind)[m] != kModuleImage || moduleWidth(m) == 0 || moduleHeight(m) == 0) continue;
      if (IntArray* argb = buildModuleRgb(m)) createModuleImage(argb, moduleWidth(m), moduleHeight(m), palette, m);
    }
    collectGarbage();
    currentPalette = previous;
  } else if (isPaletted() && copyFromPalette < imageCache->length) {
    auto* source = static_cast<ObjectArray*>((*imageCache)[copyFromPalette]);
    // Only references are copied, so both palettes then hold the same image objects. If the source
    // palette has no row yet, nothing is copied.
    for (int m = firstModule; source && m <= lastModule; ++m) (*row)[m] = (*source)[m];
  }
  if ((flags & BankFlag::kPngTemplate) && pixelData && pngChunks && palette < paletteCount) {
    size_t chunkBytes = PngTemplate::paletteBytes(colourCount);
    // The palette is written into the template's own bytes and the whole PNG is decoded again.
    // pixelData therefore holds the palette built last, and the single image covering all modules
    // goes into slot 0 of the row.
    PngTemplate::writePalette(reinterpret_cast<uint8_t*>(pixelData->elements()), colourCount,
                              reinterpret_cast<const uint8_t*>(pngChunks->elements()) + palette * chunkBytes);
    javax_microedition_lcdui_Image* image =
        javax_microedition_lcdui_Image::createImage(pixelData, 0, pixelData->length);
    row = static_cast<ObjectArray*>((*imageCache)[palette]);
    (*row)[0] = image;
  }
  collectGarbage();
}

// Changes palette entries only; images already in imageCache need buildPaletteImages to pick up
// the new alpha. With `multiply`, opaqueOnly has no effect and 256 is the neutral value: alpha 255
// times 128 is 32640, shifted down to 127.
void Brevix::setPaletteAlpha(int palette, int value, bool opaqueOnly, bool multiply) {
  if (!palettes || palette < 0 || palette >= palettes->length || !(*palettes)[palette]) return;
  auto* colours = static_cast<IntArray*>((*palettes)[palette]);
  for (int i = 0; i < colours->length; ++i) {
    auto c = static_cast<uint32_t>((*colours)[i]);
    if (multiply) (*colours)[i] = withAlpha(c, ((c >> 24) * static_cast<uint32_t>(value)) >> 8);
    else if (!opaqueOnly || keepsAlpha(c)) (*colours)[i] = withAlpha(c, static_cast<uint32_t>(value));
  }
}

void Brevix::setPaletteAlphaFrom(int palette, int sourcePalette) {
  hasTransparency = hasPartialAlpha = true;
  if (!palettes) return;
  for (int p : {palette, sourcePalette})
    if (p < 0 || p >= palettes->length || !(*palettes)[p]) return;
  auto* colours = static_cast<IntArray*>((*palettes)[palette]);
  auto* mask = static_cast<IntArray*>((*palettes)[sourcePalette]);
  for (int i = 0; i < std::min(colours->length, mask->length); ++i) {
    auto c = static_cast<uint32_t>((*colours)[i]);
    // The new alpha is the red byte of the source palette's entry: 0xFF804020 shifted right by 16
    // is 0xFF80, of which withAlpha keeps 0x80. Entries beyond the shorter palette stay as they
    // are.
    if (keepsAlpha(c)) (*colours)[i] = withAlpha(c, static_cast<uint32_t>((*mask)[i]) >> 16);
  }
}

IntArray* Brevix::transformRgb(IntArray* argb, int w, int h, int flags) {
  if ((flags & 7) == 0) return argb;
  BrevixStatics& s = statics<BrevixStatics>();
  // The result goes to the scratch buffer the input does not occupy, since the transform cannot
  // overwrite pixels it has yet to read. Being a reference to the static field, `target` also
  // keeps any larger buffer scratchFor makes.
  IntArray*& target = argb == s.rgbBuffer ? s.rgbBuffer2 : s.rgbBuffer;
  IntArray* out = scratchFor(target, static_cast<int64_t>(w) * h);
  if (!out) return nullptr;
  ModulePixels::transform(argb->elements(), w, h, flags, out->elements());
  return out;
}

IntArray* Brevix::getTempRgbBuffer(IntArray* inUse) {
  BrevixStatics& s = statics<BrevixStatics>();
  return scratchFor(inUse == s.rgbBuffer ? s.rgbBuffer2 : s.rgbBuffer, kScratchPixels);
}
