#pragma once
// cGame's level: the per-level tables, the sprite sets, the map layers and the level's scripts.

#include <cstdint>

#include "runtime/StaticClass.h"

class Brevix;
class ByteArray;
class IntArray;
class ObjectArray;
class ShortArray;

namespace LevelKind {
inline constexpr int32_t kVertical = 3;  // own map wrap, background and camera
inline constexpr int32_t kLayered = 4;   // a second and a third tile layer
}  // namespace LevelKind

struct cGameLevelStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");
  static constexpr int32_t kLevelCount = 9;
  static constexpr int32_t kSpriteCount = 71;
  static constexpr int32_t kActorTypeCount = 79;

  int32_t level;  // 0..8
  IntArray* levelKinds;
  IntArray* levelMusic;
  ObjectArray* levelPackNames;  // String[9]
  ObjectArray* levelPackNames2;
  IntArray* levelItems;  // PlayerItem bits owned at level start
  IntArray* type67Sprites;
  IntArray* spriteOfActorType;  // level sprite id per ActorType, -1 none
  ByteArray* levelTileSprites;  // four per level: main, far, third, spare
  IntArray* spriteNeeded;
  IntArray* spriteCacheFlags;
  IntArray* spriteAlphaList;      // {sprite, palette, percent, scaleExisting}
  IntArray* spriteAlphaFromList;  // {sprite, palette, source palette}
  ObjectArray* sprites;           // Brevix[71], by sprite id
  ObjectArray* levelTexts;        // the level's text table

  Brevix* tileSprite;
  Brevix* farSprite;
  Brevix* thirdSprite;
  ByteArray* mapTiles;  // collision cells
  int32_t mapWidth, mapHeight;
  int32_t levelPixelWidth, levelPixelHeight;
  ByteArray* layer2Cells;
  ByteArray* layer2Flips;
  ByteArray* farCells;
  ByteArray* farFlips;
  int32_t farWidth, farHeight;
  ByteArray* layer3Cells;
  ByteArray* layer3Flips;
  int32_t layer3Width, layer3Height;
  int32_t tileFrame;
  int32_t farCacheCols[4];  // first column, first row, last column, last row in the ring image
  ObjectArray* wrapGrid;    // int[28][17], kind-3 levels only
  int32_t farSection;       // -1 off
  int32_t farSectionNext;   // -1 none
  int32_t farSectionTop, farSectionPrev, farSectionCount;

  ByteArray* levelActorBlock;
  ObjectArray* scripts;               // per script an Object[] of track byte arrays
  ShortArray* scriptIds;
  ObjectArray* scriptKeyframeStarts;  // per script an int[] of each track's first key frame
  IntArray* extOperandSizes;          // operand bytes of the cut-scene opcodes 100..109

  void roots(RootTable& table) {
    table.add(levelKinds, levelMusic, levelPackNames, levelPackNames2, levelItems, type67Sprites, spriteOfActorType,
              levelTileSprites, spriteNeeded, spriteCacheFlags, spriteAlphaList, spriteAlphaFromList, sprites,
              levelTexts, tileSprite, farSprite, thirdSprite, mapTiles, layer2Cells, layer2Flips, farCells, farFlips,
              layer3Cells, layer3Flips, wrapGrid, levelActorBlock, scripts, scriptIds, scriptKeyframeStarts,
              extOperandSizes);
  }
  void clinit();
};
