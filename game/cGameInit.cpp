// cGame's class initialiser: every fixed table and first value of the class-wide state. The
// fixed-capacity tables are allocated here at full size so that play never allocates them.

#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameDebugStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "game/Tables.h"
#include "runtime/Array.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

namespace {

// Makes a new array on each call, so the two pack-name fields never share one. Entry i is pool
// string kStrLevelPack0 + i, which means the nine names must stay consecutive in the pool and in
// level order. If no array could be made, the loop is skipped and null is returned.
ObjectArray* levelPackNameTable() {
  ObjectArray* names = newObjectArray(0, cGameLevelStatics::kLevelCount);
  for (int32_t i = 0; names && i < cGameLevelStatics::kLevelCount; ++i)
    (*names)[i] = reinterpret_cast<Object*>(StringPool::get(StringPoolIndex::kStrLevelPack0 + i));
  return names;
}

}  // namespace

void cGameStatics::clinit() { previousGameState = -1; }

void cGameKeyStatics::clinit() {
  softKeyLeftWidth = softKeyRightWidth = -1;
  // Zero is a real screen coordinate, so "no point" has to be -1 in this and the other pointer
  // pairs.
  tapX = tapY = -1;
  releasePendingX = releasePendingY = -1;
  pointerX = pointerY = -1;
  pointerPendingX = pointerPendingY = -1;
  actionTargetPriority = 6;
  actionTargetRect = newIntArray(4);
  playerFrontRect = newIntArray(4);
}

void cGameMenuStatics::clinit() {
  menuTitle = menuPrompt = menuPrompt2 = -1;
  // The three arrays are parallel: one index gives the state, the menu and the selection of the
  // same stack entry, so their sizes must stay equal.
  menuStackStates = newIntArray(kMenuStackSize);
  menuStackMenus = newIntArray(kMenuStackSize);
  menuStackSelections = newIntArray(kMenuStackSize);
  menuStackDepth = -1;
  interfaceActors = newObjectArray(0, 6);
  menus = intTablesOf({
      {1002, 1001, 1003, 1032, 1004, 1005, 1006, 1007, 1008},  // main menu
      {1011, 1012, 1004, 1006, 1000, 1008},                    // pause menu
      {1035, 1036, 1037},                                      // difficulty
      {1014, 1015},                                            // yes / no
      {1081, 1082, 1102, 1095, 1085},                          // options
      {1103, 1104},                                            // control mode
  });
  // Has nine entries, as many as the main-menu row of menus, so a change in that row's length
  // needs one here too.
  menuIcons = intArrayOf({25, 18, 19, 26, 20, 21, 22, 23, 24});
  // One {sprite, animation} row for each of the six interfaceActors: {2, 9} is animation 9 of
  // interface sprite 2.
  interfaceActorSprites = intTablesOf({{2, 0}, {2, 1}, {3, 0}, {3, 1}, {2, 9}, {2, 10}});
  // Off comes first: id 1021, entry 21 of the game text table, then 1020 for on.
  softKeyTexts = intArrayOf({1021, 1020});
  softKeyTexts2 = intArrayOf({1021, 1020});
}

void cGameScreenStatics::clinit() {
  helpPages = newObjectArray(0, 3);
  helpPageScreens = newIntArray(3);
  helpPage = 1;
  levelSelectChoice = -1;
  levelSelectCursor = -1;
  // Each row is three x, y corners. The outer edges run clockwise round the 800 x 480 border, four
  // to a side, and the last corner is always the centre (400, 240), so the sixteen triangles
  // together cover the whole screen.
  wipeTriangles = intTablesOf({
      {0, 0, 0, 120, 400, 240},       {0, 0, 200, 0, 400, 240},       {200, 0, 400, 0, 400, 240},
      {400, 0, 600, 0, 400, 240},     {600, 0, 800, 0, 400, 240},     {800, 0, 800, 120, 400, 240},
      {800, 120, 800, 240, 400, 240}, {800, 240, 800, 360, 400, 240}, {800, 360, 800, 480, 400, 240},
      {800, 480, 600, 480, 400, 240}, {600, 480, 400, 480, 400, 240}, {400, 480, 200, 480, 400, 240},
      {200, 480, 0, 480, 400, 240},   {0, 480, 0, 360, 400, 240},     {0, 360, 0, 240, 400, 240},
      {0, 240, 0, 120, 400, 240},
  });
  wipeColours = intArrayOf({0, 0x11111111, 0x22222222, 0x33333333});
  resultWeights = intArrayOf({100, 200, 300});
  resultWeights2 = intArrayOf({100, 200, 300});
  levelAvailable = boolArrayFilled(cGameLevelStatics::kLevelCount, true);
  // Levels 0, 1, 4 and 5 take text 1050, levels 2 and 3 take 1051, and levels 6 to 8 take 1052.
  levelTitles = intArrayOf({0, 0, 1, 1, 0, 0, 2, 2, 2});
}

