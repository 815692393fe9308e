// levels.txt as datatool reads it: maps by legend, actor lines with named words and defaults,
// and the faults it refuses with a message naming the line.

#include <gtest/gtest.h>

#include <string>

#include "tools/datatool/LevelPacks.h"

namespace {

using datatool::LayerName;

// A map of w x h cells: open air over a floor of solid cells on the last row.
std::string mapRows(int w, int h, char floor = '=') {
  std::string rows;
  for (int r = 0; r < h; ++r) rows += std::string(static_cast<size_t>(w), r == h - 1 ? floor : '.') + "\n";
  return rows;
}

std::string levelText(const std::string& actors, int w = 30, int h = 18) {
  return "legend collision = 20\nlegend tiles = 0\nlegend tiles ) 3 mirrored\nlevel 0\ntext Hello.\nmap collision\n" +
         mapRows(w, h) + "map tiles\n" + mapRows(w, h, ')') + "actors\n" + actors;
}

TEST(LevelSource, MapsFollowTheirLegendAndActorsTheirNamedWords) {
  std::vector<datatool::LevelSource> levels;
  std::string error;
  ASSERT_TRUE(datatool::parseLevels(levelText("player 1 60 509 0 0\nzone 7 300 400 4 0 width=60 w20=-5\n"), levels,
                                    error))
      << error;
  ASSERT_EQ(levels.size(), 1u);
  const datatool::LevelSource& l = levels[0];
  const datatool::MapLayer& collision = l.layer(LayerName::kCollision);
  EXPECT_EQ(collision.width, 30);
  EXPECT_EQ(collision.height, 18);
  EXPECT_EQ(collision.cells[0], 0);
  EXPECT_EQ(collision.cells[17 * 30], 20);
  const datatool::MapLayer& tiles = l.layer(LayerName::kTiles);
  EXPECT_EQ(tiles.cells[0], datatool::kEmptyTile);
  EXPECT_EQ(tiles.cells[17 * 30], 3);
  // The mirrored cells' flip bits, four cells a byte, the first in the highest bits.
  EXPECT_EQ(tiles.flips[17 * 30 / 4 + 1], 0x55);
  EXPECT_EQ(l.texts, std::vector<std::string>{"Hello."});

  ASSERT_EQ(l.actors.size(), 2u);
  for (const auto& record : l.actors) EXPECT_EQ(record.words.size(), 25u);
  const std::vector<int16_t>& zone = l.actors[1].words;
  EXPECT_EQ(zone[0], 5);
  EXPECT_EQ(zone[1], 7);
  EXPECT_EQ(zone[2], 300);
  EXPECT_EQ(zone[3], 400);
  EXPECT_EQ(zone[5], 4);
  EXPECT_EQ(zone[12], 60);   // width, given
  EXPECT_EQ(zone[13], 30);   // height, the type's default
  EXPECT_EQ(zone[9], -1);    // no script
  EXPECT_EQ(zone[16], -1);   // no linked actor
  EXPECT_EQ(zone[20], -5);   // a word by number
  EXPECT_EQ(zone[24], 0);
}

TEST(LevelSource, AFlightLevelStartsWithTheSecondFormAndNamesItsWaypointWords) {
  std::vector<datatool::LevelSource> levels;
  std::string error;
  ASSERT_TRUE(datatool::parseLevels(levelText("flyer 1 60 509 0 0\nwaypoint 110 250 130 2 5 stops=1 next=111\n"),
                                    levels, error))
      << error;
  const std::vector<int16_t>& point = levels[0].actors[1].words;
  EXPECT_EQ(levels[0].actors[0].words[0], 25);
  EXPECT_EQ(point[0], 55);
  // id, x, y, then the stop count, the stop kind (the STATE column), the wait (the FLAGS
  // column), the speed and the next id.
  EXPECT_EQ(std::vector<int16_t>(point.begin() + 1, point.begin() + 9), (std::vector<int16_t>{110, 250, 130, 1, 2, 5, 4, 111}));
}

TEST(LevelSource, ATextGivenByNumberLeavesTheTextsBeforeItEmpty) {
  std::vector<datatool::LevelSource> levels;
  std::string error;
  std::string text = levelText("player 1 60 509 0 0\n");
  text.insert(text.find("map collision"), "textat 3 Third.\ntext After.\n");
  ASSERT_TRUE(datatool::parseLevels(text, levels, error)) << error;
  EXPECT_EQ(levels[0].texts, (std::vector<std::string>{"Hello.", "", "", "Third.", "After."}));
}

TEST(LevelSource, RefusesWhatTheGameCouldNotPlay) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string player = "player 1 60 509 0 0\n";
  const Case cases[] = {
      {levelText(player + "dragon 2 0 0 0 0\n"), "unknown actor type \"dragon\""},
      {levelText(player + "zone 2 0 0 4 0 colour=3\n"), "\"colour\" is no word of actor type zone"},
      {levelText(player + "zone 2 0 0 4\n"), "not \"TYPE ID X Y STATE FLAGS"},
      {levelText(player + "token 0 10 10 0 0\n"), "an actor with id 0"},
      {levelText(player + "token 1 10 10 0 0\n"), "id 1 twice"},
      {levelText("token 2 10 10 0 0\n" + player), "the player must come first"},
      {levelText("token 2 10 10 0 0\nflyer 1 60 509 0 0\n"), "the player must come first"},
      {levelText("token 2 10 10 0 0\n"), "no player"},
      {levelText(player, 28, 18), "larger than 28 x 17"},
      {levelText(player, 30, 17), "larger than 28 x 17"},
      {"level 0\nmap collision\n....\n...\n", "a row of 3 cells in a map of 4"},
      {"level 0\nmap collision\n..x.\n", "'x' is not in the collision legend"},
      {"level 0\nmap clouds\n", "unknown layer \"clouds\""},
      {"map collision\n", "before the first level"},
      {"level 9\n", "not \"level N\" (0..8)"},
      {"level 1\nlevel 1\n", "level 1 twice"},
      {"legend tiles = 0 sideways\n", "unknown flip \"sideways\""},
      {"level 0\ntextat many words\n", "textat needs a text number"},
      {"level 0\ntextat 2 One.\ntextat 2 Two.\n", "text 2 given twice"},
  };
  for (const Case& c : cases) {
    std::vector<datatool::LevelSource> levels;
    std::string error;
    EXPECT_FALSE(datatool::parseLevels(c.text, levels, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
