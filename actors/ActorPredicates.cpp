// Small tests and routines the behaviours share.

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "player/cOmbrist.h"

// Answers questions about actors for the behaviour code and does small shared chores such as
// emptying the soldier grid, placing an actor on a sagging body and waking a linked actor. Tests
// that involve the player fetch it on the spot and allow for null. Platform, grid and difficulty
// data come from class-wide statics, so results change with them between calls. Some tests also
// act: those that go through deadLosingIcon can remove an icon, and isPressedDown can flag the
// presser. Facing 0 looks towards larger x and 1 towards smaller x, with equal x counting as 0.
bool cActor::isFacing(cActor* a, cActor* b) { return a->facing == (b->x >= a->x ? 0 : 1); }

// The rows are emptied before the grid is dropped, so a row still held elsewhere no longer points
// at soldiers. Because grid is a reference to the static, the last assignment clears the shared
// field itself.
void cActor::clearActorGrid() {
  ObjectArray*& grid = statics<cActorStatics>().soldierGrid;
  for (int32_t r = 0; grid && r < grid->length; ++r) {
    auto* row = static_cast<ObjectArray*>((*grid)[r]);
    for (int32_t i = 0; row && i < row->length; ++i) (*row)[i] = nullptr;
  }
  grid = nullptr;
}

int cActor::difficultyValue(int table) {
  IntArray* values = statics<cActorStatics>().difficultyTables[table];
  // The empty check must come before the clamp, whose upper bound would otherwise be -1, below its
  // lower bound. With three entries, difficulty -1 reads entry 0 and 5 reads entry 2.
  if (!values || values->length == 0) return 0;
  // The saved difficulty byte taken modulo 3 may be negative: the table's ends hold.
  return (*values)[std::clamp(statics<cGameActorStatics>().difficulty, 0, values->length - 1)];
}

namespace {

using actorlists::param;
using actorlists::player;

bool stateIn(int s, std::initializer_list<int> states) {
  for (int t : states)
    if (s == t) return true;
  return false;
}

// Dead counts once the health is below 1; a dead soldier's icon goes with it.
bool deadLosingIcon(cActor* a) { return cActor::removeIconIfDead(a); }

// The player's platform comes from the shared static, a type-11 actor's from its own carrier
// field; other types count as not riding.
bool ridesCarrier(cActor* o) {
  cActor* platform = statics<cActorStatics>().platformUnderPlayer;
  if (o == player()) return platform && platform->type == 51;
  return o->type == 11 && o->carrier && o->carrier->type == 51;
}

bool overlapsView(IntArray* box) { return cActor::rectsOverlap(box, statics<cGameCameraStatics>().cameraRect); }

}  // namespace

bool cActor::isPassiveState(cActor* a) { return a->state != 2 && !(a->state >= 20 && a->state <= 29); }

bool cActor::isIdleState(cActor* a) { return stateIn(a->state, {0, 20, 21, 106, 107, 117, 139, 168, 169, 176}); }

bool cActor::isAttackState(cActor* a) { return stateIn(a->state, {1, 4, 6, 8, 10, 12}); }

bool cActor::isBossAttackState(cActor* a) { return a->type == 58 && stateIn(a->state, {1, 3, 4, 6, 8, 10, 12}); }

// The last clause looks at the player, not at a: while the player is in state 267 the answer is
// true for whichever actor is passed.
bool cActor::isInSpecialState(cActor* a) {
  cActor* p = player();
  return stateIn(a->state, {268, 291, 295}) || (a->state >= 299 && a->state <= 307) || (p && p->state == 267);
}

bool cActor::isHarmlessNow(cActor* a) {
  cActor* p = player();
  int ps = p ? p->state : -1;
  // States 6, 11 and 12 are the harmful ones, yet player state 68 or 69 overrides even them.
  // Without a player ps is -1 and matches neither.
  if (a->type == 11 && param(a, 0) == 2) return !stateIn(a->state, {6, 11, 12}) || ps == 68 || ps == 69;
  return a->type == 73 && ps == 69;
}

bool cActor::isFreeWithType51Partner(cActor* a) {
  if (a->carrier || param(a, 7) < 1) return false;
  cActor* partner = cGame::findActorById(param(a, 7));
  return partner && partner->type == 51;
}

bool cActor::isFadeComplete() { return statics<cGameHudStatics>().fadeLevel >= 170; }

// The range is a square around the player with its edges included, unlike isPlayerClose, where a
// distance of exactly 40 or 50 already fails.
bool cActor::isNearPlayer(cActor* a, int range) {
  cActor* p = player();
  return p && std::abs(p->x - a->x) <= range && std::abs(p->y - a->y) <= range && isActive(a);
}

