/*
 * Fills PCM buffers with sine tones, wraps PCM in a RIFF/WAVE header and turns a note list into a
 * single-track MIDI file. A PcmSound from sineTone can go straight into wavFile. The two
 * containers differ in byte order: WAVE numbers go through LittleEndianWriter, MIDI lengths
 * through be32. midiFile builds its whole track before the headers, because the track chunk states
 * its length ahead of its data.
 */
#include "tools/datatool/SoundWriter.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/WaveFileFormat.h"
#include "tools/datatool/LittleEndianWriter.h"

namespace datatool {

namespace {

void be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void tag(std::vector<uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

}  // namespace

// The length rounds down to whole frames. sampleRate * milliseconds must fit an int: at 22050 Hz
// that allows up to 97391 ms.
PcmSound sineTone(int channels, int sampleRate, int bitsPerSample, int milliseconds, int hz, int amplitude) {
  LittleEndianWriter pcm;
  int frames = sampleRate * milliseconds / 1000;
  for (int i = 0; i < frames; ++i) {
    auto value = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / sampleRate)));
    for (int c = 0; c < channels; ++c) {
      // Signed 16-bit becomes unsigned 8-bit around 128: -32768 gives 0, 0 gives 128 and 32767
      // gives 255.
      if (bitsPerSample == 8)
        pcm.u8(static_cast<uint32_t>((value >> 8) + 128));
      else
        pcm.u16(static_cast<uint16_t>(value));
    }
  }
  return PcmSound{channels, sampleRate, bitsPerSample, std::move(pcm.bytes())};
}

std::vector<uint8_t> wavFile(const PcmSound& sound) {
  uint32_t blockAlign = sound.channels * sound.bitsPerSample / 8;
  auto dataLength = static_cast<uint32_t>(sound.pcm.size());
  LittleEndianWriter out;
  tag(out.bytes(), WaveFileFormat::kRiffId);
  out.u32(WaveFileFormat::kRiffSizeBase + dataLength);
  tag(out.bytes(), WaveFileFormat::kWaveId);
  tag(out.bytes(), WaveFileFormat::kFormatId);
  out.u32(WaveFileFormat::kFormatChunkBytes);
  out.u16(WaveFileFormat::kPcmFormatTag);
  out.u16(sound.channels);
  out.u32(sound.sampleRate);
  out.u32(sound.sampleRate * blockAlign);
  out.u16(blockAlign);
  out.u16(sound.bitsPerSample);
  tag(out.bytes(), WaveFileFormat::kDataId);
  out.u32(dataLength);
  out.raw(sound.pcm);
  return out.bytes();
}

std::vector<uint8_t> midiFile(const std::vector<MidiNote>& notes) {
  constexpr uint8_t kVelocity = 100;
  std::vector<uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500000 us a beat
                                0x00, 0xC0, 0x00};                         // piano
  for (const MidiNote& note : notes) {
    // A delta time of 0 starts the note at once; its length is then the delta before the note-off,
    // so notes follow each other without gaps.
    track.insert(track.end(), {0x00, 0x90, note.key, kVelocity});
    appendMidiVarLength(track, note.ticks);
    track.insert(track.end(), {0x80, note.key, 0x00});
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});

  std::vector<uint8_t> out;
  tag(out, "MThd");
  be32(out, 6);
  out.insert(out.end(), {0x00, 0x00, 0x00, 0x01, 0x00, 96});
  tag(out, "MTrk");
  be32(out, static_cast<uint32_t>(track.size()));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

// Groups are collected lowest first and pushed in reverse: 200 becomes 0x81 0x48. Five groups
// cover 32 bits, and the do loop makes 0 still give one byte.
void appendMidiVarLength(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = static_cast<uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v);
  while (n > 1) out.push_back(bytes[--n] | 0x80);
  out.push_back(bytes[0]);
}

}  // namespace datatool
