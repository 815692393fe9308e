#pragma once
// The decoders behind the shell's sound-file calls: a file becomes PCM that a voice can play.
// MIDI is rendered with FluidSynth and the system's General MIDI sound font, MP3 is decoded with
// mpg123, and a RIFF/WAVE file is taken as it is.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/Host.h"

namespace host {

struct DecodedSound {
  PcmFormat format;
  std::vector<uint8_t> pcm;
};

// False, with a log line on standard error, when the file cannot be read or decoded or holds no
// sound at all.
bool decodeSoundFile(const std::filesystem::path& file, DecodedSound& sound);

// How many times this process has loaded the sound font: once, whatever the number of MIDI files.
size_t soundFontLoads();

// The sound font MIDI is rendered with.
inline constexpr const char* kGeneralMidiSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

}  // namespace host
