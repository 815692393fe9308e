// How the player deals with vertical terrain: vaulting, low-wall climbs, the wall run and slide,
// the kick off a wall, ledge hangs and climbs, bars and poles; and the tile probes behind them.

#include "game/cGame.h"
#include "player/PlayerStates.h"

namespace playerstates {

namespace {

constexpr int kCell = 30;
// The arrow, its digit and the upper diagonal on that side.
constexpr int32_t kLeftSide = 0x1012, kRightSide = 0x2048;

bool pressed(int32_t mask) { return cGame::isKeyPressed(mask); }
bool held(int32_t mask) { return cGame::isKeyHeld(mask); }
bool over(cActor* p) { return cActor::isAnimOver(p); }
bool facingLeft(const cActor* p) { return p->facing == 1; }
int32_t forwardKey(const cActor* p) { return facingLeft(p) ? kLeft : kRight; }
// The keys that point towards the ledge or wall ahead, and away from it.
int32_t towardsKeys(const cActor* p) { return facingLeft(p) ? kLeftSide : kRightSide; }
int32_t awayKeys(const cActor* p) { return facingLeft(p) ? kRightSide : kLeftSide; }
int left(const cActor* p) { return (*p->bodyBox)[0]; }
int top(const cActor* p) { return (*p->bodyBox)[1]; }
int right(const cActor* p) { return (*p->bodyBox)[2]; }
int bottom(const cActor* p) { return (*p->bodyBox)[3]; }
int tile(cActor* p, int col, int row) { return cActor::getTileAt(p, col, row); }

// A ledge at (col, row): a lip of code 19 or more with open cells above it and in the inner
// column beside it; `lowerCells` also wants the two inner cells below the lip open.
bool isLedge(cOmbrist* p, int col, int row, bool lowerCells) {
  int inner = facingLeft(p) ? col + 1 : col - 1;
  if (tile(p, col, row) < 19 || tile(p, col, row - 1) >= 1) return false;
  if (tile(p, inner, row) >= 1 || tile(p, inner, row - 1) >= 1) return false;
  return !lowerCells || (tile(p, inner, row + 1) < 1 && tile(p, inner, row + 2) < 1);
}

int ledgeColumn(cOmbrist* p, int reach) { return (facingLeft(p) ? left(p) - reach : right(p) + reach) / kCell; }
int ledgeRow(cOmbrist* p) { return (top(p) + 15) / kCell; }

void hangFrom(cOmbrist* p, int col, int row) {
  p->x = facingLeft(p) ? col * kCell + kCell : col * kCell;
  p->y = row * kCell - 1;
}

bool onType10Bar(const cActor* p) { return p->attached && p->attached->type == 10 && p->attached->state == 32; }

// The head cell as the probe would read it `dy` px lower.
int headCodeShifted(cOmbrist* p, int dy) { return tile(p, p->x / kCell, (top(p) + dy) / kCell); }

void turnRound(cActor* p) { p->facing ^= 1; }

// Let go of a hang: the feet drop to where the hands were.
void letGo(cOmbrist* p) {
  cActor::releaseCarried(p);
  cActor::removeIcon(p);
  p->y += bottom(p) - top(p);
  cActor::startFall(p, 0);
}

// Falls, unless hanging on a bar that is still there: then level with it.
bool keepOnBar(cOmbrist* p) {
  if (p->headCode != 5) {
    p->y = bottom(p);
    cActor::setAnim(p, 43);
    return false;
  }
  p->y = top(p) / kCell * kCell + 15;
  return true;
}

bool vault(cOmbrist* p) {
  if (!over(p)) return false;
  p->x += forward(p, 60);
  cActor::startFall(p, 0);
  return false;
}

bool lowWallClimb(cOmbrist* p) {
  if (over(p)) {
    int rise = (106 - p->state) * kCell;
    cActor::probeTiles(p);
    p->y += rise;
    p->x += forward(p, 30);
    cActor::setAnimAligned(p, 0, 9);
  }
  return true;
}

// The run up a high wall: a ledge within reach at the top is caught; without one the player
// slides down the wall, or falls where it is no wall to slide on.
bool wallRun(cOmbrist* p) {
  cOmbristStatics& ps = statics<cOmbristStatics>();
  ps.allowLedgeProbe = 1;
  p->ay = 768;
  if (cActor::hasCode21Ahead(p)) {
    p->vx = p->vy = p->ax = p->ay = 0;
    p->y = top(p);
    p->x = facingLeft(p) ? left(p) - 15 : right(p) + 15;
    cActor::setAnim(p, 74);
    return false;
  }
  if (held(forwardKey(p)) && p->vy < 0) {
    ps.allowLedgeGrab = 1;
    if (over(p)) {
      int col = ledgeColumn(p, 7), row = top(p) / kCell;
      if ((isLedge(p, col, row, false) || isLedge(p, col, row - 1, false)) && cOmbrist::tryGrabLedgeAhead(p))
        p->vx = p->vy = p->ay = 0;
    }
    return true;
  }
  cActor::probeTiles(p);
  auto slidable = [](int code) { return code == 5 || code == 20; };
  if (!slidable(p->floorCode) && !slidable(p->belowFeetCode)) {
    ps.allowLedgeGrab = 0;
    p->vx = 0;
    p->vy = 2304;
    cActor::setAnimAligned(p, 34, 36);
    cOmbrist::tryWallKick(p);
  } else {
    p->vx = p->vy = 0;
    cActor::setAnimAligned(p, 43, 32);
  }
  return true;
}

bool wallSlide(cOmbrist* p) {
  cOmbrist::tryWallKick(p);
  if (scanAhead(p) != 20) cActor::startFall(p, 0);
  if (p->floorCode >= 19) cOmbrist::handleMoveKeys(p);
  return true;
}

bool wallKickOff(cOmbrist* p) {
  p->vx = p->vy = p->ax = p->ay = 0;
  if (over(p)) {
    turnRound(p);
    p->vx = forward(p, 3072);
    p->vy = p->headCode == 20 ? 0 : -7680;
    if (p->vy != 0) cActor::setAnimAligned(p, 36, 36);
    else cActor::startFall(p, 0);
  }
  return true;
}

bool ledgeHang(cOmbrist* p) {
  bool fromBelow = p->prevState == 63;
  if (!fromBelow || held(kUp) || held(towardsKeys(p))) cActor::setAnim(p, 62);
  statics<cOmbristStatics>().allowDropDown = 1;
  return true;
}

bool climbUp(cOmbrist* p) {
  if (over(p)) {
    p->x += forward(p, 15);
    cActor::setAnimAligned(p, p->headCode > 12 ? 79 : 0, 9);
  }
  return true;
}

bool grabBelow(cOmbrist* p) {
  if (over(p)) cActor::setAnim(p, 60);
  return true;
}

// The far hang (61) lets go by itself; the hang with the take-down prompt (203) offers the
// strike on the enemy below.
bool hangWithPrompt(cOmbrist* p) {
  cActorStatics& a = statics<cActorStatics>();
  p->vx = p->vy = 0;
  bool release = false;
  if (p->state == 61 && --p->timer <= 0) {
    release = true;
  } else {
    int col = (p->x + forward(p, 15)) / kCell, row = (p->y + 15) / kCell;
    release = tile(p, col, row) < 12 && !a.platformUnderPlayer;
  }
  if (pressed(kDown)) release = true;
  if (release && !platformOfType(43)) {
    letGo(p);
    return true;
  }
  if (p->state == 203) {
    cActor* target = a.takedownTarget;
    if (target && !cActor::removeIconIfDead(target)) {
      cActor::showIcon(p, 8, p->x, p->y - 115);
      if (pressed(kFire)) {
        cActor::removeIcon(p);
        cActor::setAnim(p, 204);
        target->x = p->x + (facingLeft(p) ? 15 : -15);
        a.takedownTarget = nullptr;
      }
    } else {
      cActor::removeIcon(p);
    }
  }
  if (pressed(kUp) || pressed(towardsKeys(p))) {
    cActor::releaseCarried(p);
    cActor::removeIcon(p);
    cActor::setAnim(p, 62);
  }
  return true;
}

bool hangTakedown(cOmbrist* p) {
  if (over(p)) cActor::setAnim(p, 203);
  return false;
}

bool barGrab(cOmbrist* p) {
  if (over(p)) cActor::setAnim(p, 38);
  return false;
}

// Turning on a bar: facing left it takes a press of right, facing right left merely held.
bool turnsOnBar(cOmbrist* p) { return facingLeft(p) ? pressed(kRight) : held(kLeft); }

bool barHang(cOmbrist* p) {
  p->vx = 0;
  if (onType10Bar(p)) {
    if (held(kUp) || held(forwardDiagonal(p))) {
      cActor::removeIcon(p);
      p->y -= kCell;
      cActor::setAnim(p, 23);
      p->vy = 3840;
      if (held(kUpLeft | kUpRight)) p->vx = forward(p, 6144);
      statics<cOmbristStatics>().allowJump = 1;
      return true;
    }
  } else {
    if (!keepOnBar(p)) return true;
    if (held(kUp)) {
      cActor::removeIcon(p);
      if (headCodeShifted(p, -kCell) == 0) cActor::setAnimAligned(p, 54, 8);
    }
  }
  if (held(kDown) && headCodeShifted(p, kCell) == 0) {
    p->y = bottom(p) + 15;
    cActor::setAnim(p, 43);
    return true;
  }
  if (held(forwardKey(p))) {
    cActor::setAnim(p, 37);
    return true;
  }
  if (turnsOnBar(p)) turnRound(p);
  return true;
}

bool barMove(cOmbrist* p) {
  if (!onType10Bar(p) && !keepOnBar(p)) return true;
  p->vx = 0;
  if (held(forwardKey(p)) && cOmbrist::canShimmy(p, facingLeft(p))) {
    cActor::setAnim(p, 37);
    p->vx = forward(p, 2304);
    return true;
  }
  if (turnsOnBar(p)) turnRound(p);
  else if (over(p)) cActor::setAnim(p, 38);
  return true;
}

bool upThroughBar(cOmbrist* p) {
  if (over(p)) {
    p->y -= kCell;
    cActor::dropToGround(p);
    cActor::setAnim(p, 0);
  }
  return true;
}

// The pole: up jumps straight, a side key or its diagonal turns to that side and jumps off.
bool pole(cOmbrist* p, bool downFalls) {
  if (pressed(kUp)) {
    cActor::setAnim(p, 259);
  } else if (pressed(kUpLeft | kLeft)) {
    p->facing = 1;
    cActor::setAnim(p, 261);
  } else if (pressed(kUpRight | kRight)) {
    p->facing = 0;
    cActor::setAnim(p, 261);
  } else if (downFalls && pressed(kDown)) {
    cActor::startFall(p, 0);
  }
  return false;
}

bool polePose(cOmbrist* p) {
  bool wasOver = over(p);
  pole(p, false);
  if (wasOver && (p->state == 260 || p->state == 262)) cActor::setAnim(p, 258);
  return false;
}

bool poleJumpStart(cOmbrist* p) {
  if (!over(p)) return false;
  bool straight = p->state == 259;
  p->vx = straight ? 0 : forward(p, 4608);
  p->vy = -11520;
  cActor::setAnim(p, straight ? 263 : 264);
  return false;
}

// Off a wall the jump ends in a fall.
void fallAtWall(cOmbrist* p) {
  cOmbrist::checkAirborneBumps(p);
  if (cActor::isWallContactAhead(p)) {
    p->vx = p->ax = 0;
    cActor::startFall(p, 0);
  }
}

bool poleJump(cOmbrist* p) {
  statics<cOmbristStatics>().allowBarGrab = 1;
  p->ay = 3840;
  if (p->vy >= 0) cActor::setAnim(p, p->state == 263 ? 265 : 266);
  fallAtWall(p);
  return true;
}

bool poleJumpEnd(cOmbrist* p) {
  if (over(p)) cActor::startFall(p, 0);
  fallAtWall(p);
  return true;
}

}  // namespace

WallRun runIntoWall(cOmbrist* p) {
  if (p->vx == 0 || p->headCode != 0 || !p->bodyBox) return WallRun::kStand;
  if (cActor::hasCode21Ahead(p)) {
    p->vx = p->ax = 0;
    p->y = top(p);
    p->x += forward(p, 30);
    cActor::setAnim(p, 74);
    return WallRun::kReturn;
  }
  int scan = scanAhead(p);
  if (scan < 19 || scan > 23) return WallRun::kStand;
  int rows = facingLeft(p) ? p->leftWallRows : p->rightWallRows;
  if (rows >= 1 && rows <= 3) {
    cActor::setAnim(p, 106 + rows);
    p->vx = p->vy = 0;
    return WallRun::kTail;
  }
  if (statics<cOmbristStatics>().runFrames < 3 || !cActor::isFullWallAhead(p)) return WallRun::kStand;
  if (cOmbrist::tryGrabLedgeAhead(p)) {
    p->vx = p->vy = p->ay = 0;
  } else {
    cActor::setAnim(p, 33);
    p->vx = 0;
    p->vy = -6144;  // 24 px per frame up
  }
  return WallRun::kTail;
}

bool isWallState(int state) {
  switch (state) {
    case 74: case 107: case 108: case 109: case 33: case 34: case 92: case 101: case 60: case 61: case 62: case 63:
    case 203: case 204: case 280: case 282: case 38: case 37: case 54:
      return true;
    default:
      return state >= 258 && state <= 266;
  }
}

bool wallState(cOmbrist* p) {
  if (!p->bodyBox) return true;
  switch (p->state) {
    case 74: return vault(p);
    case 107: case 108: case 109: return lowWallClimb(p);
    case 33: return wallRun(p);
    case 34: return wallSlide(p);
    case 92: case 101: return wallKickOff(p);
    case 60: return ledgeHang(p);
    case 62: return climbUp(p);
    case 63: return grabBelow(p);
    case 61: case 203: return hangWithPrompt(p);
    case 204: return hangTakedown(p);
    case 280: case 282: return barGrab(p);
    case 38: return barHang(p);
    case 37: return barMove(p);
    case 54: return upThroughBar(p);
    case 258: return pole(p, true);
    case 260: case 262: return polePose(p);
    case 259: case 261: return poleJumpStart(p);
    case 263: case 264: return poleJump(p);
    case 265: case 266: return poleJumpEnd(p);
    default: return true;
  }
}

}  // namespace playerstates

