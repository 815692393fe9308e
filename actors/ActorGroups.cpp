// Actors moving in relation to others: a leader's followers, the player's ground move and
// platform landing, copied path points, a jump at the player below, and small state resets.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/Waypoint.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"

namespace {

using actorlists::param;
using actorlists::player;

// Moves actors by their relation to another one. Leaders find their followers through ids kept in
// their parameters, where -1 or an absent parameter means no follower, and look them up anew on
// each call, so no pointer to a follower is kept. The routines for the player write his speed,
// state and position directly and share platformUnderPlayer, which landPlayerOnPlatform sets and
// startGroundMove accepts in place of ground.
cActor* linkedActor(const cActor* leader, int slot) {
  int id = param(leader, slot, -1);
  return id == -1 ? nullptr : cGame::findActorById(id);
}

void placeAtOffset(cActor* f, const cActor* leader) {
  f->x = leader->x + f->offsetX;
  f->y = leader->y + f->offsetY;
}

}  // namespace

void cActor::updateGroupFollowers(cActor* leader) {
  struct Slot {
    int alive, dead, bit;
  };
  static constexpr Slot kSlots[4] = {{13, 16, 2}, {17, 20, 4}, {17, 20, 8}, {21, 24, 16}};
  for (int k = 0; k < 4; ++k) {
    cActor* f = linkedActor(leader, k);
    // A follower gets its next animation only after the current one has ended, so a death shows in
    // stateBits with that delay.
    if (!f || !isAnimOver(f)) continue;
    bool dead = f->health < 1;
    setAnim(f, dead ? kSlots[k].dead : kSlots[k].alive);
    if (dead) leader->stateBits |= kSlots[k].bit;
  }
}

void cActor::moveFollowersWithLeader(cActor* leader) {
  for (int k = 0; k < 4; ++k)
    if (cActor* f = linkedActor(leader, k)) placeAtOffset(f, leader);
  cActor* extra = linkedActor(leader, 14);
  if (!extra) return;
  placeAtOffset(extra, leader);
  if (extra->state == 3 && isAnimOver(extra))
    extra->flags = (extra->flags & ~ActorFlag::kAlwaysAwake) | ActorFlag::kDormant | ActorFlag::kHidden;
}

void cActor::cloneWaypoints(cActor* a) {
  for (int i = 1; i <= 4; ++i) {
    // The ids in parameters 1 to 4 are replaced by those of the copies, so the original points
    // stay untouched. An unknown point is skipped, but a failed copy ends the loop.
    Waypoint* point = param(a, i, -1) >= 0 ? Waypoint::findById(param(a, i, -1)) : nullptr;
    if (!point) continue;
    Waypoint* copy = Waypoint::createCopy(point, a->x, statics<cGameLevelStatics>().level);
    if (!copy) return;
    (*a->params)[i] = copy->id;
    ++a->workValue0;
  }
}

namespace {

bool sideScanSlows(int code) { return code >= 18 && code <= 23; }

}  // namespace

bool cActor::startGroundMove(cActor* p) {
  p->vy = 0;
  cOmbristStatics& ps = statics<cOmbristStatics>();
  if (!p->onGround && !statics<cActorStatics>().platformUnderPlayer) {
    ps.allowJump = ps.allowItemUse = 0;
    return false;
  }
  bool left = p->facing == 1;
  bool free = left ? p->leftFootCode < 12 && !p->wallLeft : p->rightFootCode < 12 && !p->wallRight;
  if (p->floorCode > 18 && free) {
    setAnim(p, 26);
    p->vx = left ? -1792 : 1792;
  } else {
    // This has to come before setAnim, while the state still tells whether the run is new or goes
    // on.
    if (p->state != 12) ps.runFrames = 0;
    setAnim(p, 12);
    int speed = sideScanSlows(left ? p->leftScanCode : p->rightScanCode) ? 768 : 3840;
    p->vx = left ? -speed : speed;
  }
  // The vertical speed is half the horizontal one: running right at 3840 on code 14 gives 1920
  // downwards, and running left gives -1920, which is then cut to 0.
  if (p->floorCode == 14 || p->floorCode == 15) p->vy = p->vx >> 1;
  else if (p->floorCode == 16 || p->floorCode == 17) p->vy = -p->vx >> 1;
  // Slopes are never climbed by this speed.
  if (p->vy < 0) p->vy = 0;
  // The zone test comes last because it judges the final speed on both axes.
  clampSpeedToZone(p);
  return true;
}

void cActor::landPlayerOnPlatform(cActor* t) {
  cActor* p = player();
  statics<cActorStatics>().platformUnderPlayer = t;
  if (!p) return;
  p->ay = p->vy = p->vx = 0;
  setAnim(p, 61);
  // The side he comes from picks the edge: to the right of t->x he faces 1 and is put on the right
  // edge.
  p->facing = p->x > t->x ? 1 : 0;
  p->timer = 40;
  if (!t->bodyBox) return;
  p->x = p->facing == 1 ? (*t->bodyBox)[2] : (*t->bodyBox)[0];
  p->y = (*t->bodyBox)[1];
}

void cActor::attachPlayerToLinkedActor(cActor* a) {
  cActor* p = player();
  if (!p) return;
  p->ax = p->ay = p->vx = p->vy = 0;
  if (a->bodyBox) p->x = ((*a->bodyBox)[0] + (*a->bodyBox)[2]) >> 1;
  // The fade below starts even if no linked actor is found.
  if (cActor* linked = cGame::findActorById(a->linkedId)) setAttachedActor(p, linked);
  cGameHudStatics& h = statics<cGameHudStatics>();
  h.fadeOut = true;
  h.fadeIn = false;
  h.fadeStep = 16;
  h.fadeLevel = 0;
}

bool cActor::aimJumpAtPlayerBelow(cActor* a) {
  cActor* p = player();
  if (!p) return false;
  int dy = p->y - a->y, adx = std::abs(a->x - p->x);
  // These bounds also keep dy positive for the divisions below.
  if (dy <= 225 || dy >= 285 || adx >= 150) return false;
  // For adx 100 and dy 250 the speed is 716 and arcStep, rounded up, is 36, so offsetY ends 468
  // above its first value. The speed carries no direction, since adx is absolute.
  a->jumpSpeed = adx * 1792 / dy;
  a->offsetX = p->x;
  a->offsetY = p->y + 48;
  a->arcStep = (dy + 6) / 7;
  a->offsetY -= 13 * a->arcStep;
  a->arcCount = 0;
  return true;
}

void cActor::updateSolidFlag(cActor* a) {
  cActor* platform = statics<cActorStatics>().platformUnderPlayer;
  // The flag is set or cleared on each call, so a value written elsewhere lasts only until the
  // next one.
  bool passable = statics<cActorStatics>().dropThroughLimit != 0 || (platform && platform->type == 51) ||
                  a->state == 16 || a->state == 20 || a->state == 24;
  if (passable) a->flags &= ~ActorFlag::kSolid;
  else a->flags |= ActorFlag::kSolid;
}

void cActor::resetStateWhenPlayerLeaves(cActor* a) {
  cActor* p = player();
  if (p && !rectsOverlap(p->bodyBox, a->bodyBox)) setAnim(a, 0);
}

void cActor::enterState10(cActor* a) { setAnim(a, 10); }