bool cActor::isPlayerClose(cActor* a) {
  cActor* p = player();
  return p && std::abs(p->x - a->x) < 40 && std::abs(p->y - a->y) < 50 && !(p->mode & 0x8) &&
         !statics<cActorStatics>().globalModeFlag;
}

// Rows are 30 px high. A player at y 100 is in row 3, so actors down to y 179 (row 5) pass and y
// 180 fails; actors above the player pass at whatever height.
bool cActor::isWithinTwoRowsBelowPlayer(cActor* a) {
  cActor* p = player();
  return p && p->y / 30 + 2 >= a->y / 30;
}

bool cActor::isInFrontOfPlayer(cActor*, cActor* o) {
  cActor* p = player();
  if (!p) return false;
  int dx = p->x - o->x;
  // dx is positive when o lies to the left, which is ahead for facing 1. An actor at the same x is
  // not ahead for either facing.
  bool ahead = p->facing == 1 ? dx >= 1 : dx <= -1;
  return ahead && std::abs(dx) < 210 && std::abs(p->y - o->y) < 120;
}

bool cActor::touchesPlayerInState(cActor* a) {
  cActor* p = player();
  bool pressing = (a->type == 51 && a->state == 8) || (a->type == 66 && a->state == 13);
  return pressing && p && rectsOverlap(p->bodyBox, a->bodyBox);
}

// Overlap alone is enough unless o rides a type-51 carrier; then the two y values must also lie
// within 30 px.
bool cActor::touchesAtSameLevel(cActor* a, cActor* o) {
  if (!rectsOverlap(o->bodyBox, a->bodyBox)) return false;
  return !ridesCarrier(o) || std::abs(o->y - a->y) <= 30;
}

bool cActor::isVulnerableTo(cActor*, cActor* o) {
  return (o->type == 51 && stateIn(o->state, {0, 1, 6, 8})) || (o->type == 66 && stateIn(o->state, {11, 12, 13}));
}

bool cActor::overlapsAttackOfType(cActor* a, int type, int state) {
  bool found = false;
  actorlists::forEachDrawn([&](cActor* o) {
    found = found || (o->type == type && o->state == state && rectsOverlap(o->attackBox, a->bodyBox));
  });
  return found;
}

cActor* cActor::findType4ReadyNearPlayer() {
  cActor* p = player();
  cActor* found = nullptr;
  actorlists::forEachDrawn([&](cActor* o) {
    // The first match in visiting order wins, not the nearest one, and later actors are skipped by
    // the !found test.
    if (!found && p && o->type == 4 && o->state == 30 && cGame::approxDistance(o->x - p->x, o->y - p->y) < 90)
      found = o;
  });
  return found;
}

namespace {

bool isLiveEnemy(cActor* a) {
  // The view test comes first because deadLosingIcon has a side effect: an actor out of view keeps
  // its icon here. Types 17 and 50 then count whatever their health.
  if (!overlapsView(a->bodyBox)) return false;
  if (a->type == 17 || a->type == 50) return true;
  return (a->type == 11 || a->type == 73) && !deadLosingIcon(a) && a->mode >= 1;
}

}  // namespace

bool cActor::isLiveEnemyInView(cActor* a) { return a && isLiveEnemy(a); }

bool cActor::anyLiveEnemyInView() {
  if (statics<cActorStatics>().platformUnderPlayer) return true;
  bool found = false;
  actorlists::forEachListed([&](cActor* a) { found = found || isLiveEnemy(a); });
  return found;
}

bool cActor::isGoneOrDead(cActor*, cActor* o) {
  // Only types 11, 17 and 29 are checked for death; another type counts as gone only when the
  // pointer is null.
  return !o || ((o->type == 11 || o->type == 17 || o->type == 29) && deadLosingIcon(o));
}

bool cActor::isPressedDown(cActor* s) {
  // The thrown weapon is made later by the player's behaviour.
  cActor* weapon = statics<cGameActorStatics>().thrownWeapon;
  cActor* p = player();
  if ((weapon && rectsOverlap(weapon->bodyBox, s->bodyBox)) || (p && rectsOverlap(p->bodyBox, s->bodyBox)))
    return true;
  cActor* presser = nullptr;
  actorlists::forEachDrawn([&](cActor* o) {
    if (!presser && (o->type == 15 || o->type == 11) && rectsOverlap(o->bodyBox, s->bodyBox)) presser = o;
  });
  // Only an actor found by the scan is flagged, since the weapon and the player return earlier.
  // Nothing here clears the flag when the actor steps off.
  if (presser) presser->flags |= ActorFlag::kAlwaysAwake;
  return presser;
}

