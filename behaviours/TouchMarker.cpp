// The touch marker: an icon a behaviour shows where the player may tap, and the two tests of the
// pointer and the tap against it.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameKeyStatics.h"

namespace {

constexpr int kMarkerSprite = 70;
constexpr int kMarkerLayer = 302;
constexpr int kTouchRadius = 90;

// The point is in screen pixels; the marker is in the world.
bool nearMarker(cActor* actor, int px, int py) {
  cActor* marker = actor->icon;
  if (!marker) return false;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  return cGame::isPointInRadius(px, py, marker->x - camera.cameraX, marker->y - camera.cameraY, kTouchRadius);
}

}  // namespace

// The marker is kept by its owner's icon link only: the draw pass paints it after the owner.
void cActor::ensureTouchMarker(cActor* actor, int x, int y) {
  if (actor->icon) return;
  cActor* marker = newObject<cActor>();
  if (!marker) return;
  marker->sprite = cGame::getSprite(kMarkerSprite);
  setAnim(marker, 0);
  marker->layer = kMarkerLayer;
  marker->screenDistance = 0;
  marker->x = x;
  marker->y = y;
  actor->icon = marker;
  updateRects(marker);
}

bool cActor::isPointerNearTouchMarker(cActor* actor) {
  const cGameKeyStatics& keys = statics<cGameKeyStatics>();
  return nearMarker(actor, keys.pointerX, keys.pointerY);
}

bool cActor::isTapNearTouchMarker(cActor* actor) {
  const cGameKeyStatics& keys = statics<cGameKeyStatics>();
  return nearMarker(actor, keys.tapX, keys.tapY);
}
