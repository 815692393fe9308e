// The cut-scene interpreter: one script frame per call, every track read in place from its byte
// array. Positions are aimed at while their key frame lies ahead, states and flags land once it is
// reached, and the read position passes a key frame only when its time has come.

#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "game/CutsceneScriptFormat.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"

namespace {

namespace TrackKind = CutsceneFormat::TrackKind;

int32_t u8(ByteArray* t, int32_t i) { return static_cast<uint8_t>((*t)[i]); }
int32_t u16(ByteArray* t, int32_t i) { return u8(t, i) | u8(t, i + 1) << 8; }
int32_t s16(ByteArray* t, int32_t i) { return static_cast<int16_t>(u16(t, i)); }
int32_t trackEnd(ByteArray* t) { return t->length - 2; }
bool flag(cActor* a, int f) { return a->scriptFlags && (*a->scriptFlags)[f]; }
void setFlag(cActor* a, int f, int v) {
  if (a->scriptFlags) (*a->scriptFlags)[f] = static_cast<int8_t>(v);
}

ObjectArray* tracksOf(cActor* owner) {
  ObjectArray* scripts = statics<cGameLevelStatics>().scripts;
  if (!scripts || owner->scriptId < 0 || owner->scriptId >= scripts->length) return nullptr;
  return static_cast<ObjectArray*>((*scripts)[owner->scriptId]);
}

// The actor an actor track names; none when no listed actor has its id.
cActor* trackActor(ByteArray* track) {
  if (track->length < 4) return nullptr;
  return cGame::findActorById(u16(track, 2));
}

int32_t clamp(int32_t v, int32_t high) { return v > high ? high : v < 0 ? 0 : v; }

// Where one key frame of one track aims, and what it acts on.
struct KeyFrame {
  cActor* owner;
  ObjectArray* tracks;
  ByteArray* track;
  int32_t kind;
  cActor* target;
  int32_t now, time;
  bool aimed = false;
  int32_t tx = 0, ty = 0;

