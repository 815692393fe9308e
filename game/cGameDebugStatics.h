#pragma once
// cGame's hidden debug functions: the overlays they switch and the key-sequence detector.

#include <cstdint>

#include "runtime/StaticClass.h"

class ObjectArray;

struct cGameDebugStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");
  static constexpr int32_t kSequenceCount = 9;
  static constexpr int32_t kSequenceLength = 5;

  bool fpsShown, memoryShown, debugPanelShown;
  bool debugBoxes, debugCollisionMap;
  bool allLevelsOpen;
  bool debugKeysOn;
  int32_t debugKeyCount, debugSequenceIndex;
  ObjectArray* debugSequences;  // int[9][5] of KeyBits, one per debug function

  void roots(RootTable& table) { table.add(debugSequences); }
  void clinit();
};
