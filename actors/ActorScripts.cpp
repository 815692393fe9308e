// The bookkeeping of the cut-scene script an actor runs: which script, where each track stands,
// and the script's flags. The interpreter that advances the tracks is cGame's.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"

void cActor::ensureScriptFlags(cActor* actor) {
  if (actor->scriptFlags) return;
  actor->scriptFlags = newBoolArray(ScriptFlag::kCount);
  if (actor->scriptFlags) (*actor->scriptFlags)[ScriptFlag::kOwnScript] = 1;
}

bool cActor::isSelfScriptedType(cActor* actor) {
  switch (actor->type) {
    case 1: case 11: case 17: case 23: case 40: case 43: case 45: case 51: return true;
    default: return false;
  }
}

// A self-scripted actor takes its script once in its life: its start position marks it taken.
void cActor::setScript(cActor* actor, int s) {
  if (actor->scriptStartX != -1) return;
  ensureScriptFlags(actor);
  actor->scriptId = s;
  if (s >= 0) resetScriptTracks(actor);
  if (isSelfScriptedType(actor)) {
    actor->scriptStartX = actor->x;
    actor->scriptStartY = actor->y;
  }
}

void cActor::resetScriptTracks(cActor* actor) {
  if (actor->scriptFlags) {
    (*actor->scriptFlags)[ScriptFlag::kEnded] = 0;
    (*actor->scriptFlags)[ScriptFlag::kSkippable] = 0;
  }
  actor->scriptFrame = -1;
  actor->keyPrompt = nullptr;
  ObjectArray* starts = statics<cGameLevelStatics>().scriptKeyframeStarts;
  if (!starts || actor->scriptId < 0 || actor->scriptId >= starts->length) return;
  auto* first = static_cast<IntArray*>((*starts)[actor->scriptId]);
  int tracks = first ? first->length : 0;
  if (!actor->trackPos || actor->trackPos->length != tracks) {
    IntArray* positions = newIntArray(tracks);
    actor->trackPos = positions;
  }
  for (int i = 0; actor->trackPos && first && i < tracks; ++i) (*actor->trackPos)[i] = (*first)[i];
}

void cActor::startScript(cActor* actor, int s) {
  if (s == -1) return;
  cGameActorStatics& game = statics<cGameActorStatics>();
  bool isScene = actor == game.cutsceneActor;
  if (isScene && game.thrownWeapon) {
    cGame::removeActor(game.thrownWeapon);
    game.thrownWeapon = nullptr;
  }
  actor->scriptFrame = 0;
  statics<cGameHudStatics>().curtainTargetHeight = 0;
  if (!actor->keyPrompt) {
    actor->keyPrompt = newIntArray(4);
    if (actor->keyPrompt) (*actor->keyPrompt)[1] = -1;
  }
  // No key carries into the scene.
  if (isScene) {
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    k.keysDown = k.keysHeld = k.keysPressed = k.keysReleased = k.keysPressedPending = k.keysReleasedPending = 0;
  }
}

bool cActor::isScriptRunning(cActor* actor) {
  bool ended = actor->scriptFlags && (*actor->scriptFlags)[ScriptFlag::kEnded];
  return actor->scriptId >= 0 && !ended && actor->scriptFrame >= 0;
}
