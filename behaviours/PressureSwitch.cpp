// The switch: a pressure plate that is down while weight rests on it, or a target block the
// thrown weapon breaks once. Either starts its script on its first activation.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameKeyStatics.h"
#include "runtime/Array.h"

namespace {

constexpr int kSwitchSound = 14;

bool isPlateUp(int state) { return state == 0 || state == 5 || state == 7 || state == 9 || state == 11; }
bool isPlateDown(int state) { return state == 1 || state == 6 || state == 8 || state == 10 || state == 12; }

// The script to start, once: afterwards the switch has none.
void startOwnScript(cActor* s) {
  int index = cGame::findScriptIndex((*s->params)[0]);
  cActor::setScript(s, index);
  cActor::startScript(s, index);
  // Starting the script allocates, which may move the parameter buffer: index it afresh.
  (*s->params)[0] = -1;
}

bool hasScriptToStart(cActor* s) { return s->params && s->params->length > 0 && (*s->params)[0] > 0; }

// While the level's squad boss is not in sub-state 8 an up plate is hidden and cannot be pressed.
bool isHiddenByBoss(cActor* s) {
  cActor* boss = statics<cGameActorStatics>().leaderActor;
  if (!boss) return false;
  if (boss->subState != 8) {
    s->flags |= ActorFlag::kHidden;
    return true;
  }
  s->flags &= ~ActorFlag::kHidden;
  return false;
}

void updatePlateUp(cActor* s) {
  if (isHiddenByBoss(s) || !cActor::isPressedDown(s)) return;
  cActor::setAnim(s, s->state + 1);
  if (hasScriptToStart(s)) {
    statics<cGameActorStatics>().cutsceneActor = s;
    startOwnScript(s);
  }
  cGame::playSound(kSwitchSound, 1);
}

void updatePlateDown(cActor* s) {
  if (cActor::isAnimOver(s) && !(s->flags & ActorFlag::kAnimStopped)) s->flags |= ActorFlag::kAnimStopped;
  if (!cActor::isPressedDown(s)) cActor::setAnim(s, s->state - 1);
}

void updateTarget(cActor* s) {
  cActor::blockPlayer(s);
  cActor* weapon = statics<cGameActorStatics>().thrownWeapon;
  if (weapon && cActor::rectsOverlap(weapon->bodyBox, s->bodyBox)) {
    cActor::setAnim(s, 3);
    cGame::playSound(kSwitchSound, 1);
  }
  cActor* target = statics<cGameKeyStatics>().actionTarget;
  if (target && target->id == s->id) cGame::clearActionTarget();
  cActor::removeIcon(s);
}

void updateTargetHit(cActor* s) {
  if (!cActor::isAnimOver(s)) return;
  cActor::setAnim(s, 4);
  if (hasScriptToStart(s)) startOwnScript(s);
}

}  // namespace

void cActor::updateType58(cActor* s) {
  if (isScriptRunning(s)) {
    updateScript(s);
    return;
  }
  if (isPlateUp(s->state)) updatePlateUp(s);
  else if (isPlateDown(s->state)) updatePlateDown(s);
  else if (s->state == 2) updateTarget(s);
  else if (s->state == 3) updateTargetHit(s);
  else if (s->state == 4) s->flags |= ActorFlag::kDormant;
}
