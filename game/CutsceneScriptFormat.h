#pragma once
// The numbers of the cut-scene block (level pack entry 7): track kinds, the opcodes and how many
// operand bytes follow each. The loader, the interpreter and datatool's writer share them.

#include <cstdint>

namespace CutsceneFormat {

namespace TrackKind {
inline constexpr int32_t kPlain = 0;
inline constexpr int32_t kCamera = 1;
inline constexpr int32_t kActor = 2;
inline constexpr int32_t kActorIgnored = 3;  // carries an actor id; the interpreter leaves it alone
}  // namespace TrackKind

namespace Op {
inline constexpr int32_t kCameraTo = 11;
inline constexpr int32_t kCameraCentre = 12;
inline constexpr int32_t kCameraFollow = 13;
inline constexpr int32_t kMoveTo = 21;
inline constexpr int32_t kState = 22;
inline constexpr int32_t kFlagsOn = 23;
inline constexpr int32_t kFlagsOff = 24;
inline constexpr int32_t kMoveBy = 25;
inline constexpr int32_t kPlace = 31;
inline constexpr int32_t kStateToo = 32;
inline constexpr int32_t kAction1 = 37;  // 37, 38, 39: an action of 1, 2, 3 values
inline constexpr int32_t kCommand = 100;
inline constexpr int32_t kNextScript = 101;
inline constexpr int32_t kSound = 102;
inline constexpr int32_t kMusic = 103;
inline constexpr int32_t kShake = 104;
inline constexpr int32_t kPopup = 105;
inline constexpr int32_t kDialogue = 106;
inline constexpr int32_t kKeyPrompt = 107;
inline constexpr int32_t kKeyAnswer = 108;
inline constexpr int32_t kChainLine = 109;
inline constexpr int32_t kFirstExtended = 100, kLastExtended = 109;
}  // namespace Op

// Operand bytes of the extended opcodes 100..109, in order.
inline constexpr int32_t kExtendedOperandBytes[10] = {6, 2, 4, 2, 2, 4, 9, 2, 4, 8};

// Operand bytes of an opcode outside 100..109; every opcode not listed has none.
constexpr int32_t baseOperandBytes(int32_t op) {
  switch (op) {
    case 11: case 12: case 21: case 23: case 24: case 25: case 31: case 41: case 43: case 44: return 4;
    case 13: return 5;
    case 22: case 32: case 42: return 2;
    case 34: case 35: case 36: return (op - 34 + 2) * 2;  // an actor id and 1..3 values
    case 37: case 38: case 39: return (op - 37 + 1) * 2;  // 1..3 values
    default: return 0;
  }
}

constexpr int32_t operandBytes(int32_t op) {
  return op >= Op::kFirstExtended && op <= Op::kLastExtended ? kExtendedOperandBytes[op - Op::kFirstExtended]
                                                             : baseOperandBytes(op);
}

}  // namespace CutsceneFormat
