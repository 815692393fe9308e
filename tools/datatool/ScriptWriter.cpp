/*
 * Compiles cutscene scripts from text lines to the binary block. ScriptLines::add takes one line
 * at a time and builds a tree of scripts, tracks, key frames and commands, where each line belongs
 * to the script and track opened last. A command's words first become numbers in commandValues,
 * then encode packs them into operand bytes and checks their size. When all lines are in, block
 * hands the tree to writeScriptBlock, which lays it out in order.
 */
#include "tools/datatool/ScriptWriter.h"

#include <map>
#include <sstream>

#include "game/CutsceneScriptFormat.h"
#include "tools/datatool/LittleEndianWriter.h"

namespace datatool {

namespace {

namespace Op = CutsceneFormat::Op;
namespace Kind = CutsceneFormat::TrackKind;

// The actions a script names; by the number of values they take.
const std::map<std::string, int> kActionNames1 = {
    {"skippable", 0}, {"results", 1},    {"message", 2},   {"loop", 3},       {"chase", 4},      {"unchase", 5},
    {"normalspeed", 6}, {"endstill", 7}, {"dropscene", 8}, {"keep", 9},       {"letterbox", 10}, {"effect", 11},
    {"whiteon", 13},  {"whiteoff", 14},  {"whitefade", 15}, {"prompttext", 16}};
// These names apply when at least one more value follows the name. The same number means different
// actions in the two tables: 2 is "message" alone but "hold" with a value.
const std::map<std::string, int> kActionNames2 = {{"playerflagson", 0}, {"playerflagsoff", 1}, {"hold", 2},
                                                  {"release", 3},       {"meter", 4},          {"fail", 5},
                                                  {"flash", 6},         {"slowmotion", 7}};

// Accepts a word only if all of it is a number, so "12a" fails, as do words that are empty or too
// large for an int. The value may have changed even when the result is false.
bool number(const std::string& word, int& value) {
  try {
    size_t used = 0;
    // Base 0 lets the prefix choose: "0x10" is 16 and "010" is 8.
    value = std::stoi(word, &used, 0);
    return used == word.size();
  } catch (...) {
    return false;
  }
}

// The operands of one command, in the order the line gives their values.
class Operands {
 public:
  void u8(int v) { out_.u8(static_cast<uint32_t>(v)); }
  // A negative value keeps its two's complement bits: -5 becomes 0xFFFFFFFB, with 0xFFFB as its
  // low word.
  void u16(int v) { out_.u16(static_cast<uint32_t>(v)); }
  std::vector<uint8_t> bytes() { return out_.bytes(); }

