/*
 * Synthesises two short tones and a three-note tune and writes them out in five formats. The mono
 * tone is the source of the WAV, Ogg and MP3 files alike.
 */
#include "tools/datatool/encoders/TestSounds.h"

#include <fstream>
#include <vector>

#include "tools/datatool/SoundWriter.h"
#include "tools/datatool/encoders/Mp3Writer.h"
#include "tools/datatool/encoders/OggWriter.h"

namespace datatool {

namespace {

// Empty data counts as a failure, which is how an encoder's refusal reaches the caller as an
// error.
bool writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!bytes.empty() && out) return true;
  error = "cannot write " + file.string();
  return false;
}

}  // namespace

bool writeTestSounds(const std::filesystem::path& out, std::string& error) {
  std::error_code ignored;
  // The result is ignored here: if the folder cannot be made, the first file fails and names its
  // path.
  std::filesystem::create_directories(out, ignored);
  PcmSound tone = sineTone(1, 22050, 16, 200, 440, 8000);
  PcmSound stereo8 = sineTone(2, 22050, 8, 100, 660, 12000);
  std::vector<MidiNote> tune = {{60, 24}, {64, 24}, {67, 24}};
  // Stops at the first failure, leaving the files already written in place.
  return writeFile(out / "tone16.wav", wavFile(tone), error) && writeFile(out / "tone8s.wav", wavFile(stereo8), error) &&
         writeFile(out / "tone.ogg", oggFile(tone), error) && writeFile(out / "tone.mp3", mp3File(tone), error) &&
         writeFile(out / "tune.mid", midiFile(tune), error);
}

}  // namespace datatool
