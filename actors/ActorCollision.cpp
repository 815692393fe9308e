// Collision with the level's map of 30-pixel cells: reading the cells around the body, standing
// on floors and slopes, ceilings and walls, dropping to the ground, the wall tests behaviours ask,
// and the cell walk that decides line of sight.

#include <cstdlib>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"

namespace {

// Reads the map cells around an actor's body, stores their codes and the contacts in the actor,
// and moves it out of floors, ceilings and walls. collideWithMap runs the steps in order:
// probeTiles rebuilds the boxes and reads the cells at head and feet, settleVertically corrects y,
// scanSides looks for walls and pushOutOfWall corrects x. The boxes are in world pixels, so
// updateRects has to follow a move before the next step reads them. dropToGround repeats this
// downwards, and the later tests use the same cell reader for walls, ledges, lines of sight and a
// guard spotting the player.
constexpr int kCell = 30;
constexpr int kOutside = 20;

// Codes 5, 10 and 11 carry the feet without being solid, so they hold an actor from below but do
// not stop its head.
bool isFloor(int code) { return code >= 10 || code == 5; }
bool isSolid(int code) { return code >= 12; }

IntArray& bodyOf(cActor* a) { return *a->bodyBox; }

}  // namespace

int cActor::getTileAt(cActor* actor, int col, int row) {
  // Cells left of, right of and below the map read as 20, which the side scan takes for a wall. A
  // row above the map is not caught here and goes on to cGame::getTile.
  if (col < 0 || col >= statics<cGameLevelStatics>().mapWidth || row >= statics<cGameLevelStatics>().mapHeight) return kOutside;
  cActor* player = statics<cGameActorStatics>().player;
  if (actor->type == 0 && player) {
    if (cOmbrist::isOnPlatform(actor) && actor->bodyBox) {
      // On a platform the player sees only the map rows next to its feet: with the body's bottom
      // at 119 the feet row is 4, and rows outside 3 to 5 read as open.
      int feetRow = (bodyOf(actor)[3] + 1) / kCell;
      if (row < feetRow - 1 || row > feetRow + 1) return 0;
    }
    int code = cGame::getTile(col, row);
    if (code == kOutside && (actor->state == 37 || actor->state == 257)) return 0;
    return code;
  }
  return cGame::getTile(col, row);
}

namespace {

// The feet's depth on a slope cell: how far below the slope's surface they reach.
int slopeDepth(cActor* a, int depth, int dx) {
  // Codes 14 to 17 and 24 to 27 change height by one pixel for every two across, so a full slope
  // takes two cells; 12 and 13 do it in one. With code 14, dx 20 and depth 12 the surface lies 10
  // below the cell's top, which leaves a depth of 2.
  int h = dx >> 1;
  switch (a->floorCode) {
    case 14: case 24: depth -= h; break;
    case 15: case 25: depth -= h + 15 + (a->type == 11 ? 1 : 0); break;
    case 16: case 26: depth += h - 30; break;
    case 17: case 27: depth += h - 15; break;
    case 12: a->collideEnabled = 0; return depth - dx;
    case 13: a->collideEnabled = 0; return depth + dx - 30;
    default: return depth;
  }
  // The surface of codes 24 to 27 lies 5 pixels lower than that of 14 to 17.
  if (a->floorCode >= 24) depth -= 5;
  a->onSlope = 1;
  // Keeps pushOutOfWall from running on a slope. Codes 24 and up also pass the wall test of 18, so
  // a neighbouring slope cell would otherwise push the actor back.
  a->collideEnabled = 0;
  return depth;
}

}  // namespace

