// Type 66: platforms released by another actor, platforms that give way under the player, hang
// and ride points, platforms that appear on a cycle or with the boss's phase, and the switch that
// removes a hang point. They share platformUnderPlayer as the player's link to its platform.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

// Runs one step of a single actor per call: updateType66 picks a handler by the range its state
// falls in, and the handler moves on by starting the animation whose number is the next state. The
// state is therefore both the kind of platform and its progress. All kinds share one link to the
// player's platform, so a handler checks that the link is its own before clearing it. Motion and
// animation of the player are written directly from here.
constexpr int kFallSpeed = 3840;
constexpr int kBossMode = 999;
constexpr int kBossPhase = 8;

cActor*& platformLink() { return statics<cActorStatics>().platformUnderPlayer; }
bool isPlatform(const cActor* a) { return platformLink() == a; }
bool touches(cActor* a, cActor* p) { return cActor::rectsOverlap(p->bodyBox, a->bodyBox); }
bool airborne(const cActor* p) { return cOmbrist::isAirborneState(p->state); }
// Gives up the link only if this actor holds it, so one platform cannot detach the player from
// another. Unlike dropPlayer it starts no fall.
void unlink(cActor* a) {
  if (isPlatform(a)) platformLink() = nullptr;
}
void dropPlayer(cActor* a, cActor* p, int vy) {
  if (!isPlatform(a)) return;
  platformLink() = nullptr;
  cActor::startFall(p, vy);
}
void endAnimInto(cActor* a, int next) {
  if (cActor::isAnimOver(a)) cActor::setAnim(a, next);
}
// Only raises a player who is below the platform's layer: with the platform on 40 and the player
// on 20 the player goes to 100, with the platform on 100 to 101. Equal layers are left alone.
void drawAbove(cActor* a, cActor* p) {
  if (p->layer < a->layer) p->layer = a->layer < 100 ? 100 : a->layer + 1;
}

// A missing linked actor is in no state.
int linkedState(cActor* a) {
  int id = actorlists::param(a, 0, -1);
  cActor* l = id != -1 ? cGame::findActorById(id) : nullptr;
  return l ? l->state : -1;
}
void forgetLink(cActor* a) {
  if (a->params && a->params->length > 0) (*a->params)[0] = -1;
}

// --- released platform, states 0-5 ---

void waitForRelease(cActor* a, cActor* p) {
  int l = linkedState(a);
  // States 3 and 4 release the platform once and for all, so the link is forgotten. State 1 keeps
  // it, so that readyPlatform can still go back to waiting when the linked actor returns to state
  // 0.
  if (l == 3 || l == 4) forgetLink(a);
  if (l == 3 || l == 4 || l == 1) cActor::setAnim(a, 1);
  dropPlayer(a, p, 0);
}

void landOnReady(cActor* a, cActor* p) {
  if (!isPlatform(a)) {
    if (!cActor::rectsOverlap(p->bodyBox, a->attackBox) || !airborne(p)) return;
    p->x = a->x;
    p->y = (*a->bodyBox)[1] + 1;
    cActor::setAnim(p, 209);
    platformLink() = a;
    drawAbove(a, p);
    p->vx = p->vy = 0;
    return;
  }
  drawAbove(a, p);
  if (p->state == 0) cActor::setAnim(a, 3);
  // Landing puts the player in 209, during which the boxes need not touch. Without that exception
  // the link could be lost right after it was made.
  if (!touches(a, p) && p->state != 209) platformLink() = nullptr;
}

void readyPlatform(cActor* a, cActor* p) {
  int l = linkedState(a);
  // Going back to 0 with the link forgotten leaves waitForRelease with state -1, which never
  // releases.
  if (l == 3 || l == 4) {
    cActor::setAnim(a, 0);
    forgetLink(a);
  } else if (l == 0) {
    cActor::setAnim(a, 0);
  } else {
    landOnReady(a, p);
  }
}

void tipping(cActor* a, cActor* p) {
  if (isPlatform(a) && !touches(a, p)) platformLink() = nullptr;
  if (!cActor::isAnimOver(a)) return;
  unlink(a);
  cActor::setAnim(a, 4);
}

// The path is 0, 1, 2, 3, 4, 5 and back to 2, so after tipping it is ready again without another
// release. States 0, 1, 4 and 5 drop a linked player on every call.
void releasedPlatform(cActor* a, cActor* p) {
  switch (a->state) {
    case 0: waitForRelease(a, p); break;
    case 1: endAnimInto(a, 2), dropPlayer(a, p, 0); break;
    case 2: readyPlatform(a, p); break;
    case 3: tipping(a, p); break;
    case 4: endAnimInto(a, 5), dropPlayer(a, p, 0); break;
    case 5: endAnimInto(a, 2), dropPlayer(a, p, 0); break;
    default: break;
  }
}

// --- falling platform, states 6-10: params {frames it holds, running count} ---

