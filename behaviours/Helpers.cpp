// Spawn and icon helpers the behaviours share.

#include "actors/cActor.h"

// An icon already shown is neither moved nor changed.
void cActor::showIcon(cActor* actor, int anim, int x, int y) {
  if (actor->icon) return;
  cActor* icon = spawn(actor, 14, 10, anim, 302);
  actor->icon = icon;
  statics<cActorStatics>().lastSpawned = nullptr;
  if (!icon) return;
  icon->x = x;
  icon->y = y;
  icon->facing = 0;
}