int cActor::probeTiles(cActor* a) {
  updateRects(a);
  if (!a->bodyBox) return 0;
  const IntArray& b = bodyOf(a);
  a->onGround = 0;
  // Doubles as the request to settle vertically: collideWithMap corrects y only when this is set,
  // so an actor with vy 0 is settled only if slopeDepth finds a slope.
  a->onSlope = a->vy != 0;
  // Box edges are inclusive, so the feet's cell is the one just under the bottom pixel. A bottom
  // of 119 gives row 4 and a depth of 0, which is standing exactly on it.
  int col = a->x / kCell, headRow = b[1] / kCell, feetRow = (b[3] + 1) / kCell;
  a->headCode = getTileAt(a, col, headRow);
  a->underHeadCode = getTileAt(a, col, headRow + 1);
  a->floorCode = getTileAt(a, col, feetRow);
  a->aboveFeetCode = getTileAt(a, col, feetRow - 1);
  a->belowFeetCode = getTileAt(a, col, feetRow + 1);
  a->leftFootCode = getTileAt(a, col - 1, feetRow);
  a->rightFootCode = getTileAt(a, col + 1, feetRow);
  if (!isFloor(a->floorCode)) return 0;
  int depth = b[3] + 1 - feetRow * kCell;
  if (isSolid(a->headCode) && isSolid(a->underHeadCode)) {
    a->onSlope = 0;
  } else if (a->aboveFeetCode >= 10) {
    // The floor cell above the feet is the real surface. A bottom of 124 has depth 5 in row 4;
    // adding a cell makes 35, which lifts the bottom to 89, just above row 3.
    depth += kCell;
    a->belowFeetCode = a->floorCode;
    a->floorCode = a->aboveFeetCode;
    a->collideEnabled = 0;
  }
  a->onGround = a->floorCode != 18;
  return slopeDepth(a, depth, a->x - col * kCell);
}

namespace {

struct ScanLimits {
  int left, right, top, bottom;
};

// The sides reach one pixel beyond the body so that a wall it merely touches is found. The bottom
// is raised by the margin so that the floor underfoot is not taken for a wall.
ScanLimits scanLimits(cActor* a, int bottomMargin) {
  const IntArray& b = bodyOf(a);
  return {b[0] - 1, b[2] + 1, b[1], b[3] - bottomMargin};
}

bool hasTallScan(const cActor* a) {
  return a->type == 0 && (a->state == 7 || a->state == 12 || a->state == 32 || a->state == 199);
}

// Feet onto the floor, or the head out of the ceiling.
void settleVertically(cActor* a, int depth, int top) {
  if (isFloor(a->floorCode)) {
    // A negative depth moves the actor down, which keeps its feet on a slope that falls away
    // beneath it.
    a->y -= depth;
  } else if (isSolid(a->headCode) && a->headCode != 23) {
    a->hitCeiling = 1;
    // With the top at 95, in the cell from 90 to 119, the new top is 121, just clear of that cell.
    a->y += top / kCell * kCell + 31 - bodyOf(a)[1];
  } else if ((isSolid(a->aboveFeetCode) || a->aboveFeetCode == 5) && a->headCode != 23) {
    a->hitCeiling = 1;
    a->y += top / kCell * kCell + 19 - bodyOf(a)[1];
  }
}

// Rows to the wall on one side: from the wall's row to the last scanned row, one more when the
// cell above the scan is a wall too.
int wallRows(int row, int lastRow, int rows, int above) { return above >= 18 ? rows + 1 : lastRow - row + 1; }

void scanSides(cActor* a, const ScanLimits& s) {
  int colL = s.left / kCell, colR = s.right / kCell;
  int firstRow = s.top / kCell, lastRow = s.bottom / kCell, rows = lastRow - firstRow + 1;
  int aboveL = cActor::getTileAt(a, colL, firstRow - 1), aboveR = cActor::getTileAt(a, colR, firstRow - 1);
  // Stops at the first row with a wall on either side, so both flags are set only when both walls
  // lie in the same row. The scan codes keep the highest code met up to there.
  for (int row = firstRow; row <= lastRow && !a->wallLeft && !a->wallRight; ++row) {
    int left = cActor::getTileAt(a, colL, row), right = cActor::getTileAt(a, colR, row);
    if (left > a->leftScanCode) a->leftScanCode = left;
    if (left >= 18) a->wallLeft = 1, a->leftWallRows = wallRows(row, lastRow, rows, aboveL);
    if (right > a->rightScanCode) a->rightScanCode = right;
    if (right >= 18) a->wallRight = 1, a->rightWallRows = wallRows(row, lastRow, rows, aboveR);
  }
}

void pushOutOfWall(cActor* a, const ScanLimits& s) {
  // Walls on both sides leave no direction to push in, so both contacts are dropped and x stays.
  if (a->wallLeft && a->wallRight) {
    a->wallLeft = a->wallRight = 0;
    return;
  }
  // The limits already include the extra pixel. A body whose right edge is 124 has the limit 125
  // and moves by -5 to end at 119; a left edge of 115 moves by 5 to 120.
  if (a->wallRight) a->x += s.right / kCell * kCell - s.right;
  else if (a->wallLeft) a->x += (s.left / kCell + 1) * kCell - (s.left + 1);
  else return;
  cActor::probeTiles(a);
}

}  // namespace

