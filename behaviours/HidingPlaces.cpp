// The closet and the gate (type 27), the hiding slot, the chained trap and the breakable object
// (type 76), and the crowd's figures (type 45). A closet hides the player who enters it by the up
// key while no enemy is in view; a gate opens while its switch is down and closes after its open
// time; a slot hides the grounded player standing in it; a figure hides the player standing
// against it until a script turns hiding off for the level, when the figures start to wander.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "framework/KSLibMath.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"

namespace {

using actorlists::player;

constexpr int kPromptAnim = 7;
constexpr int kPromptHeight = 115;
constexpr int kSoldierType = 11;
constexpr int kPushReach = 50;
constexpr int kSwitchType = 58;
constexpr int kPlayerLayer = 100;
constexpr int kInsideLayer = -2;
constexpr int kModeHidden = 8;

// The player's side of the closet.
enum : int { kEnteringCloset = 267, kLeavingCloset = 269 };

enum : int { kClosetIdle = 0, kDoorOpening = 1, kDoorClosing = 2, kClosetStrike = 3 };
enum : int { kGateClosed = 4, kGateOpen = 5, kGateHeld = 6, kGateClosing = 7 };

int lastFrame(const cActor* a) {
  const Brevix* s = a->sprite;
  if (!s || !s->animFrameCount || a->state < 0 || a->state >= s->animFrameCount->length) return 0;
  return static_cast<uint8_t>((*s->animFrameCount)[a->state]) - 1;
}
bool onLastFrame(const cActor* a) { return a->frame == lastFrame(a); }
void holdLastFrame(cActor* a) {
  a->frame = lastFrame(a);
  a->frameTimer = 0;
}

bool overlapsPlayer(cActor* a) {
  cActor* p = player();
  return p && cActor::rectsOverlap(p->bodyBox, a->bodyBox);
}

bool playerMayEnter(cActor* c) {
  int s = player()->state;
  return s != kEnteringCloset && s != 89 && s != 90 && overlapsPlayer(c) && !cActor::anyLiveEnemyInView();
}

void showPrompt(cActor* c) {
  if (!c->icon || c->icon->state != kPromptAnim) {
    cActor::removeIcon(c);
    cActor::showIcon(c, kPromptAnim, c->x, c->y - kPromptHeight);
  }
  if (!c->icon) return;
  c->icon->x = c->x;
  c->icon->y = c->y - kPromptHeight;
}

void closetIdle(cActor* c) {
  if (!player() || !playerMayEnter(c)) {
    cActor::removeIcon(c);
    return;
  }
  if (cGame::isKeyPressed(KeyBits::kUpMask)) {
    cActor* p = player();
    p->owner = c;
    p->vx = p->vy = 0;
    cActor::setAnim(p, kEnteringCloset);
    cActor::removeIcon(c);
    cGame::resetKeys();
  } else if (c->mode == 1) {
    showPrompt(c);
  }
}

void doorOpening(cActor* c) {
  cActor::removeIcon(c);
  cActor* p = player();
  bool inside = p && p->layer == kInsideLayer;
  if (!cActor::isAnimOver(c) && !(inside && onLastFrame(c))) return;
  holdLastFrame(c);
  if (!inside) return;
  cActor::setAnim(p, kLeavingCloset);
  p->layer = kPlayerLayer;
}

void doorClosing(cActor* c) {
  if (!cActor::isAnimOver(c) && !onLastFrame(c)) return;
  cActor* p = player();
  if (p && p->owner == c) {
    p->x = c->x;
    holdLastFrame(c);
  } else {
    cActor::setAnim(c, kClosetIdle);
  }
}

void closetStrike(cActor* c) {
  cActor* p = player();
  if (p && p->owner == c) {
    p->owner = nullptr;
    p->layer = kPlayerLayer;
  }
  if (cActor::isAnimOver(c)) holdLastFrame(c);
}

// params: [0] the switch's id, [1] the open time in ms, [2] ms counted while open.
void gateClosed(cActor* g) {
  g->flags = ActorFlag::kSolid;
  IntArray& p = *g->params;
  if (p[0] == -1 || p[1] < 0) return;
  cActor* s = cGame::findActorById(p[0]);
  if (!s || s->type != kSwitchType || !cActor::isAttackState(s)) return;
  cActor::setAnim(g, kGateOpen);
  g->flags |= ActorFlag::kAlwaysAwake;
  statics<cGameActorStatics>().countdownActor = g;
}

// Answers whether the gate stays open for good, which spares it the soldier push.
bool gateOpen(cActor* g) {
  if (!cActor::isAnimOver(g)) return false;
  g->flags |= ActorFlag::kAnimStopped;
  g->flags &= ~ActorFlag::kSolid;
  IntArray& p = *g->params;
  if (p[1] == 0) return true;
  p[2] += statics<KSLibLoopStatics>().frameTime;
  if (p[2] >= p[1]) {
    cActor::setAnim(g, kGateClosing);
    p[2] = 0;
  }
  return false;
}

void gateClosing(cActor* g) {
  g->flags |= ActorFlag::kSolid;
  if (!cActor::isAnimOver(g)) return;
  cActor*& shown = statics<cGameActorStatics>().countdownActor;
  if (shown == g) shown = nullptr;
  cActor::setAnim(g, kGateClosed);
  g->flags &= ~ActorFlag::kAlwaysAwake;
}

// Soldiers are pushed out of a solid closet or gate as the player is.
void pushSoldiersOut(cActor* a) {
  actorlists::forEachDrawn([a](cActor* o) {
    int dx = o->x - a->x;
    if (o->type == kSoldierType && dx >= -kPushReach && dx <= kPushReach)
      cActor::collideSolidWithPlayer(a, o, a->flags, a->bodyBox);
  });
}

// The slot hides the player only when params[1] is 1.
bool hidesPlayer(const cActor* slot) { return actorlists::param(slot, 1) == 1; }

void hidePlayer(cActor* slot) {
  cActor* p = player();
  p->mode |= kModeHidden;
  p->layer = slot->layer;
  statics<cActorStatics>().hidingPlace = slot;
}

void releasePlayer(cActor* slot) {
  cActor*& place = statics<cActorStatics>().hidingPlace;
  cActor* p = player();
  if (place != slot || !hidesPlayer(slot) || !p) return;
  p->mode &= ~kModeHidden;
  p->layer = kPlayerLayer;
  place = nullptr;
}

void slotFree(cActor* slot) {
  cActor* p = player();
  if (p && overlapsPlayer(slot) && p->onGround && !statics<cActorStatics>().playerTarget) {
    cActor::setAnim(slot, 1);
    if (hidesPlayer(slot)) hidePlayer(slot);
  } else {
    releasePlayer(slot);
  }
}

void slotTaken(cActor* slot) {
  if (overlapsPlayer(slot)) return;
  cActor::setAnim(slot, 0);
  releasePlayer(slot);
}

void startPartner(cActor* t) {
  cActor* partner = cGame::findActorById(t->linkedId);
  if (partner && partner->type == 76 && partner->state != 2) cActor::setAnim(partner, 2);
}

int contactDamage() {
  IntArray* table = statics<cOmbristStatics>().hitDamageByDifficulty;
  int d = statics<cGameActorStatics>().difficulty;
  return table && d >= 0 && d < table->length ? (*table)[d] : 0;
}

void trap(cActor* t) {
  if (t->timer > 0) --t->timer;
  if (t->timer == 0) startPartner(t);
  if (!t->child) {
    cActor::spawn(t, 12, 9, 24, t->layer + 1);
    t->child = statics<cActorStatics>().lastSpawned;
  }
  if (overlapsPlayer(t)) cGame::damagePlayer(contactDamage());
}

void breakable(cActor* b) {
  cActor* p = player();
  if (p && cActor::rectsOverlap(b->bodyBox, p->attackBox)) cActor::setAnim(b, b->state + 1);
}

// A figure hides in its still poses, and in any pose while its own script runs.
bool figureHides(cActor* f) {
  int s = f->state;
  return s == 0 || s == 1 || s == 2 || s == 5 || s == 6 || s == 8 || cActor::isScriptRunning(f);
}

void figureHiding(cActor* f) {
  cActor* p = player();
  if (statics<cActorStatics>().effectFlag) {
    if (p) p->mode &= ~kModeHidden;
    return;
  }
  if (cActor::isScriptRunning(f)) cActor::updateScript(f);
  if (!p || !figureHides(f)) return;
  cActorStatics& a = statics<cActorStatics>();
  if (!a.playerTarget && overlapsPlayer(f)) {
    p->mode |= kModeHidden;
    a.hidingPlace = f;
    p->layer = f->layer;
  } else if (a.hidingPlace == f) {
    p->mode &= ~kModeHidden;
    a.hidingPlace = nullptr;
    p->layer = kPlayerLayer;
  }
}

// params: [1] half-width of the walk, [2] its speed, [3] the starting x, [4] frames per pose.
void startWandering(cActor* f, int walkState) {
  IntArray& p = *f->params;
  p[1] = KSLibMath::randomRange(60, 120);
  p[2] = KSLibMath::randomRange(3, 8) * 256;
  f->facing = KSLibMath::randomRange(0, 2) ? 1 : 0;
  cActor::setAnim(f, walkState);
}

// Poses pair up: 0-1, 2-3, 5-6, 8-9.
int otherPose(int s) {
  switch (s) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 2;
    case 5: return 6;
    case 6: return 5;
    case 8: return 9;
    default: return 8;
  }
}

