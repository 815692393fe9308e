// The level's actors: built from the actor block at a level's start or restart, listed in
// cGameActorStatics::actors, and saved per actor at checkpoints in memory only.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/Waypoint.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "game/LevelRecords.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/classlib/System.h"
#include "platform/Thread.h"

namespace {

// Being negative, it fails hasRecord, so saving, restoring and marking all skip an actor that
// carries it.
constexpr int32_t kUnsaved = -98;
constexpr int32_t kPathPoint = 55;
constexpr int32_t kTrail = 70;
constexpr int32_t kHudSprite = 13;
constexpr int32_t kHudAnimation = 12;
// Sprite ids that stay loaded when a level is unloaded; the HUD's own sprite 13 is among them.
constexpr int32_t kKeptSprites[] = {12, 13, 19, 20, 21, 43, 59};

cGameActorStatics& actors() { return statics<cGameActorStatics>(); }

bool isPlayerType(int32_t type) { return type == 0 || type == 25; }

// Records of ordinals past the 1000 slots have nowhere to go.
bool hasRecord(int32_t ordinal) { return ordinal >= 0 && ordinal < actors().maxActors; }

// Low byte first. Only the lower 16 bits are kept, so a value must lie within -32768 to 32767 to
// come back unchanged.
void writeShort(ByteArray* bytes, int32_t at, int32_t value) {
  (*bytes)[at] = static_cast<int8_t>(value);
  (*bytes)[at + 1] = static_cast<int8_t>(value >> 8);
}

void writeInt(ByteArray* bytes, int32_t at, int32_t value) {
  writeShort(bytes, at, value);
  writeShort(bytes, at + 2, value >> 16);
}

int32_t readShort(ByteArray* bytes, int32_t at) {
  // The bytes are joined unsigned and the sign is applied last. 200 is stored as -56 and 0;
  // without the unsigned cast the low byte would turn the result negative.
  return static_cast<int16_t>(static_cast<uint8_t>((*bytes)[at]) | static_cast<uint8_t>((*bytes)[at + 1]) << 8);
}

int32_t readInt(ByteArray* bytes, int32_t at) {
  // readShort extends the sign, so the low half is masked before joining. For 0x00018000 it reads
  // -32768, which the mask turns back into 0x8000; unmasked, it would overwrite the upper half
  // with ones.
  return static_cast<int32_t>(static_cast<uint32_t>(readShort(bytes, at)) & 0xFFFF) |
         static_cast<int32_t>(static_cast<uint32_t>(readShort(bytes, at + 2)) << 16);
}

// A running type-66 sequence ends with the level.
void endSequence() {
  cActorStatics& a = statics<cActorStatics>();
  if (!a.sequenceActive || !a.sequenceActor) return;
  cGame::removeActor(a.sequenceActor);
  a.sequenceActive = 0;
  a.sequenceActor = nullptr;
  statics<cGameHudStatics>().fadeLevel = 0;
  // Layer 100 is put back on both the player and the raised actor, since the sequence that changed
  // the drawing order is gone.
  if (cActor* player = actors().player) player->layer = 100;
  if (a.layerRaisedActor) {
    a.layerRaisedActor->layer = 100;
    a.layerRaisedActor = nullptr;
  }
}

cActor* construct(ShortArray* words) {
  if (isPlayerType((*words)[0])) return newObject<cOmbrist>(words);
  return newObject<cActor>(words);
}

// An actor that a restore brings back as of the last checkpoint; false when it was removed
// before it.
bool restore(cActor* actor, int32_t ordinal) {
  // Without a record there is nothing to go back to, so the actor stays as its level record built
  // it.
  if (!hasRecord(ordinal)) return true;
  if ((*actors().recordGone)[ordinal]) return false;
  // Rebuilt, it is no longer removed: the next checkpoint must not mark it gone.
  (*actors().actorFlags)[ordinal] = 0;
  // Such a type-60 actor also keeps its freshly built state, although its removed flag has been
  // cleared.
  if (actor->type == 60 && actor->params && actor->params->length > 4 && (*actor->params)[4] == 2) return true;
  cGame::restoreActorState(actor, ordinal);
  // These types recompute their rects because the restore may just have moved them.
  if (actor->type == 69 || actor->type == 11 || actor->type == 73) cActor::updateRects(actor);
  return true;
}

// A type-1 actor stands at its record's y; built higher up, it draws in front.
void placeType1(cActor* actor, int32_t recordY) {
  if (actor->type != 1) return;
  if (actor->y < recordY) actor->layer = 200;
  actor->y = recordY;
}

// One record: builds, numbers, saves or restores and lists its actor.
void buildActor(ShortArray* words, bool restoring, int32_t& nextOrdinal) {
  // Path points become waypoints and take no ordinal, so they do not shift the numbering of the
  // actors.
  if ((*words)[0] == kPathPoint) {
    Waypoint::createFromRecord(words);
    return;
  }
  int32_t recordY = (*words)[3];
  cActor* actor = construct(words);
  if (!actor) return;
  int32_t type = actor->type;
  int32_t ordinal = kUnsaved;
  if (!isPlayerType(type) && type != kTrail) {
    // The number is used up before restore can reject the actor, so the same level record gets the
    // same ordinal on each load. With types 55, 0, 5, 70, 8 in the block, type 5 gets 0 and type 8
    // gets 1.
    ordinal = nextOrdinal++;
    if (!hasRecord(ordinal)) ordinal = kUnsaved;
    actor->saveOrdinal = ordinal;
    // A fresh start saves the initial state at once, so a restart before any checkpoint has
    // something to restore. This happens before placeType1, so the record holds y as constructed.
    if (!restoring && ordinal != kUnsaved) cGame::saveActorState(actor, ordinal);
    if (restoring && !restore(actor, ordinal)) return;
  }
  placeType1(actor, recordY);
  if (isPlayerType(type)) {
    // The first player record wins and a further one is dropped. The player is kept in this field
    // and is not passed to addActor here.
    if (!actors().player) actors().player = actor;
    return;
  }
  cGame::addActor(actor);
  // A type-70 actor is listed but keeps the saveOrdinal it was built with.
  if (type != kTrail) actor->saveOrdinal = ordinal;
}

// Drops an actor's references to others, so that nothing of a finished level stays reachable.
void release(cActor* actor) {
  actor->bodyBox = actor->attackBox = actor->boundsBox = nullptr;
  actor->carried = nullptr;
  // The child's links are released while the pointer to it still exists; the next line drops it.
  if (actor->child) cActor::releaseLinks(actor->child);
  actor->child = actor->icon = actor->owner = nullptr;
}

void dropLevelSprites() {
  ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
  for (int32_t id = 0; sprites && id < sprites->length; ++id) {
    bool kept = false;
    for (int32_t k : kKeptSprites) kept = kept || k == id;
    if (!kept) (*sprites)[id] = nullptr;
  }
}

void dropMapLayers() {
  cGameLevelStatics& l = statics<cGameLevelStatics>();
  l.mapTiles = l.layer2Cells = l.layer2Flips = l.farCells = l.farFlips = l.layer3Cells = l.layer3Flips = nullptr;
  l.tileSprite = l.farSprite = l.thirdSprite = nullptr;
}

void clearDrawList() {
  cGameActorStatics& a = actors();
  for (int32_t i = 0; i < a.drawList->length; ++i) {
    // The actor loses its sprite as well as its place in the list, so one still referenced
    // elsewhere does not keep the sprite alive.
    if (auto* actor = static_cast<cActor*>((*a.drawList)[i])) actor->sprite = nullptr;
    (*a.drawList)[i] = nullptr;
  }
  a.drawCount = 0;
  actorlists::drawListChanged();
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  // The camera target is treated separately because it need not be in the draw list.
  if (camera.cameraTarget) camera.cameraTarget->sprite = nullptr;
  camera.cameraTarget = nullptr;
}

}  // namespace

