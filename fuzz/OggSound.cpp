// An Ogg player over arbitrary bytes: realize writes them to its temporary file and decodes the
// whole stream with Tremor.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzRuntime.h"
#include "platform/OggPlayer.h"
#include "runtime/ObjectManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzRuntime();
  OggPlayer* player = newObject<OggPlayer>(data, static_cast<uint32_t>(size));
  if (!player) return 0;
  player->realize();
  player->close();
  static unsigned runs = 0;
  if (++runs % 256 == 0) getObjectManager()->gc(0);  // the closed players are garbage now
  return 0;
}
