// The map layers: the collision lookup, flips, and the far layer's ring image.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "game/LevelPackFormat.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "runtime/Array.h"
#include "tests/game/GameRun.h"
#include "tools/datatool/LevelPacks.h"
#include "tools/datatool/PackWriter.h"

namespace {

// Checks the map layers by looking up collision cells and by reading single pixels back from
// images the game painted into. The fixture loads layers and their sprites without running the
// whole level loading, and the painting tests swap the game's frame graphics for an offscreen
// image. Most of the far layer's checks rest on its ring image, 840 by 510 pixels or 28 by 17
// cells of 30, which is larger than the 800 by 480 screen so that scrolling can reuse cells
// already painted.
uint32_t rgbAt(javax_microedition_lcdui_Image* image, int x, int y) {
  IntArray* pixel = newIntArray(1);
  image->getRGB(pixel, 0, 1, x, y, 1, 1);
  // The mask drops the alpha byte, so results compare directly with plain RGB values.
  return static_cast<uint32_t>((*pixel)[0]) & 0xFFFFFF;
}

class Map : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    bootToSoundQuestion();
  }
  cGameLevelStatics& level() { return statics<cGameLevelStatics>(); }
  void loadLevel(int32_t index) {
    level().level = index;
    cGame::loadMapLayers(index);
  }
  void loadLayerSprites() {
    // The sprites load in four substeps; painting needs all of them done.
    for (int32_t substep = 0; substep < 4; ++substep) cGame::loadLayerSprites(substep);
  }
};

// Solid is 20 and open is 0. Column mapWidth is the first one past the right edge. In level 1, the
// vertical one, row -1 reads 0 where level 0 gives 20.
TEST_F(Map, OutsideTheMapIsSolidAndAboveAVerticalLevelIsOpen) {
  loadLevel(0);
  EXPECT_EQ(cGame::getTile(-1, 5), 20);
  EXPECT_EQ(cGame::getTile(3, -1), 20);
  EXPECT_EQ(cGame::getTile(level().mapWidth, 0), 20);
  EXPECT_EQ(cGame::getTile(3, 0), 0);
  EXPECT_EQ(cGame::getTile(3, 15), 20);  // the floor
  level().levelActorBlock = nullptr;
  loadLevel(1);
  EXPECT_EQ(cGame::getTile(3, -1), 0);
}

TEST_F(Map, ACollisionCellStoredAs255ReadsZero) {
  loadLevel(0);
  ByteArray* tiles = level().mapTiles;
  (*tiles)[5] = -1;
  // loadMapLayers clears them as it reads; a reread shows none left.
  loadLevel(0);
  // Read through the statics again, not through the earlier pointer, as the reload may have
  // replaced the array. A stored 255 would show up as -1 in signed bytes.
  for (int32_t i = 0; i < level().mapTiles->length; ++i) ASSERT_NE((*level().mapTiles)[i], -1);
}

// Flips are packed two bits to a cell, highest bits first: 0x1B is 00 01 10 11, giving cells 0 to
// 3 the flips 0 to 3.
TEST_F(Map, FlipBitsMirrorTheCellFromTheOppositeCorner) {
  loadLevel(0);
  loadLayerSprites();
  level().layer2Flips = newByteArray(1);
  (*level().layer2Flips)[0] = 0x1B;  // cells 0..3: flips 0, 1, 2, 3
  auto* image = javax_microedition_lcdui_Image::createImage(200, 60);
  javax_microedition_lcdui_Graphics* g = image->getGraphics();
  ByteArray* cells = newByteArray(4);
  for (int32_t i = 0; i < 4; ++i) (*cells)[i] = 0;  // tile 0: a band of grass along its top
  level().layer2Cells = cells;
  g->setColor(0);
  g->fillRect(0, 0, 200, 60);
  // Cells stand 40 apart from y 10 and are 30 high, so y 12 lies near the top edge and y 38 near
  // the bottom one.
  for (int32_t cell = 0; cell < 4; ++cell) cGame::paintLayer2Cell(g, cell * 40, 10, cell);
  auto pixel = [&](int x, int y) { return rgbAt(image, x, y); };
  // The strip is on top for flips 0 and 1, at the bottom for the vertically mirrored 2 and 3.
  EXPECT_NE(pixel(15, 12), 0);
  EXPECT_NE(pixel(55, 12), 0);
  // Both points miss the band in a vertically mirrored cell, so they share one colour.
  EXPECT_EQ(pixel(92, 12), pixel(92, 30));
  EXPECT_NE(pixel(92, 38), pixel(92, 20));
  EXPECT_NE(pixel(132, 38), pixel(132, 20));
}

