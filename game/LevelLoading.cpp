// Level loading (game state 9): one numbered step per frame behind the loading screen, so that
// one frame reads at most one sprite bank, one set of map layers or one level pack; then the
// wait for a key and the start of play. Also the restart of a level.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "game/LevelPackFormat.h"
#include "game/LevelRecords.h"
#include "game/SaveRecord.h"
#include "game/Tables.h"
#include "platform/Graphics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/System.h"

namespace {

// From this step on loadLevelStep runs nothing and answers true, so the level can start. The
// numbered steps below have to stay under it.
constexpr int32_t kLastStep = 156;
constexpr int32_t kControllerType = 10;
constexpr int32_t kSoldierWaves = 30;  // the controller state that makes soldiers
// The sprite id is the step minus 10, so step 53 loads sprite 43. The last id's step must come
// before 81, where the pack is closed.
constexpr int32_t kFirstSpriteStep = 10;
// The second pass uses the same rule with its own base: step 126 builds the cached images of
// sprite 43.
constexpr int32_t kFirstCacheStep = 83;
// The marks in spriteNeeded: 0 is not wanted, kNeeded is wanted by this level, and kKept is wanted
// but already in memory. The alpha and cache passes work on kNeeded alone, so a kept sprite is not
// treated twice.
constexpr int32_t kNeeded = 1;
constexpr int32_t kKept = 2;
// In the cache flags bits 0 to 6 each choose one palette, this bit chooses all of them, and
// kDropSource frees the source afterwards. Flags of 261 (256 + 4 + 1) cache palettes 0 and 2, then
// drop the source.
constexpr int32_t kCacheAll = 128;
constexpr int32_t kDropSource = 256;
constexpr int32_t kMenuSprites[] = {19, 20, 21};

cGameLevelStatics& level() { return statics<cGameLevelStatics>(); }
cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
int32_t levelKind() { return (*level().levelKinds)[level().level]; }
bool vertical() { return levelKind() == LevelKind::kVertical; }
ByteArray* save() { return actors().saveRecord; }

void setSprite(int32_t id, Brevix* sprite) {
  if (level().sprites) (*level().sprites)[id] = sprite;
}

// Ids outside the table are ignored, so callers can pass a table entry such as -1 for "no sprite"
// without a test of their own.
void mark(int32_t id) {
  if (id >= 0 && id < cGameLevelStatics::kSpriteCount) (*level().spriteNeeded)[id] = kNeeded;
}

// Unlike mark, this does not check the range: the id must lie inside the table.
int32_t needOf(int32_t id) { return (*level().spriteNeeded)[id]; }

// The menus' sprites go while a level loads; reloadMenuSprites brings them back.
void dropMenuSprites() {
  for (int32_t id : kMenuSprites) setSprite(id, nullptr);
  if (ObjectArray* sprites = statics<cGameStatics>().interfaceSprites) (*sprites)[1] = nullptr;
}

void readLevelTexts() {
  KSLib::packOpen(StringPool::get(StringPoolIndex::kStrTextPack));
  // The old table is let go before the new one is read, so that the two need not be in memory
  // together.
  level().levelTexts = nullptr;
  // The level's texts are entry level + 1 of the pack: level 0 reads entry 1.
  level().levelTexts = cGame::readStringTable(KSLib::packReadData(level().level + 1));
  KSLib::packClose();
  statics<cGameScreenStatics>().fadingTextShown = false;
  cGameActorStatics& a = actors();
  a.levelStartCollectibles = SaveRecord::readShort(save(), SaveRecord::kCollectibles);
  int32_t life = (*save())[SaveRecord::kNextMaxLife];
  // A saved value of zero or below counts as not set and becomes 40.
  a.levelStartMaxLife = static_cast<int8_t>(life > 0 ? life : 40);
  a.maxLife = a.levelStartMaxLife;
  a.collectibleCount = a.levelStartCollectibles;
}

void prepareBackground() {
  cGame::prepareBackgroundImage();
  // The grid has the 28 columns and 17 rows of the far layer's ring image, and paintFarCells fills
  // it in vertical levels only. It does not depend on the level, so an existing one is used again.
  if (vertical() && !level().wrapGrid) level().wrapGrid = newIntGrid(28, 17);
}

// Adds the sprites that depend on the level's number or kind rather than on its records. It must
// follow markLevelSprites, which clears the whole table first.
void markKindSprites() {
  for (int32_t id : {43, 70, 59, 46, 50, 54, 10}) mark(id);
  int32_t l = level().level;
  if (l == 2 || l == 3 || l == 6) mark(58);
  if (!vertical()) {
    mark(6);
    mark(11);
  } else {
    for (int32_t id : {16, 30, 44, 18}) mark(id);
  }
  mark(3);
}

// A sprite still in memory is only re-marked as kept. Otherwise it is read from the pack that step
// 9 left open, and the mark stays kNeeded for the later passes.
void loadNeededSprite(int32_t id) {
  if (needOf(id) != kNeeded) return;
  if (cGame::getSprite(id))
    (*level().spriteNeeded)[id] = kKept;
  else
    setSprite(id, cGame::loadSprite(id));
}

// The palette alpha of the sprites loaded in this loading; kept ones have theirs already.
void applySpriteAlpha() {
  cGameLevelStatics& l = level();
  // Entries come in threes, the sprite id and two arguments; an incomplete group at the end is not
  // read.
  for (int32_t i = 0; i + 2 < l.spriteAlphaFromList->length; i += 3) {
    int32_t id = (*l.spriteAlphaFromList)[i];
    Brevix* sprite = cGame::getSprite(id);
    if (sprite && needOf(id) == kNeeded)
      sprite->setPaletteAlphaFrom((*l.spriteAlphaFromList)[i + 1], (*l.spriteAlphaFromList)[i + 2]);
  }
  // Entries here come in fours, the last one a flag where anything but 0 means true.
  for (int32_t i = 0; i + 3 < l.spriteAlphaList->length; i += 4) {
    int32_t id = (*l.spriteAlphaList)[i];
    Brevix* sprite = cGame::getSprite(id);
    if (sprite && needOf(id) == kNeeded)
      cGame::setPaletteAlpha(sprite, (*l.spriteAlphaList)[i + 1], (*l.spriteAlphaList)[i + 2],
                             (*l.spriteAlphaList)[i + 3] != 0);
  }
}

// Runs after the alpha pass of step 81, and passes over sprites that are absent, unmarked or kept.
void buildSpriteCache(int32_t id) {
  Brevix* sprite = cGame::getSprite(id);
  if (!sprite || needOf(id) != kNeeded) return;
  int32_t flags = (*level().spriteCacheFlags)[id];
  // Without kCacheAll the loop ends after palette 6, because bit 7 is kCacheAll itself and does
  // not name a palette.
  for (int32_t p = 0; p < sprite->paletteCount && (flags & kCacheAll || p <= 6); ++p)
    if (flags & kCacheAll || flags & (1 << p)) sprite->buildPaletteImages(p, 0, -1, -1);
  // The source goes last, once every chosen palette has its images.
  if (flags & kDropSource) sprite->freeSourceData();
}

// The named cases win over the two sprite ranges. A step that matches neither, such as step 0,
// does nothing and its frame only paints.
void runStep(int32_t step) {
  switch (step) {
    case 1: readLevelTexts(); break;
    case 2: prepareBackground(); break;
    case 3: cGame::loadMapLayers(level().level); break;
    // Step 4 opens the tile sprite pack and step 5 closes it, so these steps must stay together
    // and in order.
    case 4: case 5: case 6: case 7: cGame::loadLayerSprites(step - 4); break;
    case 8:
      cGame::clipOutFrame();
      // Must come before step 9, which walks the actor block read here to find the sprites the
      // level needs.
      cGame::loadLevelPack(level().level);
      setSprite(59, nullptr);  // reloaded for every level
      break;
    case 9:
      cGame::markLevelSprites();
      markKindSprites();
      // This pack stays open across frames while the sprite steps read from it; step 81 closes it.
      KSLib::packOpen(StringPool::get(StringPoolIndex::kStrLevelSpritePack));
      break;
    case 81:
      KSLib::packClose();
      applySpriteAlpha();
      break;
    // The actors are made after the sprite steps. False asks for a fresh start; restartLevel
    // passes true for a return to a checkpoint.
    case 155: cGame::loadLevelActors(false); break;
    default:
      if (step >= kFirstSpriteStep && step < kFirstSpriteStep + cGameLevelStatics::kSpriteCount)
        loadNeededSprite(step - kFirstSpriteStep);
      else if (step >= kFirstCacheStep && step < kFirstCacheStep + cGameLevelStatics::kSpriteCount)
        buildSpriteCache(step - kFirstCacheStep);
      break;
  }
}

void selectFirstPalette(Brevix* sprite) {
  if (sprite && sprite->paletteCount > 0) sprite->currentPalette = 0;
}

// Only palette 0 gets images before the source is freed, so a tile sprite is meant to be painted
// with that palette alone.
void prepareTileSprite(Brevix* sprite) {
  if (!sprite) return;
  selectFirstPalette(sprite);
  sprite->buildPaletteImages(0, 0, -1, -1);
  sprite->freeSourceData();
}

// The table holds four entries a level: slot 0 is the tile sprite, 1 the far layer's and 2 the
// third layer's. Level 3, slot 1 is entry 13. The caller has the tile sprite pack open.
Brevix* tileSpriteOf(int32_t slot) {
  return cGame::loadSprite((*level().levelTileSprites)[level().level * 4 + slot]);
}

void paintLevelTitle(javax_microedition_lcdui_Graphics* g) {
  auto& game = statics<cGameStatics>();
  int32_t title = GameText::kChapterTitle + (*statics<cGameScreenStatics>().levelTitles)[level().level];
  if (game.font)
    game.font->drawString(g, cGame::getText(0, title), 400, 15, Anchor::kTop | Anchor::kHCenter, false);
  String* intro = cGame::getText(1, 0);
  Brevix* font = game.textFont;
  if (!font || intro->length() == 0) return;
  ShortArray* lines = font->wrapText(intro, 780);
  if (font->paletteCount > 1) cGame::selectPalette(font, 1);
  int32_t firstLine = 12 * (statics<cGameScreenStatics>().helpPage - 1);
  font->drawTextPage(g, intro, lines, 10, 325, firstLine, 12, Anchor::kTop | Anchor::kLeft, -1);
}

// A level without a player or a collision map (its pack missing, or refused by the readers)
// cannot be played: it is left for the main menu.
bool leaveLevelWithoutPlayer() {
  // True means that the level has already been unloaded and the state changed, so a caller must
  // return at once and touch neither the player nor the map.
  if (actors().player && level().mapTiles) return false;
  logLine("level %d has no %s: back to the main menu", level().level, actors().player ? "map" : "player");
  cGame::unloadLevel();
  cGame::setGameState(GameState::kMainMenu);
  return true;
}

void startItems() {
  statics<cOmbristStatics>().currentItem = 1;
  statics<cOmbristStatics>().ownedItems = (*level().levelItems)[level().level];
  // Both values above are set before the slots are built, the order restoreCheckpoint keeps as
  // well.
  cGame::buildItemSlots();
}

void setPlayerHealth(int32_t life) {
  if (IntArray* health = statics<cOmbristStatics>().playerHealth) (*health)[1] = life;
}

// The level begins: its life, items and camera, then play.
void startLevel() {
  cGameActorStatics& a = actors();
  if (leaveLevelWithoutPlayer()) return;
  if (ObjectArray* sprites = statics<cGameStatics>().interfaceSprites) (*sprites)[1] = nullptr;
  // restartLevel plays the level's music only when this is not negative, so 0 leaves the music
  // allowed.
  statics<cGameSoundStatics>().musicToResume = 0;
  // Id 0 stands for "no checkpoint": a restart before the first one then goes back to the level's
  // start.
  SaveRecord::writeShort(save(), SaveRecord::kCheckpointId, 0);
  // Level 8 starts with 100 whatever the save holds. This has to precede the copy into maxLife,
  // from which the player's health is set.
  if (level().level == 8) a.levelStartMaxLife = 100;
  a.maxLife = a.levelStartMaxLife;
  a.maxLifeBase = a.levelStartMaxLifeBase;
  a.carryValue = a.levelStartCarry;
  setPlayerHealth(a.maxLife);
  cGame::setupCamera();
  cGame::createHudActor();
  // The curtain starts at 240, the height updateEnding also takes as fully closed, with 0 as its
  // target.
  statics<cGameHudStatics>().curtainHeight = 240;
  statics<cGameHudStatics>().curtainTargetHeight = 0;
  cGame::setGameState(GameState::kGameplay);
  startItems();
}

// Call this after resetLevelStats, which sets collectibleCount to 0; in the other order the
// collectibles brought into the level would be lost.
void levelStartValues() {
  cGameActorStatics& a = actors();
  a.maxLife = a.levelStartMaxLife;
  a.maxLifeBase = a.levelStartMaxLifeBase;
  a.collectibleCount = a.levelStartCollectibles;
  a.carryValue = a.levelStartCarry;
}

// The player's statistics, position, items and level values as the last checkpoint saved them.
void restoreCheckpoint() {
  // Needs a player in place and a checkpoint id other than 0. The offsets are a fixed layout, so
  // they must change together with the code that writes the checkpoint.
  cGameActorStatics& a = actors();
  ByteArray* r = save();
  cActor* player = a.player;
  player->x = SaveRecord::readShort(r, 17);
  player->y = SaveRecord::readShort(r, 19);
  player->facing = SaveRecord::readShort(r, 21) == 1 ? 1 : 0;
  statics<cOmbristStatics>().ownedItems = SaveRecord::readShort(r, 23);
  statics<cOmbristStatics>().currentItem = SaveRecord::readShort(r, 25);
  cGame::buildItemSlots();
  // Entry 1 is left out on purpose of the restore: restartLevel has just raised it, and the new
  // count must survive. Entry 2 is saved in sixteenths of its value, so 5 comes back as 80. Entry
  // 5 has one field a level: level 3 reads offset 57.
  IntArray* stats = a.stats;
  (*stats)[0] = SaveRecord::readShort(r, 35);
  (*stats)[3] = SaveRecord::readShort(r, 37);
  (*stats)[2] = SaveRecord::readShort(r, 39) * 16;
  (*stats)[4] = SaveRecord::readShort(r, 41);
  (*stats)[5] = SaveRecord::readShort(r, 51 + 2 * level().level);
  a.maxLife = (*r)[SaveRecord::kMaxLife];
  a.maxLifeBase = (*r)[29];
  a.collectibleCount = SaveRecord::readShort(r, SaveRecord::kCollectibles);
  a.carryValue = (*r)[33];
  a.countdown = SaveRecord::readShort(r, 49);
  a.ambientActorsOn = (*r)[69] != 0;
  cActorStatics& actorState = statics<cActorStatics>();
  actorState.globalModeFlag = (*r)[74] != 0;
  // Bytes 71 to 73 hold the three hints, byte 74 the mode flag above. A shorter or absent array
  // takes what it can.
  for (int32_t i = 0; actorState.tutorialHints && i < 3 && i < actorState.tutorialHints->length; ++i)
    (*actorState.tutorialHints)[i] = (*r)[71 + i] != 0;
  // A countdown of -1 means none was running; with any other value the timer display is set up
  // again.
  if (a.countdown != -1) {
    statics<cGameHudStatics>().timerX = -40;
    statics<cGameHudStatics>().timerMode = 1;
  }
}

// These pointers name actors of the list that a restart has thrown away. Left as they were, the
// new run would still act on the old actors.
void clearPlayerInteraction() {
  cActorStatics& s = statics<cActorStatics>();
  s.eventSource = s.platformUnderPlayer = s.platformBelowPlayer = s.playerTarget = s.takedownTarget = nullptr;
  cGameActorStatics& a = actors();
  a.cutsceneActor = a.groundMarker = a.countdownActor = nullptr;
}

void reloadMapLayers() {
  cGameLevelStatics& l = level();
  // Every layer is released and collected before the reading starts, so that the old and new maps
  // need not fit in memory together.
  l.mapTiles = l.layer2Cells = l.layer2Flips = l.farCells = l.farFlips = l.layer3Cells = l.layer3Flips = nullptr;
  java_lang_System::gc();
  cGame::loadMapLayers(l.level);
  // A failed read is caught here so that no exception stays pending while the restart goes on.
  if (exceptionPending()) catchException(ExceptionClass::kException);
}

}  // namespace