void cGameLevelStatics::clinit() {
  // Only levels 1 and 5 hold 3. There isLevelKind3 is true and getTile finds its cells through
  // wrapGrid; the other seven levels are layered.
  levelKinds = intArrayOf({4, 3, 4, 4, 4, 3, 4, 4, 4});
  levelMusic = intArrayOf({4, 2, 3, 3, 4, 2, 5, 5, 5});
  levelPackNames = levelPackNameTable();
  levelPackNames2 = levelPackNameTable();
  // The values are sums of bits: 17 is 16 + 1 and 13 is 8 + 4 + 1. Bit 0 is set for every level.
  levelItems = intArrayOf({5, 1, 1, 17, 1, 1, 13, 13, 5});
  type67Sprites = intArrayOf({28, 31, 31, 31, 38, 39, 41, -1, 62});
  // The position is the actor type, so the order must follow the type numbers and the length must
  // stay kActorTypeCount. Types may share a sprite: 2 and 5 both use sprite 2. Type 13 has -1, an
  // index for which getSprite returns null.
  spriteOfActorType = intArrayOf({
      0,  1,  2,  3,  4,  2,  5,  68, 6,  51, 7,  8,  9,  -1, 10, 29, 11, 8,  -1, 12, -1, 14, 15, 8,  44, 17, 16,
      52, 18, 56, 40, 48, 40, 57, 46, -1, 65, -1, -1, -1, 49, 34, -1, 35, 36, 37, 33, 8,  14, -1, 8,  32, -1, -1,
      23, -1, -1, -1, 24, -1, 25, 64, -1, -1, 26, -1, 27, -1, 30, 42, 47, -1, 55, 8,  59, 60, 61, -1, -1,
  });
  // A level's four bytes start at level * 4. Level 2 starts at 8 and reads 5, 4, 6, 4: main sprite
  // 5, far 4, third 6.
  levelTileSprites = byteArrayOf({1, 0, 2, 0, 3, 3, 3, 3, 5, 4, 6, 4, 5, 4, 6, 4, 1, 0,
                                  2, 0, 3, 3, 3, 3, 8, 7, 9, 7, 8, 7, 9, 7, 8, 7, 9, 7});
  spriteNeeded = newIntArray(kSpriteCount);
  // One word for each of the 71 sprite ids, built from bits 1, 128 and 256: 384 is 256 + 128 and
  // 257 is 256 + 1.
  spriteCacheFlags = intArrayOf({
      0, 0, 0, 0, 0, 0, 384, 0, 0, 384, 0, 0, 0, 0, 0, 0, 0, 0,
      384, 0, 0, 0, 384, 0, 0, 0, 0, 0, 384, 384, 384, 0, 384, 384, 0, 0,
      384, 0, 0, 0, 0, 257, 0, 384, 0, 0, 0, 0, 1, 384, 257, 0, 0, 0,
      0, 0, 1, 1, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0, 384, 384, 384,
  });
  // Read in groups of four that match the parameters of setPaletteAlpha. The first group gives
  // palette 0 of sprite 43 an alpha of 255 * 90 / 100 = 229.
  spriteAlphaList = intArrayOf({43, 0, 90, 0, 48, 0, 80, 1, 46, 0, 55, 0, 50, 0, 80, 1, 54, 0, 90, 1, 41, 0, 55, 0,
                                66, 0, 25, 1});
  spriteAlphaFromList = intArrayOf({48, 0, 1, 50, 0, 1, 54, 0, 0, 16, 1, 2, 14, 1, 2, 30, 1, 2,
                                    44, 1, 2, 53, 1, 2, 59, 0, 1, 63, 0, 0, 66, 0, 0});
  farCacheCols[0] = farCacheCols[1] = farCacheCols[2] = farCacheCols[3] = -1;
  // The index is the opcode minus 100, so opcode 106 has 9 operand bytes.
  extOperandSizes = intArrayOf({6, 2, 4, 2, 2, 4, 9, 2, 4, 8});
}

