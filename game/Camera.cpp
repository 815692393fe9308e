// The camera's start at a level's start and restart: the view and its target reset, the far
// layer's sections off, and in vertical levels the view placed under the player and scrolling.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameLevelStatics.h"

namespace {

constexpr int32_t kStartScrollSpeed = -13;

void resetView() {
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  c.cameraX = c.cameraY = c.cameraTargetX = c.cameraTargetY = c.cameraStepX = c.cameraStepY = 0;
  c.playerViewY = 0;
  c.cameraByScript = c.cameraSnapX = false;
  statics<cGameActorStatics>().activeGroup = 0;
}

void startLayered() {
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  statics<cGameLevelStatics>().farSection = -1;
  c.scrollSpeed = 0;
  c.cameraZone = nullptr;
  c.cameraMinX = c.cameraMaxX = c.cameraMinY = c.cameraMaxY = 0;
}

void startVertical() {
  cGameLevelStatics& l = statics<cGameLevelStatics>();
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  l.farSectionTop = l.farHeight;
  l.farSectionCount = 0;
  l.farSectionNext = -1;
  l.farSection = -1;
  l.farSectionPrev = -2;
  c.playerViewY = c.playerViewMaxY;
  if (cActor* player = statics<cGameActorStatics>().player) {
    c.cameraX = c.cameraTargetX = player->x - 400;
    c.cameraY = c.cameraTargetY = player->y - c.playerViewMaxY;
  }
  c.pendingScrollSpeed = 0;
  c.scrollSpeed = c.startScrollSpeed = kStartScrollSpeed;
  c.scrollSpeedFine = kStartScrollSpeed * 256;
}

}  // namespace

void cGame::setupCamera() {
  resetView();
  if (isLevelKind3())
    startVertical();
  else
    startLayered();
}
