/*
 * Feeds script lines to `ScriptLines` and checks the binary block that comes out. The tests cover
 * the nesting of script, track and key frame, the operand sizes of single commands, and the
 * message for each kind of refused line. Lines build on the ones before them: a command needs an
 * open track, and a track an open script.
 */
#include "tools/datatool/ScriptWriter.h"

#include <gtest/gtest.h>

namespace datatool {
namespace {

using Bytes = std::vector<uint8_t>;

// A refused line is reported with its message, but the remaining lines are still added and a block
// is returned.
Bytes blockOf(std::initializer_list<const char*> lines) {
  ScriptLines script;
  std::string error;
  for (const char* line : lines) EXPECT_TRUE(script.add(line, error)) << line << ": " << error;
  return script.block();
}

TEST(ScriptWriter, LinesOfOneTimeMakeOneKeyFrame) {
  // The two commands at time 0 share one key frame with a command count of 2, so three commands
  // make two key frames. Numbers are stored low byte first: 300 is 0x012C and becomes 2C 01, and
  // -5 becomes FB FF.
  Bytes block = blockOf({"script 7", "track actor 300", "at 0 state 2", "at 0 flagson 0x400", "at 12 move -5 40",
                         "track camera", "at 3 centre 1000 300"});
  Bytes expected = {1,                              // one script
                    7, 0, 2, 0, 0,                  // id 7, two tracks, two bytes not read
                    2, 0, 0x2C, 0x01, 2, 0,         // an actor track of actor 300, two key frames
                    0, 0, 2, 22, 2, 0, 23, 0x00, 0x04, 0, 0,  // at 0: state 2, flags 0x400 on
                    12, 0, 1, 21, 0xFB, 0xFF, 40, 0,          // at 12: move to (-5, 40)
                    1, 0, 1, 0,                     // the camera track, one key frame
                    3, 0, 1, 12, 0xE8, 0x03, 0x2C, 0x01};
  EXPECT_EQ(block, expected);
}

TEST(ScriptWriter, CommandsTakeTheirOperandsInTheGamesSizes) {
  struct Case {
    const char* line;
    // Operand widths differ within one command: popup stores 2 in one byte, 5 in two and "bottom"
    // as a single 1. Operands left out of the line are still written: follow gets two zero words,
    // sound a word of 1.
    Bytes command;  // opcode, then operands
  } cases[] = {
      {"at 0 action skippable", {37, 0, 0}},
      {"at 0 action fail 3", {38, 5, 0, 3, 0}},
      {"at 0 action 1 2 3", {39, 1, 0, 2, 0, 3, 0}},
      {"at 0 follow 2", {13, 2, 0, 0, 0, 0}},
      {"at 0 sound 12", {102, 12, 0, 1, 0}},
      {"at 0 popup 2 5 bottom", {105, 2, 5, 0, 1}},
      {"at 0 dialogue 1 3 4 30 2", {106, 1, 0, 3, 0, 4, 0, 30, 0, 2}},
      {"at 0 prompt 32", {107, 32, 0}},
      {"at 0 answer 2 3", {108, 2, 0, 3, 0}},
      {"at 0 chain 1 2 3 4", {109, 1, 0, 2, 0, 3, 0, 4, 0}},
      {"at 0 op 42 9 8", {42, 9, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Bytes block = blockOf({"script 1", "track plain", c.line});
    // Skips what precedes the command: the script count (1), the script's header (5), the plain
    // track's header (4), and the key frame's time and command count (3), 13 bytes in all.
    Bytes command(block.begin() + 13, block.end());
    EXPECT_EQ(command, c.command);
  }
}

TEST(ScriptWriter, RefusesWhatTheGameCouldNotRead) {
  struct Case {
    std::vector<const char*> lines;
    const char* error;
  } cases[] = {
      {{"track plain"}, "a track outside a script"},
      {{"script 1", "at 0 state 2"}, "a command outside a track"},
      {{"script 1", "track actor"}, "track is plain, camera or actor ID"},
      {{"script 1", "track plain", "at 0 wobble 1"}, "unknown command: wobble"},
      {{"script 1", "track plain", "at 0 move 1"}, "move takes 2 values"},
      {{"script 1", "track plain", "at 0 state two"}, "not a number: two"},
      {{"script 1", "track plain", "at 5 state 1", "at 4 state 2"}, "key frame times go back"},
      {{"script 1", "track plain", "at 0 op 42 1"}, "opcode 42 takes 2 operand bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ScriptLines script;
    std::string error;
    bool all = true;
    // Stops at the first refused line, so no later line can replace its message.
    for (const char* line : c.lines) all = all && script.add(line, error);
    EXPECT_FALSE(all);
    EXPECT_EQ(error, c.error);
  }
  EXPECT_TRUE(ScriptLines().block().empty()) << "no script, no block";
}

}  // namespace
}  // namespace datatool
