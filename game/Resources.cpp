// What boot, the menus and the levels load alike: sprites from the open pack, string tables and
// the text lookup, palette alpha, the interface sprites and the background image.

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameStatics.h"
#include "game/Tables.h"
#include "actors/cActor.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/ByteArrayStreams.h"
#include "runtime/classlib/DataStreams.h"

namespace {

// Fills the sprite and text tables that the rest of the game reads by index. Sprites come from
// whichever pack is open, so loadSprite and its callers need a packOpen before them, and one pack
// is closed before the next is opened. loadInterfaceSprites does the full load, and
// reloadMenuSprites brings back only what is gone. Both also paint the menu backdrop into the
// shared background image that prepareBackgroundImage creates. Lookups answer a missing entry with
// null or, for texts, with the empty text.
constexpr int32_t kBackgroundWidth = 840;
constexpr int32_t kBackgroundHeight = 510;
constexpr int32_t kMenuBackground = 1;  // interface sprite: the menus' and loading screen's backdrop
// Each id is both the entry in the level sprite pack and the slot in the level's sprite table.
constexpr int32_t kMenuSprites[] = {19, 20, 21};

String* emptyText() { return StringPool::get(StringPoolIndex::kStrEmpty); }

String* entryOf(ObjectArray* table, int32_t index) {
  if (!table || index < 0 || index >= table->length) return nullptr;
  return static_cast<String*>((*table)[index]);
}

// The images are built first and the source data is freed last, so this suits only sprites that
// need no other palette afterwards.
void buildPalette0Cache(Brevix* sprite) {
  if (!sprite) return;
  sprite->buildPaletteImages(0, 0, -1, -1);
  sprite->freeSourceData();
}

Brevix* loadMenuBackground() {
  Brevix* sprite = cGame::loadSprite(kMenuBackground);
  buildPalette0Cache(sprite);
  return sprite;
}

// Does nothing without the sprite or the image's graphics, so prepareBackgroundImage has to come
// first.
void paintMenuBackgroundIntoImage() {
  auto& game = statics<cGameStatics>();
  Brevix* sprite = cGame::interfaceSprite(kMenuBackground);
  if (sprite && game.backgroundGraphics) sprite->paintAnimFrame(game.backgroundGraphics, 1, 0, 0, 0, 0, 0, 0);
}

void loadInterfacePack() {
  auto& game = statics<cGameStatics>();
  game.interfaceSprites = newObjectArray(0, 4);
  if (!game.interfaceSprites) return;
  (*game.interfaceSprites)[0] = cGame::loadSprite(0);
  (*game.interfaceSprites)[kMenuBackground] = loadMenuBackground();
  cGame::prepareBackgroundImage();
  paintMenuBackgroundIntoImage();

  Brevix* elements = cGame::loadSprite(2);
  (*game.interfaceSprites)[2] = elements;
  if (elements) {
    // The alpha is set before the images are built from that palette. The ranges do not overlap:
    // palette 0 serves 0 to 2 and 7 onwards, palette 1 serves 3 to 6.
    cGame::setPaletteAlpha(elements, 1, 50, false);
    elements->buildPaletteImages(0, 0, 2, -1);
    elements->buildPaletteImages(0, 7, -1, -1);
    elements->buildPaletteImages(1, 3, 6, -1);
    elements->freeSourceData();
  }
  Brevix* more = cGame::loadSprite(3);
  (*game.interfaceSprites)[3] = more;
  if (more) more->setPaletteAlphaFrom(0, 1);
}

// Each pair in interfaceActorSprites names an interface sprite and an animation, so the interface
// pack must have been loaded before. If an actor cannot be created, the remaining ones are left as
// they are.
void createInterfaceActors() {
  auto& menu = statics<cGameMenuStatics>();
  for (int32_t i = 0; i < menu.interfaceActors->length; ++i) {
    IntArray* spriteAndAnim = static_cast<IntArray*>((*menu.interfaceActorSprites)[i]);
    cActor* actor = newObject<cActor>();
    if (!actor) return;
    (*menu.interfaceActors)[i] = actor;
    actor->type = -1;
    actor->sprite = cGame::interfaceSprite((*spriteAndAnim)[0]);
    cActor::setAnim(actor, (*spriteAndAnim)[1]);
  }
}

// The slot is overwritten even when loading fails, and then holds null.
Brevix* loadLevelSprite(int32_t id) {
  ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
  if (!sprites) return nullptr;
  Brevix* sprite = cGame::loadSprite(id);
  (*sprites)[id] = sprite;
  return sprite;
}

void loadMenuLevelSprites() {
  Brevix* marker = loadLevelSprite(13);
  if (marker) {
    cGame::setPaletteAlpha(marker, 1, 50, false);
    marker->buildPaletteImages(0, 0, -1, -1);
  }
  for (int32_t id : kMenuSprites) buildPalette0Cache(loadLevelSprite(id));
  Brevix* portraits = loadLevelSprite(43);
  if (portraits) {
    // Split as for the interface elements: palette 0 for 0, 1 and 5 onwards, palette 1 with its
    // own alpha for 2 to 4.
    cGame::setPaletteAlpha(portraits, 1, 90, false);
    portraits->buildPaletteImages(0, 0, 1, -1);
    portraits->buildPaletteImages(0, 5, -1, -1);
    portraits->buildPaletteImages(1, 2, 4, -1);
    portraits->freeSourceData();
  }
}

}  // namespace

