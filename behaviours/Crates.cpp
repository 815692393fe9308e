// Type 15: crates the player cannot walk through but stands on, lands on and, the tall kind,
// climbs. A crate falls when nothing holds it up, rides a type-66 carrier and comes back home
// after it is broken, unless it was broken for good. params {word, home x, home y, for good}.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

constexpr int kCrate = 6;
constexpr int kBroken = 7;
constexpr int kInert = 9;
constexpr int kTall = 10;
constexpr int kFallSpeed = 4096;
constexpr int kDropSpeed = 3840;
constexpr int kCarryingPlatformType = 43;
constexpr int kLanded = 5;
constexpr int kJumpOff = 22;
constexpr int kClimb = 109;
constexpr int kPushing = 77;
constexpr int kDead = 50;

cActor*& platformLink() { return statics<cActorStatics>().platformUnderPlayer; }
bool isPlatform(const cActor* a) { return platformLink() == a; }
int left(const cActor* a) { return (*a->bodyBox)[0]; }
int top(const cActor* a) { return (*a->bodyBox)[1]; }
int right(const cActor* a) { return (*a->bodyBox)[2]; }
int middle(const cActor* a) { return ((*a->bodyBox)[1] + (*a->bodyBox)[3]) / 2; }
int halfWidth(const cActor* a) { return ((*a->bodyBox)[2] - (*a->bodyBox)[0]) / 2; }
bool bodiesTouch(const cActor* a, const cActor* b) { return cActor::rectsOverlap(a->bodyBox, b->bodyBox); }

// The player would otherwise stay supported by a crate that is gone.
void removeCrate(cActor* a) {
  if (isPlatform(a)) platformLink() = nullptr;
  cGame::removeActor(a);
}

// A crate placed broken has no params: it has no home and is gone for good.
void endBreak(cActor* a) {
  if (!cActor::isAnimOver(a)) return;
  if (actorlists::param(a, 3, 1) == 1) {
    removeCrate(a);
    return;
  }
  cActor::setAnim(a, kCrate);
  a->x = (*a->params)[1], a->y = (*a->params)[2];
}

// The type-43 platform carrying the player breaks a crate it runs into, for good.
void breakUnderCarryingPlatform(cActor* a) {
  const cActor* platform = platformLink();
  if (a->state != kCrate || !platform || platform->type != kCarryingPlatformType || platform->state != 1) return;
  if (!cActor::rectsOverlap(platform->bodyBox, a->bodyBox)) return;
  cActor::setAnim(a, kBroken);
  if (a->params && a->params->length > 3) (*a->params)[3] = 1;
}

// The player's body edge against the crate's side it is on; x unchanged when level with it.
void putAgainst(cActor* a, cActor* p) {
  if (p->x > a->x) p->x += a->x + halfWidth(a) - (*p->bodyBox)[0];
  else if (p->x < a->x) p->x += a->x - halfWidth(a) - (*p->bodyBox)[2];
}

bool jumpOffKeys(const cActor* p) {
  auto down = [](int32_t keys) { return cGame::isKeyHeld(keys) || cGame::isKeyPressed(keys); };
  return down(KeyBits::kUpMask) || (p->facing == 1 && down(0x2)) || (p->facing == 0 && down(0x8));
}

void landOn(cActor* a, cActor* p) {
  if (left(a) < p->x && p->x < right(a)) {
    platformLink() = a;
    cActor::setAnim(p, kLanded);
    p->y = top(a) + 1;
    p->vx = p->vy = p->ay = 0;
    if (jumpOffKeys(p)) cActor::setAnim(p, kJumpOff);
    return;
  }
  if (p->x != left(a) && p->x != right(a)) return;
  bool towardsCentre = (p->x <= a->x && p->vx > 0) || (p->x > a->x && p->vx < 0);
  if (towardsCentre) {
    int beside = halfWidth(a) + halfWidth(p);
    p->x = p->x <= a->x ? a->x - beside : a->x + beside;
    p->vx = p->ax = 0;
  }
  cActor::startFall(p, kDropSpeed);
}

bool pushesAgainst(cActor* a, cActor* p) {
  return cActor::isFacing(p, a) && p->y > middle(a) && std::abs(p->y - a->y) < 30;
}

void push(cActor* a, cActor* p, int state) {
  if (p->state == kPushing) {
    cActor::startCrateClimb(a, state);
  } else if (cOmbrist::isGroundState(p->state) && (bodiesTouch(p, a) || p->attached == a)) {
    p->vx = p->vy = 0;
    putAgainst(a, p);
    cActor::startCrateClimb(a, state);
  }
}

