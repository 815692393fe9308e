#pragma once
// The sample game's sounds from content/: sounds.txt names the sound pack's 30 entries (the
// sound text table) and gives each effect's recipe, music.txt holds the tunes as scores that
// become MIDI files.
//
// sounds.txt, one line a sound:
//   music ID NAME                              a tune of music.txt
//   effect ID NAME WAVE FROM TO MS [VOLUME]    a sweep from FROM to TO Hz of MS milliseconds;
//                                              WAVE sine, square, triangle, saw or noise
//   absent ID NAME                             no sound (the game plays another in its place)
// music.txt:
//   tune ID BPM                                starts tune ID at BPM beats a minute
//   part CHANNEL PROGRAM VOLUME NOTES...       notes on a MIDI channel with a General MIDI
//                                              program (channel 9: drums); a second line for the
//                                              same channel goes on where the first ended
// A note is a pitch (c, c#, d, ... b, then the octave: c4 is middle C), "r" for a rest, or
// pitches joined by '+' for a chord, then ":N" for its length in sixteenths (4 when left out).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datatool/SoundWriter.h"

namespace datatool {

constexpr int kSoundCount = 30;

enum class SoundKind { kAbsent, kMusic, kEffect };

struct EffectRecipe {
  std::string wave = "sine";
  int fromHz = 440, toHz = 440, milliseconds = 100;
  int volume = 100;  // percent
};

struct SoundSource {
  SoundKind kind = SoundKind::kAbsent;
  std::string name;
  EffectRecipe effect;
  std::vector<uint8_t> midi;  // music: the tune as a MIDI file
  int milliseconds = 0;       // music: the tune's length, from its first note to the end of its last
};

// The 30 sounds of `content`; false with a message for a line it cannot take or a tune that
// sounds.txt names and music.txt lacks.
bool readSounds(const std::filesystem::path& content, std::vector<SoundSource>& sounds, std::string& error);
bool parseSounds(const std::string& soundsText, const std::string& musicText, std::vector<SoundSource>& sounds,
                 std::string& error);

// The effect as 8-bit mono samples at 11025 Hz with a short attack and a falling tail.
PcmSound synthesiseEffect(const EffectRecipe& recipe);

// The sound text table: a count byte, then each name as a length byte and its characters.
std::vector<uint8_t> soundTextTable(const std::vector<SoundSource>& sounds);

}  // namespace datatool
