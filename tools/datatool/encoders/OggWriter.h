#pragma once
// Ogg Vorbis made with the reference encoder, so the game's decoder is checked against files
// that our own code did not write. Kept with the other encoders, apart from the other writers:
// the encoder's library and the game's decoder share symbol names and must never be linked into
// one program.

#include <cstdint>
#include <vector>

#include "tools/datatool/SoundWriter.h"

namespace datatool {

// The 16-bit sound encoded at `quality` (-0.1 .. 1.0); empty when the encoder refuses it.
std::vector<uint8_t> oggFile(const PcmSound& sound, float quality = 0.4f);

}  // namespace datatool