  void aim(int32_t x, int32_t y) {
    aimed = true;
    tx = x;
    ty = y;
  }
};

void aimCamera(KeyFrame& k, int32_t x, int32_t y) {
  cGameLevelStatics& l = statics<cGameLevelStatics>();
  statics<cGameCameraStatics>().scriptCameraFollow = false;
  k.aim(clamp(x, l.levelPixelWidth - cGame::kScreenWidth), clamp(y, l.levelPixelHeight - cGame::kScreenHeight));
}

// Opcode 13: the camera follows the actor of another track of this script.
void followTrack(KeyFrame& k, int32_t index) {
  if (index < 0 || index >= k.tracks->length) return;
  auto* other = static_cast<ByteArray*>((*k.tracks)[index]);
  if (!other || other->length < 1 || (*other)[0] != TrackKind::kActor) return;
  cActor* actor = trackActor(other);
  if (!actor) return;
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  camera.cameraTarget = actor;
  camera.cameraByScript = false;
  camera.scriptCameraFollow = true;
}

void enterScriptedState(cActor* target, int32_t state) {
  IntArray* stats = statics<cGameActorStatics>().stats;
  if (target->type == 11 && state == 139 && stats && stats->length > 3) {
    ++(*stats)[0];
    ++(*stats)[3];
  }
  cActor::setAnim(target, state);
}

// 23 and 24: the mask is the first two bytes as a signed word plus the third.
int32_t flagMask(ByteArray* t, int32_t at) { return s16(t, at) + (*t)[at + 2]; }

// Runs the command at `at`; answers the offset past it, or -1 when the owner's script was replaced.
int32_t runCommand(KeyFrame& k, int32_t at) {
  ByteArray* t = k.track;
  int32_t op = (*t)[at++];
  int32_t size = cGame::scriptOperandBytes(op);
  if (at + size > trackEnd(t)) return trackEnd(t) + 1;
  bool ahead = k.time >= k.now, reached = k.time <= k.now, exact = k.time == k.now;
  cActor* target = k.target;
  switch (op) {
    case 11: case 12:
      if (ahead) aimCamera(k, s16(t, at) - (op == 12 ? 400 : 0), s16(t, at + 2) - (op == 12 ? 240 : 0));
      break;
    case 21:
      if (ahead && (target != k.owner || k.owner->type == 33)) k.aim(s16(t, at), s16(t, at + 2));
      break;
    case 31: if (ahead) k.aim(s16(t, at), s16(t, at + 2)); break;
    case 25:
      if (!ahead) break;
      if (target == k.owner) k.aim(k.owner->scriptStartX + s16(t, at), k.owner->scriptStartY + s16(t, at + 2));
      else k.aim(s16(t, at), s16(t, at + 2));
      break;
    case 13: followTrack(k, (*t)[at]); break;
    case 22: case 32:
      if (reached && target) enterScriptedState(target, u16(t, at));
      break;
    case 23:
      if (reached && target) {
        target->flags |= flagMask(t, at);
        target->facing = target->flags & 1;
      }
      break;
    case 24:
      if (reached && target) {
        int32_t mask = flagMask(t, at);
        target->flags &= ~mask;
        target->facing = mask & 1 ? 0 : 1;
      }
      break;
    case 34: case 35: case 36:
      // A command naming a listed actor is not the owner's: it is dropped.
      if (exact && !cGame::findActorById(u16(t, at))) {
        int32_t n = op - 33;
        cActor::applyScriptAction(k.owner, u16(t, at + 2), n > 1 ? u16(t, at + 4) : 0, n > 2 ? u16(t, at + 6) : 0, n);
      }
      break;
    case 37: case 38: case 39:
      if (exact) {
        int32_t n = op - 36;
        cActor::applyScriptAction(k.owner, u16(t, at), n > 1 ? u16(t, at + 2) : 0, n > 2 ? u16(t, at + 4) : 0, n);
      }
      break;
    default:
      if (op >= 100 && op <= 109) {
        int32_t r = cActor::runExtendedOpcode(k.owner, op, t, at, k.now, k.time);
        if (r < 0) return -1;
      }
      break;
  }
  return at + size;
}

// Whether the actor loop updates `a` this frame; its screen distance is brought up to date for that.
bool updatedByActorLoop(cActor* a) {
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  int32_t dx = a->x - camera.cameraX - cGame::kScreenWidth / 2, dy = a->y - camera.cameraY - cGame::kScreenHeight / 2;
  a->screenDistance = (dx < 0 ? -dx : dx) / cGame::kScreenWidth + (dy < 0 ? -dy : dy) / cGame::kScreenHeight;
  if (a->flags & ActorFlag::kAttached) return false;
  bool away = a->screenDistance >= 2 || (a->flags & ActorFlag::kDormant);
  return !away || (a->flags & ActorFlag::kAlwaysAwake);
}

// The platform the player stands on carries the player, and every rider it carries, with it.
void carryRiders(cActor* platform, int32_t dx, int32_t dy) {
  cActorStatics& s = statics<cActorStatics>();
  cActor* player = statics<cGameActorStatics>().player;
  if (player && (platform == s.platformUnderPlayer || platform == s.platformBelowPlayer)) {
    player->x += dx;
    if (platform->type != 43) player->y += dy;
  }
  cGameActorStatics& g = statics<cGameActorStatics>();
  for (int32_t i = 0; g.actors && i < g.actorCount; ++i) {
    auto* rider = static_cast<cActor*>((*g.actors)[i]);
    if (!rider || rider->carrier != platform) continue;
    if ((rider->type == 11 || rider->type == 23 || rider->type == 17) && updatedByActorLoop(rider)) {
      rider->x += dx;
      rider->y += dy;
    }
  }
}

void movePatrolBox(cActor* a) {
  IntArray* p = a->params;
  if (!p || p->length < 19) return;
  (*p)[3] = a->x;
  (*p)[4] = a->y;
  (*p)[9] = (*p)[15] + a->x;
  (*p)[11] = (*p)[16] + a->y;
  (*p)[10] = (*p)[17] + (*p)[15] + a->x;
  (*p)[12] = (*p)[18] + (*p)[16] + a->y;
  a->mode = 0;
}

void moveTowardsAim(const KeyFrame& k) {
  int32_t d = k.time - k.now + 1;
  if (k.kind == TrackKind::kCamera) {
    cGameCameraStatics& camera = statics<cGameCameraStatics>();
    camera.cameraX += (k.tx - camera.cameraX) / d;
    camera.cameraY += (k.ty - camera.cameraY) / d;
    return;
  }
  cActor* a = k.target;
  if (k.kind != TrackKind::kActor || !a) return;
  int32_t dx = (k.tx - a->x) / d, dy = (k.ty - a->y) / d;
  cActorStatics& s = statics<cActorStatics>();
  if (s.slowMotion && s.slowMotionDivisor > 0) {
    dx = (dx * 256 / s.slowMotionDivisor) >> 8;
    dy = (dy * 256 / s.slowMotionDivisor) >> 8;
  }
  bool platform = a->type == 51 || a->type == 43;
  if (platform && ((a->flags & ActorFlag::kCutsceneProof) || flag(a, ScriptFlag::kOwnScript))) carryRiders(a, dx, dy);
  a->x += dx;
  a->y += dy;
  if (a->type == 11) movePatrolBox(a);
  cActor::updateRects(a);
}

// One key frame of one track; false when the owner's script was replaced.
bool stepTrack(cActor* owner, ObjectArray* tracks, int32_t index, int32_t now) {
  auto* track = static_cast<ByteArray*>((*tracks)[index]);
  // A command may allocate and so move the position buffer: read it once, write it through
  // its owner.
  int32_t pos = (*owner->trackPos)[index];
  auto setPos = [&](int32_t value) { pos = (*owner->trackPos)[index] = value; };
  if (!track || track->length < 3 || pos >= trackEnd(track)) return true;
  KeyFrame k{owner, tracks, track, (*track)[0], nullptr, now, 0};
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  if (k.kind == TrackKind::kPlain) camera.cameraSnapX = false;
  else if (k.kind == TrackKind::kCamera) camera.cameraByScript = !camera.scriptCameraFollow;
  else if (k.kind == TrackKind::kActor)
    k.target = index == 0 && cActor::isSelfScriptedType(owner) ? owner : trackActor(track);
  int32_t end = trackEnd(track);
  // A key frame cut short by the track's end stops the track.
  if (pos + 3 > end) {
    setPos(end);
    return true;
  }
  k.time = s16(track, pos);
  int32_t commands = (*track)[pos + 2];
  int32_t at = pos + 3;
  for (int32_t c = 0; c < commands && at <= end; ++c) {
    at = at < end ? runCommand(k, at) : end + 1;
    if (at < 0) return false;
  }
  if (at > end) {
    setPos(end);
    return true;
  }
  if (k.time <= now) setPos(at);
  if (pos < end) setFlag(owner, ScriptFlag::kFinished, 0);
  if (k.aimed) moveTowardsAim(k);
  return true;
}

bool skipPressed(cActor* owner) {
  return flag(owner, ScriptFlag::kSkippable) && cGame::isKeyPressed(KeyBits::kRightSoftKey);
}

void advanceFrame(cActor* owner) {
  cActorStatics& s = statics<cActorStatics>();
  int32_t divisor = s.slowMotionDivisor < 1 ? 1 : s.slowMotionDivisor;
  bool slowed = s.slowMotion && !flag(owner, ScriptFlag::kSkipRequested);
  if (!slowed || statics<KSLibLoopStatics>().frameCounter % divisor == 0) ++owner->scriptFrame;
}

void holdPlayerInScene(cActor* owner) {
  cActor* player = statics<cGameActorStatics>().player;
  if (owner != statics<cGameActorStatics>().cutsceneActor || owner->scriptFrame < 1 || !player) return;
  if (player->flags & ActorFlag::kCutsceneProof) return;
  player->vx = player->vy = player->ax = player->ay = 0;
}

}  // namespace

