#pragma once
// The sample game's packs the boot and the menus read: the boot pack (splash pictures, the two
// bitmap fonts and their character map), the text pack (the game text table), the interface
// pack (title, menu backdrop and the two sheets of interface elements) and the level sprite
// pack. Every picture is drawn in code from filled rectangles.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/SampleSounds.h"
#include "tools/datatool/SoundWriter.h"

namespace datatool {

// The game text table as the game reads it: a 16-bit little-endian count, then each text as
// modified UTF-8 with its 16-bit big-endian length. Empty when a text is too long.
std::vector<uint8_t> writeStringTable(const std::vector<std::u16string>& texts);

// The game texts of `content`/texts.txt, entry by entry; false with a message when the file is
// missing or a line is not "id text".
bool readGameTexts(const std::filesystem::path& content, std::vector<std::u16string>& texts, std::string& error);

// Renders `milliseconds` of a MIDI tune in the game's music format; empty when it cannot.
using MusicRenderer = std::vector<uint8_t> (*)(const std::vector<uint8_t>& midi, int milliseconds);

// The sound pack: the tunes (entry type 1) rendered by `renderMusic`, the effects (type 0) as
// synthesised WAV files, absent sounds empty. Without a renderer the music is absent.
std::optional<std::vector<uint8_t>> soundPack(const std::vector<SoundSource>& sounds, MusicRenderer renderMusic);

// Adds "boot.pak", "text.pak", "iface.pak", "sprites.pak", "sounds.pak" with its text table
// "sounds.txt", "tiles.pak" and the level packs "level0.pak" to "level8.pak" of `content`.
bool addGamePacks(ArchiveWriter& archive, const std::filesystem::path& content, MusicRenderer renderMusic,
                  std::string& error);

}  // namespace datatool
