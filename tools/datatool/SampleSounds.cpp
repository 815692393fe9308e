/*
 * Turns the two text scores into sounds in memory. parseSounds reads the music first, into one
 * Tune per id, so that a music line in the sound list can look its tune up and have midiOf and
 * lengthOf turn it into a MIDI file and a length. An effect line is only checked and kept as a
 * recipe; synthesiseEffect makes its samples when a caller asks. Parsing stops at the first bad
 * line with a message giving the file and line number.
 */
#include "tools/datatool/SampleSounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>

#include "tools/datatool/LittleEndianWriter.h"
#include "tools/datatool/Loudness.h"
#include "tools/datatool/SampleData.h"
#include "tools/datatool/SoundWriter.h"

namespace datatool {

namespace {

// 96 ticks make a sixteenth 24 ticks, so each note length is a multiple of 24 and its eighth part
// comes out whole.
constexpr int kTicksPerBeat = 96;
constexpr int kTicksPerSixteenth = kTicksPerBeat / 4;

// Program and volume messages share order 0 with the note-offs, so at tick 0 they go out before
// the first notes of any channel.
struct MidiEvent {
  uint32_t tick;
  int order;  // note-offs before note-ons at the same tick
  std::vector<uint8_t> bytes;
};

// Events stand in the order the score gives them, not in time order. partEnd also records which
// channels have had their program and volume sent.
struct Tune {
  int bpm = 120;
  std::map<int, uint32_t> partEnd;  // channel -> tick where its notes end
  std::vector<MidiEvent> events;
};

// MIDI chunk lengths are big-endian, so LittleEndianWriter does not serve here.
void be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// One format-0 track of every channel's events in time order, and the tune's end.
std::vector<uint8_t> midiOf(Tune tune) {
  // The stable sort keeps events of equal tick and order as they were added, and works on this
  // function's own copy of the tune.
  std::stable_sort(tune.events.begin(), tune.events.end(), [](const MidiEvent& a, const MidiEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  // The tempo event holds microseconds per beat in three bytes: 120 BPM gives 500000, or 07 A1 20.
  // The slowest tempo parseMusic takes, 20 BPM, gives 3000000, which still fits.
  uint32_t microsPerBeat = 60000000u / static_cast<uint32_t>(tune.bpm);
  std::vector<uint8_t> track = {0x00, 0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerBeat >> 16),
                                static_cast<uint8_t>(microsPerBeat >> 8), static_cast<uint8_t>(microsPerBeat)};
  uint32_t now = 0, end = 0;
  for (const auto& [channel, tick] : tune.partEnd) end = std::max(end, tick);
  for (const MidiEvent& e : tune.events) {
    // MIDI stores the time since the previous event, hence the need for sorted events.
    appendMidiVarLength(track, e.tick - now);
    now = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  // The end marker waits until the longest channel's end, so the last note's gap and any closing
  // rests stay part of the tune.
  appendMidiVarLength(track, end - now);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  be32(out, 6);
  // Format 0, one track, then the ticks per beat as a 16-bit value whose high byte is fixed at 0,
  // so kTicksPerBeat must fit in one byte.
  out.insert(out.end(), {0x00, 0x00, 0x00, 0x01, 0x00, kTicksPerBeat});
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  be32(out, static_cast<uint32_t>(track.size()));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

int lengthOf(const Tune& tune) {
  uint32_t end = 0;
  for (const auto& [channel, tick] : tune.partEnd) end = std::max(end, tick);
  // Widened to 64 bits because the product soon outgrows 32. For example 384 ticks at 120 BPM are
  // 384 * 60000 / 96 / 120 = 2000 ms.
  return static_cast<int>(uint64_t{end} * 60000 / kTicksPerBeat / static_cast<uint32_t>(tune.bpm));
}

// "c4", "f#3": the MIDI key; -1 when it is none.
int keyOf(const std::string& pitch) {
  static const std::map<char, int> steps = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5}, {'g', 7}, {'a', 9}, {'b', 11}};
  if (pitch.size() < 2 || !steps.count(pitch[0])) return -1;
  int key = steps.at(pitch[0]);
  size_t i = 1;
  if (pitch[i] == '#') ++key, ++i;
  // Exactly one octave digit must be left. A bare "c#" fails on the length test before the missing
  // digit is read.
  if (i + 1 != pitch.size() || pitch[i] < '0' || pitch[i] > '8') return -1;
  // c4 gives 0 + 12 * 5 = 60 and f#3 gives 6 + 12 * 4 = 54.
  key += 12 * (pitch[i] - '0' + 1);
  return key <= 127 ? key : -1;
}

// Adds one part line to the tune. After a failure the notes before the bad one stay in it, so the
// caller must give the tune up.
bool addPart(Tune& tune, std::istringstream& in, std::string& error) {
  int channel = -1, program = -1, volume = -1;
  if (!(in >> channel >> program >> volume) || channel < 0 || channel > 15 || program < 0 || program > 127 ||
      volume < 0 || volume > 127) {
    error = "not \"part CHANNEL PROGRAM VOLUME NOTES...\"";
    return false;
  }
  auto status = static_cast<uint8_t>(channel);
  // Only a channel's first line sends its program and volume (controller 7).
  if (!tune.partEnd.count(channel)) {
    tune.events.push_back({0, 0, {static_cast<uint8_t>(0xC0 | status), static_cast<uint8_t>(program)}});
    tune.events.push_back({0, 0, {static_cast<uint8_t>(0xB0 | status), 7, static_cast<uint8_t>(volume)}});
  }
  // A new channel starts at tick 0. As a reference into the map, it moves the channel's end along
  // with each note, which is where a later line goes on.
  uint32_t& at = tune.partEnd[channel];
  std::string note;
  while (in >> note) {
    std::string pitches = note;
    int sixteenths = 4;
    if (size_t colon = note.find(':'); colon != std::string::npos) {
      pitches = note.substr(0, colon);
      try {
        sixteenths = std::stoi(note.substr(colon + 1));
      } catch (...) {
        // Zero falls outside the range tested below, so a length that is no number gets the same
        // message.
        sixteenths = 0;
      }
    }
    if (sixteenths <= 0 || sixteenths > 64) {
      error = "bad length in \"" + note + "\"";
      return false;
    }
    uint32_t length = static_cast<uint32_t>(sixteenths * kTicksPerSixteenth);
    if (pitches != "r") {
      std::istringstream chord(pitches);
      std::string pitch;
      while (std::getline(chord, pitch, '+')) {
        int key = keyOf(pitch);
        if (key < 0) {
          error = "no pitch \"" + pitch + "\"";
          return false;
        }
        auto k = static_cast<uint8_t>(key);
        // The note sounds a little shorter than its length, so repeated notes are heard apart.
        tune.events.push_back({at, 1, {static_cast<uint8_t>(0x90 | status), k, 96}});
        // A quarter note of 96 ticks is released after 84. Every pitch of a chord starts and stops
        // at the same ticks, as the time moves on only after the whole chord.
        tune.events.push_back({at + length - length / 8, 0, {static_cast<uint8_t>(0x80 | status), k, 0}});
      }
    }
    at += length;
  }
  return true;
}

bool parseMusic(const std::string& text, std::map<int, Tune>& tunes, std::string& error) {
  std::istringstream in(text);
  std::string line;
  // Stays valid while further tunes are added, since a std::map does not move its elements.
  Tune* tune = nullptr;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    std::string message;
    if (word == "tune") {
      int id = -1, bpm = 0;
      if (!(fields >> id >> bpm) || id < 0 || bpm < 20 || bpm > 400 || tunes.count(id)) message = "not \"tune ID BPM\"";
      else tune = &(tunes[id] = Tune{bpm, {}, {}});
    } else if (word == "part") {
      // addPart's result can be dropped because it fills the message whenever it fails.
      if (!tune) message = "a part before the first tune";
      else addPart(*tune, fields, message);
    } else {
      message = "unknown line";
    }
    if (!message.empty()) {
      error = "music.txt:" + std::to_string(number) + ": " + message;
      return false;
    }
  }
  return true;
}

// A wave's value at phase p (turns), from -1 to 1; noise from a fixed generator so the same
// recipe always gives the same samples.
double waveAt(const std::string& wave, double p, uint32_t& noise) {
  // Only the fraction of the turn counts, so the phase may grow without limit.
  double f = p - std::floor(p);
  if (wave == "square") return f < 0.5 ? 1 : -1;
  if (wave == "triangle") return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
  if (wave == "saw") return 2 * f - 1;
  if (wave == "noise") {
    // Steps once per sample whatever the phase, so the pitch does not alter noise. The 15 bits
    // taken run from 0 to 32767, which the next line maps to -1 to 1.
    noise = noise * 1103515245u + 12345u;
    return static_cast<double>(noise >> 16 & 0x7FFF) / 16383.5 - 1;
  }
  return std::sin(2 * std::numbers::pi * p);
}

}  // namespace

// Lines may come in any order, but each id must appear exactly once. On failure the list may be
// partly filled.
bool parseSounds(const std::string& soundsText, const std::string& musicText, std::vector<SoundSource>& sounds,
                 std::string& error) {
  std::map<int, Tune> tunes;
  if (!parseMusic(musicText, tunes, error)) return false;
  sounds.assign(kSoundCount, {});
  std::vector<bool> given(kSoundCount, false);
  std::istringstream in(soundsText);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, name;
    int id = -1;
    auto fail = [&](const std::string& message) {
      error = "sounds.txt:" + std::to_string(number) + ": " + message;
      return false;
    };
    if (!(fields >> kind >> id >> name) || id < 0 || id >= kSoundCount) return fail("not \"KIND ID NAME ...\"");
    if (given[id]) return fail("sound " + std::to_string(id) + " twice");
    // Keeps the length within the single byte soundTextTable writes for it.
    if (name.size() > 127) return fail("a name longer than 127 characters");
    given[id] = true;
    SoundSource& sound = sounds[id];
    sound.name = name;
    if (kind == "music") {
      if (!tunes.count(id)) return fail("music.txt has no tune " + std::to_string(id));
      sound.kind = SoundKind::kMusic;
      sound.midi = midiOf(tunes.at(id));
      sound.milliseconds = lengthOf(tunes.at(id));
    } else if (kind == "effect") {
      EffectRecipe& r = sound.effect;
      if (!(fields >> r.wave >> r.fromHz >> r.toHz >> r.milliseconds) || r.milliseconds <= 0 || r.milliseconds > 5000 ||
          r.fromHz <= 0 || r.toHz <= 0)
        return fail("not \"effect ID NAME WAVE FROM TO MS [VOLUME]\"");
      // A failed read can leave 0 in the field, so the default is set again.
      if (!(fields >> r.volume)) r.volume = 100;
      if (r.wave != "sine" && r.wave != "square" && r.wave != "triangle" && r.wave != "saw" && r.wave != "noise")
        return fail("unknown wave \"" + r.wave + "\"");
      sound.kind = SoundKind::kEffect;
    } else if (kind != "absent") {
      return fail("unknown kind \"" + kind + "\"");
    }
  }
  // Even a silent entry needs its "absent" line, so a forgotten sound is reported.
  for (int id = 0; id < kSoundCount; ++id)
    if (!given[id]) {
      error = "sounds.txt: sound " + std::to_string(id) + " is missing";
      return false;
    }
  return true;
}

