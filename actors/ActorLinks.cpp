// Links between actors: carried, attached, child, icon and owner. Releasing links never takes an
// actor out of the actor list; an actor reachable only through a link lives as long as the link.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"

// Breaks and keeps up the pointers between actors. Release runs down the chain of children, saving
// each child before its link is cleared, and does not follow icons, owners or carried actors. The
// remove and release helpers pass the linked actor through it before they drop their own pointer.
// Attachment is separate: it pairs a pointer with a flag on the other actor, so both must change
// together.
void cActor::releaseLinks(cActor* actor) {
  for (cActor* a = actor; a;) {
    a->bodyBox = a->attackBox = a->boundsBox = nullptr;
    a->carried = nullptr;
    cActor* child = a->child;
    a->child = a->icon = a->owner = nullptr;
    a = child;
  }
}

void cActor::removeIcon(cActor* actor) {
  if (!actor->icon) return;
  releaseLinks(actor->icon);
  actor->icon = nullptr;
}

void cActor::releaseCarried(cActor* actor) {
  if (!actor->carried) return;
  releaseLinks(actor->carried);
  actor->carried = nullptr;
}

bool cActor::removeIconIfDead(cActor* actor) {
  if (actor->health > 0) return false;
  removeIcon(actor);
  return true;
}

bool cActor::removeIconIfDeadAndSettled(cActor* actor) {
  int s = actor->state;
  // In these states a dead actor of type 11 keeps its icon.
  if (actor->type == 11 && (s == 0 || s == 20 || s == 85 || s == 176)) return false;
  return removeIconIfDead(actor);
}

void cActor::setAttachedActor(cActor* actor, cActor* other) {
  // The old partner loses its flag first, so attaching the same actor again still ends with the
  // flag set; a null `other` just detaches.
  if (actor->attached) {
    actor->attached->flags &= ~ActorFlag::kAttached;
    actor->attached = nullptr;
  }
  if (!other) return;
  actor->attached = other;
  other->flags |= ActorFlag::kAttached;
}

void cActor::updateChild(cActor* actor, bool follow) {
  cActor* child = actor->child;
  if (!child) return;
  child->flags = (child->flags & ~ActorFlag::kMirrored) | (child->facing & ActorFlag::kMirrored);
  if (follow) {
    child->x = actor->x, child->y = actor->y;
    child->vx = actor->vx, child->vy = actor->vy;
    child->ax = actor->ax, child->ay = actor->ay;
  } else {
    // A child left to itself loses a fifth of its vertical speed per call, 500 to 400, and is
    // released once it is 720 below the camera's top.
    child->vy = child->vy * 4 / 5;
    child->vx = child->ax = child->ay = 0;
    if (child->y > statics<cGameCameraStatics>().cameraY + 720) {
      releaseLinks(child);
      actor->child = nullptr;
      return;
    }
  }
  updateRects(child);
}

void cActor::clampSpeedToZone(cActor* actor) {
  cActor* zone = statics<cGameCameraStatics>().cameraZone;
  if (!zone || !zone->attackBox || !zone->params || zone->params->length < 4 || (*zone->params)[3] != 1) return;
  if ((actor->vx == 0 && actor->vy == 0) || !actor->bodyBox) return;
  const IntArray &b = *actor->bodyBox, &z = *zone->attackBox;
  // Bits 1, 2, 4 and 8 close the left, right, top and bottom edge.
  int closed = (*zone->params)[0];
  // The edge is tested one step ahead: a right side at 100 with speed 512 stops at an edge at 102.
  bool stopX = actor->vx >= 0 ? (b[2] << 8) + actor->vx >= z[2] << 8 && (closed & 2)
                              : (b[0] << 8) + actor->vx <= z[0] << 8 && (closed & 1);
  bool stopY = actor->vy >= 0 ? (b[3] << 8) + actor->vy >= z[3] << 8 && (closed & 8)
                              : (b[1] << 8) + actor->vy <= z[1] << 8 && (closed & 4);
  if (stopX) actor->ax = actor->vx = 0;
  if (stopY) actor->ay = actor->vy = 0;
}
