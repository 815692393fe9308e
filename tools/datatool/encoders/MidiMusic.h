#pragma once
// Music from MIDI: the tune played through FluidSynth with the General MIDI sound font, in
// sample time (so the same file always renders to the same samples), then encoded as Ogg Vorbis.

#include <cstdint>
#include <vector>

#include "tools/datatool/SoundWriter.h"

namespace datatool {

// The first `milliseconds` of the tune as 16-bit mono samples at 11025 Hz (a tune cut at its
// length loops in time); empty when the sound font or the file cannot be read.
PcmSound renderMidi(const std::vector<uint8_t>& midi, int milliseconds);

// The rendered tune as Ogg Vorbis; empty when it cannot be made.
std::vector<uint8_t> oggMusic(const std::vector<uint8_t>& midi, int milliseconds);

}  // namespace datatool