void cActor::updateScript(cActor* owner) {
  if (flag(owner, ScriptFlag::kEnded)) return;
  if (skipPressed(owner)) {
    setFlag(owner, ScriptFlag::kSkipRequested, 1);
    // The view jumps to where the rest of the scene leaves it.
    if (!cGame::isLevelKind3()) cGame::updateCamera(CameraMask::kSnap);
  }
  ObjectArray* tracks = tracksOf(owner);
  if (owner->scriptFrame >= 0 && tracks && owner->trackPos) {
    setFlag(owner, ScriptFlag::kFinished, 1);
    int32_t now = owner->scriptFrame;
    advanceFrame(owner);
    int32_t count = tracks->length < owner->trackPos->length ? tracks->length : owner->trackPos->length;
    for (int32_t i = 0; i < count; ++i)
      if (!stepTrack(owner, tracks, i, now)) return;
    if (flag(owner, ScriptFlag::kFinished)) onScriptFinished(owner);
  }
  holdPlayerInScene(owner);
}

bool cActor::runScriptIfActive(cActor* owner, int state) {
  if (owner->scriptId < 0) return false;
  cActor* player = statics<cGameActorStatics>().player;
  bool noticed = canSeePlayer(owner) || isPlayerClose(owner) ||
                 (player && player->attackBox && owner->bodyBox && rectsOverlap(player->attackBox, owner->bodyBox));
  bool unbreakable = player && (player->state == 267 || player->state == 268 || player->state == 291);
  if (noticed && flag(owner, ScriptFlag::kOwnScript) && !unbreakable) {
    owner->flags &= ~ActorFlag::kAlwaysAwake;
    owner->scriptActive = 0;
  }
  if (owner->scriptActive) {
    owner->flags |= ActorFlag::kAlwaysAwake;
    updateScript(owner);
    return true;
  }
  onScriptFinished(owner);
  owner->scriptId = -1;
  if (owner->state != 117) setAnim(owner, state);
  if (owner->state == 2) owner->mode = 0;
  return false;
}
