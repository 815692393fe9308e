#pragma once
// The sample levels: content/levels.txt made into the nine level packs (14 entries each: the
// actor block, the map layers and the cut-scene block).
//
// levels.txt holds, after an optional file-wide legend, one block per level:
//   legend LAYER CHAR VALUE [mirrored|flipped|turned]   a cell character of a layer
//   level N                                             starts level N (0..8)
//   text WORDS...                                       one line of the level's text table
//   map LAYER                                           the rows that follow are that layer's map
//   actors                                              the lines that follow are actors:
//     TYPE ID X Y STATE FLAGS [NAME=VALUE...]
//   script N, track ..., at T ...                       the level's cut-scene scripts
//                                                       (tools/datatool/ScriptWriter.h)
// LAYER is collision, tiles, far or front. '.' is an empty cell in every layer. TYPE is a name
// of the actor-type table (player, zone, checkpoint, ...) or a number; NAME is one of that type's
// named record words or wN for word N. Words a line leaves out take the type's defaults (ids of
// linked actors and scripts -1, everything else 0), and every record is written with all 25.

#include <cstdint>
#include <filesystem>
#include <map>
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

// The layers a level's map rows are given for.
enum class LayerName { kCollision, kTiles, kFar, kFront };
constexpr int kLayerCount = 4;

// What a cell character stands for in one layer: its cell byte and flip bits.
struct LegendEntry {
  uint8_t value = 0;
  int flip = 0;
};
using Legend = std::map<char, LegendEntry>;

struct LevelSource {
  int number = -1;
  MapLayer layers[kLayerCount];
  std::vector<ActorRecord> actors;
  std::vector<std::string> texts;
  std::vector<uint8_t> scripts;  // the cut-scene block; empty: no scripts
  const MapLayer& layer(LayerName name) const { return layers[static_cast<int>(name)]; }
  MapLayer& layer(LayerName name) { return layers[static_cast<int>(name)]; }
};

constexpr int kRecordWords = 25;
constexpr uint8_t kEmptyTile = 255;
constexpr uint8_t kSolidCell = 20;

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

// A flat level of `width` x `height` cells: solid from row `floor` down, ground tiles on it, a
// far layer of the same size and no front layer.
LevelSource flatLevel(int width, int height, int floor);

// The 14 entries: 0 actors, 1-2 collision, 3 unused, 4-6 second layer, 7 scripts, 8-10 far
// layer, 11-13 third layer.
std::optional<std::vector<uint8_t>> levelPack(const LevelSource& level);

// The record of one actor line ("zone 10 900 300 4 0 width=60 height=90"); false with a
// message for an unknown type, a bad number or a word name the type does not have.
bool parseActorLine(const std::string& line, ActorRecord& record, std::string& error);

// Parses levels.txt's text; false with a message naming the line for anything it cannot take.
bool parseLevels(const std::string& text, std::vector<LevelSource>& levels, std::string& error);
bool readLevels(const std::filesystem::path& content, std::vector<LevelSource>& levels, std::string& error);

}  // namespace datatool
