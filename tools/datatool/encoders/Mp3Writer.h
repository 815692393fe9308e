#pragma once
// MP3 made with the LAME encoder, for the sounds the shell's decoder plays.

#include <cstdint>
#include <vector>

#include "tools/datatool/SoundWriter.h"

namespace datatool {

// The 16-bit mono or stereo sound at a constant `kbps`; empty when the encoder refuses it.
std::vector<uint8_t> mp3File(const PcmSound& sound, int kbps = 64);

}  // namespace datatool