// Icons are removed during the walk, so a false result may still have removed those of dead
// soldiers met before the first living one. A null or empty grid gives true.
bool cActor::releaseGridIcons() {
  ObjectArray* grid = statics<cActorStatics>().soldierGrid;
  for (int32_t r = 0; grid && r < grid->length; ++r) {
    auto* row = static_cast<ObjectArray*>((*grid)[r]);
    for (int32_t i = 0; row && i < row->length; ++i) {
      auto* soldier = static_cast<cActor*>((*row)[i]);
      if (!soldier) continue;
      if (soldier->health >= 1) return false;
      removeIcon(soldier);
    }
  }
  return true;
}

int cActor::damageForAttackState(cActor* attacker) {
  IntArray* damage = statics<cActorStatics>().attackStateDamage;
  int index;
  switch (attacker->state) {
    case 8: index = 0; break;
    case 10: index = 1; break;
    case 11: index = 2; break;
    case 12: index = 3; break;
    case 18: case 19: index = 4; break;
    case 3: index = 5; break;
    default: return 0;
  }
  // A table that is present must hold at least six entries, because state 3 reads index 5.
  return damage ? (*damage)[index] : 0;
}

// Codes 124 to 126 mean the player is right of the actor, 127 and 128 that they share columns, 121
// to 123 left. Player box {200, 10, 220, 40} against {100, 50, 130, 90}: 200 > 130 and 40 < 50
// give 125, above right. Code 128 covers both overlapping and below.
int cActor::playerDirectionCode(cActor* a) {
  cActor* p = player();
  if (!p || !p->bodyBox || !a->bodyBox) return 0;
  const IntArray &pb = *p->bodyBox, &b = *a->bodyBox;
  if (pb[0] > b[2]) return pb[1] > b[3] ? 126 : pb[3] < b[1] ? 125 : 124;
  if (pb[2] >= b[0]) return pb[3] < b[1] ? 127 : 128;
  return pb[1] > b[3] ? 123 : pb[3] < b[1] ? 122 : 121;
}

int cActor::checkCounterThresholds(cActor* a, int step) {
  int h = a->health;
  // Reports 0 when the span from h to h + step touches 850 or 700, ends included. With step 20,
  // health 690 spans 690 to 710 and gives 0, while 720 does not.
  if ((h <= 850 && h + step >= 850) || (h <= 700 && h + step >= 700)) return 0;
  return a->subState == 2 ? param(a, 14) : -1;
}

void cActor::faceTowardsPlayer(cActor* a) {
  cActor* p = player();
  if (!p || (a->type == 11 && cOmbrist::isPlayerAttacking())) return;
  a->facing = p->x < a->x ? 1 : 0;
}

// Slot 21 holds the linked actor's id, and -1 means none. It is set to -1 even when the lookup
// fails, so the release is tried once per death.
void cActor::releaseLinkedByIdOnDeath(cActor* a) {
  if ((a->type != 11 && a->type != 17 && a->type != 73) || a->health >= 1 || param(a, 21) == -1) return;
  if (cActor* linked = cGame::findActorById(param(a, 21))) {
    linked->x = a->x, linked->y = a->y;
    linked->flags &= ~ActorFlag::kDormant;
  }
  (*a->params)[21] = -1;
}

int cActor::placeOnSag(cActor* a, cActor* o) {
  const IntArray& b = *a->bodyBox;
  // The sag is 10 px at the middle and shrinks evenly to 0 at the edges. For a body from x 100 to
  // 160, half is 30; an actor at 140 is 10 off centre and sinks (30 - 10) * 10 / 30 = 6 px below
  // mid-height.
  int half = (b[2] - b[0]) >> 1, off = std::abs(o->x - ((b[0] + b[2]) >> 1));
  // A body under 2 px wide has no sag.
  int sag = half == 0 ? 0 : (half - off) * 10 / half;
  o->vy = 0;
  o->y = ((b[1] + b[3]) >> 1) + sag;
  return sag;
}

// Existing slots are left alone, so repeated calls keep their targets. New ones start at -1, which
// stands for empty.
void cActor::ensureTargetSlots(cActor* a) {
  if (a->targetSlots) return;
  IntArray* slots = newIntArray(10);
  for (int32_t i = 0; slots && i < slots->length; ++i) (*slots)[i] = -1;
  a->targetSlots = slots;
}