using namespace playerstates;

bool cOmbrist::tryGrabLedgeAhead(cOmbrist* p) {
  if (!p->bodyBox || p->prevState == 61) return false;
  int col = ledgeColumn(p, 7), row = ledgeRow(p);
  if (!isLedge(p, col, row, true)) return false;
  hangFrom(p, col, row);
  cActor::setAnim(p, 60);
  return true;
}

bool cOmbrist::tryGrabLedgeFarAhead(cOmbrist* p) {
  if (!p->bodyBox) return false;
  int col = ledgeColumn(p, 30), row = ledgeRow(p);
  if (!isLedge(p, col, row, true)) return false;
  hangFrom(p, col, row);
  if (tile(p, col, row) != 21) {
    cGame::resetKeys();
    cActor::setAnim(p, 61);
    p->timer = 40;
  }
  return true;
}

bool cOmbrist::canShimmy(cOmbrist* p, bool towardsLeft) {
  if (!p->bodyBox) return false;
  int col = towardsLeft ? left(p) / kCell - 1 : right(p) / kCell + 1;
  return cGame::getTile(col, p->y / kCell) < 12;
}

void cOmbrist::tryWallKick(cOmbrist* p) {
  if (!held(kUp) && !held(awayKeys(p))) return;
  cActor::setAnim(p, 92);
  // Dust where the feet leave the wall.
  cActor* dust = cActor::spawn(p, 8, 6, 17, 201);
  if (!dust) return;
  dust->facing = p->facing;
  dust->flags = ActorFlag::kCutsceneProof;
  dust->fineX = p->fineX, dust->fineY = p->fineY;
  dust->x = p->x, dust->y = p->y;
  dust->vx = dust->vy = 0;
  cActor::updateRects(dust);
  cGame::addActor(dust);
}