void takePlayer(cActor* a, cActor* p) {
  cActor::setAnim(a, 7);
  platformLink() = a;
  p->vx = a->vx, p->vy = a->vy, p->ax = a->ax, p->ay = a->ay;
  // A player in state 11 or 12 keeps its own height and animation and takes over only the
  // platform's motion.
  if (p->state != 11 && p->state != 12) {
    p->y = a->y;
    cActor::setAnim(p, 0);
  }
  if (a->params && a->params->length > 1) (*a->params)[1] = (*a->params)[0];
}

void holdPlayer(cActor* a, cActor* p) {
  bool touching = touches(a, p);
  if (touching && !platformLink()) platformLink() = a;
  else if (!touching) unlink(a);
  if (!a->params || a->params->length < 2) return;
  // The count runs down even when the player has stepped off. From 3 it reaches -1 on the fourth
  // call, and the platform then gives way as soon as its animation is over. With fewer than two
  // params it holds for good.
  if (--(*a->params)[1] < 0 && cActor::isAnimOver(a)) cActor::setAnim(a, 8);
}

void fall(cActor* a, cActor* p) {
  // Looks at the tile one column to the side it faces and one row down: x 95, y 100 with facing 0
  // gives column 2, row 4. The 15-unit step below is half a tile, so no row is skipped.
  int col = a->x / 30 + (a->facing == 0 ? -1 : 1);
  if (cActor::getTileAt(a, col, a->y / 30 + 1) >= 12) {
    cActor::setAnim(a, 10);
    a->vy = a->ay = 0;
    return;
  }
  a->y += 15;
  a->ay = 2048;
  a->vy = kFallSpeed;
  if (isPlatform(a)) cActor::startFall(p, kFallSpeed);
}

void fallingPlatform(cActor* a, cActor* p) {
  switch (a->state) {
    case 6:
      if (touches(a, p)) takePlayer(a, p);
      break;
    case 7: holdPlayer(a, p); break;
    case 8:
      if (cActor::isAnimOver(a)) cActor::setAnim(a, 9), unlink(a);
      break;
    case 9: fall(a, p); break;
    default:
      // The link is cleared before removal, or it would go on pointing at a removed actor.
      if (cActor::isAnimOver(a)) unlink(a), cGame::removeActor(a);
      break;
  }
  a->recomputeBoxes = 0;  // it moves by its own steps, not by its frames
}

// --- hang and ride points, states 11-13 ---

bool isHanging(int s) { return s == 236 || s == 239; }

// Three ways to arrive: from below the box into 209, already hanging (236 to 237, 239 to 240), or
// otherwise into 228 on a state 12 point and 0 on others. Only that last case keeps the player's
// x; y is snapped in all of them.
void catchOnPoint(cActor* a, cActor* p) {
  if (p->y > (*a->bodyBox)[3]) {
    cActor::setAnim(p, 209);
    p->vx = p->vy = 0;
    p->x = a->x;
  } else if (isHanging(p->state)) {
    cActor::setAnim(p, p->state == 236 ? 237 : 240);
    p->vy = 0;
    p->x = a->x;
  } else {
    p->vx = p->vy = 0;
    if (a->state == 12) {
      p->x = a->x, p->y = a->y;
      cActor::setAnim(p, 228);
    } else {
      cActor::setAnim(p, 0);
    }
  }
  p->y = a->y;
  platformLink() = a;
  cActor::showAttachIcon(a);
}

bool jumpKeyHeld(const cActor* p) {
  return cGame::isKeyHeld(KeyBits::kUpMask) || (p->facing == 1 && cGame::isKeyHeld(0x2)) ||
         (p->facing == 0 && cGame::isKeyHeld(0x8));
}
// No target counts as faced. At equal x, only a player whose facing is not 1 faces it.
bool facesAttached(const cActor* p) {
  const cActor* t = p->attached;
  return !t || (p->facing == 1 ? t->x < p->x : t->x >= p->x);
}
bool mayJumpFrom(cActor* a, cActor* p) {
  switch (p->state) {
    // Includes 235 and 238, which the jump itself starts, so a key kept down does not restart it.
    case 238: case 235: case 239: case 236: case 43: case 252: case 147: return false;
    default: break;
  }
  if (!isPlatform(a) && !cActor::touchesPlayerInState(a)) return false;
  if (!p->attached && a->state == 13) return false;
  return !cOmbrist::isTargetInReach(p) && facesAttached(p);
}

