// The body, attack and bounds boxes, the overlap tests every collision between actors uses, and
// the per-frame activity test. A box is an int[4] {left, top, right, bottom} in world pixels,
// edges inclusive; the three boxes are made once and rewritten in place, so others may keep them.

#include <cstdlib>

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "runtime/JavaInt.h"

namespace {

bool keepsRecordBoxes(int type) { return type == 5 || type == 10 || type == 14 || type == 37 || type == 42; }

bool attackBoxFixed(const cActor* a) { return a->type == 66 && a->state >= 6 && a->state <= 10; }

void zero(IntArray* box) {
  for (int i = 0; i < 4; ++i) (*box)[i] = 0;
}

// Animation display: the frame's rectangle moved by the animation frame's offset, which is
// mirrored with the actor.
void animFrameRect(cActor* a, int index, IntArray* box, int t) {
  Brevix* s = a->sprite;
  s->getAnimFrameRect(a->state, a->frame, index, box, t, false);
  int e = (*s->animFirstFrame)[a->state] + a->frame;
  (*box)[0] += a->facing == 1 ? -(*s->afX)[e] : (*s->afX)[e];
  (*box)[1] += (*s->afY)[e];
}

// Sprite boxes relative to the anchor: body and attack as {x, y, width, height}, bounds as
// {left, top, right, bottom}. A bank without rectangles leaves them zero.
void spriteBoxes(cActor* a) {
  zero(a->bodyBox);
  if (!attackBoxFixed(a)) zero(a->attackBox);
  zero(a->boundsBox);
  Brevix* s = a->sprite;
  if (!s) return;
  int t = a->flags & ActorFlag::kTransform;
  if (a->frameTimer >= 0) {
    animFrameRect(a, 0, a->bodyBox, t);
    if (!attackBoxFixed(a)) animFrameRect(a, 1, a->attackBox, t);
    s->getAnimFrameBounds(a->boundsBox, a->state, a->frame, 0, 0, t);
  } else {
    s->getModuleRect(a->bodyBox, a->state, 0, 0, t);
    if (!attackBoxFixed(a)) s->getFrameRect(a->state, 1, a->attackBox, t);
    s->getFrameBounds(a->boundsBox, a->frame, 0, 0, t);
  }
}

// Boxes add as the game's ints do, wrapping: an empty frame's bounds are the extreme ints, and an
// actor above the map moves them past the end of the range.
void toWorld(IntArray* box, int x, int y) {
  IntArray& b = *box;
  b[0] = java::iadd(b[0], x);
  b[1] = java::iadd(b[1], y);
  b[2] = java::iadd(b[2], b[0]);
  b[3] = java::iadd(b[3], b[1]);
}

// A type-60 block's body reaches its travel end on the side it moves to.
void extendToTravelEnd(cActor* a) {
  if (!a->params || a->params->length < 6) return;
  int end = (*a->params)[5];
  IntArray& b = *a->bodyBox;
  switch (a->state) {
    case 9: case 10: b[1] = end; break;
    case 16: case 17: b[3] = end; break;
    case 13: case 15: b[0] = end; break;
    case 11: case 14: b[2] = end; break;
    default: break;
  }
}

}  // namespace

void cActor::updateRects(cActor* a) {
  if (keepsRecordBoxes(a->type)) return;
  if (a->state < 0 || a->frame < 0) {
    a->state = 0;
    return;
  }
  if (!a->bodyBox) {
    a->bodyBox = newIntArray(4);
    a->attackBox = newIntArray(4);
    a->boundsBox = newIntArray(4);
    if (!a->bodyBox || !a->attackBox || !a->boundsBox) return;
  }
  spriteBoxes(a);
  toWorld(a->bodyBox, a->x, a->y);
  if (!attackBoxFixed(a)) toWorld(a->attackBox, a->x, a->y);
  // An empty frame measures as the measuring start values (left INT32_MAX, right INT32_MIN):
  // moved with wrapping, that box stays out of every view.
  IntArray& bounds = *a->boundsBox;
  bounds[0] = java::iadd(bounds[0], a->x), bounds[2] = java::iadd(bounds[2], a->x);
  bounds[1] = java::iadd(bounds[1], a->y), bounds[3] = java::iadd(bounds[3], a->y);
  if (a->type == 60) extendToTravelEnd(a);
}

