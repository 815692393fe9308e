// A WAV player over arbitrary bytes: realize reads the header and the samples, start plays them
// on the headless output for a while.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzRuntime.h"
#include "platform/WavePlayer.h"
#include "platform/winapi/WaveOut.h"
#include "runtime/ObjectManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TestApplication& app = fuzzRuntime();
  WavePlayer* player = newObject<WavePlayer>(data, static_cast<uint32_t>(size));
  if (!player) return 0;
  player->start();
  app.host().advance(20);
  winapi::deliverWaveOutDone();
  player->close();
  static unsigned runs = 0;
  if (++runs % 256 == 0) getObjectManager()->gc(0);  // the closed players are garbage now
  return 0;
}
