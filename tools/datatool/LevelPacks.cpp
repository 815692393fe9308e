#include "tools/datatool/LevelPacks.h"

#include <fstream>
#include <sstream>

#include "tools/datatool/LittleEndianWriter.h"
#include "tools/datatool/PackWriter.h"

namespace datatool {

namespace {

constexpr uint8_t kEmptyCell = 255;
constexpr uint8_t kSolid = 19;  // collision code of the floor: solid for feet, heads and sides

std::vector<uint8_t> bytesOf(const std::vector<uint8_t>& cells) { return cells; }

// The collision map: empty above the floor row, solid from it down.
MapLayer collisionLayer(const LevelSource& level) {
  MapLayer layer{level.width, level.height, {}, {}};
  for (int r = 0; r < level.height; ++r)
    for (int c = 0; c < level.width; ++c) layer.cells.push_back(r >= level.floor ? kSolid : 0);
  return layer;
}

// A drawn layer: tile 0 on the floor's top row, tile 1 below it, some cells mirrored.
MapLayer groundLayer(const LevelSource& level) {
  MapLayer layer{level.width, level.height, {}, {}};
  std::vector<int> flips;
  for (int r = 0; r < level.height; ++r)
    for (int c = 0; c < level.width; ++c) {
      layer.cells.push_back(r < level.floor ? kEmptyCell : r == level.floor ? 0 : 1);
      flips.push_back(c % 2);
    }
  layer.flips = packFlips(flips);
  return layer;
}

// The far layer: bands of three tiles, one a row.
MapLayer farLayer(const LevelSource& level) {
  MapLayer layer{level.farWidth, level.farHeight, {}, {}};
  for (int r = 0; r < level.farHeight; ++r)
    for (int c = 0; c < level.farWidth; ++c) layer.cells.push_back(static_cast<uint8_t>(2 + (r / 3 + c / 7) % 3));
  layer.flips = packFlips(std::vector<int>(layer.cells.size(), 0));
  return layer;
}

// A third layer of scattered tiles in front of the second.
MapLayer frontLayer(const LevelSource& level) {
  MapLayer layer{level.width, level.height, {}, {}};
  for (int r = 0; r < level.height; ++r)
    for (int c = 0; c < level.width; ++c)
      layer.cells.push_back(r == level.floor - 1 && c % 9 == 4 ? 5 : kEmptyCell);
  layer.flips = packFlips(std::vector<int>(layer.cells.size(), 0));
  return layer;
}

void addLayer(std::vector<std::vector<uint8_t>>& entries, const MapLayer& layer, bool withFlips) {
  entries.push_back(bytesOf(layer.cells));
  entries.push_back(layerHeader(layer));
  if (withFlips) entries.push_back(layer.flips);
}

bool parseLevelLine(const std::string& line, std::vector<LevelSource>& levels, std::string& error) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  if (word == "level") {
    levels.emplace_back();
    return true;
  }
  if (levels.empty()) {
    error = "levels.txt: \"" + line + "\" before the first level";
    return false;
  }
  LevelSource& level = levels.back();
  if (word == "size") return static_cast<bool>(in >> level.width >> level.height);
  if (word == "floor") return static_cast<bool>(in >> level.floor);
  if (word == "far") return static_cast<bool>(in >> level.farWidth >> level.farHeight);
  if (word == "text") {
    std::string text;
    std::getline(in >> std::ws, text);
    level.texts.push_back(text);
    return true;
  }
  if (word == "actor") {
    ActorRecord record;
    int value;
    while (in >> value) record.words.push_back(static_cast<int16_t>(value));
    level.actors.push_back(record);
    return !record.words.empty();
  }
  error = "levels.txt: unknown line \"" + line + "\"";
  return false;
}

}  // namespace

std::vector<uint8_t> writeActorBlock(const std::vector<ActorRecord>& records) {
  LittleEndianWriter out;
  for (const ActorRecord& record : records) {
    out.u8(static_cast<uint32_t>(record.words.size()));
    for (int16_t word : record.words) out.u16(static_cast<uint16_t>(word));
  }
  return out.bytes();
}

std::vector<uint8_t> layerHeader(const MapLayer& layer) {
  LittleEndianWriter out;
  out.u16(static_cast<uint32_t>(layer.width));
  out.u16(static_cast<uint32_t>(layer.height));
  return out.bytes();
}

std::vector<uint8_t> packFlips(const std::vector<int>& flips) {
  std::vector<uint8_t> bytes((flips.size() + 3) / 4, 0);
  for (size_t i = 0; i < flips.size(); ++i)
    bytes[i / 4] = static_cast<uint8_t>(bytes[i / 4] | (flips[i] & 3) << ((3 - i % 4) * 2));
  return bytes;
}

std::vector<uint8_t> emptyScriptBlock() { return {0}; }

std::vector<uint8_t> sampleScriptBlock() {
  LittleEndianWriter out;
  out.u8(1);     // one script
  out.u16(5);    // its id
  out.u8(1);     // one track
  out.u16(0);    // not read
  out.u8(1);     // the track's kind
  out.u16(1);    // one key frame
  out.u16(10);   // its time
  out.u8(2);     // two opcodes
  out.u8(11);
  out.u32(0x01020304);
  out.u8(100);   // an opcode whose operand size comes from the game's table
  out.raw({1, 2, 3, 4, 5, 6});
  return out.bytes();
}

std::vector<std::vector<uint8_t>> levelEntries(const LevelSource& level, const std::vector<uint8_t>& scripts) {
  std::vector<std::vector<uint8_t>> entries;
  entries.push_back(writeActorBlock(level.actors));
  addLayer(entries, collisionLayer(level), false);
  entries.push_back({});
  addLayer(entries, groundLayer(level), true);
  entries.push_back(scripts);
  addLayer(entries, farLayer(level), true);
  addLayer(entries, frontLayer(level), true);
  return entries;
}

std::vector<uint8_t> levelFuzzInput(const std::vector<std::vector<uint8_t>>& entries) {
  LittleEndianWriter out;
  for (const auto& entry : entries) {
    out.u16(static_cast<uint32_t>(entry.size()));
    out.raw(entry);
  }
  return out.bytes();
}

std::optional<std::vector<uint8_t>> levelPack(const LevelSource& level) {
  PackWriter pack;
  for (std::vector<uint8_t>& entry : levelEntries(level, emptyScriptBlock()))
    pack.add(entry.empty() ? PackEntry::empty() : PackEntry::packed(0, std::move(entry)));
  auto files = pack.build();
  if (!files) return std::nullopt;
  return std::move(files->front());
}

bool readLevels(const std::filesystem::path& content, std::vector<LevelSource>& levels, std::string& error) {
  std::ifstream in(content / "levels.txt");
  if (!in) {
    error = "cannot read " + (content / "levels.txt").string();
    return false;
  }
  levels.clear();
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!parseLevelLine(line, levels, error)) {
      if (error.empty()) error = "levels.txt: bad line \"" + line + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace datatool
