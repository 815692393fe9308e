#pragma once
// The sounds the platform tests play, one of each kind the players take.

#include <filesystem>
#include <string>

namespace datatool {

// "tone16.wav" (mono, 16-bit), "tone8s.wav" (stereo, 8-bit), "tone.ogg" and "tone.mp3" (the
// 16-bit tone encoded) and "tune.mid", all at 22050 Hz, into `out` (created when missing).
bool writeTestSounds(const std::filesystem::path& out, std::string& error);

}  // namespace datatool
