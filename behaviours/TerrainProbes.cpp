// What lies at an actor's feet (obstacles ahead, deadly cells, ledges behind) and whether it sees the
// player.

#include "actors/cActor.h"
#include "game/cGameActorStatics.h"
#include "runtime/Array.h"

namespace {

int feetRow(const cActor* a) { return a->y / 30; }
int columnAhead(const cActor* a) { return a->x / 30 + (a->facing == 1 ? -1 : 1); }

}  // namespace

// The one-way platform code 5 blocks as well as the solid codes.
bool cActor::isObstacleAhead(cActor* a) { return getTileAt(a, columnAhead(a), feetRow(a)) >= 5; }

bool cActor::isOnDeadlyTile(cActor* a) { return getTileAt(a, a->x / 30, feetRow(a)) == 2; }

namespace {

bool isFloorCode(int code) { return code == 20 || code == 5; }

bool isNearCarrierEnd(const cActor* a, const cActor* carrier) {
  if (!carrier || carrier->type != 51 || !carrier->bodyBox) return false;
  const IntArray& box = *carrier->bodyBox;
  return (box[2] - 30 < a->x && a->x < box[2]) || (box[0] < a->x && a->x < box[0] + 30);
}

}  // namespace

bool cActor::isLedgeBehind(cActor* a) {
  if (isNearCarrierEnd(a, a->carrier)) return true;
  if (!a->bodyBox) return false;
  const IntArray& box = *a->bodyBox;
  int col = a->facing == 1 ? box[2] / 30 + 1 : box[0] / 30 - 1;
  return !isFloorCode(getTileAt(a, col, (box[3] + 15) / 30));
}

// In range, in plain view between the two body centres, and not in the two states in which the
// player cannot be made out.
bool cActor::canSeePlayer(cActor* a) {
  cActor* p = statics<cGameActorStatics>().player;
  if (!p || !a->bodyBox || !p->bodyBox) return false;
  return checkAttackRanges(a, p) && !isViewBlocked(a, p) && p->state != 284 && p->state != 285;
}
