// The trigger zone: an invisible rectangle whose state is its role for life. A slow-motion zone,
// a level exit, a script trigger tied to the life or sleep of a linked actor, a cut-scene stopper
// and a switch into the message over the game.

#include "actors/cActor.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

// The roles, by state.
constexpr int kSlowMotion = 3;
constexpr int kLevelExit = 4;
constexpr int kScriptTrigger = 8;
constexpr int kSceneStopper = 9;
constexpr int kMessage = 10;

constexpr int kPlayerDying = 50;
constexpr int kStopperKind = 16;
constexpr uint32_t kLastConditionKind = 19;

// params: what the zone waits for.
constexpr int kContactKind = 0;
constexpr int kConditionKind = 1;
constexpr int kLinkedActor = 2;
constexpr int kChainedScript = 3;

cActor* player() { return statics<cGameActorStatics>().player; }

int param(cActor* z, int i) { return z->params && i < z->params->length ? (*z->params)[i] : -1; }

bool playerTouches(cActor* z) {
  cActor* p = player();
  return p && cActor::rectsOverlap(p->bodyBox, z->bodyBox);
}

// The actor core keeps these after their script, as onScriptFinished does.
bool keptAfterScript(cActor* a) {
  return a->type == 58 || (a->scriptFlags && (*a->scriptFlags)[ScriptFlag::kKeep]);
}

void startScriptOnPlayerContact(cActor* z) {
  if (!playerTouches(z) || z->groupRow == -1) return;
  int contact = param(z, kContactKind);
  if (contact != 0 && !(contact == 1 && cGame::isKeyPressed(KeyBits::kFireMask))) return;
  cActor* p = player();
  p->flags = (p->flags & ~ActorFlag::kMirrored) | (p->facing == 1 ? ActorFlag::kMirrored : 0);
  cGameActorStatics& game = statics<cGameActorStatics>();
  if (cActor* previous = game.cutsceneActor; previous && previous != z && cActor::isScriptRunning(previous)) {
    cActor::onScriptFinished(previous);
    // A switch or a kept actor stays in the level, as at the natural end of its script.
    if (!keptAfterScript(previous)) cGame::removeActor(previous);
    game.cutsceneActor = nullptr;
  }
  game.cutsceneActor = z;
  int index = cGame::findScriptIndex(z->groupRow);
  cActor::setScript(z, index);
  cActor::startScript(z, index);
  // It keeps running its script wherever the camera goes.
  z->flags |= ActorFlag::kAlwaysAwake;
}

// The chained script starts once, on the actor named by the link, after that actor's own script.
void startLinkedActorScript(cActor* z) {
  cActor* a = cGame::findActorById(z->groupRow);
  if (!a) return;
  int index = cGame::findScriptIndex(param(z, kChainedScript));
  if (index == -1) return;
  if (!a->scriptFlags || !(*a->scriptFlags)[ScriptFlag::kFinished]) return;
  cActor::setScript(a, index);
  cActor::startScript(a, index);
  cGame::removeActor(z);
}

void plainStep(cActor* z) {
  if (!cActor::isScriptRunning(z)) startScriptOnPlayerContact(z);
  if (cActor::isScriptRunning(z)) cActor::updateScript(z);
}

void finishOwnScript(cActor* z) {
  if (cActor::isScriptRunning(z)) cActor::onScriptFinished(z);
}

void chain(cActor* z) {
  if (z->groupRow != -1 && param(z, kChainedScript) != -1) startLinkedActorScript(z);
}

bool isGuard(cActor* a) { return a->type == 11 || a->type == 17 || a->type == 29 || a->type == 73; }

// What the zone knows of its linked actor this frame. An absent actor counts as gone; only a
// dead enemy of the three mortal types whose last animation has played counts as dead.
struct Link {
  cActor* actor;
  bool absent() const { return !actor; }
  bool goneOrDead() const { return !actor || (cActor::isGoneOrDead(nullptr, actor) && cActor::isAnimOver(actor)); }
  bool awake() const { return actor && (actor->flags & ActorFlag::kAlwaysAwake); }
  bool dormant() const { return actor && (actor->flags & ActorFlag::kDormant); }
};

void updateScriptTrigger(cActor* z) {
  int kind = param(z, kConditionKind);
  int linked = param(z, kLinkedActor);
  if (linked == -1 || static_cast<uint32_t>(kind) > kLastConditionKind) {
    plainStep(z);
    return;
  }
  Link l{cGame::findActorById(linked)};
  bool running = cActor::isScriptRunning(z);
  switch (kind) {
    // Tied to a guard's life: acts once the guard is gone or dead; any other actor holds it for good.
    case 0:
      if (l.absent() || (isGuard(l.actor) && l.goneOrDead())) plainStep(z);
      break;
    case 1: if (l.awake()) plainStep(z); break;
    case 2: if (l.dormant()) plainStep(z); break;
    case 3:
      if (running) plainStep(z);
      else if (l.goneOrDead()) startScriptOnPlayerContact(z);
      break;
    case 4:
      if (running) plainStep(z);
      else if (l.awake()) startScriptOnPlayerContact(z);
      break;
    case 5:
      if (running) plainStep(z);
      else if (l.dormant()) startScriptOnPlayerContact(z);
      break;
    case 6: case 7: case 8: case 9: case 16: plainStep(z); break;
    case 10: if (!l.goneOrDead()) plainStep(z); break;
    case 11: if (!l.awake()) plainStep(z); break;
    case 12: if (!l.dormant()) plainStep(z); break;
    case 13:
      if (l.goneOrDead()) finishOwnScript(z);
      plainStep(z);
      break;
    case 14:
      if (l.awake()) finishOwnScript(z);
      plainStep(z);
      break;
    case 15:
      if (l.dormant()) finishOwnScript(z);
      plainStep(z);
      break;
    case 17: if (l.goneOrDead()) chain(z); break;
    case 18: if (l.awake()) chain(z); break;
    case 19: if (l.dormant()) chain(z); break;
    default: break;
  }
}

// The slow motion lasts divisor x steps frames from the frame of contact, whoever turned it on.
void updateSlowMotion(cActor* z) {
  cActorStatics& s = statics<cActorStatics>();
  if (s.slowMotion) {
    if (--z->timer <= 0) {
      cActor::stopSlowMotion();
      z->flags |= ActorFlag::kDormant;
      cGame::removeActor(z);
    }
    return;
  }
  if (!playerTouches(z)) return;
  cActor::startSlowMotion(z->valueE);  // a divisor below 1 is taken as 1
  z->timer = z->valueE * z->valueD;
}

void updateLevelExit(cActor* z) {
  cActor* p = player();
  if (!p || p->state == kPlayerDying || cOmbrist::isPlayerDead()) return;
  if (playerTouches(z)) cGame::setGameState(GameState::kLevelResults);
}

void updateSceneStopper(cActor* z) {
  if (param(z, kConditionKind) != kStopperKind || !playerTouches(z) || param(z, kLinkedActor) == -1) return;
  cActor* l = cGame::findActorById(param(z, kLinkedActor));
  if (l && l == statics<cGameActorStatics>().cutsceneActor && cActor::isScriptRunning(l)) cActor::onScriptFinished(l);
}

}  // namespace

void cActor::updateType5(cActor* z) {
  switch (z->state) {
    case kSlowMotion: updateSlowMotion(z); break;
    case kLevelExit: updateLevelExit(z); break;
    case kScriptTrigger: updateScriptTrigger(z); break;
    case kSceneStopper: updateSceneStopper(z); break;
    case kMessage: cGame::setGameState(GameState::kMessageOverGame); break;
    default: break;
  }
}
