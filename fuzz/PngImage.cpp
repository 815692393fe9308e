// Image creation over arbitrary bytes: the chunk pre-scan, then libpng into the image's pixels.
// A couple of pixel reads make every decoded image's storage be touched.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzRuntime.h"
#include "platform/Image.h"
#include "runtime/Array.h"
#include "runtime/ObjectManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRuntime();
  if (size > (1u << 20)) return 0;
  auto length = static_cast<int32_t>(size);
  ByteArray* bytes = newByteArray(length);
  if (!bytes) return 0;
  for (int32_t i = 0; i < length; ++i) (*bytes)[i] = static_cast<int8_t>(data[i]);
  javax_microedition_lcdui_Image* image = javax_microedition_lcdui_Image::createImage(bytes, 0, length);
  if (image && image->pixelData()) {
    volatile uint16_t last = image->pixelData()[image->rowPixels() * image->height - 1];
    (void)last;
  }
  static unsigned runs = 0;
  if (++runs % 64 == 0) getObjectManager()->gc(0);
  return 0;
}
