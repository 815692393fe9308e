// The actor record's construction, the class-wide initial values, the run-time factories and the
// level-wide reset.

#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "framework/Waypoint.h"
#include "game/Tables.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameMenuStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Class.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

// Creates actors at run time, sets the class-wide starting values and clears what one level leaves
// behind for the next. The factories share newRuntimeActor, which gives a record its type and
// sprite; they then place it and set its state. create and most of the special factories also pass
// it to cGame::addActor, while spawn leaves that to its caller. The ground marker, companion and
// thrown weapon are kept in cGameActorStatics, one of each, until resetLevelState clears those
// fields. clinit makes the arrays that the reset later empties or refills in place.
cActor::cActor(uint16_t classIndex) : Object(classIndex) {
  Class::registerRefFields(
      this, {&bodyBox, &attackBox, &boundsBox, &params, &sprite, &carried, &attached, &child, &icon, &owner, &carrier,
             &workRef0, &workRef1, &workRef2, &trackPos, &keyPrompt, &scriptFlags, &chainLine, &targetSlots,
             &speechText, &speechLines, &speaker, &pointVelocity, &pointTrail[0], &pointTrail[1], &pointTrail[2],
             &pointTrail[3], &pointTrail[4], &pointTrail[5], &echoPlayers});
  speechText = StringPool::get(StringPoolIndex::kStrEmpty);
}

namespace {

// The part every run-time factory shares: a fresh actor of `type` that is not from a level.
cActor* newRuntimeActor(int type, int spriteIndex) {
  // Allocation can fail, so the factories built on this test for null before they write to the
  // actor, and pass the null on to their callers.
  cActor* actor = newObject<cActor>();
  if (!actor) return nullptr;
  actor->id = -1;
  actor->screenDistance = 0;
  actor->type = type;
  actor->sprite = cGame::getSprite(spriteIndex);
  return actor;
}

// An auxiliary actor of the player, at the player's position.
cActor* newPlayerAide(cActor* actor, int type, int spriteIndex, int state, int layer) {
  cActor* aide = newRuntimeActor(type, spriteIndex);
  if (!aide) return nullptr;
  cActor::setAnim(aide, state);
  aide->layer = layer;
  aide->x = actor->x;
  aide->y = actor->y;
  aide->facing = 0;
  return aide;
}

}  // namespace

// Adds the actor to the game's list itself but does not build its boxes; those stay unset until
// updateRects first runs on it.
cActor* cActor::create(int type, int spriteIndex, int state, int facing, int x, int y, int layer) {
  cActor* actor = newRuntimeActor(type, spriteIndex);
  if (!actor) return nullptr;
  actor->layer = layer;
  actor->facing = facing != 0;
  // The sub-pixel position stays 0: the first update takes the pixel position over.
  actor->x = x;
  actor->y = y;
  actor->flags |= ActorFlag::kCutsceneProof;
  setAnim(actor, state);
  cGame::addActor(actor);
  return actor;
}

cActor* cActor::spawn(cActor* actor, int type, int spriteIndex, int state, int layer) {
  cActor* spawned = newRuntimeActor(type, spriteIndex);
  // Set before the null test, so a failed spawn leaves null here and not the actor of an earlier
  // call.
  statics<cActorStatics>().lastSpawned = spawned;
  if (!spawned) return nullptr;
  setAnim(spawned, state);
  spawned->layer = layer;
  spawned->x = actor->x;
  spawned->y = actor->y;
  spawned->facing = actor->facing;
  // Lets the caller use the boxes at once. Types that updateRects leaves alone, such as 5, get
  // none here and need their own.
  updateRects(spawned);
  return spawned;
}

namespace {

IntArray* copyOfBox(IntArray* box) {
  IntArray* copy = newIntArray(4);
  for (int i = 0; copy && box && i < 4; ++i) (*copy)[i] = (*box)[i];
  return copy;
}

}  // namespace

void cActor::spawnTriggerZone(cActor* actor, int scriptId, int p0, int p1, int p2, int p3) {
  cActor* zone = spawn(actor, 5, 2, 8, 300);
  if (!zone) return;
  // A copy is needed because updateRects rewrites the actor's box in place; a shared box would
  // drag the zone along with the actor. Type 5 is skipped by updateRects, so the zone stays where
  // it was made.
  zone->bodyBox = copyOfBox(actor->bodyBox);
  zone->attackBox = newIntArray(4);
  zone->boundsBox = newIntArray(4);
  zone->valueA = zone->valueB = zone->valueC = zone->valueD = 0;
  zone->valueE = 1;
  zone->groupRow = scriptId;
  zone->flags |= ActorFlag::kHidden;
  zone->params = intArrayOf({p0, p1, p2, p3});
  // An id of -1 means no script, and a p1 of 16 or more also leaves the zone without one. The id
  // is turned into an index first because setScript is given the index.
  if (scriptId != -1 && p1 < 16) {
    setScript(zone, cGame::findScriptIndex(scriptId));
    zone->flags |= ActorFlag::kCutsceneProof;
  }
  cGame::addActor(zone);
}

