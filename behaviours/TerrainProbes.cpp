// What lies around an actor's feet (walls and ledges ahead and behind, obstacles, deadly cells),
// whether it sees the player, and whether a patrol should turn.

#include "actors/cActor.h"
#include "game/cGameActorStatics.h"
#include "runtime/Array.h"

namespace {

bool isSolid(int code) { return code >= 12; }
bool isFloorCode(int code) { return code == 20 || code == 5; }

int feetRow(const cActor* a) { return a->y / 30; }
int columnAhead(const cActor* a) { return a->x / 30 + (a->facing == 1 ? -1 : 1); }
int columnBehind(const cActor* a) { return a->x / 30 + (a->facing == 1 ? 1 : -1); }

// The three cells above the feet row, where a body meets a wall.
bool wallInColumn(cActor* a, int col) {
  for (int row = feetRow(a) - 3; row < feetRow(a); ++row)
    if (isSolid(cActor::getTileAt(a, col, row))) return true;
  return false;
}

// The row of the cell the body stands on.
int floorRow(const IntArray& box) { return (box[3] + 15) / 30; }

bool isNearCarrierEnd(const cActor* a, const cActor* carrier) {
  if (!carrier || carrier->type != 51 || !carrier->bodyBox) return false;
  const IntArray& box = *carrier->bodyBox;
  return (box[2] - 30 < a->x && a->x < box[2]) || (box[0] < a->x && a->x < box[0] + 30);
}

// Only the front end of a type-51 carrier is a ledge to its rider; any other carrier has none.
bool isNearCarrierFront(const cActor* a, const cActor* carrier) {
  if (carrier->type != 51 || !carrier->bodyBox) return false;
  const IntArray& box = *carrier->bodyBox;
  if (a->facing == 1) return box[0] < a->x && a->x < box[0] + 30;
  return box[2] - 30 < a->x && a->x < box[2];
}

}  // namespace

// A rider goes where its carrier goes: no wall stops it.
bool cActor::isWallAhead(cActor* a) { return !a->carrier && wallInColumn(a, columnAhead(a)); }

bool cActor::isWallBehind(cActor* a) { return wallInColumn(a, columnBehind(a)); }

bool cActor::isWallJustBehind(cActor* a) { return isSolid(getTileAt(a, columnBehind(a), feetRow(a) - 1)); }

// The one-way platform code 5 blocks as well as the solid codes.
bool cActor::isObstacleAhead(cActor* a) { return getTileAt(a, columnAhead(a), feetRow(a)) >= 5; }

bool cActor::isOnDeadlyTile(cActor* a) { return getTileAt(a, a->x / 30, feetRow(a)) == 2; }

bool cActor::isLedgeAhead(cActor* a) {
  if (a->carrier) return isNearCarrierFront(a, a->carrier);
  if (!a->bodyBox) return false;
  const IntArray& box = *a->bodyBox;
  int col = a->facing == 1 ? box[0] / 30 - 1 : box[2] / 30 + 1;
  return !isFloorCode(getTileAt(a, col, floorRow(box)));
}

bool cActor::isLedgeBehind(cActor* a) {
  if (isNearCarrierEnd(a, a->carrier)) return true;
  if (!a->bodyBox) return false;
  const IntArray& box = *a->bodyBox;
  int col = a->facing == 1 ? box[2] / 30 + 1 : box[0] / 30 - 1;
  return !isFloorCode(getTileAt(a, col, floorRow(box)));
}

// In range, in plain view between the two body centres, and not in the two states in which the
// player cannot be made out.
bool cActor::canSeePlayer(cActor* a) {
  cActor* p = statics<cGameActorStatics>().player;
  if (!p || !a->bodyBox || !p->bodyBox) return false;
  return checkAttackRanges(a, p) && !isViewBlocked(a, p) && p->state != 284 && p->state != 285;
}

// A walker that meets a ledge while it moves is nudged 3 px on in its facing as it turns.
bool cActor::shouldTurnAround(cActor* a, int originX, int leftCells, int rightCells) {
  bool ledge = isLedgeAhead(a);
  if (!ledge && !isWallAhead(a)) {
    int d = (a->x - originX) / 30;
    return (d < -leftCells && a->facing == 1) || (d > rightCells && a->facing == 0);
  }
  if (ledge && a->vx != 0) a->x += a->facing == 1 ? -3 : 3;
  return true;
}
