#include "tools/datatool/LevelPacks.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "game/LevelPackFormat.h"
#include "tools/datatool/LittleEndianWriter.h"
#include "tools/datatool/PackWriter.h"
#include "tools/datatool/ScriptWriter.h"

namespace datatool {

namespace {

// The map the game's view needs at least: the far layer's ring is 28 x 17 cells, and the
// painters divide by the map's extent beyond it.
constexpr int kMinWidth = 29, kMinHeight = 18;

struct NamedWord {
  const char* name;
  int word;
  int defaultValue;
};

struct ActorTypeName {
  const char* name;
  int type;
  std::vector<NamedWord> words;
};

// The actor types of the sample levels and the names of their per-type record words.
const std::vector<ActorTypeName>& actorTypes() {
  // The path shooter's words, shared by its two looks (types 30 and 54).
  static const std::vector<NamedWord> shooterWords = {
      {"mode", 4, 0},  {"path0", 7, -1},  {"path1", 8, -1},     {"path2", 9, -1},   {"path3", 10, -1},
      {"aim", 11, -1}, {"reload", 12, 0}, {"startline", 13, 0}, {"volleys", 17, 0}, {"first", 19, 0}};
  static const std::vector<ActorTypeName> types = {
      {"player", 0, {}},
      {"flyer", 25, {}},
      {"checkpoint", 2, {}},
      {"pickup", 3, {{"value", 9, 0}, {"link", 10, -1}}},
      {"container", 4, {{"tokens", 9, 0}, {"layer", 11, 100}}},
      {"zone", 5,
       {{"value", 4, 0}, {"steps", 7, 0}, {"divisor", 8, 0}, {"script", 9, -1}, {"width", 12, 30},
        {"height", 13, 30}, {"contact", 14, 0}, {"condition", 15, 0}, {"link", 16, -1}, {"chain", 17, -1}}},
      {"trinket", 6, {}},
      // The type-10 controller: its state picks the variant; word 11 is a text, sound or shake
      // length, 12 a linked actor, 13 and 14 offsets or a target. The soldier waves (30) and the
      // key-sequence prompt (31) name the words they read in their own terms.
      {"controller", 10,
       {{"radius", 4, 0}, {"dx", 7, 0}, {"dy", 8, 0}, {"width", 9, 30}, {"height", 10, 30}, {"value", 11, 0},
        {"link", 12, -1}, {"offsetx", 13, 0}, {"offsety", 14, 0}, {"group", 15, 0},
        {"reveal", 12, -1}, {"waves", 13, 0}, {"wavesize", 14, 0}, {"targetx", 15, 0}, {"entryy", 16, 0},
        {"side", 17, 0}, {"kind", 18, 0},
        {"freeze", 4, 0}, {"keys", 11, 0}, {"frames", 13, 0}, {"success", 14, 0}, {"running", 15, 0}}},
      {"scenery", 9, {}},
      {"icon", 14, {{"mode", 4, 0}, {"dx", 7, 0}, {"dy", 8, 0}, {"width", 9, 30}, {"height", 10, 30}, {"link", 11, -1}}},
      {"itemobject", 16, {}},
      {"refill", 19, {}},
      {"item", 28, {{"group", 4, 0}}},
      {"formation", 21,
       {{"health", 7, 100}, {"layer", 8, 100}, {"attacker0", 9, -1}, {"attacker1", 10, -1}, {"attacker2", 11, -1},
        {"attacker3", 12, -1}, {"path0", 13, -1}, {"path1", 14, -1}, {"path2", 15, -1}, {"path3", 16, -1},
        {"path4", 17, -1}, {"path5", 18, -1}, {"path6", 19, -1}, {"entry", 20, -1}, {"roamer0", 21, -1},
        {"roamer1", 22, -1}, {"extra", 23, -1}}},
      {"duelboss", 29, {{"wake1", 7, -1}, {"wake2", 8, -1}}},
      {"attacker", 32, {{"health", 7, 100}, {"timer", 8, 0}, {"kind", 10, 0}}},
      // A path point: its STATE column is the stop kind, its FLAGS column the wait in frames.
      {"waypoint", 55, {{"stops", 4, 0}, {"speed", 7, 4}, {"next", 8, -1}}},
      {"marker", 34, {}},
      {"camera", 37,
       {{"dx", 7, 0}, {"dy", 8, 0}, {"width", 9, 30}, {"height", 10, 30}, {"boundsdx", 11, 0}, {"boundsdy", 12, 0},
        {"boundswidth", 13, 0}, {"boundsheight", 14, 0}, {"sides", 15, 0}, {"condition", 16, 0}, {"link", 17, -1},
        {"closed", 18, 0}}},
      {"timedexit", 42,
       {{"start", 4, 0}, {"dx", 7, 0}, {"dy", 8, 0}, {"width", 9, 30}, {"height", 10, 30}, {"link", 11, -1},
        {"seconds", 12, 30}}},
      {"squadboss", 33,
       {{"phase1", 7, -1}, {"phase2", 8, -1}, {"knockdown", 9, -1}, {"zonex", 10, 0}, {"zonecells", 12, 0},
        {"zonegap", 13, 0}}},
      {"rider", 36, {}},
      {"soldier", 11,
       {{"drop", 4, 0}, {"left", 7, 0}, {"right", 8, 0}, {"link", 9, -1}, {"kind", 10, 0}, {"noprompt", 11, 0},
        {"sightdx", 12, -180}, {"sightdy", 13, -90}, {"sightwidth", 14, 360}, {"sightheight", 15, 100},
        {"script", 16, -1}, {"layer", 17, 99}, {"reveal", 19, -1}}},
      // The heavy guard: the soldier's words; it has no kinds, no patrol and no take-down prompt.
      {"guard", 73,
       {{"drop", 4, 0}, {"sightdx", 12, -180}, {"sightdy", 13, -90}, {"sightwidth", 14, 360}, {"sightheight", 15, 100},
        {"script", 16, -1}, {"layer", 17, 99}, {"reveal", 19, -1}}},
      // The watcher (type 17; placed in state 120 it is its variant, type 50).
      {"watcher", 17, {{"layer", 13, 99}, {"reveal", 14, -1}}},
      {"switch", 58, {{"script", 7, -1}}},
      {"platform", 51, {{"layer", 7, 100}, {"script", 8, -1}}},
      {"hangplatform", 43, {{"layer", 7, 100}, {"script", 8, -1}}},
      // A rope line (state 2) or a handle on it (state 0): the handle's ride script, its line
      // and the actor that marks the end.
      {"rope", 40, {{"layer", 7, 100}, {"script", 8, -1}, {"line", 9, -1}, {"end", 10, -1}}},
      {"block", 60, {{"speed", 4, 0}, {"partner", 7, -1}, {"wait", 8, 0}, {"swing", 9, 0}}},
      {"squad", 61, {}},
      {"token", 74, {{"layer", 7, 100}}},
      // A blast object: its STATE column is how it waits (0 to be struck, 3 an obstacle, 5
      // rolling, 6 about to drop).
      {"blast", 41, {{"layer", 7, 100}}},
      // An enemy with no routine of its own: blows, thrown objects and take-downs move it.
      {"lookout", 23, {}},
      // A boarded carrier: kind 0 is fixed and takes down the actor named by "target".
      {"carrier", 69, {{"kind", 4, 0}, {"target", 7, -1}}},
      // Type 27 is a closet in states 0-3 and a gate that its switch opens in states 4-7.
      {"closet", 27, {{"mode", 7, 0}}},
      {"gate", 27, {{"switch", 8, -1}, {"seconds", 9, 0}}},
      // The grabber's path of up to four waypoints; "look" is how it stands where one is missing.
      {"grabber", 64,
       {{"look", 7, 0}, {"path0", 9, -1}, {"path1", 10, -1}, {"path2", 11, -1}, {"path3", 12, -1}, {"leavelast", 13, 0}}},
      {"figure", 45, {{"layer", 7, 100}, {"script", 8, -1}, {"posetime", 9, 0}}},
      // A walker paces from x - left to x + right, pausing at each end.
      {"walker", 1, {{"left", 7, 0}, {"right", 8, 0}, {"leftpause", 9, 0}, {"rightpause", 10, 0}}},
      // Type 76: a hiding slot (state 0; "hides" 1 hides the player in it), a chained trap (2)
      // that starts its partner, or a breakable object (3, 5).
      {"slot", 76, {{"hides", 4, 0}, {"layer", 7, 100}, {"timer", 8, 0}, {"partner", 9, -1}}},
      // The cycling trap: mode 0 timed (frames in its safe and its deadly rest), 1 following its
      // switch, 2 armed by the player's touch.
      {"trap", 44, {{"layer", 7, 100}, {"mode", 8, 0}, {"safe", 9, 0}, {"deadly", 10, 0}, {"switch", 11, -1}}},
      // The blinking zone: seconds on and off, and whether it starts on.
      {"blinker", 31, {{"layer", 7, 100}, {"on", 8, 0}, {"off", 9, 0}, {"lit", 10, 0}}},
      // An ambient burst: it waits off the map until the ambient actors are switched on.
      {"burst", 70, {}},
      // The path shooter's path points lie on the screen, x from the shooter, y from the view's top.
      {"shooter", 30, shooterWords},
      // The path shooter's second look: the same routine and record words, another sprite.
      {"shooter2", 54, shooterWords},
      // In state 0 the level's pool of bullets, made hidden from this record; in state 19 a light
      // that gives the second form "time" units more.
      {"projectile", 24, {{"time", 7, 0}}},
      // The type-15 crate: a tall one (state 10) with hold -1 falls when nothing holds it up.
      {"crate", 15, {{"layer", 7, 100}, {"hold", 8, 0}}},
      // A springboard's bounce speeds in pixels a frame.
      {"springboard", 46, {{"vx", 8, 0}, {"vy", 9, 0}}},
      {"bar", 22, {{"drop", 4, 0}, {"right", 7, 1}}},
      {"holder", 7, {{"layer", 7, 100}}},
      // Type 66 by its state: frames are a falling plank's hold or an appearing one's hidden
      // time, shown its shown time; link names the actor that releases it.
      {"plank", 66, {{"mode", 4, 0}, {"link", 7, -1}, {"frames", 8, 0}, {"layer", 9, 100}, {"shown", 10, 0}}},
      {"target", 67, {{"niche", 4, 0}, {"kind", 7, 2}, {"layer", 8, 100}}},
  };
  return types;
}

// The player's two forms: on foot, and the second form a flight level starts in.
bool isPlayerType(int type) { return type == 0 || type == 25; }

const ActorTypeName* typeNamed(const std::string& name) {
  for (const ActorTypeName& t : actorTypes())
    if (name == t.name) return &t;
  return nullptr;
}

const ActorTypeName* typeNumbered(int type) {
  for (const ActorTypeName& t : actorTypes())
    if (type == t.type) return &t;
  return nullptr;
}

bool parseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    value = std::stoi(text, &used, 0);
  } catch (...) {
    return false;
  }
  return used == text.size() && value >= -32768 && value <= 65535;
}

