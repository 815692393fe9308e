#pragma once
// cGame's key and pointer words. Callbacks between frames set the pending words; the frame's end
// rolls them over into the sets the next frame tests.

#include <cstdint>

#include "game/KeyBits.h"
#include "runtime/StaticClass.h"

class IntArray;
class cActor;

struct cGameKeyStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");

  int32_t keysPressed, keysPressedPending;
  int32_t keysDown;
  int32_t keysHeld, keysHeldFrames;
  int32_t keysReleased, keysReleasedPending;
  int32_t lastPressedSet, framesSinceLastPress;  // the double-press pair

  int32_t softKeyLeftWidth, softKeyRightWidth;  // hit widths of the soft-key labels
  int32_t tapX, tapY;                           // this frame's release point, -1 none
  int32_t releasePendingX, releasePendingY;
  int32_t pointerX, pointerY;  // this frame's pointer position, -1 none
  int32_t pointerPendingX, pointerPendingY;
  bool releasedFlag;
  int32_t touchControlMode;  // 0 zones around the player, 1 on-screen pad
  int32_t touchZoneKeys;     // the key bit the current touch zone presses
  int32_t padX, padButtonShift;
  int32_t debugTapCount;

  cActor* actionTarget;
  int32_t actionTargetPriority;  // 6 none; lower numbers win
  IntArray* actionTargetRect;    // {left, top, right, bottom} in level pixels
  IntArray* playerFrontRect;

  void roots(RootTable& table) { table.add(actionTarget, actionTargetRect, playerFrontRect); }
  void clinit();
};
