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
#include "tools/datatool/SoundWriter.h"

namespace datatool {

// The game text table as the game reads it: a 16-bit little-endian count, then each text as
// modified UTF-8 with its 16-bit big-endian length. Empty when a text is too long.
std::vector<uint8_t> writeStringTable(const std::vector<std::u16string>& texts);

// The game texts of `content`/texts.txt, entry by entry; false with a message when the file is
// missing or a line is not "id text".
bool readGameTexts(const std::filesystem::path& content, std::vector<std::u16string>& texts, std::string& error);

// Encodes a tune as the game's music format; empty when it cannot.
using MusicEncoder = std::vector<uint8_t> (*)(const PcmSound& sound, float quality);

// The sound pack: music 0..9 (entry type 1) made by `encodeMusic`, effects 10..29 (type 0) as
// WAV files; sound 19 is absent (the game plays 13 for it). Without an encoder the music is absent.
std::optional<std::vector<uint8_t>> soundPack(MusicEncoder encodeMusic);

// Adds "boot.pak", "text.pak", "iface.pak", "sprites.pak", "sounds.pak", "tiles.pak" and the
// level packs "level0.pak" to "level8.pak" of `content`/levels.txt.
bool addGamePacks(ArchiveWriter& archive, const std::filesystem::path& content, MusicEncoder encodeMusic,
                  std::string& error);

}  // namespace datatool