const char* layerNames[kLayerCount] = {"collision", "tiles", "far", "front"};

bool layerNamed(const std::string& name, int& layer) {
  for (int i = 0; i < kLayerCount; ++i)
    if (name == layerNames[i]) {
      layer = i;
      return true;
    }
  return false;
}

// An empty cell of a layer: open air in the collision map, no tile in the others.
uint8_t emptyCell(int layer) { return layer == static_cast<int>(LayerName::kCollision) ? 0 : kEmptyTile; }

void putLayer(std::vector<std::vector<uint8_t>>& entries, int32_t cellsEntry, const MapLayer& layer, bool withFlips) {
  entries[cellsEntry] = layer.cells;
  entries[cellsEntry + LevelPackEntry::kHeader] = layerHeader(layer);
  if (withFlips)
    entries[cellsEntry + LevelPackEntry::kFlips] =
        layer.flips.empty() ? packFlips(std::vector<int>(layer.cells.size(), 0)) : layer.flips;
}

// A layer of `like`'s size with no tiles.
MapLayer emptyLayer(const MapLayer& like) {
  return {like.width, like.height, std::vector<uint8_t>(like.cells.size(), kEmptyTile), {}};
}

// Reads the lines of levels.txt one by one; the map rows of a "map" section and the actor
// lines of an "actors" section go to the level being read.
class LevelParser {
 public:
  LevelParser(std::vector<LevelSource>& levels, std::string& error) : levels_(levels), error_(error) {}

