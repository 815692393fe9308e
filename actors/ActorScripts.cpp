// The bookkeeping of the cut-scene script an actor runs: which script, where each track stands,
// and the script's flags. The interpreter that advances the tracks is cGame's.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"

// Keeps the state of the script an actor runs and carries it from assignment to finish. setScript
// stores the script index and has resetScriptTracks copy the starting track positions from the
// level's table; startScript then sets scriptFrame to 0, so setScript must come first because the
// reset puts the frame back to -1. A frame of 0 or more means running, -1 reset and -2 finished.
// onScriptFinished rewinds a looping script, chains the cut-scene actor to its next script or lets
// that actor go. The slow-motion pair shares the saved and pending scroll speed with the camera.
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
  // A negative index is stored but leaves tracks and frame alone; isScriptRunning then answers
  // false because it needs an index of 0 or more.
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
  // The reset leaves the script stopped. A caller that wants it to run must set the frame to 0
  // afterwards, as startScript and the loop branch do.
  actor->scriptFrame = -1;
  actor->keyPrompt = nullptr;
  ObjectArray* starts = statics<cGameLevelStatics>().scriptKeyframeStarts;
  if (!starts || actor->scriptId < 0 || actor->scriptId >= starts->length) return;
  auto* first = static_cast<IntArray*>((*starts)[actor->scriptId]);
  int tracks = first ? first->length : 0;
  // The array is reused while the track count matches. A script with a null entry counts as having
  // no tracks.
  if (!actor->trackPos || actor->trackPos->length != tracks) {
    IntArray* positions = newIntArray(tracks);
    actor->trackPos = positions;
  }
  // The positions are copied, so advancing the tracks does not alter the level's table and a rerun
  // begins from the same places.
  for (int i = 0; actor->trackPos && first && i < tracks; ++i) (*actor->trackPos)[i] = (*first)[i];
}