namespace {

bool isPoint(const IntArray& b) { return b[0] == b[2] && b[1] == b[3]; }

}  // namespace

bool cActor::rectsOverlap(IntArray* a, IntArray* b) {
  if (!a || !b) return false;
  return rectOverlapsCoords((*a)[0], (*a)[1], (*a)[2], (*a)[3], b);
}

bool cActor::rectOverlapsCoords(int x1, int y1, int x2, int y2, IntArray* box) {
  if (!box) return false;
  const IntArray& b = *box;
  if (x1 > b[2] || x2 < b[0] || y1 > b[3] || y2 < b[1]) return false;
  return !(x1 == x2 && y1 == y2) && !isPoint(b);
}

bool cActor::rectContains(IntArray* inner, IntArray* outer) {
  const IntArray &i = *inner, &o = *outer;
  return i[0] >= o[0] && i[1] >= o[1] && i[2] <= o[2] && i[3] <= o[3];
}

bool cActor::pointInRect(int x, int y, IntArray* box) {
  const IntArray& b = *box;
  return b[0] <= x && x <= b[2] && b[1] <= y && y <= b[3];
}

bool cActor::probeRectHitsActor(cActor* actor, cActor* other, int dx1, int dy1, int dx2, int dy2) {
  IntArray& probe = *statics<cActorStatics>().probeBox;
  bool left = actor->facing == 1;
  probe[0] = left ? actor->x - dx2 : actor->x + dx1;
  probe[1] = actor->y + dy1;
  probe[2] = left ? actor->x - dx1 : actor->x + dx2;
  probe[3] = actor->y + dy2;
  if (!other->bodyBox) return false;
  int middle = ((*other->bodyBox)[1] + (*other->bodyBox)[3]) >> 1;
  return pointInRect(other->x, middle, &probe);
}

void cActor::computeScreenDistance(cActor* actor) {
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  int dx = std::abs(actor->x - camera.cameraX - 400), dy = std::abs(actor->y - camera.cameraY - 240);
  actor->screenDistance = dx / 800 + dy / 480;
}

namespace {

bool overlapsView(IntArray* box) { return cActor::rectsOverlap(box, statics<cGameCameraStatics>().cameraRect); }

bool isIconShown(cActor* a) {
  if (a->mode == 999 || a->mode == 888 || a->state == 76 || !a->bodyBox) return true;
  if (cGame::isLevelKind3() || (a->state >= 69 && a->state <= 71)) return overlapsView(a->bodyBox);
  cActor* player = statics<cGameActorStatics>().player;
  return player && cActor::rectsOverlap(a->bodyBox, player->bodyBox);
}

// The rules that hold at any distance.
bool isAwakeAnywhere(const cActor* a) {
  switch (a->type) {
    case 49: return true;
    case 10: case 40: case 60: return a->flags & ActorFlag::kAlwaysAwake;
    case 27: return a->state == 5 && a->params && a->params->length > 1 && (*a->params)[1] > 0;
    case 21: return a->state >= 2;
    default: return false;
  }
}

}  // namespace

bool cActor::isActive(cActor* a) {
  if (isAwakeAnywhere(a)) return true;
  computeScreenDistance(a);
  if (a->screenDistance > a->activeRange) return false;
  switch (a->type) {
    case 18: if (a->state == 37) return true; break;
    case 60: return true;
    case 11: if (a->params && a->params->length > 8 && (*a->params)[8] == 888) return true; break;
    case 14: return isIconShown(a);
    case 33: case 61: case 36: return true;
    case 37: case 10: return overlapsView(a->bodyBox);
    default: break;
  }
  return overlapsView(a->boundsBox);
}

int cActor::getVisibilityZone(cActor* a) {
  if (isActive(a)) return 0;
  int right = (*statics<cGameCameraStatics>().cameraRect)[2];
  if (a->x > right && a->x < right + 200) return 1;
  // An actor exactly 200 px beyond the view's right edge counts as far off.
  if (a->x >= right + 200) return 2;
  return 3;
}
