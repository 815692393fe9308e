#pragma once
// A level for the actor tests: a fresh runtime with the game's class-wide state, a collision map
// of open cells, level sprites from small banks, and actors built from records or at run time.

#include <initializer_list>
#include <vector>

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/Tables.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "tests/framework/SpriteBankFixture.h"

// A bank of `anims` animations, each of three frames of two ticks. Every frame has the body
// rectangle {-5, -20, 10, 20} and the attack rectangle {0, -10, 15, 5}.
inline Brevix* actorBank(int anims = 4, bool withRects = true) {
  datatool::SpriteBank source;
  if (withRects) source.flags = BankFlag::kFrameRects;
  source.modules = {drawnModule(datatool::ModuleKind::kFilledRect, 10, 20, 0xFFFFFFFF)};
  for (int f = 0; f < 3; ++f) {
    datatool::BankFrame frame = frameOf({{0, -5, -20, 0, 0}});
    if (withRects) frame.rects = {{-5, -20, 10, 20}, {0, -10, 15, 5}};
    frame.bounds = {-5, -20, 10, 20};
    source.frames.push_back(frame);
  }
  for (int a = 0; a < anims; ++a) source.anims.push_back({{{0, 2, 0, 0, 0}, {1, 2, 0, 0, 0}, {2, 2, 0, 0, 0}}});
  return loadBank(source);
}

inline std::vector<int32_t> valuesOf(IntArray* array) {
  std::vector<int32_t> values;
  for (int32_t i = 0; array && i < array->length; ++i) values.push_back((*array)[i]);
  return values;
}

struct ActorWorld {
  static constexpr int kCols = 20, kRows = 10;

  ActorWorld() {
    cGameLevelStatics& level = statics<cGameLevelStatics>();
    level.level = 0;  // a level of kind 4
    level.mapWidth = kCols;
    level.mapHeight = kRows;
    level.mapTiles = newByteArray(kCols * kRows);
    level.sprites = newObjectArray(classIndexOf("Brevix"), cGameLevelStatics::kSpriteCount);
    cActor::resetLevelState();
  }

  void setCell(int col, int row, int code) { (*statics<cGameLevelStatics>().mapTiles)[row * kCols + col] = code; }

  // Makes the level a scrolling one (kind 3) whose ring grid shows open cells everywhere.
  void scrollingLevel() {
    cGameLevelStatics& level = statics<cGameLevelStatics>();
    level.level = 1;
    level.wrapGrid = newObjectArray(classIndexOf("IntArray"), 28);
    for (int col = 0; col < 28; ++col) {
      IntArray* column = newIntArray(17);
      (*level.wrapGrid)[col] = column;
    }
  }

  // Gives every level sprite id one bank.
  Brevix* giveAllSprites(int anims = 4) {
    Brevix* bank = actorBank(anims);
    ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
    for (int i = 0; i < sprites->length; ++i) (*sprites)[i] = bank;
    return bank;
  }

  // A 25-word level record: the words given, then zeros.
  static ShortArray* record(std::initializer_list<int> words) {
    ShortArray* r = newShortArray(25);
    int i = 0;
    for (int w : words) (*r)[i++] = static_cast<int16_t>(w);
    return r;
  }
  static cActor* fromRecord(std::initializer_list<int> words) { return newObject<cActor>(record(words)); }

  // Level sprite `id`: a bank of `anims` animations, kept by the level's sprite table.
  static Brevix* sprite(int id, int anims = 4) {
    Brevix* bank = actorBank(anims);
    (*statics<cGameLevelStatics>().sprites)[id] = bank;
    return bank;
  }

  // A plain actor at (x, y) with the given sprite, its boxes computed, kept by the actor list
  // (test fixtures live on the C++ heap, which the collector does not scan).
  // Type 0 is the player, a cOmbrist as the level loader makes it.
  static cActor* actorAt(int x, int y, Brevix* sprite, int type = 1) {
    cActor* a = type == 0 ? newObject<cOmbrist>(record({0, 1, x, y})) : newObject<cActor>();
    a->type = type;
    a->sprite = sprite;
    a->x = x, a->y = y;
    a->fineX = x << 8, a->fineY = y << 8;
    cActor::setAnim(a, 0);
    cActor::updateRects(a);
    cGame::addActor(a);
    return a;
  }

  // Whether the actor list holds `a`.
  static bool listed(cActor* a) {
    cGameActorStatics& g = statics<cGameActorStatics>();
    for (int i = 0; i < g.actorCount; ++i)
      if ((*g.actors)[i] == a) return true;
    return false;
  }

  TestApplication app;
};
