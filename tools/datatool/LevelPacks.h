#pragma once
// The sample levels: content/levels.txt made into the nine level packs (14 entries each: the
// actor block, the map layers and the cut-scene block).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace datatool {

struct ActorRecord {
  std::vector<int16_t> words;
};

// A map layer's three entries: one byte per cell row by row, the 4-byte size header, and the
// flips, two bits per cell with the first of four cells in the highest bits.
struct MapLayer {
  int width = 0, height = 0;
  std::vector<uint8_t> cells;
  std::vector<uint8_t> flips;  // empty: no flip entry
};

struct LevelSource {
  int width = 0, height = 0, floor = 0;
  int farWidth = 0, farHeight = 0;
  std::vector<ActorRecord> actors;
  std::vector<std::string> texts;
};

std::vector<uint8_t> writeActorBlock(const std::vector<ActorRecord>& records);
std::vector<uint8_t> layerHeader(const MapLayer& layer);
// Two bits per cell, the first of four cells in the highest bits.
std::vector<uint8_t> packFlips(const std::vector<int>& flips);
// An empty cut-scene block: no scripts.
std::vector<uint8_t> emptyScriptBlock();
// A cut-scene block of one script (id 5) with one track of one key frame and two opcodes.
std::vector<uint8_t> sampleScriptBlock();
// The 14 entries of a level pack, as bytes.
std::vector<std::vector<uint8_t>> levelEntries(const LevelSource& level, const std::vector<uint8_t>& scripts);
// The level readers' fuzz input: the entries, each as a 16-bit little-endian length and its bytes.
std::vector<uint8_t> levelFuzzInput(const std::vector<std::vector<uint8_t>>& entries);

// The 14 entries: 0 actors, 1-2 collision, 3 unused, 4-6 second layer, 7 scripts, 8-10 far
// layer, 11-13 third layer.
std::optional<std::vector<uint8_t>> levelPack(const LevelSource& level);

bool readLevels(const std::filesystem::path& content, std::vector<LevelSource>& levels, std::string& error);

}  // namespace datatool
