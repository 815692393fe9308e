/*
 * Renders a MIDI tune to mono PCM with a FluidSynth library reached through a function table, then
 * hands the samples to the Ogg encoder. renderMidi() collects the samples as doubles first,
 * because the gain is worked out from the whole tune before anything is rounded to 16 bits. Every
 * failure ends in a sound with no samples, which oggMusic() turns into an empty file.
 */
#include "tools/datatool/encoders/MidiMusic.h"

#include <algorithm>
#include <cmath>

#include "host/FluidSynthLibrary.h"
#include "host/SoundDecoder.h"
#include "tools/datatool/LittleEndianWriter.h"
#include "tools/datatool/Loudness.h"
#include "tools/datatool/encoders/OggWriter.h"

namespace datatool {

namespace {

// The game decodes every tune at boot into the library heap: a low rate keeps that small.
constexpr int kRate = 11025;
constexpr int kBlock = 256;
constexpr int kMaxSeconds = 120;
constexpr float kMusicQuality = 0.2f;

}  // namespace

PcmSound renderMidi(const std::vector<uint8_t>& midi, int milliseconds) {
  PcmSound sound{1, kRate, 16, {}};
  const host::FluidSynthLibrary* fluid = host::fluidSynth();
  if (!fluid) return sound;
  // A null handler silences that level, so the library prints no messages of its own.
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid->fluid_set_log_function(level, nullptr, nullptr);
  fluid_settings_t* settings = fluid->new_fluid_settings();
  if (!settings) return sound;
  fluid->fluid_settings_setnum(settings, "synth.sample-rate", kRate);
  fluid->fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid->fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid->fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_synth_t* synth = fluid->new_fluid_synth(settings);
  fluid_player_t* player = nullptr;
  bool ok = synth && fluid->fluid_synth_sfload(synth, host::kGeneralMidiSoundFont, 1) != FLUID_FAILED;
  if (ok) player = fluid->new_fluid_player(synth);
  // The chain stops at the first failure, so a missing synthesiser or player is never used.
  ok = ok && player && fluid->fluid_player_add_mem(player, midi.data(), midi.size()) == FLUID_OK &&
       fluid->fluid_player_play(player) == FLUID_OK;
  std::vector<double> samples;
  float left[kBlock], right[kBlock];
  // Negative lengths become 0 and long ones stop at 120 seconds. 1000 ms gives 11025 frames.
  int64_t frames = int64_t{std::clamp(milliseconds, 0, kMaxSeconds * 1000)} * kRate / 1000;
  for (int64_t done = 0; ok && done < frames; done += kBlock) {
    if (fluid->fluid_synth_write_float(synth, kBlock, left, 0, 1, right, 0, 1) != FLUID_OK) ok = false;
    // The synthesiser fills whole blocks, so the last one is cut: for 11025 frames, 43 blocks give
    // 11008 and the 44th adds only 17. Left and right are averaged to mono.
    for (int i = 0; ok && i < kBlock && done + i < frames; ++i) samples.push_back((left[i] + right[i]) * 0.5);
  }
  // The synthesiser plays far below full scale: the tune takes the loudness the effects have.
  double gain = loudnessGain(samples);
  LittleEndianWriter pcm;
  // Clamping comes before the conversion, so a boosted peak of 1.5 becomes 32767 and does not wrap
  // to a negative sample.
  for (double value : samples)
    pcm.u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(value * gain, -1.0, 1.0) * 32767))));
  // The player uses the synthesiser and the synthesiser uses the settings, so they are deleted in
  // that order, on failure too.
  if (player) {
    fluid->fluid_player_stop(player);
    fluid->delete_fluid_player(player);
  }
  if (synth) fluid->delete_fluid_synth(synth);
  fluid->delete_fluid_settings(settings);
  if (ok) sound.pcm = std::move(pcm.bytes());
  return sound;
}

std::vector<uint8_t> oggMusic(const std::vector<uint8_t>& midi, int milliseconds) {
  PcmSound sound = renderMidi(midi, milliseconds);
  // Without this check, a sound with no samples would still yield an Ogg file made of headers
  // alone.
  if (sound.pcm.empty()) return {};
  return oggFile(sound, kMusicQuality);
}

}  // namespace datatool
