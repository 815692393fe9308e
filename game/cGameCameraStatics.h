#pragma once
// cGame's camera: the view's corner, its target and bounds, scrolling and shaking.

#include <cstdint>

#include "runtime/StaticClass.h"

class IntArray;
class cActor;

// Mask bits of cGame::updateCamera.
namespace CameraMask {
inline constexpr int32_t kUpdate = 1;  // the per-frame update of gameplay
inline constexpr int32_t kSnap = 2;
}  // namespace CameraMask

struct cGameCameraStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");

  int32_t cameraX, cameraY;  // the view's top-left corner
  IntArray* cameraRect;      // {x, y, x + 800, y + 480}
  int32_t cameraTargetX, cameraTargetY;
  int32_t cameraStepX, cameraStepY;
  cActor* cameraTarget;
  int32_t lookAhead;
  bool cameraFacingRight;
  int32_t scrollSpeed, scrollSpeedFine, pendingScrollSpeed, startScrollSpeed;
  int32_t cameraLastTargetX;
  int32_t cameraOffsetX, cameraOffsetY;
  int32_t cameraMinX, cameraMaxX, cameraMinY, cameraMaxY;  // a zone's limits, 0 none
  cActor* cameraZone;
  bool cameraLocked, cameraByScript, cameraSnapX, shakeVertical;
  bool scriptCameraFollow;
  int32_t shakeFrames;
  int32_t playerViewY, playerViewMinY, playerViewMaxY;
  int32_t scrollBoundsActorX;
  int32_t scrollBand;  // the player's 600-px band of the map, counted from the bottom

  void roots(RootTable& table) { table.add(cameraRect, cameraTarget, cameraZone); }
  void clinit();
};
