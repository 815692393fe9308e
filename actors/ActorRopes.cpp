// The three ropes: a tightrope that bends under the hanging player, a hanging rope to a linked
// actor that a strike cuts, and a rope of sprite segments.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "platform/Graphics.h"

using Graphics = javax_microedition_lcdui_Graphics;

namespace {

using actorlists::param;

constexpr int kRopeColour = -3584205;  // 0xFFC94F33
constexpr int kDark = 0x44444444, kLight = 0x88888888;

Graphics* frameGraphics() { return statics<cActorStatics>().frameGraphics; }

// The type-40 segments of the draw list that hang on this rope.
template <class Visit>
void forEachDrawnSegment(cActor* rope, Visit visit) {
  actorlists::forEachDrawn([&](cActor* a) {
    if (a->type == 40 && a->carrier == rope) visit(a);
  });
}

// The player's segment when the player hangs from this rope, else null.
cActor* hangingSegment(cActor* rope) {
  cActor* p = statics<cGameActorStatics>().player;
  cActor* held = p ? p->attached : nullptr;
  if (!held || held->type != 40 || p->state != 164) return nullptr;
  bool drawn = false;
  forEachDrawnSegment(rope, [&](cActor* s) { drawn = drawn || s == held; });
  return drawn ? held : nullptr;
}

// A segment bends along the line from its anchor to the player's; a span of 0 (the player's
// handle on an anchor) keeps the segment where it rests.
int bentY(cActor* seg, cActor* h, int span, int along) {
  int rest = param(seg, 1);
  if (span == 0) return rest;
  return rest + (h->y - param(h, 1)) * along / span;
}

void twoLines(Graphics* g, int x1, int y1, int x2, int y2) {
  g->drawLine(x1, y1, x2, y2);
  g->drawLine(x1, y1 + 1, x2, y2 + 1);
}

}  // namespace

void cActor::paintTightrope() {
  if (state != 2 || param(this, 3) == 0) return;
  int farX = param(this, 3), ropeY = param(this, 1);
  cActor* h = hangingSegment(this);
  forEachDrawnSegment(this, [&](cActor* seg) {
    if (h) {
      if (seg->x < h->x) seg->y = bentY(seg, h, h->x - x, seg->x - x);
      else if (seg->x > h->x) seg->y = bentY(seg, h, farX - h->x, farX - seg->x);
    } else if (seg->vy == 0) {
      seg->y = y + 1;
      if (seg->params && seg->params->length > 1) (*seg->params)[1] = seg->y;
    }
  });
  Graphics* g = frameGraphics();
  if (!g) return;
  g->setColor(kRopeColour);
  if (h && h->bodyBox) {
    twoLines(g, x, ropeY, h->x, (*h->bodyBox)[1]);
    twoLines(g, farX, ropeY, h->x, (*h->bodyBox)[1]);
  } else {
    twoLines(g, x, ropeY, farX, ropeY);
  }
}

namespace {

void ropeLine(Graphics* g, int x1, int y1, int x2, int y2) {
  g->setColor(kDark);
  g->drawLine(x1, y1, x2, y2);
  g->setColor(kLight);
  g->drawLine(x1 + 1, y1, x2 + 1, y2);
}

int centreX(const cActor* a) { return ((*a->bodyBox)[0] + (*a->bodyBox)[2]) >> 1; }

// A strike on the rope's end: the rope is cut above the actor just below the anchor (state 10).
// The owner walk stops at a null owner, at an actor without a rope, or after as many steps as
// there are actors (owners that form a cycle).
void cutRope(cActor* end) {
  cActor* below = end;
  cActor* at = end->owner;
  const int limit = statics<cGameActorStatics>().actorCount + 1;
  for (int steps = 0; at && at->state != 10; ++steps) {
    if (param(at, 0) == -1 || steps >= limit) return;
    below = at;
    at = at->owner;
  }
  if (!at || !below->params || below->params->length < 8 || !below->bodyBox || !at->bodyBox) return;
  (*below->params)[4] = centreX(below);
  (*below->params)[5] = (*below->bodyBox)[3];
  (*below->params)[6] = centreX(at);
  (*below->params)[7] = (*at->bodyBox)[1];
  if (at->params && at->params->length > 0) (*at->params)[0] = -1;
}

}  // namespace

void cActor::paintHangingRope() {
  if (state != 9 && state != 10) return;
  Graphics* g = frameGraphics();
  if (state == 9 && param(this, 4) != -1) {
    if (g) ropeLine(g, param(this, 4), param(this, 5), param(this, 4), param(this, 7));
    return;
  }
  if (!params || params->length < 1 || (*params)[0] == -1 || !bodyBox) return;
  cActor* end = cGame::findActorById((*params)[0]);
  if (!end || !end->bodyBox) return;
  end->owner = this;
  if (g) ropeLine(g, centreX(end), (*end->bodyBox)[3], centreX(this), (*bodyBox)[state == 10 ? 1 : 3]);
  IntArray& probe = *statics<cActorStatics>().probeBox;
  probe[0] = end->x - 15, probe[1] = end->y - 15, probe[2] = end->x + 15, probe[3] = end->y + 15;
  cActor* p = statics<cGameActorStatics>().player;
  if (p && rectsOverlap(p->attackBox, &probe)) cutRope(end);
}

namespace {

void paintSegment(cActor* a, int anim, int x, int y, int flags) {
  a->sprite->paintAnimFrame(frameGraphics(), anim, 0, x, y, flags, 0, 0);
}

}  // namespace

void cActor::paintSegmentedRope() {
  Graphics* g = frameGraphics();
  if (!g || !sprite || !bodyBox) return;
  const IntArray& b = *bodyBox;
  int end = param(this, 5);
  switch (state) {
    case 9: case 10:
      g->setClip(b[0], end, b[2] - b[0], y - end);
      for (int sy = y; sy >= end;) sy -= 28, paintSegment(this, 8, x, sy, 0);
      break;
    case 16: case 17: {
      int s = y + 28, e = end + (param(this, 1) >= 1 ? 28 : 0);
      g->setClip(b[0], s, b[2] - b[0], e - s);
      while (s <= e) s += 28, paintSegment(this, 8, x, s, 2);
      break;
    }
    case 11: case 14: {
      int l = x + 16, r = end + 22;
      g->setClip(l, b[1], r - l, b[3] - b[1]);
      for (int sx = l; sx <= r; sx += 22) paintSegment(this, 12, sx, y, 0);
      break;
    }
    case 13: case 15:
      g->setClip(end, b[1], x - end, b[3] - b[1]);
      for (int sx = x; sx >= end;) sx -= 22, paintSegment(this, 12, sx, y, 0);
      break;
    default: break;
  }
  g->setClip(0, 0, 800, 480);
}
