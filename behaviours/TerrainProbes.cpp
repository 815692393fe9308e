// What lies at an actor's feet: obstacles ahead and deadly cells.

#include "actors/cActor.h"

namespace {

int feetRow(const cActor* a) { return a->y / 30; }
int columnAhead(const cActor* a) { return a->x / 30 + (a->facing == 1 ? -1 : 1); }

}  // namespace

// The one-way platform code 5 blocks as well as the solid codes.
bool cActor::isObstacleAhead(cActor* a) { return getTileAt(a, columnAhead(a), feetRow(a)) >= 5; }

bool cActor::isOnDeadlyTile(cActor* a) { return getTileAt(a, a->x / 30, feetRow(a)) == 2; }