// Building needs the level's actor block in place, and unloadLevel drops it. When restoring, the
// flags and gone marks must survive to this point, because restore reads the marks to leave out
// removed actors.
void cGame::loadLevelActors(bool restoring) {
  endSequence();
  cActor::resetLevelState();
  cGameActorStatics& a = actors();
  if (!restoring) {
    for (int32_t i = 0; i < a.actorFlags->length; ++i) (*a.actorFlags)[i] = 0;
    for (int32_t i = 0; i < a.recordGone->length; ++i) (*a.recordGone)[i] = 0;
  }
  LevelRecords records(statics<cGameLevelStatics>().levelActorBlock);
  int32_t nextOrdinal = 0;
  while (records.next(a.recordWords)) buildActor(a.recordWords, restoring, nextOrdinal);
  resetKeys();
  // This waits until the whole block is built, since an actor may refer by id to one that comes
  // later.
  finishLevelActors();
}

// Path walkers take copies of their waypoints; a type-15 actor resting on a solid cell lets go of
// the actor it holds.
void cGame::finishLevelActors() {
  cGameActorStatics& a = actors();
  for (int32_t i = 0; i < a.actorCount; ++i) {
    auto* actor = static_cast<cActor*>((*a.actors)[i]);
    // Types 30 and 54 copy their waypoints unless params[0] is 3; having no params at all also
    // leads to a copy.
    if (actor && (actor->type == 30 || actor->type == 54) && !(actor->params && (*actor->params)[0] == 3))
      cActor::cloneWaypoints(actor);
    // For type 15, params[0] is the id of the held actor, and -1 means it holds none.
    if (!actor || actor->type != 15 || actor->state != 10 || !actor->params || (*actor->params)[0] == -1) continue;
    if (cActor::probeTiles(actor) < 20) continue;
    // The link is cut at both ends. If the id finds no actor, the holder's own end is still
    // cleared.
    if (cActor* held = findActorById((*actor->params)[0])) {
      if (held->params) (*held->params)[0] = -1;
    }
    (*actor->params)[0] = -1;
  }
}

