// The level's map layers: the collision map, the second and third tile layers drawn cell by cell
// every frame, and the far layer kept in an 840 x 510 ring image of which only the cells that
// come into view are painted.

#include <algorithm>

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "game/LevelPackFormat.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

namespace {

constexpr int32_t kCell = 30;
constexpr int32_t kRingColumns = 28;
constexpr int32_t kRingRows = 17;
constexpr int32_t kRingWidth = kRingColumns * kCell;  // 840
constexpr int32_t kRingHeight = kRingRows * kCell;    // 510
constexpr int32_t kSectionRows = 20;
constexpr int32_t kEmptyCell = 255;

cGameLevelStatics& level() { return statics<cGameLevelStatics>(); }
int32_t levelKind() { return (*level().levelKinds)[level().level]; }

ByteArray* readEntry(int32_t entry) { return KSLib::packReadData(entry); }

void openLevelPack(int32_t levelIndex) {
  KSLib::packOpen(static_cast<String*>((*level().levelPackNames)[levelIndex]));
}

// The flip bits of cell i: four cells a byte, the first in the two highest bits. Missing flip
// bytes read as no flip.
int32_t flipOf(ByteArray* flips, int32_t cell) {
  if (!flips || cell / 4 >= flips->length) return 0;
  return ((*flips)[cell / 4] >> ((3 - cell % 4) * 2)) & 3;
}

// Cell (c, r) of a layer `width` cells wide, taken in 64 bits: -1 when it lies past any layer.
int32_t cellAt(int32_t c, int32_t r, int32_t width) {
  int64_t cell = c + int64_t{width} * r;
  return cell < 0 || cell > INT32_MAX ? -1 : static_cast<int32_t>(cell);
}

void paintCell(javax_microedition_lcdui_Graphics* g, Brevix* sprite, ByteArray* cells, ByteArray* flips, int32_t x,
               int32_t y, int32_t cell) {
  if (!sprite || !cells || cell < 0 || cell >= cells->length) return;
  int32_t code = static_cast<uint8_t>((*cells)[cell]);
  if (code == kEmptyCell || !sprite->animFrameCount || code >= sprite->animFrameCount->length) return;
  int32_t flip = flipOf(flips, cell);
  int32_t frames = static_cast<uint8_t>((*sprite->animFrameCount)[code]);
  int32_t frame = level().tileFrame;
  if (frames <= frame) frame = frames - 1;
  sprite->paintAnimFrame(g, code, frame, x + (flip & 1 ? kCell : 0), y + (flip & 2 ? kCell : 0), flip, 0, 0);
}

struct CellRange {
  int32_t c0, c1, r0, r1;
};

// The cells a view at (x, y) shows; a view above the map starts one row higher.
CellRange viewCells(int32_t x, int32_t& y) {
  if (y < 0) y -= kCell;
  return {x / kCell, (x + cGame::kScreenWidth - 1) / kCell, y / kCell, (y + cGame::kScreenHeight - 1) / kCell};
}

void paintTileLayer(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, Brevix* sprite, ByteArray* cells,
                    ByteArray* flips, int32_t width) {
  int32_t shiftedY = y;
  CellRange v = viewCells(x, shiftedY);
  g->setClip(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
  for (int32_t c = v.c0; c <= v.c1; ++c)
    for (int32_t r = v.r0; r <= v.r1; ++r) paintCell(g, sprite, cells, flips, c * kCell - x, r * kCell - y, cellAt(c, r, width));
}

// Sections of kind-3 levels: the far layer's rows repeat in bands of twenty, and the band shown
// moves on as the view climbs.
int32_t sectionRow(int32_t r) {
  cGameLevelStatics& l = level();
  if (r < l.farSectionTop) {
    l.farSectionPrev = l.farSection;
    if (l.farSectionNext >= 0 && l.farSectionNext <= l.farSection) {
      l.farSectionCount = l.farSectionCount - l.farSectionNext + l.farSection + 1;
      l.farSection = l.farSectionNext;
    } else {
      ++l.farSection;
    }
    l.farSectionTop -= kSectionRows;
  }
  int32_t s = l.farSectionTop <= r && r < l.farSectionTop + kSectionRows ? l.farSection : l.farSectionPrev;
  int32_t mr = r + kSectionRows * (l.farHeight / kSectionRows - r / kSectionRows - s - 1);
  if (mr < 0) {
    mr %= kSectionRows;
    if (mr < 0) mr += kSectionRows;
  }
  return mr;
}

void setWrapCell(int32_t column, int32_t row, int32_t cell) {
  ObjectArray* grid = level().wrapGrid;
  if (!grid || column >= grid->length) return;
  auto* cells = static_cast<IntArray*>((*grid)[column]);
  if (cells && row >= 0 && row < cells->length) (*cells)[row] = cell;
}

bool overlaps(int32_t a0, int32_t a1, int32_t b0, int32_t b1) { return a1 >= b0 && a0 <= b1; }

// Brings the held window of the ring image to the new one by painting only what came into view;
// a jump that leaves nothing of it in view marks the whole image for repainting.
void paintNewCells(const CellRange& v) {
  cGameLevelStatics& l = level();
  bool& dirty = statics<cGameStatics>().backgroundDirty;
  const int32_t* held = l.farCacheCols;  // first column, first row, last column, last row
  if (v.c0 != held[0] || v.c1 != held[2]) {
    if (!overlaps(v.c0, v.c1, held[0], held[2]))
      dirty = true;
    else if (v.c0 < held[0])
      cGame::paintFarCells(v.c0, v.r0, held[0] - 1, v.r1);
    else if (v.c1 > held[2])
      cGame::paintFarCells(held[2] + 1, v.r0, v.c1, v.r1);
  }
  if (dirty || (v.r0 == held[1] && v.r1 == held[3])) return;
  if (!overlaps(v.r0, v.r1, held[1], held[3]))
    dirty = true;
  else if (v.r0 < held[1])
    cGame::paintFarCells(v.c0, v.r0, v.c1, held[1] - 1);
  else if (v.r1 > held[3])
    cGame::paintFarCells(v.c0, held[3] + 1, v.c1, v.r1);
}

int32_t floorMod(int32_t a, int32_t n) {
  int32_t m = a % n;
  return m < 0 ? m + n : m;
}

}  // namespace

// The header sets the map's size. A layer whose header is short or whose cells do not fill width
// x height is absent, and sets no size: the painters and getTile would read past its cells.
ByteArray* cGame::readMapLayer(int32_t entry) {
  cGameLevelStatics& l = level();
  ByteArray* cells = readEntry(entry);
  ByteArray* header = readEntry(entry + LevelPackEntry::kHeader);
  if (!cells || !header || header->length < 4) return nullptr;
  int32_t width = static_cast<uint8_t>((*header)[0]) | static_cast<uint8_t>((*header)[1]) << 8;
  int32_t height = static_cast<uint8_t>((*header)[2]) | static_cast<uint8_t>((*header)[3]) << 8;
  if (static_cast<int64_t>(width) * height > cells->length) return nullptr;
  l.mapWidth = width;
  l.mapHeight = height;
  return cells;
}

void cGame::loadMapLayers(int32_t levelIndex) {
  cGameLevelStatics& l = level();
  openLevelPack(levelIndex);
  // The far and third layers keep their own sizes; a refused layer is absent with size 0.
  l.mapWidth = l.mapHeight = 0;
  l.farCells = readMapLayer(LevelPackEntry::kFar);
  l.farFlips = readEntry(LevelPackEntry::kFar + LevelPackEntry::kFlips);
  l.farWidth = l.mapWidth;
  l.farHeight = l.mapHeight;
  KSLib::packClose();
  openLevelPack(levelIndex);
  l.mapWidth = l.mapHeight = 0;
  l.mapTiles = readMapLayer(LevelPackEntry::kCollision);
  if (levelKind() != LevelKind::kVertical) {
    l.layer2Cells = readMapLayer(LevelPackEntry::kTiles);
    l.layer2Flips = readEntry(LevelPackEntry::kTiles + LevelPackEntry::kFlips);
  }
  if (levelKind() == LevelKind::kLayered) {
    l.layer3Cells = readMapLayer(LevelPackEntry::kFront);
    l.layer3Flips = readEntry(LevelPackEntry::kFront + LevelPackEntry::kFlips);
    l.layer3Width = l.layer3Cells ? l.mapWidth : 0;
    l.layer3Height = l.layer3Cells ? l.mapHeight : 0;
  }
  l.levelPixelWidth = l.mapWidth * kCell;
  l.levelPixelHeight = l.mapHeight * kCell;
  KSLib::packClose();
  for (int32_t i = 0; l.mapTiles && i < l.mapTiles->length; ++i)
    if ((*l.mapTiles)[i] == -1) (*l.mapTiles)[i] = 0;
}

void cGame::paintLayer2(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y) {
  cGameLevelStatics& l = level();
  paintTileLayer(g, x, y, l.tileSprite, l.layer2Cells, l.layer2Flips, l.mapWidth);
}

// The third layer falls back on the main tile sprite.
void cGame::paintLayer3(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y) {
  cGameLevelStatics& l = level();
  paintTileLayer(g, x, y, l.thirdSprite ? l.thirdSprite : l.tileSprite, l.layer3Cells, l.layer3Flips, l.layer3Width);
}

void cGame::paintFarLayer(int32_t x, int32_t y) {
  cGameLevelStatics& l = level();
  int32_t shiftedY = y;
  CellRange v = viewCells(x, shiftedY);
  v.c0 = v.c0 < 0 ? 0 : v.c0 > l.farWidth - 1 ? l.farWidth - 1 : v.c0;
  if (v.r0 > l.farHeight - 1) v.r0 = l.farHeight - 1;
  if (v.r0 < 0 && levelKind() != LevelKind::kVertical) v.r0 = 0;
  bool& dirty = statics<cGameStatics>().backgroundDirty;
  if (!dirty) paintNewCells(v);
  if (dirty) {
    dirty = false;
    paintFarCells(v.c0, v.r0, v.c1, v.r1);
  }
  l.farCacheCols[0] = v.c0;
  l.farCacheCols[1] = v.r0;
  l.farCacheCols[2] = v.c1;
  l.farCacheCols[3] = v.r1;
  blitBackground(x, y);
}

void cGame::paintFarCells(int32_t c0, int32_t r0, int32_t c1, int32_t r1) {
  cGameLevelStatics& l = level();
  javax_microedition_lcdui_Graphics* g = statics<cGameStatics>().backgroundGraphics;
  if (!g) return;
  bool vertical = levelKind() == LevelKind::kVertical;
  for (int32_t r = r0; r <= r1; ++r) {
    int32_t ringRow = r % kRingRows;
    int32_t sourceRow = l.farSection == -1 ? r : sectionRow(r);
    if (vertical && ringRow < 0) ringRow += kRingRows;
    for (int32_t c = c0; c <= c1; ++c) {
      int32_t ringColumn = c % kRingColumns;
      int32_t cell = cellAt(c, sourceRow, l.farWidth);
      if (vertical) setWrapCell(ringColumn, ringRow, cell);
      paintFarCell(g, ringColumn * kCell, ringRow * kCell, cell);
    }
  }
}

// Screen pixel (sx, sy) shows ring pixel ((x + sx) mod 840, (y + sy) mod 510): the image is drawn
// up to four times, split where the ring wraps inside the screen.
void cGame::blitBackground(int32_t x, int32_t y) {
  auto& game = statics<cGameStatics>();
  javax_microedition_lcdui_Graphics* g = game.frameGraphics;
  if (!game.backgroundImage || !g) return;
  int32_t rx = floorMod(x, kRingWidth);
  int32_t ry = floorMod(y, kRingHeight);
  int32_t splitX = kRingWidth - rx;  // the screen column where ring column 0 appears
  int32_t splitY = kRingHeight - ry;
  for (int32_t part = 0; part < 4; ++part) {
    bool right = part & 1, lower = part & 2;
    int32_t left = right ? splitX : 0, top = lower ? splitY : 0;
    int32_t width = right ? kScreenWidth - splitX : std::min(splitX, kScreenWidth);
    int32_t height = lower ? kScreenHeight - splitY : std::min(splitY, kScreenHeight);
    if (width <= 0 || height <= 0) continue;
    g->setClip(left, top, width, height);
    g->drawImage(game.backgroundImage, left - (right ? 0 : rx), top - (lower ? 0 : ry), Anchor::kTop | Anchor::kLeft);
  }
  g->setClip(0, 0, kScreenWidth, kScreenHeight);
}

void cGame::paintFarCell(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t cell) {
  paintCell(g, level().farSprite, level().farCells, level().farFlips, x, y, cell);
}

void cGame::paintLayer2Cell(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t cell) {
  paintCell(g, level().tileSprite, level().layer2Cells, level().layer2Flips, x, y, cell);
}

void cGame::paintLayer3Cell(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t cell) {
  cGameLevelStatics& l = level();
  paintCell(g, l.thirdSprite ? l.thirdSprite : l.tileSprite, l.layer3Cells, l.layer3Flips, x, y, cell);
}