void cGameCameraStatics::clinit() {
  cameraRect = newIntArray(4);
  lookAhead = 400;
  cameraFacingRight = true;
  playerViewMinY = 77;
  playerViewMaxY = 470;
}

void cGameActorStatics::clinit() {
  // Must be set before the allocations below, which take their sizes from it.
  maxActors = 1000;
  actors = newObjectArray(0, maxActors);
  drawList = newObjectArray(0, maxActors);
  // As long as the actor list, so every slot can be spare at the same time.
  spareSlots = newIntArray(maxActors);
  actorSaveRecords = newByteArray(maxActors * kSaveRecordBytes);
  actorFlags = newByteArray(maxActors);
  recordGone = newByteArray(maxActors);
  recordWords = newShortArray(kRecordWords);
  saveRecord = newByteArray(512);
  stats = newIntArray(6);
  maxLife = maxLifeBase = levelStartMaxLife = levelStartMaxLifeBase = 40;
  lifeThresholds = intArrayOf({200, 500, 900});
  countdown = -1;
  projectilePool = newObjectArray(0, 50);
  // Must equal the length of projectilePool, allocated just above.
  projectilePoolSize = 50;
  ambientActors = newObjectArray(0, 3);
  ambientOrder = newIntArray(3);
}

void cGameSoundStatics::clinit() {
  musicToResume = -1;
  soundPlayers = newObjectArray(0, kSoundCount);
  soundKinds = newIntArray(kSoundCount);
  musicChannelId = musicChannelIdCopy = effectChannelId = pausedMusic = -1;
}

void cGameHudStatics::clinit() {
  collisionColours = intArrayOf({0xFFFFFF, 0xFF0000, 0x404040, 0x0000FF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                 0x00FF00, 0xFFFFFF, 0xFFFF00, 0xC0C040, 0x000000, 0xFFFFFF, 0xFFFFFF,
                                 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x00FFFF,
                                 0xFFFFFF, 0xFFFFFF, 0x009F9F, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
  fadeStep = 4;
  hurtPulse = 80;
  itemIconAnims = intArrayOf({54, 58, 55, 57, 56, 53, 60, 64, 61, 63, 62, 59});
  // The three item-slot arrays share one index, so they must keep the same length.
  itemSlots = newIntArray(kItemSlotCount);
  itemSlotY = newIntArray(kItemSlotCount);
  itemSlotTargetY = newIntArray(kItemSlotCount);
  popupLines = newObjectArray(0, kPopupChunks);
  popupPortraits = newIntArray(kPopupChunks);
  popupPageTimer = 48;
}

void cGameDebugStatics::clinit() {
  // Sequence i ends in digit i + 1, so index 0 is typed # # 0 # 1. With a single closing digit
  // there is room for nine functions at most.
  debugSequences = newObjectArray(0, kSequenceCount);
  // '#' '#' '0' '#' and the number of the function: play uses neither '#' nor '0', so it never
  // walks into one, and '*' stays free for the free-movement shortcut.
  for (int32_t i = 0; debugSequences && i < kSequenceCount; ++i)
    (*debugSequences)[i] =
        intArrayOf({KeyBits::kHash, KeyBits::kHash, KeyBits::digit(0), KeyBits::kHash, KeyBits::digit(i + 1)});
}
