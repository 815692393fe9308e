// Type 40, the rope of handles: one actor in state 2 is the line, drawn by the actor core's
// tightrope painter; actors in state 0 are handles on it. A handle the player grabs runs its
// script along the line with the player hanging below it, sagging towards the middle; at the
// line's end, when its script stops or when the player jumps off, it falls until it meets an
// obstacle or a soldier, and ends (state 1).

#include <algorithm>
#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "runtime/Array.h"

namespace {

using actorlists::player;

constexpr int kDownKeys = 0x8100;
constexpr int kUpLeftKey = 0x2;   // '1'
constexpr int kUpRightKey = 0x8;  // '3'
constexpr int kHanging = 164;
constexpr int kFalling = 43;
constexpr int kJumpingOff = 157;
constexpr int kHandleType = 40;
constexpr int kSag = 10;            // px at the middle of the line
constexpr int kBodyBelowHandle = 25;
constexpr int kDropSpeed = 512;
constexpr int kDropGravity = 1536;
constexpr int kMaxDropSpeed = 2048;

// params.
constexpr int kScript = 0;
constexpr int kLineY = 1;
constexpr int kStartX = 2;
constexpr int kEndX = 3;
constexpr int kLineId = 4;
constexpr int kEndId = 5;

// Handle states.
constexpr int kHandle = 0;
constexpr int kEnded = 1;

int& at(cActor* h, int i) { return (*h->params)[i]; }

int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

bool touchesPlayer(cActor* h) {
  cActor* p = player();
  return p && cActor::rectsOverlap(p->bodyBox, h->bodyBox);
}

// The ends come from the actors the record names, looked up once.
void findEnds(cActor* h) {
  if (at(h, kLineId) != -1 && h->state == kHandle) {
    if (cActor* line = cGame::findActorById(at(h, kLineId))) {
      at(h, kStartX) = line->x;
      h->carrier = line;
    }
    at(h, kLineId) = -1;
  }
  if (at(h, kEndId) != -1) {
    if (cActor* end = cGame::findActorById(at(h, kEndId))) at(h, kEndX) = end->x;
    at(h, kEndId) = -1;
  }
}

bool scriptRuns(cActor* h) {
  return h->scriptId >= 0 && !(h->scriptFlags && (*h->scriptFlags)[ScriptFlag::kEnded]) && h->scriptFrame >= 0;
}

// The handle sags towards the line's middle; floor divisions as the line's maths has them, so
// a line running left sags more at its ends than at its middle. Ends under 2 px apart have no
// sag.
int rideY(cActor* h) {
  int start = at(h, kStartX), end = at(h, kEndX);
  int half = floorDiv(end - start, 2), middle = floorDiv(start + end, 2);
  if (half == 0) return at(h, kLineY);
  return at(h, kLineY) + (half - std::abs(h->x - middle)) * kSag / half;
}

void hangBelow(cActor* h, cActor* p) {
  p->x = h->x;
  p->y = ((*p->bodyBox)[3] - (*p->bodyBox)[1]) + h->y + kBodyBelowHandle;
}

void stopPlayer(cActor* p) { p->ay = p->vy = p->vx = 0; }

void drop(cActor* h) {
  h->vy = kDropSpeed;
  h->ay = kDropGravity;
  h->scriptId = -1;
}

void jumpOff(cActor* h, cActor* p) {
  cActor::setAnim(p, kJumpingOff);
  p->y = (*p->bodyBox)[1] - 30;
  p->vx = p->facing == 1 ? -3072 : 3072;
  p->vy = -3840;
  cActor::setAttachedActor(p, nullptr);
  cActor::stopSlowMotion();
  cActor::onScriptFinished(h);
  drop(h);
}

void ride(cActor* h, cActor* p) {
  h->y = rideY(h);
  p->facing = at(h, kStartX) >= at(h, kEndX) ? 1 : 0;
  if (p->state != kHanging) {
    stopPlayer(p);
    cActor::setAnim(p, kHanging);
    cActor::updateRects(p);
  }
  hangBelow(h, p);
}

void updateRidden(cActor* h, cActor* p) {
  int forward = p->facing == 1 ? kUpLeftKey : kUpRightKey;
  if (cGame::isKeyPressed(KeyBits::kUpMask) || cGame::isKeyPressed(forward)) {
    jumpOff(h, p);
  } else if (cGame::isKeyPressed(kDownKeys)) {
    // The player stays attached until it no longer touches the handle.
    cActor::startFall(p, 0);
  } else if (p->state != kFalling) {
    ride(h, p);
  }
}

// Changing handles ends the first one's script, so that it drops.
void grab(cActor* h, cActor* p) {
  if (p->attached && p->attached->type == kHandleType) cActor::onScriptFinished(p->attached);
  stopPlayer(p);
  cActor::setAttachedActor(p, h);
  cActor::setAnim(p, kHanging);
  cActor::updateRects(p);
  hangBelow(h, p);
  cActor::setScript(h, cGame::findScriptIndex(at(h, kScript)));
  cActor::startScript(h, h->scriptId);
}

bool rideIsOver(cActor* h) {
  int start = at(h, kStartX), end = at(h, kEndX);
  bool passed = (start > end && h->x < end) || (start < end && h->x > end);
  return passed || (h->scriptId != -1 && h->scriptFrame == -2);
}

// A falling handle ends at an obstacle or on a soldier, which it sets back to rest.
void fall(cActor* h) {
  h->vy = std::min(h->vy, kMaxDropSpeed);
  h->ay = kDropGravity;
  if (cActor::isObstacleAhead(h)) {
    cActor::setAnim(h, kEnded);
    return;
  }
  cActor* soldier = nullptr;
  actorlists::forEachDrawn([&](cActor* a) {
    if (!soldier && a->type == 11 && cActor::rectsOverlap(a->bodyBox, h->bodyBox)) soldier = a;
  });
  if (!soldier) return;
  cActor::resetGuardState(soldier);
  cActor::setAnim(h, kEnded);
}

void updateHandle(cActor* h, cActor* p) {
  bool touching = touchesPlayer(h);
  if (touching && h->vy == 0 && p->attached == h) updateRidden(h, p);
  else if (touching && h->vy == 0 && h->scriptFrame != -2) grab(h, p);
  if (rideIsOver(h) && h->vy == 0) {
    h->scriptId = -1;
    h->vy = kDropSpeed;
    if (p->attached == h && p->state == kHanging) cActor::startFall(p, 0);
  }
  if (p->attached == h && !touchesPlayer(h)) cActor::setAttachedActor(p, nullptr);
  if (h->vy != 0) fall(h);
}

}  // namespace

void cActor::updateType40(cActor* h) {
  if (!h->params || h->params->length < 6) return;
  findEnds(h);
  if (scriptRuns(h)) updateScript(h);
  cActor* p = player();
  switch (h->state) {
    case kHandle:
      if (p && p->bodyBox && h->bodyBox) updateHandle(h, p);
      return;
    case kEnded:
      h->ay = h->vy = 0;
      if (isAnimOver(h)) cGame::removeActor(h);
      return;
    default: return;
  }
}
