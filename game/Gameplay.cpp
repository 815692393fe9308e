// One gameplay frame: the actor loop, the camera, the pursued actor that must stay in view, the
// ambient actors, the skip of a cut-scene, the frame's painting and the way into the pause menu.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameStatics.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"
#include "runtime/Log.h"

namespace {

constexpr int32_t kCompanionType = 71;
constexpr int32_t kType10 = 10;
constexpr int32_t kFollowerMark = -999;  // a child of this type moves with the player
constexpr int32_t kSectionHeight = 600;  // pixels a kind-3 section moves the view on
constexpr int32_t kSectionRows = 20;
constexpr int32_t kChaseArrowSprite = 10, kChaseArrowAnim = 38;
constexpr int32_t kPauseButtonFrame = 46;
// Key times are 16-bit: a skipped script that has not ended in this many steps loops.
constexpr int32_t kSkipStepLimit = 32768;

cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
cGameCameraStatics& camera() { return statics<cGameCameraStatics>(); }
KSLibLoopStatics& loop() { return statics<KSLibLoopStatics>(); }

cActor* slotActor(int32_t i) { return static_cast<cActor*>((*actors().actors)[i]); }

bool hasFlag(cActor* a, int32_t index) { return a->scriptFlags && index < a->scriptFlags->length && (*a->scriptFlags)[index]; }

bool isAsleep(cActor* a) {
  if (a->flags & ActorFlag::kAttached) return true;
  bool away = a->screenDistance >= 2 || (a->flags & ActorFlag::kDormant);
  return away && !(a->flags & ActorFlag::kAlwaysAwake);
}

// The actor, then what hangs on it, as long as its update left it in its slot.
void updateWithRiders(int32_t slot, bool skipType10Attached) {
  cActor* a = slotActor(slot);
  a->update();
  if (!(a = slotActor(slot))) return;
  if (a->attached && !(skipType10Attached && a->attached->type == kType10)) a->attached->update();
  if (!(a = slotActor(slot))) return;
  if (a->carried) a->carried->update();
}

// Level kind 3 plays one group at a time: the first in view becomes the active one.
bool updateInGroup(int32_t slot) {
  cActor* a = slotActor(slot);
  cGameActorStatics& g = actors();
  if (g.activeGroup == 0 && a->screenDistance < 1 && a->group > 0) cGame::activateGroup(a->group);
  if (a->group == g.activeGroup) a->group = -1;
  if (a->group != -1) return false;
  updateWithRiders(slot, true);
  return true;
}

void updateOutsideGroups(int32_t slot) {
  cActor* a = slotActor(slot);
  if (a->type == kCompanionType) return;
  if (a->hasEchoPlayers()) a->shiftEchoPlayers();
  updateWithRiders(slot, false);
}

void updatePlayer() {
  cActor* p = actors().player;
  if (!p) return;
  p->update();
  if (p->attached) p->attached->update();
  if (p->carried) p->carried->update();
  if (p->child && p->child->type == kFollowerMark) p->child->update();
}

// The pursued actor of a chase: just past the view's right edge an arrow points at it; further
// off the level is lost. True when the arrow shows this frame.
bool checkChaseTarget() {
  cActor* target = actors().chaseTarget;
  if (!target || !target->params || target->params->length < 1 || (*target->params)[0] != 1) return false;
  if (loop().gameState == GameState::kFailureMessage || target->state == 4 || target->state == 5) return false;
  switch (cActor::getVisibilityZone(target)) {
    case 1: return (loop().frameTime & 1) == 0;
    case 2:
      cGame::setGameState(GameState::kFailureMessage);
      statics<cGameMenuStatics>().menuSelection = 0;
      return false;
    default: return false;
  }
}

void paintChaseArrow() {
  Brevix* sprite = cGame::getSprite(kChaseArrowSprite);
  javax_microedition_lcdui_Graphics* g = statics<cGameStatics>().frameGraphics;
  if (sprite && g) sprite->paintAnimFrame(g, kChaseArrowAnim, 0, 760, 240, 0, 0, 0);
}

cActor* ambientSlot(int32_t i) {
  ObjectArray* slots = actors().ambientActors;
  return slots && i < slots->length ? static_cast<cActor*>((*slots)[i]) : nullptr;
}

void placeAmbientActor(cActor* a, int32_t k) {
  const IntArray& range = *static_cast<IntArray*>((*statics<cActorStatics>().ambientRanges)[k]);
  int32_t lo = range[0], hi = range[1];
  a->x = java::iadd(camera().cameraX, KSLibMath::randomRange(lo, hi));
  (*a->params)[0] = KSLibMath::randomRange(lo, hi);
  a->y = java::iadd(camera().cameraY, 470);
  if (a->state != 1) cActor::setAnim(a, 1);
  (*a->params)[1] = KSLibMath::randomRange(5, 20) + 30;
  (*a->params)[3] = (*statics<cActorStatics>().ambientStates)[k];
}

// Every fifth frame, while the slot whose turn it is holds an actor at rest, one of the three
// ambient actors starts again below the view, the three taking turns in a fresh random order each
// round. A level with fewer than three leaves slots empty: an empty slot holds nothing back and
// has nothing to start.
void spawnAmbientActors() {
  cGameActorStatics& g = actors();
  if (java::irem(++g.ambientTimer, 5) != 0) return;
  cActor* gate = ambientSlot(g.ambientNext);
  if (gate && gate->state != 0) return;
  if (g.ambientNext == 0) {
    const IntArray& row = *static_cast<IntArray*>((*statics<cActorStatics>().ambientPermutations)[KSLibMath::randomRange(0, 5)]);
    for (int32_t i = 0; i < 3; ++i) (*g.ambientOrder)[i] = row[i];
  }
  int32_t k = (*g.ambientOrder)[g.ambientNext];
  cActor* a = ambientSlot(k);
  if (a && a->params && a->params->length > 3) placeAmbientActor(a, k);
  if (++g.ambientNext == 3) g.ambientNext = 0;
}

// A skip asked for runs the rest of the cut-scene, and any script its end starts, in this frame.
void skipCutscene() {
  cActor* scene = actors().cutsceneActor;
  if (!scene || !hasFlag(scene, ScriptFlag::kSkippable) || !hasFlag(scene, ScriptFlag::kSkipRequested)) return;
  int32_t steps = 0;
  while ((scene = actors().cutsceneActor) && cActor::isScriptRunning(scene)) {
    if (++steps > kSkipStepLimit) {
      (*scene->scriptFlags)[ScriptFlag::kSkipRequested] = 0;
      logLine("cut-scene skip: script %d still running after %d steps, skip dropped", scene->scriptId, kSkipStepLimit);
      break;
    }
    cActor::updateScript(scene);
  }
  if (cGame::isLevelKind3()) {
    camera().cameraTargetX = camera().cameraX;
    camera().cameraTargetY = camera().cameraY;
  }
}

bool isPauseRequested() {
  Brevix* sheet = cGame::interfaceSprite(2);
  int32_t height = (sheet ? sheet->getFrameHeight(kPauseButtonFrame) : 0) + 15;
  return cGame::isKeyPressed(KeyBits::kLeftSoftKey) || cGame::isTapInRect(727, 0, 73, height);
}

void openPauseMenu() {
  if (cActor* scene = actors().cutsceneActor) {
    if (scene->scriptFlags) (*scene->scriptFlags)[ScriptFlag::kEnded] = 1;
  }
  if (statics<cGameHudStatics>().miniGameActive) statics<cGameStatics>().backgroundDirty = true;
  statics<cGameMenuStatics>().menuSelection = -1;
  cGame::setGameState(GameState::kPauseMenu);
}

}  // namespace