Brevix* cGame::interfaceSprite(int32_t index) {
  ObjectArray* sprites = statics<cGameStatics>().interfaceSprites;
  return sprites && index >= 0 && index < sprites->length ? static_cast<Brevix*>((*sprites)[index]) : nullptr;
}

// A 16-bit little-endian count, then that many texts of modified UTF-8 with their big-endian
// length. Null when the data is missing, cut short or malformed.
ObjectArray* cGame::readStringTable(ByteArray* data) {
  if (!data) return nullptr;
  auto* bytes = newObject<java_io_ByteArrayInputStream>(data);
  auto* in = bytes ? newObject<java_io_DataInputStream>(bytes) : nullptr;
  if (!in) return nullptr;
  int32_t low = in->read();
  int32_t high = in->read();
  // read() gives -1 at the end of the data, hence the test for negative bytes. The low byte comes
  // first: 0x2C, 0x01 means 300 texts.
  ObjectArray* table = low < 0 || high < 0 ? nullptr : newObjectArray(0, low | high << 8);
  for (int32_t i = 0; table && i < table->length; ++i) {
    String* text = in->readUTF();
    if (exceptionPending()) {
      // The exception is cleared here, so the caller sees only a null table. One bad text discards
      // the whole table, including the texts read before it.
      catchException(ExceptionClass::kException);
      table = nullptr;
      break;
    }
    (*table)[i] = text;
  }
  in->close();
  return table;
}

// A missing table, id or entry reads as the empty text, so that callers can draw and measure it.
String* cGame::getText(int32_t table, int32_t id) {
  // Any table but 0 means the level's texts. In table 0, ids from 1000 on are shifted down, so
  // 1012 and 12 read the same entry.
  String* text = table != 0 ? entryOf(statics<cGameLevelStatics>().levelTexts, id)
                            : entryOf(statics<cGameStatics>().texts, id < 1000 ? id : id - 1000);
  return text ? text : emptyText();
}

// Returns null if the open pack gives no data or empty data for the entry, so callers test the
// result before using it.
Brevix* cGame::loadSprite(int32_t entry) {
  Brevix* sprite = newObject<Brevix>();
  if (!sprite) return nullptr;
  sprite->initFields();
  ByteArray* data = packReadData(entry);
  if (!data || data->length == 0) return nullptr;
  sprite->load(data, 0, 0x00FFFFFF, 1, 0);
  return sprite;
}

void cGame::loadInterfaceSprites() {
  packOpen(StringPool::get(StringPoolIndex::kStrInterfacePack));
  loadInterfacePack();
  createInterfaceActors();
  packClose();
  // A failure so far stays pending for the caller, and the second pack is not opened.
  if (exceptionPending()) return;
  packOpen(StringPool::get(StringPoolIndex::kStrLevelSpritePack));
  loadMenuLevelSprites();
  packClose();
}

// The menus' sprites are dropped while a level loads; this brings them back.
void cGame::reloadMenuSprites() {
  auto& game = statics<cGameStatics>();
  if (game.interfaceSprites && !interfaceSprite(kMenuBackground)) {
    packOpen(StringPool::get(StringPoolIndex::kStrInterfacePack));
    (*game.interfaceSprites)[kMenuBackground] = loadMenuBackground();
    packClose();
  }
  // Done even if the backdrop sprite was still there, so the image shows the menu backdrop again
  // on each call.
  prepareBackgroundImage();
  paintMenuBackgroundIntoImage();
  if (getSprite(19) && getSprite(20) && getSprite(21)) return;
  packOpen(StringPool::get(StringPoolIndex::kStrLevelSpritePack));
  for (int32_t id : kMenuSprites)
    if (!getSprite(id)) loadLevelSprite(id);
  for (int32_t id : kMenuSprites) buildPalette0Cache(getSprite(id));
  packClose();
}

// Can be called repeatedly: the image and its graphics are created only while missing, but the
// background is marked dirty each time.
void cGame::prepareBackgroundImage() {
  auto& game = statics<cGameStatics>();
  auto& level = statics<cGameLevelStatics>();
  if (!game.backgroundImage) {
    game.backgroundImage = javax_microedition_lcdui_Image::createImage(kBackgroundWidth, kBackgroundHeight);
    // The grid is made only in the call that creates the image. Its 28 by 17 cells match 840 by
    // 510 at 30 pixels a cell.
    if ((*level.levelKinds)[level.level] == LevelKind::kVertical) level.wrapGrid = newIntGrid(28, 17);
  }
  if (!game.backgroundGraphics && game.backgroundImage) game.backgroundGraphics = game.backgroundImage->getGraphics();
  game.backgroundDirty = true;
}
