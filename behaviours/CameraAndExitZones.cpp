// Two invisible zones that steer the level rather than the player: the camera-bounds zone narrows
// the camera to a second rectangle while the player is inside it, and the timed exit zone starts
// a countdown once its linked actor dies or wakes, which the player must beat to the exit.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameMenuStatics.h"
#include "runtime/Array.h"

namespace {

cActor* player() { return statics<cGameActorStatics>().player; }

int param(cActor* a, int i) { return a->params && i < a->params->length ? (*a->params)[i] : -1; }

// Camera-bounds zone. params: side bits, condition kind, linked actor id, closed flag.
constexpr int kSides = 0, kConditionKind = 1, kLinkedActor = 2, kClosed = 3;
constexpr int kLeft = 1, kRight = 2, kTop = 4, kBottom = 8;

bool isClosed(cActor* zone) { return param(zone, kClosed) == 1; }

void zeroBounds() {
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  c.cameraMinX = c.cameraMaxX = c.cameraMinY = c.cameraMaxY = 0;
}

void clear() {
  zeroBounds();
  statics<cGameCameraStatics>().cameraZone = nullptr;
}

void clearAndRemove(cActor* zone) {
  clear();
  cGame::removeActor(zone);
}

bool whollyInside(cActor* p, cActor* zone) {
  return p->bodyBox && zone->bodyBox && cActor::rectContains(p->bodyBox, zone->bodyBox);
}

bool isPresent(cActor* p, cActor* zone) {
  return isClosed(zone) ? cActor::rectsOverlap(p->bodyBox, zone->bodyBox) : whollyInside(p, zone);
}

bool isGuard(cActor* a) { return a->type == 11 || a->type == 17 || a->type == 29 || a->type == 73; }

// False when the linked actor holds the zone back this frame (the zone may remove itself).
bool linkAllows(cActor* zone) {
  if (param(zone, kLinkedActor) == -1) return true;
  cActor* l = cGame::findActorById(param(zone, kLinkedActor));
  bool dormant = l && (l->flags & ActorFlag::kDormant);
  switch (param(zone, kConditionKind)) {
    // Tied to a guard's life, as the trigger zone's kind 0: it applies once the guard is gone or
    // dead; any other actor holds it for good.
    case 0: return !l || (isGuard(l) && cActor::isGoneOrDead(nullptr, l) && cActor::isAnimOver(l));
    case 1: return l && !dormant;
    case 2: return l && dormant;
    case 3:
      if (!l || cActor::isGoneOrDead(nullptr, l)) {
        clearAndRemove(zone);
        return false;
      }
      return true;
    case 4:
      if (l && !dormant) {
        clearAndRemove(zone);
        return false;
      }
      return true;
    case 5:
      if (l && dormant) {
        clearAndRemove(zone);
        return false;
      }
      return true;
    default: return true;
  }
}

// A closed zone that holds the camera is never displaced by another zone.
void claim(cActor* zone, cActor* p) {
  cActor*& current = statics<cGameCameraStatics>().cameraZone;
  bool free = !current || (current != zone && !isClosed(current));
  if (free && whollyInside(p, zone)) current = zone;
}

// Each side applies only while the trigger rectangle is on screen.
void applySides(cActor* zone) {
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  IntArray* bounds = zone->attackBox;
  if (!bounds || !cActor::rectsOverlap(zone->bodyBox, c.cameraRect)) return;
  int sides = param(zone, kSides);
  if (sides & kLeft) c.cameraMinX = (*bounds)[0];
  if (sides & kTop) c.cameraMinY = (*bounds)[1];
  if (sides & kRight) c.cameraMaxX = (*bounds)[2];
  if (sides & kBottom) c.cameraMaxY = (*bounds)[3];
}

constexpr int kPlayerPushedBack = 9;
constexpr int kPlayerDying = 50;

// Timed exit zone. params: start condition, linked actor id, countdown seconds.
constexpr int kStartCondition = 0, kExitLinkedActor = 1, kSeconds = 2;
constexpr int kStartOnDeath = 0, kStartOnWaking = 1;
constexpr int kCountdownMusic = 9;
constexpr int kOutOfTime = 2;
constexpr int kMillisPerFrame = 50;  // the countdown runs on frames, whatever the real frame time

namespace Phase {
constexpr int kOff = 0, kSlidingIn = 1, kCounting = 2, kSlidingOut = 3;
}

// The linked actor is looked up until found, then kept until the countdown starts.
void armCountdown(cActor* zone) {
  if (!zone->carrier) zone->carrier = cGame::findActorById(param(zone, kExitLinkedActor));
  cActor* linked = zone->carrier;
  if (!linked) return;
  int condition = param(zone, kStartCondition);
  bool start = (condition == kStartOnDeath && cActor::removeIconIfDead(linked)) ||
               (condition == kStartOnWaking && !(linked->flags & ActorFlag::kDormant));
  if (!start) return;
  cGameHudStatics& hud = statics<cGameHudStatics>();
  hud.timerMode = Phase::kSlidingIn;
  hud.timerX = -40;
  statics<cGameActorStatics>().countdown = param(zone, kSeconds);
  zone->carrier = nullptr;
  cGame::playSound(kCountdownMusic, 1);
}

// On the frame the time runs out the exit no longer helps.
void countDown(cActor* zone) {
  cGameHudStatics& hud = statics<cGameHudStatics>();
  int32_t& seconds = statics<cGameActorStatics>().countdown;
  hud.timerElapsed += kMillisPerFrame;
  if (seconds * 1000 <= hud.timerElapsed) {
    cGame::removeActor(zone);
    hud.failureReason = kOutOfTime;
    statics<cGameMenuStatics>().menuSelection = -1;
    cGame::setGameState(GameState::kFailureMessage);
    hud.timerElapsed = 0;
    seconds = -1;
    return;
  }
  cActor* p = player();
  if (p && cActor::rectsOverlap(p->bodyBox, zone->bodyBox)) {
    cGame::removeActor(zone);
    hud.timerMode = Phase::kSlidingOut;
  }
}

}  // namespace

void cActor::updateType37(cActor* zone) {
  cActor* p = player();
  if (!p || p->state == kPlayerPushedBack || p->state == kPlayerDying) return;
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  // The bounds are set again below while the zone still applies.
  if (c.cameraZone == zone) zeroBounds();
  if (!isPresent(p, zone)) {
    if (c.cameraZone == zone) clear();
    return;
  }
  if (!linkAllows(zone)) return;
  claim(zone, p);
  applySides(zone);
}

void cActor::updateType42(cActor* zone) {
  zone->flags |= ActorFlag::kAlwaysAwake;
  if (zone->state != 0) return;
  switch (statics<cGameHudStatics>().timerMode) {
    case Phase::kOff: armCountdown(zone); break;
    case Phase::kCounting: countDown(zone); break;
    default: break;
  }
}
