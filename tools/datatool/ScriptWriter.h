#pragma once
// Cut-scene scripts: the block of level pack entry 7, and the readable lines levels.txt writes
// them in. Within a level block:
//   script ID                 starts a script
//   track plain|camera        starts a track of that script
//   track actor ID            a track that moves and changes the actor with that id
//   at T COMMAND VALUES...    a command of the track's key frame at script frame T; lines of one
//                             track with the same T make one key frame, and T never goes back
// Commands (values are numbers; X and Y pixels):
//   camera X Y, centre X Y, follow TRACK, move X Y, moveby X Y, place X Y, state S,
//   flagson MASK, flagsoff MASK, action A [B [C]] (A a number or one of the names of
//   kActionNames), command ID C V, next SCRIPT, sound S, music M, shake FRAMES,
//   popup PORTRAIT TEXT top|bottom, dialogue SPEAKER FIRST LAST FRAMES KIND, prompt MASK,
//   answer RIGHT WRONG, chain X1 Y1 X2 Y2, op OPCODE BYTES...

#include <cstdint>
#include <string>
#include <vector>

namespace datatool {

struct ScriptCommand {
  int opcode = 0;
  std::vector<uint8_t> operands;
};

struct ScriptKeyFrame {
  int time = 0;
  std::vector<ScriptCommand> commands;
};

struct ScriptTrack {
  int kind = 0;
  int actorId = 0;  // kinds 2 and 3
  std::vector<ScriptKeyFrame> keyFrames;
};

struct CutsceneScript {
  int id = 0;
  std::vector<ScriptTrack> tracks;
};

std::vector<uint8_t> writeScriptBlock(const std::vector<CutsceneScript>& scripts);

// Collects a level's script lines.
class ScriptLines {
 public:
  // Whether the line is a script line ("script", "track" or "at" first).
  static bool isScriptLine(const std::string& line);
  // False with a message for a line it cannot take.
  bool add(const std::string& line, std::string& error);
  const std::vector<CutsceneScript>& scripts() const { return scripts_; }
  // The cut-scene block; empty when no script was given.
  std::vector<uint8_t> block() const;

 private:
  std::vector<CutsceneScript> scripts_;
};

}  // namespace datatool