void cGame::updateGameplay() {
  actors().bossActor = nullptr;
  cGameHudStatics& hud = statics<cGameHudStatics>();
  if (hud.tintFrames > 0) --hud.tintFrames;
  updateActors();
  if (!isLevelKind3()) {
    updateCamera(CameraMask::kUpdate);
    updateItemSelector();
  } else {
    updateCameraKind3();
  }
  bool chaseArrow = checkChaseTarget();
  if (actors().ambientActorsOn) spawnAmbientActors();
  skipCutscene();
  if (!updateMiniGame()) paintGame(false);
  // Painted over the frame, or the map would cover it.
  if (chaseArrow) paintChaseArrow();
  if (canOpenPauseMenu() && isPauseRequested()) openPauseMenu();
}

void cGame::updateActors() {
  statics<cActorStatics>().meleeOpponentLocked = 0;
  cGameActorStatics& g = actors();
  bool kind3 = isLevelKind3();
  int32_t updated = 0;
  // The count is read again every turn: actors added meanwhile are reached in this frame.
  for (int32_t i = 0; i < g.actorCount; ++i) {
    cActor* a = slotActor(i);
    if (!a) continue;
    cActor::computeScreenDistance(a);
    if (isAsleep(a)) continue;
    if (!kind3) {
      updateOutsideGroups(i);
    } else if (updateInGroup(i)) {
      ++updated;
    }
  }
  if (kind3 && updated == 0 && statics<cGameLevelStatics>().farSectionCount != 0) advanceSection();
  updatePlayer();
}