void cActor::collideWithMap(cActor* a, bool move) {
  a->collideEnabled = 1;
  int depth = probeTiles(a);
  if (!a->bodyBox) return;
  ScanLimits s = scanLimits(a, hasTallScan(a) ? 30 : 15);
  a->wallLeft = a->wallRight = a->hitCeiling = 0;
  a->leftScanCode = a->rightScanCode = 0;
  if (move) {
    if (a->onSlope) settleVertically(a, depth, s.top);
    updateRects(a);
    // The limits must be read again after the vertical correction. The 30-pixel margin of
    // hasTallScan therefore counts only when move is false.
    s = scanLimits(a, 15);
  }
  scanSides(a, s);
  if (move && a->collideEnabled) pushOutOfWall(a, s);
  updateRects(a);
  const IntArray& b = bodyOf(a);
  a->bodyCentreX = (b[0] + b[2]) >> 1;
  a->bodyCentreY = (b[1] + b[3]) >> 1;
}

void cActor::dropToGround(cActor* a) {
  // A vy other than 0 makes probeTiles ask for vertical settling; with 0 the actor would not be
  // placed on a flat floor. The speed it had before is not restored.
  a->vy = 1;
  a->recomputeBoxes = 1;
  collideWithMap(a, true);
  a->vy = 0;
  // Boxes that do not follow y, and cells that read open below the map, would never end the
  // fall: the map's bottom row ends it.
  int rows = statics<cGameLevelStatics>().mapHeight;
  while (a->bodyBox && a->floorCode < 12 && a->floorCode != 5 && a->floorCode != 3 && a->y / kCell < rows &&
         (bodyOf(a)[3] + 1) / kCell < rows) {
    int before = a->y;
    // Half a cell per step, so no row of cells is passed without being read.
    a->y += 15;
    a->vy = 1;
    collideWithMap(a, true);
    a->vy = 0;
    // A floor that the collision step settles it back onto (a code-10 one) holds it: going on
    // would never end.
    if (a->y <= before) break;
  }
}

bool cActor::isBlocked(cActor* a) {
  updateRects(a);
  if (!a->bodyBox) return false;
  const IntArray& b = bodyOf(a);
  cActor* zone = statics<cGameCameraStatics>().cameraZone;
  if (zone && zone->bodyBox) {
    const IntArray& z = *zone->bodyBox;
    // The body must lie strictly inside the zone: sharing even one edge with it counts as blocked.
    if (!(b[0] > z[0] && b[2] < z[2] && b[1] > z[1] && b[3] < z[3])) return true;
  }
  a->leftScanCode = getTileAt(a, b[0] / kCell, b[1] / kCell);
  a->rightScanCode = getTileAt(a, b[2] / kCell, b[1] / kCell);
  a->leftFootCode = getTileAt(a, b[0] / kCell, b[3] / kCell);
  a->rightFootCode = getTileAt(a, b[2] / kCell, b[3] / kCell);
  return isSolid(a->leftScanCode) || isSolid(a->rightScanCode) || isSolid(a->leftFootCode) ||
         isSolid(a->rightFootCode);
}

namespace {

constexpr int kPushOutSteps = 4;

}  // namespace

void cActor::pushOutLeft(cActor* a, int, int right, int y) {
  a->wallLeft = 1;
  a->leftScanCode = 10;
  for (int i = 0, xr = right; i < kPushOutSteps; ++i) {
    // Each round sets the right edge just left of the cell it is in: 125 moves to 119, and a
    // further round goes a whole cell to 89. It ends once the cell at the body's left side is
    // open, or after four rounds.
    a->x += xr / kCell * kCell - 1 - xr;
    updateRects(a);
    if (!a->bodyBox) break;
    xr = bodyOf(a)[2];
    a->leftScanCode = getTileAt(a, bodyOf(a)[0] / kCell, y / kCell);
    if (a->leftScanCode < 10) break;
  }
  a->vx = 0;
}

