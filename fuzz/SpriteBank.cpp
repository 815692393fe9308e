// A sprite bank over arbitrary bytes: the loader refuses it or keeps it whole; a kept bank has
// its image caches built and every frame and animation frame painted and measured.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzRuntime.h"
#include "framework/Brevix.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "runtime/ObjectManager.h"

namespace {

void paintAll(Brevix* bank, javax_microedition_lcdui_Graphics* g, IntArray* box) {
  for (int p = 0; p < bank->paletteCount; ++p) bank->buildPaletteImages(p, 0, -1, -1);
  for (int f = 0; f < bank->getFrameCount(); ++f) {
    bank->paintFrame(g, f, 32, 32, f & 7, 0, 0);
    bank->getFrameBounds(box, f, 0, 0, 0);
    bank->getFrameRect(f, 0, box, f & 3);
  }
  int anims = bank->animFrameCount ? bank->animFrameCount->length : 0;
  for (int a = 0; a < anims; ++a)
    for (int e = 0; e < static_cast<uint8_t>((*bank->animFrameCount)[a]); ++e) bank->paintAnimFrame(g, a, e, 32, 32, 0, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRuntime();
  statics<BrevixStatics>().gcOnLoad = false;
  ByteArray* bytes = newByteArray(static_cast<int32_t>(size));
  if (!bytes) return 0;
  if (size) std::memcpy(bytes->elements(), data, size);
  Brevix* bank = newObject<Brevix>();
  bank->initFields();
  bank->load(bytes, 0, 0x00FFFFFF, 1, 0);
  javax_microedition_lcdui_Image* target = javax_microedition_lcdui_Image::createImage(64, 64);
  IntArray* box = newIntArray(4);
  // A large bank can fill the heaps before the next periodic collection.
  if (target && box) paintAll(bank, target->getGraphics(), box);
  static unsigned runs = 0;
  if (++runs % 64 == 0 || !target || !box) getObjectManager()->gc(0);
  return 0;
}