  bool line(int number, const std::string& text) {
    lineNumber_ = number;
    std::istringstream in(text);
    std::string word;
    in >> word;
    if (word == "legend") return legend(in);
    if (word == "level") return level(in);
    if (ScriptLines::isScriptLine(text)) return scriptLine(text);
    if (word == "text" || word == "textat" || word == "map" || word == "actors") {
      if (levels_.empty()) return fail("\"" + word + "\" before the first level");
      if (word == "textat") return textAt(in);
      if (word == "text") {
        std::string line;
        std::getline(in >> std::ws, line);
        levels_.back().texts.push_back(line);
        section_ = Section::kNone;
        return true;
      }
      if (word == "actors") {
        section_ = Section::kActors;
        return true;
      }
      std::string name;
      in >> name;
      if (!layerNamed(name, layer_)) return fail("unknown layer \"" + name + "\"");
      if (!levels_.back().layers[layer_].cells.empty()) return fail("a second " + name + " map");
      section_ = Section::kMap;
      return true;
    }
    if (section_ == Section::kMap) return mapRow(text);
    if (section_ == Section::kActors) return actorLine(text);
    return fail("unknown line \"" + text + "\"");
  }

  bool finish() {
    for (const LevelSource& level : levels_)
      if (!check(level)) return false;
    return true;
  }