void cActor::pushOutRight(cActor* a, int left, int, int y) {
  a->wallRight = 1;
  a->rightScanCode = 10;
  for (int i = 0, xl = left; i < kPushOutSteps; ++i) {
    // The left edge goes to the start of the next cell: 115 moves to 120, and from there each
    // further round adds 30.
    a->x += (xl + kCell) / kCell * kCell - xl;
    updateRects(a);
    if (!a->bodyBox) break;
    xl = bodyOf(a)[0];
    a->rightScanCode = getTileAt(a, bodyOf(a)[2] / kCell, y / kCell);
    if (a->rightScanCode < 10) break;
  }
  a->vx = 0;
}

bool cActor::isWallContactAhead(cActor* a) {
  if (a->vx < 0) return a->wallLeft;
  if (a->vx > 0) return a->wallRight;
  return a->facing == 1 ? a->wallLeft : a->wallRight;
}

// Goes by vx and not by facing, and looks right when vx is 0. One cell below 19 in the body's rows
// is enough to answer no.
bool cActor::isFullWallAhead(cActor* a) {
  const IntArray& b = bodyOf(a);
  int col = a->vx < 0 ? b[0] / kCell - 1 : b[2] / kCell + 1;
  for (int row = b[1] / kCell; row <= b[3] / kCell; ++row)
    if (getTileAt(a, col, row) < 19) return false;
  return true;
}

bool cActor::hasCode21Ahead(cActor* a) {
  const IntArray& b = bodyOf(a);
  int col = a->facing == 1 ? b[0] / kCell - 1 : b[2] / kCell + 1;
  for (int row = b[1] / kCell; row <= b[3] / kCell; ++row)
    if (getTileAt(a, col, row) == 21) return true;
  return false;
}

bool cActor::isLeftSideOpenFirst(cActor* a) {
  const IntArray& b = bodyOf(a);
  // Level kind 3 wraps every 510 px: the row is folded into the second band of 17 rows.
  int row = (b[1] % 510 + 510) / kCell;
  // Widens the search by one cell a round up to 120 pixels. Left is tested first and wins a tie,
  // and false also covers finding neither side open.
  for (int d = 30; d <= 120; d += 30) {
    a->leftScanCode = getTileAt(a, (b[0] - d) / kCell, row);
    a->rightScanCode = getTileAt(a, (b[2] + d) / kCell, row);
    if (a->leftScanCode < 10) return true;
    if (a->rightScanCode < 10) return false;
  }
  return false;
}

bool cActor::isWallOrLedgeAhead(cActor* a, bool far) {
  const IntArray& b = bodyOf(a);
  bool left = a->facing == 1;
  cActor* platform = statics<cActorStatics>().platformUnderPlayer;
  if (platform && platform->bodyBox) {
    const IntArray& p = *platform->bodyBox;
    if (left ? p[0] < b[0] : p[2] > b[2]) return true;
  }
  auto edge = [](int code) { return code == kOutside || code == 5; };
  int row = b[3] / kCell, col = left ? b[0] / kCell - 1 : b[2] / kCell + 1;
  if (!edge(getTileAt(a, col, row))) return false;
  // With far set and an opponent present, one matching cell is not enough: the column beyond it
  // must match too.
  if (far && statics<cActorStatics>().meleeOpponent) return edge(getTileAt(a, left ? col - 1 : col + 1, row));
  return true;
}