// The frame counter is the step number. Painting comes first, so each frame shows the state left
// by the step before. The key test stands behind loadLevelStep, so a key released during loading
// does not start the level.
void cGame::updateLevelLoading() {
  paintLoadingScreen();
  int32_t step = statics<KSLibLoopStatics>().frameCounter;
  if (loadLevelStep(step) && (isKeyReleased(KeyBits::kFireMask) || isTapOutsideSoftKeys())) startLevel();
  java_lang_System::gc();
}

// An exception inside a step ends that step only.
bool cGame::loadLevelStep(int32_t step) {
  // Done on every loading frame, also on those that only wait for the key.
  dropMenuSprites();
  if (step >= kLastStep) return true;
  runStep(step);
  // The step may have failed between opening and closing its pack, so the pack is closed for it.
  if (exceptionPending() && catchException(ExceptionClass::kException)) KSLib::packClose();
  return false;
}

// A record of type 67 takes its sprite by word 7; a word without an entry marks nothing. A wave
// controller also needs the sprite of the soldiers it makes, which no record of theirs marks.
void cGame::markLevelSprites() {
  cGameLevelStatics& l = level();
  // Marks of the previous level must go first, or its sprites would be loaded for this one too.
  for (int32_t i = 0; i < l.spriteNeeded->length; ++i) (*l.spriteNeeded)[i] = 0;
  ShortArray* words = actors().recordWords;
  LevelRecords records(l.levelActorBlock);
  while (records.next(words)) {
    int32_t type = (*words)[0];
    if (type == 67) {
      int32_t variant = (*words)[7];
      if (variant >= 0 && variant < l.type67Sprites->length) mark((*l.type67Sprites)[variant]);
    } else if (type >= 0 && type < cGameLevelStatics::kActorTypeCount) {
      mark((*l.spriteOfActorType)[type]);
    }
    // Such a controller gets two marks, its own from above and one for its soldiers. A negative
    // answer from waveSoldierType means there is no sprite to add.
    if (type == kControllerType && (*words)[5] == kSoldierWaves) {
      int32_t soldiers = cActor::waveSoldierType((*words)[18]);
      if (soldiers >= 0) mark((*l.spriteOfActorType)[soldiers]);
    }
  }
  // These are sprite ids, not actor types, and they are marked whatever the records hold.
  mark(67);
  mark(69);
}

