/*
 * Owns the one installed Audio; installing another destroys it, and pointers from audio() become
 * invalid.
 */
#include "host/Audio.h"

namespace host {

namespace {
std::unique_ptr<Audio>& slot() {
  static std::unique_ptr<Audio> instance;
  return instance;
}
}  // namespace

Audio* audio() { return slot().get(); }

void installAudio(std::unique_ptr<Audio> audio) { slot() = std::move(audio); }

}  // namespace host
