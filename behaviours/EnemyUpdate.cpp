// The frame of every enemy type (11, 17, 23, 47, 50, 73): what they share, then the routine of the
// type, then the reveal of what a dead enemy kept hidden.

#include <cstdlib>
#include <initializer_list>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"

namespace {

constexpr int kFallSound = 27;

bool stateIn(int s, std::initializer_list<int> states) {
  for (int t : states)
    if (s == t) return true;
  return false;
}

void noteVerticalMove(cActor* e) {
  if (e->vy > 0) e->workFlag1 = 0;
  else if (e->vy < 0) e->workFlag1 = 1;
}

bool isFallingState(const cActor* e) {
  return stateIn(e->state, {0, 20, 21, 69, 78, 94, 106, 107, 117, 135, 164, 168}) || (e->state == 85 && e->health < 1);
}

// Once per pass of the animation, on the first tick of its frame 1.
void playFallSound(cActor* e) {
  if (isFallingState(e) && e->frame == 1 && e->frameTimer == 0 && cActor::isActive(e))
    cGame::playSound(kFallSound, 1);
}

// The player can finish an enemy from below it (state 38) or with its state-203 attack.
bool inTakedownReach(cActor* e, cActor* p) {
  if (p->state == 38) return p->y > e->y && p->y - e->y <= 59 && std::abs(p->x - e->x) <= 29;
  return p->state == 203 && cActor::rectsOverlap(p->attackBox, e->bodyBox);
}

// The first enemy in reach holds the slot until it leaves reach.
void claimTakedownSlot(cActor* e) {
  cActor* p = actorlists::player();
  cActor*& target = statics<cActorStatics>().takedownTarget;
  bool reach = p && inTakedownReach(e, p);
  if (reach && !target) target = e;
  else if (!reach && target == e) target = nullptr;
}

void runTypeRoutine(cActor* e) {
  switch (e->type) {
    case 11: cActor::updateType11(e); break;
    case 17: cActor::updateType17(e); break;
    case 47: cActor::updateType47(e); break;
    case 50: cActor::updateType50(e); break;
    case 73: cActor::updateType73(e); break;
    default: break;  // 23 has no routine of its own
  }
}

}  // namespace

void cActor::updateEnemy(cActor* e) {
  noteVerticalMove(e);
  if (e->health < 1) removeIcon(e);
  else updateRects(e);
  playFallSound(e);
  claimTakedownSlot(e);
  runTypeRoutine(e);
  releaseLinkedByIdOnDeath(e);
}
