// Markers that show something rather than act: the icon (a hint placed in the level, shown while
// the player stands in its box or until a linked actor shows up; prompt icons are driven by their
// owners) and the ground marker, the player's shadow on the floor.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

cActor* player() { return statics<cGameActorStatics>().player; }

void show(cActor* a) { a->flags &= ~ActorFlag::kHidden; }
void hide(cActor* a) { a->flags |= ActorFlag::kHidden; }

// Icon modes.
constexpr int kWhileBossReady = 999;
constexpr int kInert = 888;
constexpr int kShowsAgain = 1;
constexpr int kBossReadySubState = 8;
constexpr int kStoppedState = 32;
constexpr int kLingerFrames = 15;

bool playerInBox(cActor* icon) {
  cActor* p = player();
  return p && cActor::rectsOverlap(p->bodyBox, icon->bodyBox);
}

// Fields: valueC the screen height the linked variant waits for, valueD 1 once shown by the
// player's presence, linkedId the linked actor's id.
void updateLinked(cActor* icon, cActor* linked) {
  if (icon->screenY < icon->valueC) return;
  show(icon);
  icon->vy = statics<cGameCameraStatics>().scrollSpeedFine;  // it moves with the scrolling view
  if (icon->timer <= 0) icon->timer = kLingerFrames;
  icon->flags |= ActorFlag::kAlwaysAwake;
  if (linked->flags & (ActorFlag::kDormant | ActorFlag::kHidden)) return;
  // It stays a little while after the linked actor has become active and visible.
  if (--icon->timer <= 0) cGame::removeActor(icon);
}

// Shown until the player leaves the box; then gone for good, or hidden until the next visit.
void updateHint(cActor* icon) {
  if (icon->valueD != 1 || playerInBox(icon)) return;
  if (icon->mode == kShowsAgain) hide(icon);
  else cGame::removeActor(icon);
}

// The ground marker hides in the states in which the player has no shadow of its own.
bool castsShadow(int state) {
  switch (state) {
    case 61: case 79: case 183: case 184: case 199: case 203: case 204: case 244: case 250: case 268:
    case 276: case 277: case 291:
      return false;
    default: return true;
  }
}

constexpr int kFloorCode = 20;
constexpr int kRowsSearched = 5;
constexpr int kCarrierType = 51;

// The floor under the player: its feet on the ground, the nearest floor cell below within five
// rows, or the top of the carrier it rides; false when there is none.
bool findFloor(cActor* marker, cActor* p) {
  cActor* platform = statics<cActorStatics>().platformUnderPlayer;
  if (platform) {
    if (platform->type != kCarrierType || !platform->bodyBox) return false;
    marker->y = (*platform->bodyBox)[1] + 3;
    return true;
  }
  if (p->onGround) return true;
  for (int k = 0; k < kRowsSearched; ++k) {
    int row = p->y / 30 + k;
    if (cActor::getTileAt(marker, p->x / 30, row) == kFloorCode) {
      marker->y = row * 30;
      return true;
    }
  }
  return false;
}

}  // namespace

void cActor::updateType14(cActor* icon) {
  if (icon->mode == kWhileBossReady) {
    if (cActor* boss = statics<cGameActorStatics>().leaderActor) {
      if (boss->subState == kBossReadySubState) show(icon);
      else hide(icon);
    }
    return;
  }
  if (icon->mode == kInert || icon->state == kStoppedState || !icon->bodyBox) return;
  if (playerInBox(icon) && !cOmbrist::isTargetInReach(player())) {
    icon->valueD = 1;
    show(icon);
  }
  cActor* linked = icon->linkedId != -1 ? cGame::findActorById(icon->linkedId) : nullptr;
  if (linked) updateLinked(icon, linked);
  else updateHint(icon);
}

void cActor::updateType34(cActor* marker) {
  cActor* p = player();
  if (!p) return;
  marker->x = p->x;
  marker->y = p->y;
  if (findFloor(marker, p) && castsShadow(p->state)) show(marker);
  else hide(marker);
}