namespace {

// Walks the cells of a Bresenham line along its major axis; the end cell is not tested.
bool walkBlocked(cActor* a, int major, int majorEnd, int minor, int minorEnd, bool columnsMajor) {
  int dMajor = std::abs(majorEnd - major), dMinor = std::abs(minorEnd - minor);
  int stepMajor = majorEnd > major ? 1 : -1, stepMinor = minorEnd > minor ? 1 : -1;
  // Starting the error at half the length puts the minor steps mid-line: for 4 cells by 2, the
  // first minor step comes with the second major one.
  for (int err = dMajor >> 1;;) {
    int col = columnsMajor ? major : minor, row = columnsMajor ? minor : major;
    if (cActor::getTileAt(a, col, row) >= 12) {
      cActorStatics& s = statics<cActorStatics>();
      s.blockingCellX = col * kCell;
      s.blockingCellY = row * kCell;
      return true;
    }
    major += stepMajor;
    if (major == majorEnd) return false;
    err += dMinor;
    if (err > dMajor) minor += stepMinor, err -= dMajor;
  }
}

}  // namespace

bool cActor::isLineBlocked(cActor* a, int x1, int y1, int x2, int y2) {
  int c1 = x1 / kCell, r1 = y1 / kCell, c2 = x2 / kCell, r2 = y2 / kCell;
  if (std::abs(c2 - c1) > std::abs(r2 - r1)) return walkBlocked(a, c1, c2, r1, r2, true);
  // Columns differ no more than rows here, so equal rows mean one and the same cell. walkBlocked
  // would step past its end cell and not stop.
  if (r1 == r2) return false;
  return walkBlocked(a, r1, r2, c1, c2, false);
}

bool cActor::isViewBlocked(cActor* a, cActor* b) {
  // A removed actor has no body left to see or be seen by.
  if (!a->bodyBox || !b->bodyBox) return true;
  const IntArray &p = *a->bodyBox, &q = *b->bodyBox;
  return isLineBlocked(a, (p[0] + p[2]) >> 1, (p[1] + p[3]) >> 1, (q[0] + q[2]) >> 1, (q[1] + q[3]) >> 1);
}

namespace {

bool playerUnseen(cActor* guard, cActor* player) {
  const cActorStatics& s = statics<cActorStatics>();
  return player->state == 267 || player->state == 268 || player->state == 291 ||
         statics<cOmbristStatics>().fallingOut || cActor::isViewBlocked(guard, player) ||
         ((player->mode & 0x100) && s.globalModeFlag) || !cActor::isActive(guard) || !cActor::canSeePlayer(guard) ||
         guard->mode != 0;
}

void alertGuard(cActor* guard) {
  // A mode other than 0 makes playerUnseen answer true, so a guard is alerted once and not again
  // while the mode stands.
  guard->mode = 1;
  if (guard->type == 11) {
    cActor::setAnim(guard, 5);
  } else if (guard->type == 73) {
    bool charging = guard->params && (*guard->params)[0] == 3;
    cActor::setAnim(guard, charging ? 155 : 154);
    if (charging) guard->offsetX = guard->x + (guard->facing == 1 ? -60 : 60);
  }
}

// A player riding a type-69 carrier takes the guard along: the carrier stops and turns.
void stopPlayerCarrier(cActor* guard, cActor* player) {
  cActor* carrier = player->owner;
  if (!carrier || carrier->type != 69 || (carrier->state != 6 && carrier->state != 2)) return;
  guard->owner = carrier;
  carrier->vx = carrier->vy = carrier->ax = carrier->ay = 0;
  player->vx = player->vy = player->ax = player->ay = 0;
  cActor::setAnim(carrier, 7);
  carrier->mode = 1;
  guard->offsetX = carrier->x;
}

}  // namespace

bool cActor::checkSpotsPlayer(cActor* guard, cActor* player) {
  if (playerUnseen(guard, player)) return false;
  if (!isFacing(guard, player)) guard->facing = player->x >= guard->x ? 0 : 1;
  if (statics<cActorStatics>().globalModeFlag) {
    player->mode &= ~0x100;
    ObjectArray* ambient = statics<cGameActorStatics>().ambientActors;
    cActor* first = ambient && ambient->length > 0 ? static_cast<cActor*>((*ambient)[0]) : nullptr;
    // The zone takes a copy of the player's body box, and its script id comes from entry 4 of the
    // first ambient actor's params.
    if (first && first->params) spawnTriggerZone(player, (*first->params)[4], 0, 0, -1, -1);
  }
  alertGuard(guard);
  stopPlayerCarrier(guard, player);
  return true;
}
