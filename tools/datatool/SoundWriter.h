#pragma once
// Sounds in the formats the game's players take: canonical RIFF/WAVE files, tones to fill them,
// and small format-0 MIDI files. Ogg Vorbis is made by OggWriter from the same samples.

#include <cstdint>
#include <vector>

namespace datatool {

struct PcmSound {
  int channels = 1;
  int sampleRate = 22050;
  int bitsPerSample = 16;
  std::vector<uint8_t> pcm;  // 8-bit unsigned or 16-bit signed little-endian, interleaved
};

// A sine tone of `hz` at `amplitude` (of 32767), the same on every channel; 8-bit samples are
// the 16-bit ones shifted down.
PcmSound sineTone(int channels, int sampleRate, int bitsPerSample, int milliseconds, int hz, int amplitude);

// The 44-byte header and the samples.
std::vector<uint8_t> wavFile(const PcmSound& sound);

struct MidiNote {
  uint8_t key;       // 60 is middle C
  uint32_t ticks;    // length; the next note starts when this one ends
};

// MIDI's variable-length quantity: seven bits a byte, high bit set on all but the last.
void appendMidiVarLength(std::vector<uint8_t>& out, uint32_t v);

// One track at 120 beats a minute, 96 ticks a beat, a piano on channel 0.
std::vector<uint8_t> midiFile(const std::vector<MidiNote>& notes);

}  // namespace datatool