 private:
  enum class Section { kNone, kMap, kActors };

  bool fail(const std::string& message) {
    error_ = "levels.txt:" + std::to_string(lineNumber_) + ": " + message;
    return false;
  }

  // "textat N words": the level's text N; the texts before it that no line gave stay empty.
  bool textAt(std::istringstream& in) {
    int index = -1;
    std::string line;
    if (!(in >> index) || index < 0 || index > 255) return fail("textat needs a text number 0..255");
    std::getline(in >> std::ws, line);
    std::vector<std::string>& texts = levels_.back().texts;
    if (index < static_cast<int>(texts.size()) && !texts[index].empty()) return fail("text " + std::to_string(index) + " given twice");
    if (index >= static_cast<int>(texts.size())) texts.resize(index + 1);
    texts[index] = line;
    section_ = Section::kNone;
    return true;
  }

  bool legend(std::istringstream& in) {
    std::string name, character, value, flip;
    int layer = 0, cell = 0;
    if (!(in >> name >> character >> value) || character.size() != 1 || !layerNamed(name, layer) ||
        !parseInt(value, cell) || cell < 0 || cell > 255 || character == ".")
      return fail("not \"legend LAYER CHAR VALUE [mirrored|flipped|turned]\"");
    LegendEntry entry{static_cast<uint8_t>(cell), 0};
    if (in >> flip) {
      if (flip == "mirrored") entry.flip = 1;
      else if (flip == "flipped") entry.flip = 2;
      else if (flip == "turned") entry.flip = 3;
      else return fail("unknown flip \"" + flip + "\"");
    }
    (levels_.empty() ? fileLegend_ : levelLegend_)[layer][character[0]] = entry;
    return true;
  }

  bool level(std::istringstream& in) {
    int number = 0;
    std::string value;
    if (!(in >> value) || !parseInt(value, number) || number < 0 || number > 8) return fail("not \"level N\" (0..8)");
    for (const LevelSource& l : levels_)
      if (l.number == number) return fail("level " + value + " twice");
    levels_.emplace_back();
    levels_.back().number = number;
    for (Legend& legend : levelLegend_) legend.clear();
    for (auto& flips : flips_) flips.clear();
    scripts_ = ScriptLines();
    section_ = Section::kNone;
    return true;
  }

