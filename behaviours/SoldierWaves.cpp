// The soldier waves of a type-10 controller: while the player stands in its box, waves of soldiers
// walk in from outside the view, one wave once the last is dead; when every wave is beaten an
// actor is revealed. An endless controller sends its one wave again and again and reveals nothing.
//
// The soldiers of every wave are made at the first contact and kept in the class-wide soldier
// grid, which a second wave controller shares: every index into it is bounded by its own sizes.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ControllerVariants.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameLevelStatics.h"
#include "runtime/Array.h"

using actorlists::param;

namespace {

constexpr int kEndless = -1;
constexpr int kFirstId = 5000;
constexpr int kSoldierLayer = 100;
constexpr int kSoldierParams = 22;
constexpr int kEntryRight = 830;  // px from the view's left edge: just beyond its right edge
constexpr int kEntryLeft = -30;
constexpr int kRowSpacing = 30;

// Record params of the wave controller.
constexpr int kRevealedId = 0, kWaveCount = 1, kWaveSize = 2, kTargetX = 3, kEntryY = 4, kSide = 5, kKind = 6;

struct SoldierKind {
  int type, state, healthTable;
};
constexpr SoldierKind kKinds[] = {
    {11, 4, DifficultyTable::kSoldierHealth},
    {17, 59, DifficultyTable::kSoldierHealth},
    {23, 71, DifficultyTable::kLesserHealth},
};
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];

ObjectArray*& grid() { return statics<cActorStatics>().soldierGrid; }

ObjectArray* waveRow(int wave) {
  ObjectArray* g = grid();
  return g && wave >= 0 && wave < g->length ? static_cast<ObjectArray*>((*g)[wave]) : nullptr;
}

// The sight box a record soldier's level words give, for a soldier made here.
IntArray* soldierParams() {
  IntArray* p = newIntArray(kSoldierParams);
  if (!p) return nullptr;
  (*p)[2] = -1;
  (*p)[15] = -160, (*p)[16] = -64, (*p)[17] = 320, (*p)[18] = 100;
  return p;
}

cActor* makeSoldier(cActor* c, int id) {
  const SoldierKind& kind = kKinds[param(c, kKind)];
  cActor* s = newObject<cActor>();
  if (!s) return nullptr;
  s->id = id;
  s->screenDistance = 0;
  s->type = kind.type;
  IntArray* sprites = statics<cGameLevelStatics>().spriteOfActorType;
  s->sprite = cGame::getSprite(sprites && kind.type < sprites->length ? (*sprites)[kind.type] : -1);
  cActor::setAnim(s, kind.state);
  s->health = cActor::difficultyValue(kind.healthTable);
  s->layer = kSoldierLayer;
  s->flags |= ActorFlag::kAlwaysAwake;
  IntArray* p = soldierParams();
  s->params = p;
  s->facing = param(c, kSide) != 0 ? 1 : 0;
  return s;
}

// Ids count waves of `waves` soldiers, whatever the size of a wave: ids of neighbouring waves may
// meet, as the level data expects.
void buildGrid(cActor* c) {
  int waves = c->valueG, size = c->groupRow;
  ObjectArray* g = newObjectArray(0, waves);
  grid() = g;
  for (int i = 0; g && i < waves; ++i) {
    ObjectArray* row = newObjectArray(cActor::kClassIndex, size);
    (*grid())[i] = row;
    for (int j = 0; row && j < size; ++j) {
      cActor* s = makeSoldier(c, kFirstId + i * waves + j);
      (*waveRow(i))[j] = s;
    }
  }
}

// In a row 30 px apart just outside the view, to walk in to the set point by themselves.
void enterWave(cActor* c, int wave) {
  ObjectArray* row = waveRow(wave);
  int cameraX = statics<cGameCameraStatics>().cameraX;
  bool fromRight = param(c, kSide) != 0;
  for (int j = 0; row && j < row->length; ++j) {
    auto* s = static_cast<cActor*>((*row)[j]);
    if (!s) continue;
    s->offsetX = param(c, kTargetX) + cameraX;
    s->offsetY = param(c, kEntryY);
    s->x = fromRight ? cameraX + kEntryRight + kRowSpacing * j : cameraX + kEntryLeft - kRowSpacing * j;
    s->y = param(c, kEntryY);
    s->vx = s->vy = 0;
    if (wave > 0) s->ax = s->ay = 0;
    if (s->params) (*s->params)[3] = s->x, (*s->params)[4] = s->y;
    cGame::addActor(s);
  }
}

bool waveStands(int wave) {
  ObjectArray* row = waveRow(wave);
  for (int j = 0; row && j < row->length; ++j) {
    auto* s = static_cast<cActor*>((*row)[j]);
    if (s && !cActor::removeIconIfDead(s)) return true;
  }
  return false;
}

void endFight(cActor* c) {
  if (cActor* revealed = cGame::findActorById(param(c, kRevealedId))) controller::reveal(revealed);
  cGame::removeActor(c);
  cActor::clearActorGrid();
}

// The counts of this frame; false when the record gives no soldiers to send.
bool takeCounts(cActor* c) {
  c->valueG = param(c, kWaveCount);
  c->groupRow = param(c, kWaveSize);
  if (c->valueG == kEndless) c->valueG = 1;
  return c->valueG >= 1 && c->groupRow >= 1;
}

bool knownKind(cActor* c) { return cActor::waveSoldierType(param(c, kKind)) != -1; }

}  // namespace

int cActor::waveSoldierType(int kind) { return kind >= 0 && kind < kKindCount ? kKinds[kind].type : -1; }

void controller::updateSoldierWaves(cActor* c) {
  if (!playerTouches(c)) return;
  c->flags |= ActorFlag::kAlwaysAwake;
  if (!takeCounts(c) || !knownKind(c)) return;
  bool endless = param(c, kWaveCount) == kEndless;
  if (!grid()) {
    buildGrid(c);
    c->mode = 0;
    enterWave(c, 0);
    return;
  }
  if (!endless && cActor::releaseGridIcons()) {
    endFight(c);
    return;
  }
  if (waveStands(c->mode)) return;
  if (endless) {
    cActor::clearActorGrid();
    updateSoldierWaves(c);
    return;
  }
  c->mode += 1;
  if (c->mode < c->valueG) enterWave(c, c->mode);
}