 private:
  LittleEndianWriter out_;
};

// How many values a command takes in the text, which can differ from its operand bytes. With -1,
// encode checks the number itself.
struct CommandShape {
  int opcode;
  int values;  // -1: any number (op)
};

// A command added here with a fixed number of values gets each one written as a 16-bit word,
// unless encode has a branch for it. For "action" and "op" the opcode is settled in encode.
const std::map<std::string, CommandShape> kCommands = {
    {"camera", {Op::kCameraTo, 2}},    {"centre", {Op::kCameraCentre, 2}}, {"follow", {Op::kCameraFollow, 1}},
    {"move", {Op::kMoveTo, 2}},        {"moveby", {Op::kMoveBy, 2}},       {"place", {Op::kPlace, 2}},
    {"state", {Op::kState, 1}},        {"flagson", {Op::kFlagsOn, 1}},     {"flagsoff", {Op::kFlagsOff, 1}},
    {"action", {Op::kAction1, -1}},    {"command", {Op::kCommand, 3}},     {"next", {Op::kNextScript, 1}},
    {"sound", {Op::kSound, -1}},       {"music", {Op::kMusic, 1}},         {"shake", {Op::kShake, 1}},
    {"popup", {Op::kPopup, 3}},        {"dialogue", {Op::kDialogue, 5}},   {"prompt", {Op::kKeyPrompt, 1}},
    {"answer", {Op::kKeyAnswer, 2}},   {"chain", {Op::kChainLine, 4}},     {"op", {0, -1}},
};

// The values of a command line after its name; names of actions and placements become numbers.
bool commandValues(const std::string& name, std::vector<std::string> words, std::vector<int>& values,
                   std::string& error) {
  // The word count includes the action's name, so "hold 5" has two words and is looked up in the
  // second table. A name not found there stays as it is and is refused below as not a number.
  if (name == "action" && !words.empty()) {
    const auto& names = words.size() == 1 ? kActionNames1 : kActionNames2;
    if (auto it = names.find(words[0]); it != names.end()) words[0] = std::to_string(it->second);
  }
  if (name == "popup" && words.size() == 3) {
    if (words[2] == "top") words[2] = "0";
    if (words[2] == "bottom") words[2] = "1";
  }
  for (const std::string& w : words) {
    int v = 0;
    if (!number(w, v)) {
      error = "not a number: " + w;
      return false;
    }
    values.push_back(v);
  }
  return true;
}

// The name must be a key of kCommands, which add checks first, as at() throws otherwise.
bool encode(const std::string& name, const std::vector<int>& v, ScriptCommand& command, std::string& error) {
  const CommandShape& shape = kCommands.at(name);
  if (shape.values >= 0 && static_cast<int>(v.size()) != shape.values) {
    error = name + " takes " + std::to_string(shape.values) + " values";
    return false;
  }
  Operands out;
  command.opcode = shape.opcode;
  if (name == "action") {
    if (v.empty() || v.size() > 3) {
      error = "action takes 1 to 3 values";
      return false;
    }
    // The action opcodes follow one another by number of values: one value gives kAction1, three
    // give kAction1 + 2.
    command.opcode = Op::kAction1 + static_cast<int>(v.size()) - 1;
    for (int x : v) out.u16(x);
  } else if (name == "op") {
    if (v.empty()) {
      error = "op takes an opcode and its operand bytes";
      return false;
    }
    // The raw form: the first value is the opcode and each later one a single operand byte.
    command.opcode = v[0];
    for (size_t i = 1; i < v.size(); ++i) out.u8(v[i]);
  } else if (name == "sound") {
    if (v.empty() || v.size() > 2) {
      error = "sound takes a sound and whether it loops";
      return false;
    }
    out.u16(v[0]);
    // Without a second value, 1 is written.
    out.u16(v.size() > 1 ? v[1] : 1);
  } else if (name == "follow") {
    // Five operand bytes, of which the script sets only the first.
    out.u8(v[0]);
    for (int i = 0; i < 4; ++i) out.u8(0);
  } else if (name == "flagson" || name == "flagsoff") {
    // The mask is the first two bytes as a signed word plus the third.
    out.u16(v[0]);
    out.u16(0);
  } else if (name == "popup") {
    out.u8(v[0]);
    out.u16(v[1]);
    out.u8(v[2]);
  } else if (name == "dialogue") {
    // Four words and a byte, nine bytes in all.
    for (int i = 0; i < 4; ++i) out.u16(v[i]);
    out.u8(v[4]);
  } else {
    for (int x : v) out.u16(x);
  }
  command.operands = out.bytes();
  // The block stores no operand length, so a command of the wrong size would shift everything
  // after it. This catches a miscounted "op" line as well as a branch above that disagrees with
  // the format.
  int expected = CutsceneFormat::operandBytes(command.opcode);
  if (static_cast<int>(command.operands.size()) != expected) {
    error = "opcode " + std::to_string(command.opcode) + " takes " + std::to_string(expected) + " operand bytes";
    return false;
  }
  return true;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

// Nothing is aligned or padded, and each list is preceded by its count. Scripts, tracks and
// commands are counted in one byte, key frames in two, which bounds how many a block can hold.
std::vector<uint8_t> writeScriptBlock(const std::vector<CutsceneScript>& scripts) {
  LittleEndianWriter out;
  out.u8(static_cast<uint32_t>(scripts.size()));
  for (const CutsceneScript& script : scripts) {
    out.u16(static_cast<uint32_t>(script.id));
    out.u8(static_cast<uint32_t>(script.tracks.size()));
    out.u16(0);  // not read
    for (const ScriptTrack& track : script.tracks) {
      out.u8(static_cast<uint32_t>(track.kind));
      out.u8(0);  // not read
      // Other kinds have no id word at all, so their key frame count comes directly after the
      // unread byte.
      if (track.kind == Kind::kActor || track.kind == Kind::kActorIgnored) out.u16(static_cast<uint32_t>(track.actorId));
      out.u16(static_cast<uint32_t>(track.keyFrames.size()));
      for (const ScriptKeyFrame& key : track.keyFrames) {
        out.u16(static_cast<uint32_t>(key.time));
        out.u8(static_cast<uint32_t>(key.commands.size()));
        for (const ScriptCommand& c : key.commands) {
          out.u8(static_cast<uint32_t>(c.opcode));
          out.raw(c.operands);
        }
      }
    }
  }
  return out.bytes();
}

// Looks at the first word only; whether the rest of the line is right is for add to say.
bool ScriptLines::isScriptLine(const std::string& line) {
  std::vector<std::string> words = wordsOf(line);
  return !words.empty() && (words[0] == "script" || words[0] == "track" || words[0] == "at");
}

// A failed line leaves the scripts as they were, since each branch adds to them only after its
// checks. Any first word but "script" and "track" is treated as "at", so ask isScriptLine
// beforehand.
bool ScriptLines::add(const std::string& line, std::string& error) {
  std::vector<std::string> words = wordsOf(line);
  if (words.empty()) return true;
  int value = 0;
  if (words[0] == "script") {
    if (words.size() != 2 || !number(words[1], value)) {
      error = "script takes its id";
      return false;
    }
    scripts_.push_back({value, {}});
    return true;
  }
  if (scripts_.empty()) {
    error = "a track outside a script";
    return false;
  }
  // Tracks always go to the newest script; an earlier one cannot be reopened.
  std::vector<ScriptTrack>& tracks = scripts_.back().tracks;
  if (words[0] == "track") {
    ScriptTrack track;
    if (words.size() == 2 && words[1] == "plain") track.kind = Kind::kPlain;
    else if (words.size() == 2 && words[1] == "camera") track.kind = Kind::kCamera;
    else if (words.size() == 3 && words[1] == "actor" && number(words[2], value)) track.kind = Kind::kActor, track.actorId = value;
    else {
      error = "track is plain, camera or actor ID";
      return false;
    }
    tracks.push_back(track);
    return true;
  }
  if (tracks.empty()) {
    error = "a command outside a track";
    return false;
  }
  if (words.size() < 3 || !number(words[1], value)) {
    error = "at takes a time and a command";
    return false;
  }
  if (!kCommands.count(words[2])) {
    error = "unknown command: " + words[2];
    return false;
  }
  std::vector<int> values;
  // The first three words are "at", the time and the command's name.
  if (!commandValues(words[2], {words.begin() + 3, words.end()}, values, error)) return false;
  ScriptCommand command;
  if (!encode(words[2], values, command, error)) return false;
  std::vector<ScriptKeyFrame>& keys = tracks.back().keyFrames;
  // Times may repeat but not fall within a track. Each new track starts afresh.
  if (!keys.empty() && value < keys.back().time) {
    error = "key frame times go back";
    return false;
  }
  // Lines with the same time share a key frame: two commands at 10 and one at 20 give two key
  // frames, the first holding both commands in the order written.
  if (keys.empty() || keys.back().time != value) keys.push_back({value, {}});
  keys.back().commands.push_back(command);
  return true;
}

// With no scripts the result has no bytes at all, not a block with a count of 0.
std::vector<uint8_t> ScriptLines::block() const { return scripts_.empty() ? std::vector<uint8_t>{} : writeScriptBlock(scripts_); }

}  // namespace datatool