// A record takes 21 bytes: four shorts for state, frame, x and y, ints for mode at 8 and flags at
// 12, the path byte at 16 and the path index at 17. restoreActorState reads the same offsets, so
// both must change together. Saving also clears the gone mark.
void cGame::saveActorState(cActor* actor, int32_t ordinal) {
  if (!hasRecord(ordinal)) return;
  ByteArray* r = actors().actorSaveRecords;
  int32_t at = ordinal * cGameActorStatics::kSaveRecordBytes;
  writeShort(r, at, actor->state);
  writeShort(r, at + 2, actor->frame);
  writeShort(r, at + 4, actor->x);
  writeShort(r, at + 6, actor->y);
  writeInt(r, at + 8, actor->mode);
  writeInt(r, at + 12, actor->flags);
  (*r)[at + 16] = actor->pathActive ? 1 : 0;
  writeInt(r, at + 17, actor->pathIndex);
  (*actors().recordGone)[ordinal] = 0;
}

void cGame::restoreActorState(cActor* actor, int32_t ordinal) {
  if (!hasRecord(ordinal)) return;
  ByteArray* r = actors().actorSaveRecords;
  int32_t at = ordinal * cGameActorStatics::kSaveRecordBytes;
  actor->state = readShort(r, at);
  // A type-27 actor saved in state 5 resumes in state 4.
  if (actor->type == 27 && actor->state == 5) actor->state = 4;
  actor->frame = readShort(r, at + 2);
  actor->x = readShort(r, at + 4);
  actor->y = readShort(r, at + 6);
  actor->mode = readInt(r, at + 8);
  actor->flags = readInt(r, at + 12);
  actor->pathActive = (*r)[at + 16] == 1;
  actor->pathIndex = readInt(r, at + 17);
  if (actor->type != 11 || (actor->flags & ActorFlag::kDormant) || !actor->params || actor->params->length < 7) return;
  // A type-11 actor that is not dormant starts over in state 3 at frame 0 if either value is at
  // least 1. With 0 and 2 the saved state is replaced; with 0 and 0 it stays.
  if ((*actor->params)[5] < 1 && (*actor->params)[6] < 1) return;
  actor->state = 3;
  actor->frame = 0;
}

// The checkpoint marks the record of an actor removed since the one before.
void cGame::markRecordGone(int32_t ordinal) {
  // The mark lasts until the ordinal is saved again or a level is loaded fresh; until then a
  // restore leaves the actor out.
  if (hasRecord(ordinal)) (*actors().recordGone)[ordinal] = 1;
}

void cGame::clearActorList() {
  cGameActorStatics& a = actors();
  for (int32_t i = 0; i < a.actorCount; ++i) {
    if (auto* actor = static_cast<cActor*>((*a.actors)[i])) release(actor);
    (*a.actors)[i] = nullptr;
  }
  a.actorCount = 0;
  a.spareSlotCount = 0;
  // buildActor takes a player only while this is null, so a pointer left over would make it ignore
  // the next level's player.
  a.player = nullptr;
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  camera.cameraZone = nullptr;
  camera.cameraMinX = camera.cameraMaxX = camera.cameraMinY = camera.cameraMaxY = 0;
  statics<cGameHudStatics>().bannerText = nullptr;
  statics<cActorStatics>().specialType8Actor = nullptr;
}

void cGame::createHudActor() {
  cActor* hud = newObject<cActor>();
  // Stored before the null check, so a failed allocation leaves null here and not an older HUD
  // actor.
  actors().hudActor = hud;
  if (!hud) return;
  hud->sprite = getSprite(kHudSprite);
  cActor::setAnim(hud, kHudAnimation);
  hud->x = hud->y = 0;
}

// References are dropped in stages with a collection after each: first the actors, background and
// scripts, then the map layers, sprites and draw list. The HUD actor goes too, so createHudActor
// must run again before it is used.
void cGame::unloadLevel() {
  clearActorList();
  statics<cGameLevelStatics>().levelActorBlock = nullptr;
  auto& game = statics<cGameStatics>();
  game.backgroundImage = nullptr;
  game.backgroundGraphics = nullptr;
  statics<cActorStatics>().type61Master = nullptr;
  cActor::resetLevelState();
  cGameLevelStatics& l = statics<cGameLevelStatics>();
  l.scripts = l.scriptKeyframeStarts = nullptr;
  l.scriptIds = nullptr;
  java_lang_System::gc();
  dropMapLayers();
  // The actor lets go of its sprite, but sprite 13 stays in the level's sprite table for the next
  // HUD actor.
  if (actors().hudActor) actors().hudActor->sprite = nullptr;
  actors().hudActor = nullptr;
  dropLevelSprites();
  clearDrawList();
  statics<cActorStatics>().whiteMode = 0;
  clearRenderFlag(4, 0);
  statics<cGameHudStatics>().fadeLevel = 0;
  // This second collection covers what was dropped since the first one, and the thread then pauses
  // for 20 milliseconds.
  java_lang_System::gc();
  java_lang_Thread::sleep(20);
}