void cGame::loadLayerSprites(int32_t substep) {
  cGameLevelStatics& l = level();
  int32_t kind = levelKind();
  switch (substep) {
    case 0:
      packOpen(StringPool::get(StringPoolIndex::kStrTileSpritePack));
      // loadMapLayers reads no second or third layer for a vertical level, so no tile sprite is
      // needed. The pack stays open all the same, because the next substep takes the far sprite
      // from it.
      if (kind == LevelKind::kVertical) return;
      l.tileSprite = tileSpriteOf(0);
      if (kind == LevelKind::kLayered) {
        int32_t base = l.level * 4;
        // When slots 2 and 0 name the same sprite it is not loaded twice: null makes the third
        // layer's painters fall back on tileSprite.
        l.thirdSprite = (*l.levelTileSprites)[base + 2] != (*l.levelTileSprites)[base] ? tileSpriteOf(2) : nullptr;
      }
      break;
    case 1:
      l.farSprite = tileSpriteOf(1);
      // The ring image still holds cells painted before this sprite was loaded, so the next
      // paintFarLayer must repaint its whole view.
      statics<cGameStatics>().backgroundDirty = true;
      packClose();
      break;
    case 2:
      if (kind == LevelKind::kVertical) break;
      prepareTileSprite(l.tileSprite);
      if (kind == LevelKind::kLayered) prepareTileSprite(l.thirdSprite);
      break;
    // The far sprite is neither cached nor stripped of its source here, unlike the tile sprites.
    case 3: selectFirstPalette(l.farSprite); break;
    default: return;
  }
  java_lang_System::gc();
}