void arriveFromAbove(cActor* a, cActor* p) {
  if (platformLink() || p->y >= middle(a) || !cActor::pointInRect(p->x, p->y, a->bodyBox)) return;
  if (p->state == 20 && p->frame <= 1) return;
  if (cOmbrist::isAirborneState(p->state) || p->state == 34) {
    landOn(a, p);
  } else if (p->state == 62) {
    cActor::startFall(p, kDropSpeed);
  } else if (p->state == 63) {  // hanging from the crate's edge: let go beside it
    p->x += p->facing == 0 ? 15 : -15;
    p->facing ^= 1;
    cActor::setAnim(p, 0);
  }
}

bool keepsCrate(int state) { return state == 107 || state == 108 || state == 109 || state == 209; }

void meetPlayer(cActor* a, cActor* p, int state) {
  if (isPlatform(a)) {
    if (!keepsCrate(p->state) && !bodiesTouch(p, a)) platformLink() = nullptr;
    return;
  }
  if (std::abs(p->x - a->x) >= 90) return;
  if (std::abs(p->y - a->y) < 45) cActor::blockPlayer(a);
  if (pushesAgainst(a, p)) push(a, p, state);
  else arriveFromAbove(a, p);
}

void settle(cActor* a, bool hold) {
  bool ground = cActor::hasGroundBelow(a);
  if (!ground && !a->carrier && !hold) {
    a->vy = kFallSpeed;
    a->vx = 0;
  } else if (ground || hold) {
    a->onSlope = 1;
    a->ax = a->vy = 0;
  }
}

void ride(cActor* a, cActor* t) {
  if (cActor::pointInRect(a->x, a->y, t->bodyBox) && a->carrier != t) {
    a->carrier = t;
    a->vx = a->vy = 0;
    a->y = (*t->bodyBox)[1] + 1;
  }
  if (a->carrier == t && !bodiesTouch(a, t)) a->carrier = nullptr;
  if (a->carrier != t) return;
  a->x += t->vx >> 8;
  a->y += t->vy >> 8;
}

// A type-44 strike breaks a plain crate, which comes back home; type-66 platforms carry crates.
void meetDrawn(cActor* a) {
  bool struck = false;
  actorlists::forEachDrawn([a, &struck](cActor* t) {
    if (struck) return;
    if (t->type == 44 && t->state == 0 && a->state == kCrate && cActor::rectsOverlap(t->attackBox, a->bodyBox)) {
      cActor::setAnim(a, kBroken);
      struck = true;
    } else if (t->type == 66 && (t->state == 0 || t->state == 2)) {
      ride(a, t);
    }
  });
}

}  // namespace

void cActor::updateType15(cActor* a) {
  switch (a->state) {
    case kBroken: endBreak(a); break;
    case kInert: a->flags |= ActorFlag::kAlwaysAwake; break;
    case kTall:
      a->flags |= ActorFlag::kAlwaysAwake;
      killSoldiersTouched(a);
      [[fallthrough]];
    case kCrate:
    case 8:
      breakUnderCarryingPlatform(a);
      updateType15Body(a, a->state);
      break;
    default: break;
  }
  // Its boxes move only where this frame set them.
  a->recomputeBoxes = 0;
}

void cActor::updateType15Body(cActor* a, int state) {
  bool hold = state == kTall && actorlists::param(a, 0, -1) != -1;
  collideWithMap(a, true);
  cActor* p = actorlists::player();
  if (p && p->state == kDead) {
    setAttachedActor(p, nullptr);
    a->vx = 0;
    return;
  }
  if (a->flags & ActorFlag::kHidden) {
    removeCrate(a);
    return;
  }
  a->vx = 0;
  if (p && p->bodyBox) meetPlayer(a, p, state);
  settle(a, hold);
  meetDrawn(a);
}

void cActor::startCrateClimb(cActor* a, int state) {
  cActor* p = actorlists::player();
  updateRects(p);
  putAgainst(a, p);
  if (a->state != kTall || getTileAt(a, a->x / 30, top(a) / 30 - 1) != 0) return;
  setAnim(a, state);
  p->vx = p->vy = 0;
  setAnim(p, kClimb);
  setAttachedActor(p, nullptr);
  a->timer = 0;
  p->x = p->x > a->x ? right(a) : left(a);
  platformLink() = a;
}
