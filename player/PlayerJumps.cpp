// Jumps, falls and landing of the on-foot player.

#include "player/cOmbrist.h"

// A rising player under a solid head cell: a ceiling two cells up ends the rise, and a solid cell
// beside the feet stops the sideways drift.
void cOmbrist::checkAirborneBumps(cOmbrist* p) {
  if (p->headCode < 20 || p->vy >= 0 || statics<cActorStatics>().dropThroughLimit != 0) return;
  p->y -= 60;
  probeTiles(p);
  p->y += 60;
  if (p->headCode >= 20) startFall(p, 0);
  updateRects(p);
  if (!p->bodyBox) return;
  IntArray& box = *p->bodyBox;
  if (p->vx > 0 && getTileAt(p, (box[2] + 1) / 30, box[3] / 30) >= 20) {
    p->ax = p->vx = 0;
    p->x -= 15;
  } else if (p->vx < 0 && getTileAt(p, (box[0] - 1) / 30, box[3] / 30) >= 20) {
    p->ax = p->vx = 0;
    p->x += 15;
  }
}