bool readSounds(const std::filesystem::path& content, std::vector<SoundSource>& sounds, std::string& error) {
  std::string soundsText, musicText;
  return readContentFile(content / "sounds.txt", soundsText, error) && readContentFile(content / "music.txt", musicText, error) &&
         parseSounds(soundsText, musicText, sounds, error);
}

PcmSound synthesiseEffect(const EffectRecipe& recipe) {
  constexpr int kRate = 11025;
  // 100 ms make 1102 frames. The parser's limit of 5000 ms keeps the product within an int.
  int frames = kRate * recipe.milliseconds / 1000;
  int attack = std::max(1, kRate / 200);
  std::vector<double> samples;
  double phase = 0;
  uint32_t noise = 1;
  for (int i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / frames;
    // An exponential sweep: pitch steps sound even across the range.
    double hz = recipe.fromHz * std::pow(static_cast<double>(recipe.toHz) / recipe.fromHz, t);
    // Adding up the phase keeps the wave continuous while the frequency changes.
    phase += hz / kRate;
    // Rises over 55 samples, about 5 ms, and falls with the square of the time left, so the sound
    // starts from silence and fades towards it without a click.
    double envelope = std::min(1.0, static_cast<double>(i) / attack) * (1 - t) * (1 - t);
    samples.push_back(waveAt(recipe.wave, phase, noise) * envelope);
  }
  // The recipe's volume sets the effect against the others, from the loudness they all share.
  double gain = loudnessGain(samples) * recipe.volume / 100.0;
  LittleEndianWriter pcm;
  // Unsigned 8-bit samples rest at 128. The clamp holds the result to 1 to 255 even when the gain
  // is large.
  for (double value : samples) pcm.u8(static_cast<uint32_t>(std::lround(128 + 127 * std::clamp(value * gain, -1.0, 1.0))));
  return PcmSound{1, kRate, 8, std::move(pcm.bytes())};
}

// Entries have no ids of their own: a name's position is its sound's id, so the order must be
// kept.
std::vector<uint8_t> soundTextTable(const std::vector<SoundSource>& sounds) {
  std::vector<uint8_t> out = {static_cast<uint8_t>(sounds.size())};
  for (const SoundSource& sound : sounds) {
    out.push_back(static_cast<uint8_t>(sound.name.size()));
    out.insert(out.end(), sound.name.begin(), sound.name.end());
  }
  return out;
}

}  // namespace datatool