void cActor::createGroundMarker(cActor* actor, int layer) {
  cGameActorStatics& game = statics<cGameActorStatics>();
  if (game.groundMarker) return;
  cActor* marker = newPlayerAide(actor, 34, 46, 0, layer);
  // Stored before the null test: after a failed allocation the field is still null, so a later
  // call tries again.
  game.groundMarker = marker;
  if (!marker) return;
  updateRects(marker);
  marker->flags |= ActorFlag::kAlwaysAwake | ActorFlag::kCutsceneProof;
  cGame::addActor(marker);
}

void cActor::createCompanion(cActor* actor) {
  cGameActorStatics& game = statics<cGameActorStatics>();
  if (game.companionActor) return;
  cActor* companion = newPlayerAide(actor, 71, 50, 0, 300);
  game.companionActor = companion;
  if (!companion) return;
  updateRects(companion);
  // Not in the actor list: the actor loop skips type 71 anyway.
  companion->flags |= ActorFlag::kAlwaysAwake | ActorFlag::kHidden;
}

void cActor::createThrownWeapon(cActor* actor) {
  cGameActorStatics& game = statics<cGameActorStatics>();
  if (game.thrownWeapon) return;
  cActor* weapon = newPlayerAide(actor, 18, 11, 36, 300);
  game.thrownWeapon = weapon;
  if (!weapon) return;
  // Starts at the upper left corner of the actor's attack box when there is one, otherwise at the
  // actor's own position. The boxes are built only after this, so that they match the final place.
  if (actor->attackBox) {
    weapon->x = (*actor->attackBox)[0];
    weapon->y = (*actor->attackBox)[1];
  }
  updateRects(weapon);
  weapon->flags |= ActorFlag::kDormant | ActorFlag::kHidden | ActorFlag::kCutsceneProof;
  cGame::addActor(weapon);
  weapon->initEchoPlayers(true, 1);
}

namespace {

void fillBools(BoolArray* array, uint8_t value) {
  for (int32_t i = 0; array && i < array->length; ++i) (*array)[i] = value;
}

void clearSlots(ObjectArray* array) {
  for (int32_t i = 0; array && i < array->length; ++i) (*array)[i] = nullptr;
}

}  // namespace

// A reference added to these statics needs an entry here as well; plain numbers and flags do not.
void cActorStatics::roots(RootTable& table) {
  table.add(interactionTarget, burstRayTravel, burstRayInner, burstRayOuter, probeBox, lastSpawned,
            cameraKeepsStepping, layerRaisedActor, meleeOpponent, frameGraphics, squad, secondarySquad, historyX,
            type61Master, tutorialHintTexts, tutorialHints, mashTarget, attackStateDamage, soldierGrid, keypadMasks,
            keyIconAnims, keyIcons, messageText, sequenceActor, groupWaypoint, ambientPermutations, ambientStates,
            ambientRanges, platformUnderPlayer, platformBelowPlayer, playerZone, eventSource, hidingGroup,
            specialType8Actor, playerTarget, nearTarget, takedownTarget, hidingPlace,
            crashEffect);
  // The loop variable is a reference, so that add is given the fields themselves and not a local
  // copy of each pointer.
  for (IntArray*& difficultyTable : difficultyTables) table.add(difficultyTable);
}

void cActorStatics::clinit() {
  // One box shared by all calls of probeRectHitsActor, which overwrites it each time, so its
  // contents hold only until the next probe.
  probeBox = newIntArray(4);
  lastMashKey = -1;
  squad = newObjectArray(cActor::kClassIndex, 4);
  secondarySquad = newObjectArray(cActor::kClassIndex, 3);
  historyX = newIntArray(6);
  tutorialHintTexts = intArrayOf({30, 31, 32});
  tutorialHints = boolArrayFilled(3, true);
  // One row for each DifficultyTable index, in that order, with three values to a row. A kCount
  // larger than the number of rows would leave empty lists at the end, so both must grow together.
  const std::initializer_list<int32_t> byDifficulty[DifficultyTable::kCount] = {
      {300, 400, 500}, {150, 200, 250}, {100, 140, 200}, {50, 50, 50},
      {20, 20, 20},    {100, 100, 100}, {80, 80, 80},    {6, 4, 2}};
  for (int i = 0; i < DifficultyTable::kCount; ++i) difficultyTables[i] = intArrayOf(byDifficulty[i]);
  attackStateDamage = intArrayOf({15, 8, 1, 6, 20, 15});
  keypadMasks = intArrayOf({0x1, 0x2, 0x4004, 0x8, 0x1010, 0x10020, 0x2040, 0x80, 0x8100, 0x200});
  keyIconAnims = intArrayOf({42, 42, 45, 48, 51, 54, 57, 60, 63, 66});
  keyIcons = newObjectArray(classIndexOf("KSLibPlayer"), 4);
  meterValue = meterLimit = -1;
  messageGrowPhase = 1;
  messageShrinkPhase = 2;
  fadeComplete = 1;
  // All six orders of 0, 1 and 2, which are also the valid indices of ambientStates and
  // ambientRanges, so a row names each of their entries exactly once.
  ambientPermutations = intTablesOf({{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}});
  ambientStates = intArrayOf({3, 21, 57});
  ambientRanges = intTablesOf({{80, 100}, {110, 130}, {140, 160}});
}