void cGame::activateGroup(int group) {
  cGameActorStatics& g = actors();
  g.activeGroup = group;
  for (int32_t i = 0; i < g.actorCount; ++i) {
    cActor* a = slotActor(i);
    if (a && a->group == group) statics<cGameLevelStatics>().farSectionNext = a->groupRow;
  }
  g.groupStartY = camera().cameraY;
}

// The view, the player and what follows it move on past the sections scrolled by meanwhile.
void cGame::advanceSection() {
  using namespace java;
  cGameLevelStatics& level = statics<cGameLevelStatics>();
  int32_t s = level.farSectionCount;
  camera().cameraTargetY = iadd(camera().cameraTargetY, imul(s, kSectionHeight));
  camera().cameraY = camera().cameraTargetY;
  if (cActor* p = actors().player) {
    p->y = iadd(p->y, imul(s, kSectionHeight));
    if (p->child) cActor::updateChild(p, true);
  }
  level.farSectionTop = iadd(level.farSectionTop, imul(s, kSectionRows));
  level.farSectionCount = 0;
  level.farSectionNext = -1;
  actors().groupStartY = 0;
  actors().activeGroup = 0;
}

bool cGame::canOpenPauseMenu() {
  cActor* scene = actors().cutsceneActor;
  if (scene && hasFlag(scene, ScriptFlag::kLetterbox)) return false;
  return statics<cGameHudStatics>().curtainHeight == 0;
}

// The type-24 projectiles of a kind-3 level fly on under a popup that stops everything else.
void cGame::updatePopupProjectiles() {
  cGameActorStatics& g = actors();
  for (int32_t i = 0; i < g.actorCount; ++i) {
    cActor* a = slotActor(i);
    if (a && a->type == 24) a->update();
  }
}

// States 8 and 21: the gameplay frame, or under a popup that stops it, the popup's own frame;
// then the play time.
void cGame::runGameplayStates(int32_t state) {
  if (statics<cGameStatics>().interrupted) return;
  int32_t popupType = statics<cGameHudStatics>().popupType;
  if (state == GameState::kGameplay || popupType == 8) {
    updateGameplay();
  } else if (isLevelKind3()) {
    updatePopupProjectiles();
  }
  if (loop().gameState == GameState::kPopup) updatePopup();
  countPlayTime();
}

void cGame::countPlayTime() {
  cActor* player = actors().player;
  if (!player || !(player->flags & ActorFlag::kCutsceneProof)) {
    cActor* scene = actors().cutsceneActor;
    if (scene && cActor::isScriptRunning(scene)) return;
    if (loop().gameState == GameState::kPopup && statics<cGameHudStatics>().popupType == 9) return;
  }
  ++statics<cGameStatics>().playFrames;
  IntArray* stats = actors().stats;
  (*stats)[2] = java::iadd((*stats)[2], 1);
}
