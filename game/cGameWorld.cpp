// The world services the actors use: level sprites, the actor list, the collision map and the
// level's script index.

#include <algorithm>
#include <cstdlib>

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"

namespace {

// Negative, so it can't be taken for an index into actorFlags.
constexpr int32_t kUnsaved = -98;  // save ordinal of an actor without a save record
constexpr int kOutside = 20;

}  // namespace

// A bad index gives null instead of an error, so a -1 from the sprite tables may be passed
// straight in, but callers must be ready for null.
Brevix* cGame::getSprite(int index) {
  ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
  if (!sprites || index < 0 || index >= sprites->length) return nullptr;
  return static_cast<Brevix*>((*sprites)[index]);
}

// Changes the palette in place and returns the same sprite, so everything drawn with that palette
// changes. With scaleExisting, repeated calls add up: 80 percent takes alpha 255 to 204, then to
// 163. Without it the result depends on percent alone. Keep percent within 0..100, or the alpha no
// longer fits its byte.
Brevix* cGame::setPaletteAlpha(Brevix* sprite, int palette, int percent, bool scaleExisting) {
  if (!sprite || !sprite->palettes || palette < 0 || palette >= sprite->paletteCount) return sprite;
  auto* colours = static_cast<IntArray*>((*sprite->palettes)[palette]);
  for (int32_t i = 0; colours && i < colours->length; ++i) {
    auto c = static_cast<uint32_t>((*colours)[i]);
    // Magenta entries keep the alpha they already have.
    if ((c & 0xFFFFFF) == 0xFF00FF) continue;
    uint32_t alpha = (scaleExisting ? c >> 24 : 255) * static_cast<uint32_t>(percent) / 100;
    (*colours)[i] = static_cast<int32_t>((alpha << 24) | (c & 0xFFFFFF));
  }
  return sprite;
}

// Reuses the most recently freed slot before the list grows. When there is no spare slot and the
// list is full, the actor isn't added and the caller isn't told.
void cGame::addActor(cActor* actor) {
  cGameActorStatics& g = statics<cGameActorStatics>();
  actor->saveOrdinal = kUnsaved;
  if (g.spareSlotCount > 0) {
    (*g.actors)[(*g.spareSlots)[--g.spareSlotCount]] = actor;
  } else if (g.actorCount < g.maxActors && g.actorCount < g.actors->length) {
    (*g.actors)[g.actorCount++] = actor;
  }
}

namespace {

void clearCameraZone() {
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  c.cameraZone = nullptr;
  c.cameraMinX = c.cameraMaxX = c.cameraMinY = c.cameraMaxY = 0;
}

}  // namespace

void cGame::removeActor(cActor* actor) {
  if (!actor) return;
  // Done before the actor goes, so the camera doesn't keep the limits of a zone that has left the
  // level.
  if (actor == statics<cGameCameraStatics>().cameraZone) clearCameraZone();
  cGameActorStatics& g = statics<cGameActorStatics>();
  int32_t slot = 0;
  while (slot < g.actorCount && (*g.actors)[slot] != actor) ++slot;
  // An actor that isn't listed keeps its links, and no slot is freed twice.
  if (slot == g.actorCount) return;
  // Only an actor with a save record has a flag to mark; addActor gives new ones kUnsaved.
  if (actor->saveOrdinal != kUnsaved && actor->saveOrdinal >= 0 && actor->saveOrdinal < g.actorFlags->length)
    (*g.actorFlags)[actor->saveOrdinal] = static_cast<int8_t>(cGameActorStatics::kRemovedFlag);
  actor->bodyBox = actor->attackBox = actor->boundsBox = nullptr;
  actor->carried = nullptr;
  if (actor->child) cActor::releaseLinks(actor->child);
  actor->child = actor->icon = actor->owner = nullptr;
  (*g.actors)[slot] = nullptr;
  // The list is not closed up: the other actors keep their slots and the hole stays null, so loops
  // over the list must skip nulls. addActor takes the slot from here.
  if (g.spareSlotCount < g.spareSlots->length) (*g.spareSlots)[g.spareSlotCount++] = slot;
}

cActor* cGame::findActorById(int id) {
  cGameActorStatics& g = statics<cGameActorStatics>();
  if (g.player && g.player->id == id) return g.player;
  for (int32_t i = 0; i < g.actorCount; ++i) {
    auto* actor = static_cast<cActor*>((*g.actors)[i]);
    if (actor && actor->id == id) return actor;
  }
  return nullptr;
}

bool cGame::isLevelKind3() {
  const cGameLevelStatics& l = statics<cGameLevelStatics>();
  return l.levelKinds && l.level >= 0 && l.level < l.levelKinds->length &&
         (*l.levelKinds)[l.level] == LevelKind::kVertical;
}

int cGame::getTile(int col, int row) {
  const cGameLevelStatics& l = statics<cGameLevelStatics>();
  if (col < 0 || col >= l.mapWidth || row >= l.mapHeight) return kOutside;
  bool vertical = isLevelKind3();
  // Settled before the remainder below, since a negative row would give a negative index there.
  if (row < 0) return vertical ? 0 : kOutside;
  if (!l.mapTiles) return kOutside;
  int32_t cell = row * l.mapWidth + col;
  if (vertical) {
    // The grid repeats in both directions. With 28 columns of 17 rows, col 30 and row 20 read
    // column 2, row 3, which holds the index of the map cell.
    auto* column = l.wrapGrid ? static_cast<IntArray*>((*l.wrapGrid)[col % l.wrapGrid->length]) : nullptr;
    if (!column || column->length == 0) return kOutside;
    cell = (*column)[row % column->length];
  }
  return cell >= 0 && cell < l.mapTiles->length ? (*l.mapTiles)[cell] : kOutside;
}

// Estimates the length without a square root, as the longer side plus about 3/8 of the shorter.
// For 30 and 40 it gives 70 - 15 - 7 + 3 = 51, where the exact length is 50.
int cGame::approxDistance(int dx, int dy) {
  int a = std::abs(dx), b = std::abs(dy), m = std::min(a, b);
  return a + b - (m >> 1) - (m >> 2) + (m >> 3);
}

// The id is cut to 16 signed bits to match the stored ones, so 40000 is compared as -25536.
int cGame::findScriptIndex(int id) {
  ShortArray* ids = statics<cGameLevelStatics>().scriptIds;
  for (int32_t i = 0; ids && i < ids->length; ++i)
    if ((*ids)[i] == static_cast<int16_t>(id)) return i;
  return -1;
}