void cGame::loadLevelPack(int32_t levelIndex) {
  cGameLevelStatics& l = level();
  packOpen(static_cast<String*>((*l.levelPackNames)[levelIndex]));
  // Both entries are read while the pack is open; the scripts are parsed only after it is closed.
  ByteArray* block = packReadData(LevelPackEntry::kActorBlock);
  ByteArray* scripts = packReadData(LevelPackEntry::kScripts);
  packClose();
  l.levelActorBlock = block;
  parseScripts(scripts);
}

// Nothing more of this frame is painted.
void cGame::clipOutFrame() {
  // A clip of one pixel at (-1, -1) lies wholly outside the screen. paintLoadingScreen sets the
  // full clip again on the next frame.
  statics<cGameStatics>().frameGraphics->setClip(-1, -1, 1, 1);
  setRenderFlag(4, false);
}

void cGame::paintLoadingScreen() {
  auto& game = statics<cGameStatics>();
  javax_microedition_lcdui_Graphics* g = game.frameGraphics;
  g->setClip(0, 0, kScreenWidth, kScreenHeight);
  if (game.backgroundImage) g->drawImage(game.backgroundImage, 0, 0, Anchor::kTop | Anchor::kLeft);
  if (game.font && game.font->paletteCount > 1) selectPalette(game.font, 1);
  int32_t step = statics<KSLibLoopStatics>().frameCounter;
  auto& screens = statics<cGameScreenStatics>();
  if (step <= kLastStep) {
    Brevix* elements = interfaceSprite(2);
    if (elements && elements->animFrameCount && elements->animFrameCount->length > 2) {
      int32_t frames = (*elements->animFrameCount)[2];
      // The test also keeps the modulo from dividing by zero.
      if (frames > 0) elements->paintAnimFrame(g, 2, step % frames, 400, 435, 0, 0, 0);
    }
    paintLoadingText();
  } else {
    // Reset here so that the next loading types its word from the first letter.
    screens.loadingTextShown = screens.loadingTextTick = 0;
    // The prompt blinks in tens of frames: shown in 160 to 164, hidden in 165 to 169.
    if (step % 10 < 5 && game.font)
      game.font->drawString(g, getText(0, GameText::kPressFire), 400, 445, Anchor::kTop | Anchor::kHCenter, false);
  }
  // In frame 1 the painting comes before readLevelTexts has run, so the title and intro wait for
  // frame 2.
  if (step > 1) paintLevelTitle(g);
}

