#pragma once
// cGame's key and pointer words. Callbacks between frames set the pending words; the frame's end
// rolls them over into the sets the next frame tests.

#include <cstdint>

#include "runtime/StaticClass.h"

class IntArray;
class cActor;

// One bit per device key.
namespace KeyBits {
inline constexpr int32_t kHash = 0x400;
inline constexpr int32_t kStar = 0x800;
inline constexpr int32_t kLeft = 0x1000;
inline constexpr int32_t kRight = 0x2000;
inline constexpr int32_t kUp = 0x4000;
inline constexpr int32_t kDown = 0x8000;
inline constexpr int32_t kFire = 0x10000;
inline constexpr int32_t kRightSoftKey = 0x20000;
inline constexpr int32_t kLeftSoftKey = 0x40000;
constexpr int32_t digit(int d) { return 1 << d; }

// A direction key together with its digit.
inline constexpr int32_t kSelectMask = 0x50020;  // left soft key, fire, '5'
inline constexpr int32_t kFireMask = 0x10020;    // fire, '5'
inline constexpr int32_t kUpMask = 0x4004;
inline constexpr int32_t kDownMask = 0x8100;
inline constexpr int32_t kLeftMask = 0x1010;
inline constexpr int32_t kRightMask = 0x2040;
inline constexpr int32_t kBackMask = 0x20000;
}  // namespace KeyBits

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