  bool lookUp(int layer, char c, LegendEntry& entry) const {
    if (c == '.') {
      entry = {emptyCell(layer), 0};
      return true;
    }
    for (const Legend* legend : {&levelLegend_[layer], &fileLegend_[layer]}) {
      auto found = legend->find(c);
      if (found != legend->end()) {
        entry = found->second;
        return true;
      }
    }
    return false;
  }

  bool mapRow(const std::string& row) {
    MapLayer& layer = levels_.back().layers[layer_];
    if (layer.width != 0 && static_cast<int>(row.size()) != layer.width)
      return fail("a row of " + std::to_string(row.size()) + " cells in a map of " + std::to_string(layer.width));
    layer.width = static_cast<int>(row.size());
    ++layer.height;
    for (char c : row) {
      LegendEntry entry;
      if (!lookUp(layer_, c, entry)) return fail(std::string("'") + c + "' is not in the " + layerNames[layer_] + " legend");
      layer.cells.push_back(entry.value);
      flips_[layer_].push_back(entry.flip);
    }
    layer.flips = packFlips(flips_[layer_]);
    return true;
  }

  // The level's cut-scene block is written anew with every line of its scripts.
  bool scriptLine(const std::string& text) {
    if (levels_.empty()) return fail("a script before the first level");
    std::string message;
    if (!scripts_.add(text, message)) return fail(message);
    levels_.back().scripts = scripts_.block();
    section_ = Section::kNone;
    return true;
  }

  bool actorLine(const std::string& text) {
    ActorRecord record;
    std::string message;
    if (!parseActorLine(text, record, message)) return fail(message);
    levels_.back().actors.push_back(record);
    return true;
  }

  bool check(const LevelSource& level) {
    std::string name = "level " + std::to_string(level.number) + ": ";
    error_.clear();
    const MapLayer& collision = level.layer(LayerName::kCollision);
    if (collision.width < kMinWidth || collision.height < kMinHeight)
      error_ = name + "the collision map must be larger than 28 x 17 cells";
    for (LayerName other : {LayerName::kTiles, LayerName::kFront}) {
      const MapLayer& layer = level.layer(other);
      if (!layer.cells.empty() && (layer.width != collision.width || layer.height != collision.height))
        error_ = name + layerNames[static_cast<int>(other)] + " map and collision map differ in size";
    }
    std::set<int> ids;
    bool player = false;
    for (const ActorRecord& record : level.actors) {
      if (record.words[1] == 0) error_ = name + "an actor with id 0";
      if (!ids.insert(record.words[1]).second) error_ = name + "id " + std::to_string(record.words[1]) + " twice";
      if (isPlayerType(record.words[0])) player = true;
    }
    if (!player) error_ = name + "no player";
    else if (!isPlayerType(level.actors.front().words[0])) error_ = name + "the player must come first";
    return error_.empty();
  }

  std::vector<LevelSource>& levels_;
  std::string& error_;
  int lineNumber_ = 0;
  Section section_ = Section::kNone;
  ScriptLines scripts_;  // the current level's
  int layer_ = 0;
  Legend fileLegend_[kLayerCount];
  Legend levelLegend_[kLayerCount];
  std::vector<int> flips_[kLayerCount];
};

}  // namespace