void hangPoint(cActor* a, cActor* p) {
  cActor::checkCarryPrompt(a);
  if (cActor::rectsOverlap(p->bodyBox, a->attackBox) && p->vy > 0 && isHanging(p->state)) cActor::showAttachIcon(a);
  // State 13 catches nobody; a hanging player whose position is inside it starts to fall at the
  // current speed instead, unless attached to another actor.
  if (!isPlatform(a) && a->state != 13 && touches(a, p) && (airborne(p) || isHanging(p->state))) {
    catchOnPoint(a, p);
  } else if (a->state == 13 && cActor::pointInRect(p->x, p->y, a->bodyBox) && (!p->attached || p->attached == a) &&
             isHanging(p->state)) {
    cActor::startFall(p, p->vy);
  }
  if (jumpKeyHeld(p) && mayJumpFrom(a, p)) {
    cActor::setAnim(p, p->state == 237 ? 238 : 235);
    cActor::removeIcon(a);
  }
  // Catching tests the body box but letting go tests the attack box, and 209 again keeps the link.
  if (isPlatform(a) && !cActor::rectsOverlap(p->bodyBox, a->attackBox) && p->state != 209) {
    platformLink() = nullptr;
    cActor::removeIcon(a);
  }
}

// --- appearing platform, states 14 and 18-22: params {frames hidden, frames shown} ---

// Without the boss there is no phase to show in.
bool bossInPhase() {
  const cActor* boss = statics<cGameActorStatics>().leaderActor;
  return boss && boss->subState == kBossPhase;
}
// A platform placed shown has no shown count: it stays shown for good.
int shownFrames(const cActor* a) { return actorlists::param(a, 1, -1); }

void catchOnPole(cActor* a, cActor* p) {
  // A player linked to another platform is not taken over.
  if (platformLink() && !isPlatform(a)) return;
  if (airborne(p) && touches(a, p)) {
    cActor::setAnim(p, p->state == 264 ? 262 : 260);
    p->vx = p->vy = p->ax = p->ay = 0;
    p->x = a->x, p->y = a->y;
    platformLink() = a;
  }
  if (isPlatform(a) && !touches(a, p) && p->state != 261 && p->state != 259) platformLink() = nullptr;
}

void shownPlatform(cActor* a, cActor* p) {
  catchOnPole(a, p);
  if (a->mode == kBossMode) {
    // In boss mode the platform skips state 21 and hides directly, dropping the player at once. A
    // timed one plays 21 first and drops the player when that ends.
    if (a->state == 19 && !bossInPhase()) cActor::setAnim(a, 18), dropPlayer(a, p, kFallSpeed);
  } else if (a->state == 19 && shownFrames(a) >= 0) {
    if (--a->timer <= 0) cActor::setAnim(a, 21);
  }
  if (a->state == 21 && cActor::isAnimOver(a)) cActor::setAnim(a, 18), dropPlayer(a, p, kFallSpeed);
}

// The cycle is 14 hidden, 20, 19 shown, 21, 18 and back to 14. The timer is loaded on entering 19
// and 14, so a shown count of 50 leads to 21 on the fiftieth call in 19.
void appearingPlatform(cActor* a, cActor* p) {
  switch (a->state) {
    case 14:
      if (a->mode == kBossMode ? bossInPhase() : --a->timer <= 0) cActor::setAnim(a, 20);
      break;
    case 20:
      if (cActor::isAnimOver(a)) cActor::setAnim(a, 19), a->timer = shownFrames(a);
      break;
    case 18:
      if (cActor::isAnimOver(a)) cActor::setAnim(a, 14), a->timer = actorlists::param(a, 0);
      break;
    default: shownPlatform(a, p); break;
  }
}

// --- switch, states 15 and 16 ---

void removeHangPoint(cActor* a) {
  int id = actorlists::param(a, 0, -1);
  cActor* point = id != -1 ? cGame::findActorById(id) : nullptr;
  // The id may name some other actor or a point in another state; only a type 66 actor in state 12
  // is removed.
  if (!point || point->type != 66 || point->state != 12) return;
  unlink(point);  // the player must not stay supported by a removed point
  cGame::removeActor(point);
}

void hangPointSwitch(cActor* a, cActor* p) {
  if (a->state == 15) {
    if (touches(a, p)) cActor::setAnim(a, 16);
  } else if (cActor::isAnimOver(a)) {
    removeHangPoint(a);
    a->flags |= ActorFlag::kAnimStopped | ActorFlag::kDormant;
  }
}

}  // namespace

void cActor::showAttachIcon(cActor* a) {
  cActor* p = actorlists::player();
  // Callers may ask on every frame; the icon test keeps a second one from being made.
  if (p && p->attached && !a->icon) showIcon(a, 1, a->x, a->y - 60);
}

// The first three tests give only upper bounds, so their order matters. State 17 and those above
// 22 do nothing, and without a player no timer or animation step advances here.
void cActor::updateType66(cActor* a) {
  cActor* p = actorlists::player();
  if (!p) return;
  int s = a->state;
  if (s <= 5) releasedPlatform(a, p);
  else if (s <= 10) fallingPlatform(a, p);
  else if (s <= 13) hangPoint(a, p);
  else if (s == 15 || s == 16) hangPointSwitch(a, p);
  else if (s == 14 || (s >= 18 && s <= 22)) appearingPlatform(a, p);
}