// The loading word types itself, a random capital running ahead of it.
void cGame::paintLoadingText() {
  auto& game = statics<cGameStatics>();
  auto& screens = statics<cGameScreenStatics>();
  String* text = getText(0, GameText::kLoading)->toUpperCase();
  if (!text || !game.font) return;
  String* shown = text;
  // Once all letters are out, the full word stands for one frame and the typing starts over.
  if (screens.loadingTextShown >= text->length()) {
    screens.loadingTextShown = 0;
  } else {
    shown = text->substring(0, screens.loadingTextShown);
    // Each length lasts three frames. With two letters shown, two frames add a random capital
    // behind them; the third shows the two alone and raises the length to three.
    if (++screens.loadingTextTick >= 3) {
      screens.loadingTextTick = 0;
      ++screens.loadingTextShown;
    } else if (auto* typed = newObject<StringBuffer>(16)) {
      typed->append(shown)->appendChar(static_cast<uint16_t>(randomRange(0, 25) + 'A'));
      shown = typed->toString();
    }
  }
  game.font->drawString(game.frameGraphics, shown, 400, 445, Anchor::kHCenter | Anchor::kVCenter, false);
}

void cGame::restartLevel(bool fromCheckpoint) {
  cGameActorStatics& a = actors();
  // Taken before clearActorList, since loadLevelActors replaces the player that holds it.
  int32_t mode = fromCheckpoint && a.player ? a.player->mode : 0;
  stopMusic();
  clearActorList();
  loadLevelActors(fromCheckpoint);
  if (leaveLevelWithoutPlayer()) return;
  // Either bit in the old player's mode gives the new one 0x100: an old mode of 0x10 is enough.
  if (fromCheckpoint && (mode & (0x100 | 0x10))) a.player->mode |= 0x100;
  clearPlayerInteraction();
  if (fromCheckpoint) {
    ++(*a.stats)[1];
    if (SaveRecord::readShort(save(), SaveRecord::kCheckpointId) != 0) {
      restoreCheckpoint();
    } else {
      resetLevelStats();
      startItems();
      levelStartValues();
    }
  } else {
    // Only a full restart reads the map again; a return to a checkpoint keeps the layers in
    // memory.
    reloadMapLayers();
    resetLevelStats();
    startItems();
    // Forgets the checkpoint, so that a later restart cannot jump ahead to a place reached before
    // this one.
    SaveRecord::writeShort(save(), SaveRecord::kCheckpointId, 0);
    levelStartValues();
  }
  // Every branch above has settled maxLife by now, so the player comes back with full health.
  setPlayerHealth(a.maxLife);
  setupCamera();
  createHudActor();
  setGameState(GameState::kGameplay);
  int32_t music = (*level().levelMusic)[level().level];
  // A table entry of -1 is a level without music.
  if (statics<cGameSoundStatics>().musicToResume >= 0 && music != -1) playSound(music, 1);
}

// Clears collectibleCount as well, which is why its callers in restartLevel go on to
// levelStartValues.
void cGame::resetLevelStats() {
  statics<cGameStatics>().playFrames = 0;
  IntArray* stats = actors().stats;
  for (int32_t i = 0; i < stats->length; ++i) (*stats)[i] = 0;
  actors().collectibleCount = 0;
}