void pose(cActor* f, int walkState) {
  if (statics<cActorStatics>().effectFlag) {
    startWandering(f, walkState);
    return;
  }
  if (f->timer >= (*f->params)[4]) {
    cActor::setAnim(f, otherPose(f->state));
    f->timer = 0;
  }
  ++f->timer;
}

void wander(cActor* f) {
  const IntArray& p = *f->params;
  f->vx = f->facing ? -p[2] : p[2];
  if ((f->facing && f->x < p[3] - p[1]) || (!f->facing && f->x > p[3] + p[1])) {
    f->facing = f->facing ? 0 : 1;
    f->vx = -f->vx;
  }
}

}  // namespace

void cActor::updateType27(cActor* a) {
  if (!a->params || a->params->length < 3) return;
  bool spared = false;
  switch (a->state) {
    case kClosetIdle: closetIdle(a); break;
    case kDoorOpening: doorOpening(a); break;
    case kDoorClosing: doorClosing(a); break;
    case kClosetStrike: closetStrike(a); break;
    case kGateClosed: gateClosed(a); break;
    case kGateOpen: spared = gateOpen(a); break;
    case kGateHeld:
      if (isAnimOver(a) || onLastFrame(a)) holdLastFrame(a);
      break;
    case kGateClosing: gateClosing(a); break;
    default: break;
  }
  if (!spared) pushSoldiersOut(a);
}

void cActor::updateType76(cActor* a) {
  switch (a->state) {
    case 0: slotFree(a); break;
    case 1: slotTaken(a); break;
    case 2: trap(a); break;
    case 3: case 5: breakable(a); break;
    case 4: case 6:
      if (isAnimOver(a)) cGame::removeActor(a);
      break;
    default: break;
  }
}

void cActor::updateType45(cActor* f) {
  if (!f->params || f->params->length < 5) return;
  figureHiding(f);
  switch (f->state) {
    case 0: case 1: case 2: case 3: pose(f, 4); break;
    case 5: case 6: case 8: case 9: pose(f, 7); break;
    case 4: case 7: wander(f); break;
    default: break;
  }
}
