// The on-foot player's states on the ground: standing, running, skidding, crouching, sliding,
// crawling, landing, the guard stance, being pushed back, the back dash, getting up, being
// stunned and the short animations that hand control back.

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/PlayerStates.h"
#include "runtime/JavaInt.h"

namespace playerstates {

namespace {

constexpr int32_t kMoveKeys = 0x17074;  // fire, up, left, right and the digits 2, 4, 5, 6
constexpr int32_t kStruggleKeys = 0x1F3FF;  // fire, the four directions and the digits

bool over(cActor* p) { return cActor::isAnimOver(p); }

// Off the ground a slide or a crawl becomes a fall, without a jump.
bool fellOff(cOmbrist* p) {
  // True means the fall has already begun: slide() and crawl() then return at once, so they don't
  // write their own speed or animation over it.
  if (supported(p)) return false;
  statics<cOmbristStatics>().allowJump = 0;
  cActor::startFall(p, 0);
  return true;
}

}  // namespace

// Also serves as the tail of run(), so it has to cope with states other than 0, as the tests on
// p->state show.
bool standing(cOmbrist* p) {
  if (p->state == 0) cActor::stopSlowMotion();
  if (p->headCode > 12 && p->floorCode > 12) {
    cActor::setAnim(p, 79);  // a low ceiling keeps the player crouched
    return true;
  }
  // State 11 loses a third of its speed on each update, rounding toward zero: 1536, 1024, 682.
  if (p->state == 79) p->vx = p->vy = 0;
  else if (p->state == 11) p->vx = java::idiv(java::imul(p->vx, 2), 3);
  // Tried before the move keys, so that holding down at an edge grabs the ledge before those keys
  // are handled.
  if (cGame::isKeyHeld(kDown) && cActor::tryGrabLedgeBelow(p)) {
    p->carried = nullptr;
    return true;
  }
  if (cActor::isWallContactAhead(p)) {
    // One step out of the wall.
    p->vx = 1;
    cActor::collideWithMap(p, true);
    p->vx = 0;
  }
  // A false answer leads to a fall here, with the jump disallowed first; struckBack() answers the
  // same result by standing still.
  if (!cOmbrist::handleMoveKeys(p)) {
    p->carried = nullptr;
    statics<cOmbristStatics>().allowJump = 0;
    cActor::startFall(p, 0);
  }
  return true;
}

// A wall ahead is vaulted, climbed or run up; otherwise the run goes on through the standing logic.
bool run(cOmbrist* p) {
  // Counted before the wall test, so updates that end at a wall count too.
  ++statics<cOmbristStatics>().runFrames;
  switch (runIntoWall(p)) {
    case WallRun::kReturn: return false;
    case WallRun::kTail: return true;
    case WallRun::kStand: break;
  }
  cActor::stopSlowMotion();
  return standing(p);
}

bool landed(cOmbrist* p) {
  cActor::stopSlowMotion();
  p->vx = p->vy = p->ay = 0;
  const cActorStatics& a = statics<cActorStatics>();
  if (cGame::isKeyPressed(kUp) || cGame::isKeyPressed(forwardDiagonal(p))) {
    cActor::setAnim(p, 21);
    p->carried = nullptr;
  } else if (cGame::isKeyPressed(backwardDiagonal(p)) && !a.nearTarget &&
             (!a.playerTarget || a.playerTarget == statics<cGameActorStatics>().bossActor)) {
    p->carried = nullptr;
    cActor::setAnim(p, 20);
  }
  // Deliberately not an else of the choice above: an animation just set by a pressed key is in
  // place when handleMoveKeys() runs in the same call, and that may change it again.
  if (cGame::isKeyHeld(kMoveKeys)) {
    p->carried = nullptr;
    cOmbrist::handleMoveKeys(p);
  } else if (over(p)) {
    p->carried = nullptr;
    // Under a low ceiling (head code 13 or more) the landing ends crouched in 79 instead of
    // upright.
    cActor::setAnim(p, p->headCode >= 13 ? 79 : 0);
  }
  return true;
}

bool guardStance(cOmbrist* p) {
  holdLastFrame(p);
  if (!cGame::isKeyHeld(kUp)) cActor::setAnim(p, 0);
  return false;
}

bool struckBack(cOmbrist* p) {
  if (p->frame == 1 && p->frameTimer == 0) cGame::playSound(11, 1);
  p->vx = p->vy = p->ay = 0;
  p->vx = backward(p, 1280);
  if (over(p)) {
    p->flags |= ActorFlag::kAnimStopped;
    if (!cOmbrist::handleMoveKeys(p)) cOmbrist::standStill(p);
  }
  // Runs last so that it also limits a speed handleMoveKeys() may have set.
  cActor::clampSpeedToZone(p);
  return true;
}

bool pushedBack(cOmbrist* p) {
  // The push dies away by halves: 2560, 1280, 640. The division rounds toward zero, so a push to
  // the left also reaches 0, where a right shift would stay at -1.
  p->vx = java::idiv(p->vx, 2);
  p->vy = p->ay = 0;
  // Keeps the carried actor on the player's position until it is released at the end of the
  // animation.
  if (cActor* carried = p->carried) {
    carried->facing = p->facing;
    carried->x = p->x, carried->y = p->y;
  }
  if (scanBehind(p) >= 19) p->vx = 0;
  if (over(p)) {
    p->mashMeter = 0;
    cActor::removeIcon(p);
    cActor::releaseCarried(p);
    cActor::setAnim(p, 1);
    cActor::collideWithMap(p, false);
    if (!cActor::isObstacleAhead(p) && !statics<cActorStatics>().platformUnderPlayer) cActor::startFall(p, 0);
  }
  return true;
}

bool jumpWindUp(cOmbrist* p) {
  p->vx = p->vy = 0;
  if (over(p)) {
    cActor::setAnim(p, 18);
    // Takes off only when the wind-up is over: 12 px per step forward and 30 px up, negative vy
    // being upward.
    p->vx = forward(p, 3072);
    p->vy = -7680;
  }
  return true;
}

bool slide(cOmbrist* p) {
  cActor::clampSpeedToZone(p);
  if (fellOff(p)) return true;
  if (cActor::isWallContactAhead(p) && p->vx != 0) {
    p->vx = 0;
    cActor::setAnimAligned(p, 32, 4);
  }
  if (over(p)) {
    p->vx = 0;
    // A slide begun from the crouch returns to it. Otherwise the player stands up, and the tiles
    // are probed anew so that a low ceiling sends it back to 79.
    cActor::setAnim(p, p->prevState == 79 ? 79 : 0);
    if (p->state == 0) {
      cActor::probeTiles(p);
      if (p->headCode >= 13) cActor::setAnim(p, 79);
    }
  }
  return true;
}

bool crawl(cOmbrist* p) {
  if (fellOff(p)) return true;
  if (cActor::isWallContactAhead(p) && p->vx != 0) {
    p->vx = 0;
    cActor::setAnimAligned(p, 199, 4);
  }
  // Left wins when both keys are held.
  bool left = cGame::isKeyHeld(kLeft), right = !left && cGame::isKeyHeld(kRight);
  if (left || right) {
    // True when the held key matches the facing, for either side: the player then crawls at 14 px
    // per step. Against the facing, this update only turns it, and movement that way starts with
    // the next.
    if ((p->facing == 1) == left) p->vx = left ? -3584 : 3584;
    else p->facing = left ? 1 : 0;
    cActor::clampSpeedToZone(p);
  } else {
    p->vx = 0;
    cActor::setAnim(p, 79);
  }
  return true;
}

bool gettingUp(cOmbrist* p) {
  // The motion carries on through frames 0 to 9 and is stopped from frame 10.
  if (p->frame >= 10) p->vx = p->vy = 0;
  if (over(p)) {
    cActor::setAnim(p, 0);
    cActor::dropToGround(p);
  }
  return false;
}

bool struggleEnd(cOmbrist* p) {
  p->vx = p->vy = 0;
  if (over(p)) cActor::setAnim(p, cGame::isKeyHeld(kStruggleKeys) ? 65 : 59);
  return true;
}

bool crouchTransition(cOmbrist* p) {
  if (over(p)) cActor::setAnim(p, p->state == 78 ? 79 : 1);
  return true;
}

bool stunned(cOmbrist* p) {
  cOmbristStatics& ps = statics<cOmbristStatics>();
  p->icon = nullptr;
  p->vy = 0;
  cActor::removeIcon(p);
  // Runs on every update, so held keys don't build up during the stun; the way out comes through
  // escapeDirection.
  cGame::resetKeys();
  // 1 escapes to the right and 2 to the left, at 24 px per step, without waiting for the animation
  // to end.
  if (ps.escapeDirection == 1) {
    p->vx = 6144;
    p->facing = 0;
  } else if (ps.escapeDirection == 2) {
    p->vx = -6144;
    p->facing = 1;
  }
  if (ps.escapeDirection != 0) {
    p->vy = -1024;
    cActor::setAnim(p, 157);
    // Cleared once used, so one escape launches the player only once.
    ps.escapeDirection = 0;
  } else if (over(p)) {
    // Ground in either of the two cells is enough to stand up; with neither, the player falls.
    if (p->floorCode >= 20 || p->belowFeetCode >= 20) {
      cActor::setAnim(p, 0);
      cActor::dropToGround(p);
    } else {
      cActor::startFall(p, 0);
    }
  }
  return true;
}

bool shortStop(cOmbrist* p) {
  p->vx = p->vy = p->ax = p->ay = 0;
  if (over(p)) cActor::setAnim(p, 0);
  return false;
}

bool intoNarrowCell(cOmbrist* p) {
  if (over(p)) cActor::setAnimAligned(p, 53, 8 | 0x400);
  return true;
}

bool leapLanding(cOmbrist* p) {
  p->vx = forward(p, 1536);
  if (over(p)) cActor::setAnim(p, 0);
  return false;
}

bool recovery(cOmbrist* p) {
  if (over(p)) cActor::setAnim(p, 0);
  return false;
}

// Over the edge by the offset the animation's frame carries, then falling from there.
bool lowerOverEdge(cOmbrist* p) {
  // The position stays put until the last frame, whose offset is then applied in one go.
  if (!over(p)) return false;
  const Brevix* s = p->sprite;
  if (s && s->animFirstFrame && s->afX && s->afY) {
    // Offsets are stored per animation frame, one run after another: a first frame of 40 and frame
    // 3 read entry 43. An index outside the tables skips the shift, but the fall still starts.
    int i = (*s->animFirstFrame)[p->state] + p->frame;
    if (i >= 0 && i < s->afX->length && i < s->afY->length) {
      p->y += (*s->afY)[i] + 15;
      // The sideways offset is mirrored for a player facing left.
      p->x += p->facing == 1 ? -(*s->afX)[i] : (*s->afX)[i];
    }
  }
  cActor::startFall(p, 0);
  return false;
}

bool handBack(cOmbrist* p) {
  if (over(p)) cOmbrist::handleMoveKeys(p);
  return false;
}

}  // namespace playerstates