TEST_F(Map, TheRingImageIsBlittedInTwoPiecesWhereItWraps) {
  auto& game = statics<cGameStatics>();
  cGame::prepareBackgroundImage();
  javax_microedition_lcdui_Graphics* bg = game.backgroundGraphics;
  bg->setColor(0x0000FF);
  bg->fillRect(0, 0, 840, 510);
  bg->setColor(0xFF0000);
  bg->fillRect(820, 0, 20, 510);  // ring columns 820..839
  auto* screen = javax_microedition_lcdui_Image::createImage(800, 480);
  game.frameGraphics = screen->getGraphics();
  // Starting at ring column 820, 20 columns remain before the edge and fill screen columns 0 to
  // 19; the other 780 come from ring column 0 onwards.
  cGame::blitBackground(820, 0);
  EXPECT_EQ(rgbAt(screen, 0, 100), 0xFF0000u);
  EXPECT_EQ(rgbAt(screen, 19, 100), 0xFF0000u);
  EXPECT_EQ(rgbAt(screen, 20, 100), 0x0000FFu);
  EXPECT_EQ(rgbAt(screen, 799, 100), 0x0000FFu);
}

TEST_F(Map, ASmoothScrollPaintsOnlyTheCellsThatCameIntoView) {
  loadLevel(0);
  loadLayerSprites();
  ASSERT_NE(level().farSprite, nullptr);
  level().farSection = -1;
  auto& game = statics<cGameStatics>();
  cGame::prepareBackgroundImage();
  auto* screen = javax_microedition_lcdui_Image::createImage(800, 480);
  game.frameGraphics = screen->getGraphics();
  cGame::paintFarLayer(0, 0);  // dirty: the whole window
  EXPECT_FALSE(game.backgroundDirty);
  EXPECT_NE(rgbAt(game.backgroundImage, 100, 100), 0x00FF00u);

  // Green serves as a marker: a pixel that is still green was not repainted by the next call.
  game.backgroundGraphics->setColor(0x00FF00);
  game.backgroundGraphics->fillRect(0, 0, 840, 510);
  // At scroll 0 the 800 pixels touch columns 0 to 26, at scroll 30 columns 1 to 27. Column 27
  // covers pixels 810 to 839, so 815 is repainted while 100 keeps the marker.
  cGame::paintFarLayer(30, 0);  // one cell on: only ring column 27 is new
  EXPECT_EQ(level().farCacheCols[0], 1);
  EXPECT_EQ(level().farCacheCols[2], 27);
  EXPECT_NE(rgbAt(game.backgroundImage, 815, 100), 0x00FF00u);
  EXPECT_EQ(rgbAt(game.backgroundImage, 100, 100), 0x00FF00u);

  // 930 / 30 puts the first column at 31, beyond the last cached one, 27, so no painted cell can
  // be reused.
  cGame::paintFarLayer(30 + 900, 0);  // a jump: the whole window again
  EXPECT_NE(rgbAt(game.backgroundImage, 100, 100), 0x00FF00u);
}

// A far layer whose header says 65535 x 65535 over a few cells is refused: it is absent with
// size 0, and the level plays on without it.
TEST_F(Map, ARefusedFarLayerIsAbsentWithSizeZero) {
  std::vector<datatool::LevelSource> levels;
  std::string error;
  ASSERT_TRUE(datatool::readLevels(KASTRELO_CONTENT_FOLDER, levels, error)) << error;
  std::vector<std::vector<uint8_t>> entries = datatool::levelEntries(levels[0], levels[0].scripts.empty() ? datatool::emptyScriptBlock() : levels[0].scripts);
  // Only the header is replaced, by two 16-bit sizes of 0xFFFF; the layer's cells stay as the
  // content has them.
  entries[LevelPackEntry::kFar + LevelPackEntry::kHeader] = {0xFF, 0xFF, 0xFF, 0xFF};
  datatool::PackWriter pack;
  // Empty entries are added too, because entries are found by their position in the pack.
  for (std::vector<uint8_t>& entry : entries)
    pack.add(entry.empty() ? datatool::PackEntry::empty() : datatool::PackEntry::plain(0, std::move(entry)));
  auto files = pack.build();
  ASSERT_TRUE(files);
  installArchiveWith({{"level0.pak", (*files)[0]}});
  // Named with its class because the fixture's own loadLevel hides it; this one goes through the
  // full loading, up to the wait for a key.
  ASSERT_TRUE(GameRun::loadLevel(0));
  EXPECT_EQ(level().farCells, nullptr);
  EXPECT_EQ(level().farWidth, 0);
  EXPECT_EQ(level().farHeight, 0);
  // The collision layer of the same pack still loads, so the refusal stops at the far layer.
  EXPECT_EQ(level().mapWidth, levels[0].layer(datatool::LayerName::kCollision).width);
  holdAndRelease(kFire);
  // Plays on for a while so that frames are run with the far layer absent.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(state(), GameState::kGameplay);
}

}  // namespace