// The index only serves to turn -1 away; what runs is the scriptId already stored in the actor.
void cActor::startScript(cActor* actor, int s) {
  if (s == -1) return;
  cGameActorStatics& game = statics<cGameActorStatics>();
  bool isScene = actor == game.cutsceneActor;
  // Only the cut-scene actor clears a thrown weapon and the keys. The pointer is nulled with the
  // removal so that it does not keep naming a removed actor.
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

// Missing script flags count as not ended, so an actor without them runs on its index and frame
// alone.
bool cActor::isScriptRunning(cActor* actor) {
  bool ended = actor->scriptFlags && (*actor->scriptFlags)[ScriptFlag::kEnded];
  return actor->scriptId >= 0 && !ended && actor->scriptFrame >= 0;
}

namespace {

// The scripted camera lets go: the trigger zone hands the camera back to the player, the squad
// boss remembers where its positioning script left it. `finished` is the script's index; the
// boss's parameters name its phase scripts by id.
void finishByType(cActor* actor, int finished) {
  if (actor->type == 5) {
    cGameCameraStatics& camera = statics<cGameCameraStatics>();
    cActor* player = statics<cGameActorStatics>().player;
    camera.cameraTarget = player;
    if (player && cGame::isLevelKind3() && !camera.cameraByScript) player->y -= camera.scrollSpeed;
  } else if (actor->type == 33 && actor->params && actor->params->length > 9 &&
             (finished == cGame::findScriptIndex((*actor->params)[8]) ||
              finished == cGame::findScriptIndex((*actor->params)[9]))) {
    (*actor->params)[0] = actor->x;
    (*actor->params)[1] = actor->y;
  }
}

bool scriptFlag(cActor* actor, int flag) { return actor->scriptFlags && (*actor->scriptFlags)[flag]; }

}  // namespace

void cActor::onScriptFinished(cActor* actor) {
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  camera.cameraByScript = camera.scriptCameraFollow = camera.cameraSnapX = false;
  if (actor->scriptFlags) (*actor->scriptFlags)[ScriptFlag::kSkippable] = 0;
  if (scriptFlag(actor, ScriptFlag::kLoop)) {
    // Dropping the array makes the reset build a new one even though the track count is the same.
    actor->trackPos = nullptr;
    resetScriptTracks(actor);
    actor->scriptFrame = 0;
    return;
  }
  actor->scriptFrame = -2;
  statics<cGameHudStatics>().curtainTargetHeight = 0;
  finishByType(actor, actor->scriptId);
  cGameActorStatics& game = statics<cGameActorStatics>();
  if (actor != game.cutsceneActor) return;
  // nextScriptId is an id while setScript wants an index, hence the lookup. It is set to -1 after
  // the start so that the chain happens once.
  if (actor->nextScriptId != -1) {
    int next = cGame::findScriptIndex(actor->nextScriptId);
    setScript(actor, next);
    startScript(actor, next);
    actor->nextScriptId = -1;
    return;
  }
  // The scene pointer is cleared before the actor may be removed. A kept actor is rewound with its
  // frame at -1; type 58 stays with its frame at -2.
  game.cutsceneActor = nullptr;
  if (scriptFlag(actor, ScriptFlag::kKeep)) resetScriptTracks(actor);
  else if (actor->type != 58) cGame::removeActor(actor);
}

namespace {

void applyFlagCommand(cActor* actor, int value) {
  int32_t& f = actor->flags;
  switch (value) {
    case 0:
      // Value 0 also drops the always-awake bit, and value 1 does not give it back; a script that
      // needs it must send value 2 again.
      f = (f | ActorFlag::kDormant | ActorFlag::kHidden) & ~ActorFlag::kAlwaysAwake;
      cActor::removeIcon(actor);
      break;
    case 1: f &= ~(ActorFlag::kDormant | ActorFlag::kHidden); break;
    case 2: f |= ActorFlag::kAlwaysAwake; break;
    case 3: f = (f & ~ActorFlag::kDormant) | ActorFlag::kCutsceneProof; break;
    case 4:
      f &= ~ActorFlag::kCutsceneProof;
      // Speed and acceleration are zeroed so that the actor does not carry on with motion from the
      // scene.
      actor->ax = actor->vx = actor->ay = actor->vy = 0;
      break;
    case 5: f ^= ActorFlag::kScriptMark; break;
    case 6:
      cActor::ensureScriptFlags(actor);
      // Freshly made flags start with this one at 1, so the first toggle on an actor without flags
      // turns it off.
      if (actor->scriptFlags) (*actor->scriptFlags)[ScriptFlag::kOwnScript] ^= 1;
      break;
    case 7:
      if (actor->type == 0) actor->mode ^= 0x100;
      break;
    case 8:
      if (actor->type == 11 && actor->params && actor->params->length > 20 && (*actor->params)[19] != -1)
        (*actor->params)[20] = 40;
      break;
    case 9:
      if (cOmbristStatics& p = statics<cOmbristStatics>(); p.ownedItems & 8) {
        p.ownedItems &= ~8;
        cGame::buildItemSlots();
      }
      break;
    default: break;
  }
}

}  // namespace

void cActor::applyScriptCommand(cActor* actor, int command, int value) {
  switch (command) {
    case 0:
      // Command 0 ignores a value of 0, whereas command 5 stores whatever it gets, 0 included.
      if (value != 0) actor->layer = value;
      break;
    case 1: applyFlagCommand(actor, value); break;
    case 2: cGame::removeActor(actor); break;
    case 3:
      actor->arcCount = 0;
      actor->arcStep = value;
      break;
    case 4: statics<cGameCameraStatics>().cameraSnapX = true; break;
    case 5: actor->layer = value; break;
    case 6: {
      // The reset runs before the fields are filled, so it cannot wipe the new values.
      cGame::resetMiniGame();
      cGameHudStatics& h = statics<cGameHudStatics>();
      h.miniGameActive = true;
      h.miniGamePins = value;
      h.miniGameStarter = actor->id;
      break;
    }
    default: break;
  }
}

void cActor::startSlowMotion(int d) {
  cActorStatics& s = statics<cActorStatics>();
  s.slowMotion = 1;
  // The update divides by it; a divisor below 1 would stop or reverse the world.
  s.slowMotionDivisor = d < 1 ? 1 : d;
  statics<cGameHudStatics>().curtainTargetHeight = 0;
  if (!cGame::isLevelKind3()) return;
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  s.savedScrollSpeed = camera.scrollSpeed;
  // A pending speed is taken over before the division, so both the saved and the slowed speed come
  // from it. With 12 pending and a divisor of 3, 12 is saved and the camera scrolls at 4.
  if (camera.pendingScrollSpeed != 0) {
    s.savedScrollSpeed = camera.scrollSpeed = camera.pendingScrollSpeed;
    camera.pendingScrollSpeed = 0;
  }
  camera.scrollSpeed /= s.slowMotionDivisor;
}

void cActor::stopSlowMotion() {
  cActorStatics& s = statics<cActorStatics>();
  s.slowMotion = 0;
  statics<cGameHudStatics>().curtainTargetHeight = 0;
  if (!cGame::isLevelKind3()) return;
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  // A speed that became pending during slow motion wins over the one saved at its start. A saved 0
  // means nothing to restore and leaves the scroll speed as it is.
  if (camera.pendingScrollSpeed != 0) s.savedScrollSpeed = camera.pendingScrollSpeed;
  if (s.savedScrollSpeed != 0) camera.scrollSpeed = s.savedScrollSpeed;
  s.savedScrollSpeed = 0;
}