bool parseActorLine(const std::string& line, ActorRecord& record, std::string& error) {
  std::istringstream in(line);
  std::string typeWord;
  in >> typeWord;
  int type = 0;
  const ActorTypeName* named = typeNamed(typeWord);
  if (named) type = named->type;
  else if (parseInt(typeWord, type)) named = typeNumbered(type);
  else {
    error = "unknown actor type \"" + typeWord + "\"";
    return false;
  }
  record.words.assign(kRecordWords, 0);
  record.words[0] = static_cast<int16_t>(type);
  if (named)
    for (const NamedWord& w : named->words) record.words[w.word] = static_cast<int16_t>(w.defaultValue);
  static const int kPlaced[] = {1, 2, 3, 5, 6};  // id, x, y, state, flags
  for (int word : kPlaced) {
    std::string value;
    int v = 0;
    if (!(in >> value) || !parseInt(value, v)) {
      error = "not \"TYPE ID X Y STATE FLAGS [NAME=VALUE...]\": " + line;
      return false;
    }
    record.words[word] = static_cast<int16_t>(v);
  }
  std::string pair;
  while (in >> pair) {
    size_t equals = pair.find('=');
    int value = 0;
    if (equals == std::string::npos || !parseInt(pair.substr(equals + 1), value)) {
      error = "not NAME=VALUE: " + pair;
      return false;
    }
    std::string name = pair.substr(0, equals);
    int word = -1, number = 0;
    if (named)
      for (const NamedWord& w : named->words)
        if (name == w.name) word = w.word;
    if (word < 0 && name.size() > 1 && name[0] == 'w' && parseInt(name.substr(1), number) && number >= 4 &&
        number < kRecordWords)
      word = number;
    if (word < 0) {
      error = "\"" + name + "\" is no word of actor type " + typeWord;
      return false;
    }
    record.words[word] = static_cast<int16_t>(value);
  }
  return true;
}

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
  out.u8(0);     // not read
  out.u16(1);    // one key frame
  out.u16(10);   // its time
  out.u8(2);     // two opcodes
  out.u8(11);
  out.u32(0x01020304);
  out.u8(100);   // an opcode whose operand size comes from the game's table
  out.raw({1, 2, 3, 4, 5, 6});
  return out.bytes();
}

LevelSource flatLevel(int width, int height, int floor) {
  LevelSource level;
  MapLayer& collision = level.layer(LayerName::kCollision);
  MapLayer& tiles = level.layer(LayerName::kTiles);
  MapLayer& far = level.layer(LayerName::kFar);
  collision = tiles = far = {width, height, {}, {}};
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      collision.cells.push_back(r >= floor ? kSolidCell : 0);
      tiles.cells.push_back(r < floor ? kEmptyTile : r == floor ? 0 : 1);
      far.cells.push_back(static_cast<uint8_t>(2 + (r / 3 + c / 7) % 3));
    }
  return level;
}

std::vector<std::vector<uint8_t>> levelEntries(const LevelSource& level, const std::vector<uint8_t>& scripts) {
  const MapLayer& collision = level.layer(LayerName::kCollision);
  auto orEmpty = [&](LayerName name) {
    const MapLayer& layer = level.layer(name);
    return layer.cells.empty() ? emptyLayer(collision) : layer;
  };
  std::vector<std::vector<uint8_t>> entries(LevelPackEntry::kCount);
  entries[LevelPackEntry::kActorBlock] = writeActorBlock(level.actors);
  putLayer(entries, LevelPackEntry::kCollision, collision, false);
  putLayer(entries, LevelPackEntry::kTiles, orEmpty(LayerName::kTiles), true);
  entries[LevelPackEntry::kScripts] = scripts;
  putLayer(entries, LevelPackEntry::kFar, orEmpty(LayerName::kFar), true);
  putLayer(entries, LevelPackEntry::kFront, orEmpty(LayerName::kFront), true);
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
  for (std::vector<uint8_t>& entry : levelEntries(level, level.scripts.empty() ? emptyScriptBlock() : level.scripts))
    pack.add(entry.empty() ? PackEntry::empty() : PackEntry::packed(0, std::move(entry)));
  auto files = pack.build();
  if (!files) return std::nullopt;
  return std::move(files->front());
}

bool parseLevels(const std::string& text, std::vector<LevelSource>& levels, std::string& error) {
  levels.clear();
  error.clear();
  LevelParser parser(levels, error);
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!parser.line(number, line)) return false;
  }
  return parser.finish();
}

bool readLevels(const std::filesystem::path& content, std::vector<LevelSource>& levels, std::string& error) {
  std::ifstream in(content / "levels.txt", std::ios::binary);
  if (!in) {
    error = "cannot read " + (content / "levels.txt").string();
    return false;
  }
  std::string text(std::istreambuf_iterator<char>(in), {});
  return parseLevels(text, levels, error);
}

}  // namespace datatool