namespace {

void resetActorStatics() {
  cActorStatics& a = statics<cActorStatics>();
  a.interactionTarget = nullptr;
  a.burstFrames = 0;
  a.burstRayTravel = a.burstRayInner = a.burstRayOuter = nullptr;
  a.slowMotion = 0;
  // Rests at 1, the neutral value for a divisor, where most of its neighbours go to 0.
  a.slowMotionDivisor = 1;
  a.lastSpawned = nullptr;
  a.cameraKeepsStepping = nullptr;
  a.layerRaisedActor = nullptr;
  a.scrollXFree = a.scrollYFree = 0;
  a.hurtFlash = 0;
  // Empties the slots but keeps the array made in clinit, so its length of 4 carries over to the
  // next level.
  clearSlots(a.squad);
  clearSlots(a.secondarySquad);
  a.type61Master = nullptr;
  a.globalModeFlag = 0;
  fillBools(a.tutorialHints, 1);
  a.mashTarget = nullptr;
  a.actorsFrozen = 0;
  a.meterActive = 0;
  a.meterValue = a.meterLimit = -1;
  a.messagePhase = 0;
  a.messageText = nullptr;
  a.flashFrames = 0;
  a.effectFlag = 0;
  a.whiteMode = 0;
  a.platformUnderPlayer = a.platformBelowPlayer = a.playerZone = nullptr;
  a.eventSource = a.hidingGroup = nullptr;
  a.playerTarget = a.takedownTarget = nullptr;
  a.hidingPlace = a.crashEffect = nullptr;
  // A form that crashed or was warned in the last level starts the next one afresh.
  a.formCrashed = a.formCollisionArmed = a.formBurstPending = a.formWarningShown = 0;
  cActor::clearActorGrid();
}

void resetPlayerStatics() {
  cOmbristStatics& p = statics<cOmbristStatics>();
  p.playerHealth = nullptr;
  p.fallingOut = 0;
  p.zoneCatchMode = -1;
  p.leapSpeed = 0;
  p.zoneCatchX = 0;
  p.zoneCatchBottom = 0;
  p.inPromptZone = 0;
  p.inLeapZone = 0;
  p.actionsLocked = 0;
}

void resetGameActors() {
  cGameActorStatics& g = statics<cGameActorStatics>();
  // Clearing the marker, companion and weapon fields is what lets their factories work again: each
  // returns at once while its field is set.
  g.player = g.cutsceneActor = g.groundMarker = g.companionActor = g.thrownWeapon = nullptr;
  g.bossActor = g.actorOfType29 = g.leaderActor = g.actorOfType36 = g.chaseTarget = nullptr;
  clearSlots(g.projectilePool);
  clearSlots(g.ambientActors);
  g.itemsTotal = 0;
  g.swallowNextHit = 0;
  g.countdownActor = nullptr;
  g.countdown = -1;
  g.ambientActorsOn = false;
  g.ambientNext = g.ambientTimer = 0;
  g.combatAlert = 0;
}

void resetGameView() {
  statics<cGameMenuStatics>().menuId = 0;
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  c.cameraLocked = false;
  c.cameraOffsetX = c.cameraOffsetY = 0;
  c.shakeFrames = 1;
  c.shakeVertical = false;
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  k.actionTarget = nullptr;
  k.actionTargetPriority = 6;
  // A new array and not a cleared one, so a reference kept from the last level no longer points at
  // the current rectangle.
  IntArray* rect = newIntArray(4);
  k.actionTargetRect = rect;
  cGameHudStatics& h = statics<cGameHudStatics>();
  h.curtainTargetHeight = 0;
  h.curtainHeight = 240;
  h.timeLeft = 150;
  h.timeBonus = 0;
  h.timeOutro = -1;
  h.timerMode = 0;
  h.timerElapsed = -1;
  cGame::resetMiniGame();
  // The render flag is cleared only when a still frame was requested, and both still-frame fields
  // go down with it; otherwise the flag is left as it is.
  if (h.stillFrameRequested) {
    h.stillFrameRequested = h.stillFrameTaken = false;
    KSLib::clearRenderFlag(0, 0);
  }
}

// A pending scroll speed of a scrolling level takes effect with the new level.
void applyPendingScrollSpeed() {
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  // Zero stands for nothing pending. The pending value is not cleared here, so it is applied again
  // at the next reset of such a level unless it is changed.
  if (cGame::isLevelKind3() && c.pendingScrollSpeed != 0) c.scrollSpeed = c.pendingScrollSpeed;
}

}  // namespace

// The last view step asks cGame::isLevelKind3, so the new level's kind has to be in place before
// this is called, or the pending scroll speed is judged by the old one.
void cActor::resetLevelState() {
  resetActorStatics();
  resetPlayerStatics();
  resetGameActors();
  resetGameView();
  applyPendingScrollSpeed();
  Waypoint::resetTable();
}
