// The sample data read as a player reads it: every menu label fits its bar in the sample font,
// help's pictures and the story's portraits keep clear of the words, the story ends with its
// full stop, and every text stands out from the ground it is drawn on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "game/GameText.h"
#include "game/cGame.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameStatics.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "tests/game/GameRun.h"

namespace {

uint32_t rgbOf(uint16_t p) {
  return (p >> 11 & 31) * 255 / 31 << 16 | (p >> 5 & 63) * 255 / 63 << 8 | (p & 31) * 255 / 31;
}

uint16_t rgb565(uint32_t rgb) {
  return static_cast<uint16_t>((rgb >> 19 & 31) << 11 | (rgb >> 10 & 63) << 5 | (rgb >> 3 & 31));
}

std::string utf8(String* s) {
  std::string out;
  for (int32_t i = 0; s && i < s->length(); ++i) out += static_cast<char>(s->charAt(i));
  return out;
}

class ReadableScreens : public GameRun {
 protected:
  Brevix* font() { return statics<cGameStatics>().font; }
  int32_t width(String* text) {
    font()->measureString(text, nullptr);
    return statics<BrevixStatics>().textWidth;
  }
  String* text(int32_t id) { return cGame::getText(0, id); }
  // A label and its width, measured at once: the test keeps no game object across allocations.
  struct Label {
    std::string text;
    int32_t width;
  };
  Label measured(String* text) { return {utf8(text), width(text)}; }
  Label withState(int32_t label, int32_t state) {
    auto* joined = newObject<StringBuffer>(16);
    return measured(joined->append(text(label))
                        ->append(StringPool::get(StringPoolIndex::kStrMenuStateSeparator))
                        ->append(text(state))
                        ->toString());
  }
  // Every text an item of `action` shows: its label, and a switch's label with each of its states.
  std::vector<Label> labelsOf(int32_t action) {
    switch (action) {
      case MenuAction::kMusic: case MenuAction::kSound:
        return {withState(action, GameText::kOn), withState(action, GameText::kOff)};
      case MenuAction::kDifficulty:
        return {withState(action, MenuAction::kDifficultyEasy), withState(action, MenuAction::kDifficultyEasy + 1),
                withState(action, MenuAction::kDifficultyEasy + 2)};
      case MenuAction::kControlMode:
        return {withState(action, MenuAction::kControlPad), withState(action, MenuAction::kControlZones)};
      default: return {measured(text(action))};
    }
  }
};

// An item's label starts 80 px left of the bar's centre and is clipped 5 px short of its right
// end; one wider than 244 px is cut short with an ellipsis while it is not selected.
constexpr int32_t kLabelStart = 80, kRightMargin = 5, kShortLabelWidth = 244;

TEST_F(ReadableScreens, EveryMenuLabelFitsItsBarInTheSampleFont) {
  bootToMainMenu();
  ASSERT_NE(font(), nullptr);
  Brevix* elements = cGame::interfaceSprite(2);
  ASSERT_NE(elements, nullptr);
  int32_t room = std::min(elements->getFrameWidth(3) / 2 - kRightMargin + kLabelStart, kShortLabelWidth);
  ObjectArray* menus = statics<cGameMenuStatics>().menus;
  for (int32_t m = 0; m < menus->length; ++m) {
    auto* items = static_cast<IntArray*>((*menus)[m]);
    for (int32_t i = 0; i < items->length; ++i)
      for (const Label& label : labelsOf((*items)[i]))
        EXPECT_LE(label.width, room) << "menu " << m << ": \"" << label.text << "\"";
  }
}

// The rows of the newest frame within columns [x0, x1) that hold a pixel `wanted` takes.
std::vector<bool> rowsWith(const host::Frame& f, int x0, int x1, const std::function<bool(uint32_t rgb)>& wanted) {
  std::vector<bool> rows(static_cast<size_t>(f.height));
  for (int y = 0; y < f.height; ++y)
    for (int x = x0; x < x1 && !rows[y]; ++x) rows[y] = wanted(rgbOf(f.at(x, y)));
  return rows;
}

// The words and the backdrop are greys and blues; the pictures are in strong colours.
bool saturated(uint32_t rgb) {
  int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
  return std::max({r, g, b}) - std::min({r, g, b}) > 80;
}

bool dark(uint32_t rgb) { return (rgb >> 16 & 0xFF) < 0x40 && (rgb >> 8 & 0xFF) < 0x40; }

TEST_F(ReadableScreens, HelpsSecondPageKeepsItsPicturesBetweenItsLines) {
  bootToMainMenu();
  for (int i = 0; i <= 4; ++i) press(kDown);
  press(kFire);
  ASSERT_TRUE(framesUntil([this] { return state() == GameState::kHelp; }, 20));
  press(kRight);
  for (int i = 0; i < 4; ++i) frame();
  ASSERT_EQ(statics<cGameMenuStatics>().menuSelection, 1);
  const host::Frame& f = host->frames().back();
  std::vector<bool> pictures = rowsWith(f, 360, 440, saturated), words = rowsWith(f, 100, 700, dark);
  int pictureRows = 0;
  for (int y = 80; y < 400; ++y) {
    pictureRows += pictures[y];
    EXPECT_FALSE(pictures[y] && words[y]) << "row " << y;
  }
  EXPECT_GT(pictureRows, 30);
}

TEST_F(ReadableScreens, TheStoryIsTypedToItsFullStopBelowThePortraits) {
  bootToMainMenu();
  press(kDown);
  press(kFire);
  ASSERT_TRUE(framesUntil([] { return !statics<cGameMenuStatics>().menuConfirming; }, 20));
  press(kDown);
  press(kFire);
  ASSERT_TRUE(framesUntil([this] { return state() == GameState::kStoryIntro; }, 40));
  ASSERT_TRUE(framesUntil([] { return statics<cGameStatics>().stateStep >= 3; }, 200));
  std::string typed = utf8(statics<cGameScreenStatics>().storyTyped->toString());
  ASSERT_FALSE(typed.empty());
  EXPECT_EQ(typed.back(), '.') << typed;
  frame();
  const host::Frame& f = host->frames().back();
  std::vector<bool> portraits = rowsWith(f, 0, 800, [](uint32_t rgb) { return rgb == rgbOf(rgb565(0x202838)); });
  std::vector<bool> words = rowsWith(f, 0, 800, dark);
  for (int y = 160; y < 200; ++y) EXPECT_FALSE(portraits[y] && words[y]) << "row " << y;
}

// Contrast as the web's accessibility guidelines define it: relative luminances, 1:1 to 21:1.
double luminance(uint32_t rgb) {
  auto channel = [](uint32_t c) {
    double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double contrast(uint32_t a, uint32_t b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Colours one step of RGB565 apart in each channel count as the same.
bool near565(uint16_t a, uint16_t b) {
  auto close = [](int x, int y) { return std::abs(x - y) <= 1; };
  return close(a >> 11, b >> 11) && close(a >> 5 & 63, b >> 5 & 63) && close(a & 31, b & 31);
}

// A text on the newest frame: the font and palette it is drawn in, and a box around its words.
struct TextPlace {
  const char* what;
  bool textFont;
  int32_t palette;
  int32_t x, y, w, h;
};

class Contrast : public ReadableScreens {
 protected:
  static constexpr double kMinimum = 4.5;
  // The pixels of the text's full colour a box must hold for its words to be there.
  static constexpr int kInkPixels = 20;

  uint32_t paletteColour(Brevix* font, int32_t palette) {
    auto* colours = static_cast<IntArray*>((*font->palettes)[palette]);
    return static_cast<uint32_t>((*colours)[colours->length - 1]) & 0xFFFFFF;
  }

  // The text's colour against the ground of its box: the commonest colour there that is not the
  // text's own nor a blend of it.
  void expectReadable(const TextPlace& t) {
    SCOPED_TRACE(t.what);
    Brevix* font = t.textFont ? statics<cGameStatics>().textFont : statics<cGameStatics>().font;
    ASSERT_NE(font, nullptr);
    ASSERT_LT(t.palette, font->paletteCount);
    uint32_t ink = paletteColour(font, t.palette);
    uint16_t ink565 = rgb565(ink);
    const host::Frame& f = host->frames().back();
    int inkPixels = 0;
    std::map<uint16_t, int> grounds;
    for (int y = t.y; y < t.y + t.h; ++y)
      for (int x = t.x; x < t.x + t.w; ++x) {
        uint16_t p = f.at(x, y);
        if (near565(p, ink565)) ++inkPixels;
        else if (contrast(rgbOf(p), ink) > 1.5 || grounds.empty()) ++grounds[p];
      }
    ASSERT_GE(inkPixels, kInkPixels) << "no text of that colour in the box " << inkPixels << " " << std::hex << ink << " " << rgbOf(f.at(t.x + 30, t.y + 10));
    auto ground = std::max_element(grounds.begin(), grounds.end(),
                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(ground, grounds.end());
    EXPECT_GE(contrast(ink, rgbOf(ground->first)), kMinimum)
        << std::hex << "text " << ink << " on " << rgbOf(ground->first);
  }
  void expectReadable(std::initializer_list<TextPlace> places) {
    for (const TextPlace& t : places) expectReadable(t);
  }

  void chooseMainMenuItem(int item) {
    for (int i = 0; i <= item; ++i) press(kDown);
    press(kFire);
    for (int i = 0; i < 12; ++i) frame();
  }
};

TEST_F(Contrast, TheTitleAndTheMenus) {
  bootToTitle();
  ASSERT_TRUE(framesUntil([] { return statics<KSLibLoopStatics>().frameCounter % 10 == 7; }, 20));
  expectReadable({{"PRESS FIRE", false, 0, 320, 428, 160, 28}});
  press(kFire);
  ASSERT_TRUE(framesUntil([this] { return state() == GameState::kMainMenu; }, 40));
  for (int i = 0; i < 10; ++i) frame();
  expectReadable({{"MAIN MENU", false, 0, 340, 64, 130, 28}, {"NEW GAME", false, 1, 116, 137, 120, 24}});
  chooseMainMenuItem(2);
  ASSERT_EQ(statics<cGameMenuStatics>().menuId, 4);
  expectReadable({{"OPTIONS", false, 0, 355, 96, 100, 26},
                  {"MUSIC: ON", false, 1, 316, 147, 120, 24},
                  {"BACK", false, 1, 730, 440, 68, 26}});
}

TEST_F(Contrast, LevelSelectHelpRecordsAndTheStory) {
  bootToMainMenu();
  chooseMainMenuItem(1);
  ASSERT_EQ(state(), GameState::kLevelSelect);
  ASSERT_TRUE(framesUntil([] { return statics<KSLibLoopStatics>().frameCounter % 10 == 2; }, 20));
  expectReadable({{"LEVEL SELECT, LEVEL 1", false, 1, 310, 140, 180, 42},
                  {"CHAPTER I", false, 0, 340, 194, 120, 24},
                  {"the hint", false, 1, 300, 440, 200, 26}});
  press(kRightSoftKey);
  chooseMainMenuItem(4);
  ASSERT_EQ(state(), GameState::kHelp);
  expectReadable({{"HELP", false, 0, 370, 46, 80, 26}, {"the first page", true, 1, 100, 150, 600, 150}});
  press(kRightSoftKey);
  chooseMainMenuItem(3);
  ASSERT_EQ(state(), GameState::kRecords);
  expectReadable({{"RECORDS", false, 1, 340, 18, 120, 26}, {"LEVEL 1", false, 1, 48, 100, 90, 24},
                  {"TOTAL", false, 1, 48, 380, 90, 24}});
  press(kRightSoftKey);
  chooseMainMenuItem(0);
  chooseMainMenuItem(0);
  ASSERT_EQ(state(), GameState::kStoryIntro);
  for (int i = 0; i < 120; ++i) frame();
  expectReadable({{"the story", true, 1, 0, 165, 480, 24}, {"SKIP", false, 1, 730, 440, 68, 26}});
}

// The counter in the top left corner, on every level that shows it, once the level has faded in
// and a few steps on: the duelling boss's bar takes its place in the market (7), and the gate (8)
// has none.
TEST_F(Contrast, TheHudOnEveryLevel) {
  bootToMainMenu();
  for (int level = 0; level < 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(loadLevel(level));
    holdAndRelease(kFire);
    ASSERT_EQ(state(), GameState::kGameplay);
    bool vertical = cGame::isLevelKind3();
    for (int steps = 0; steps < 2; ++steps) {
      for (int i = 0; i < 20; ++i) frame();  // past the level's fade from black
      expectReadable({{"the counter", !vertical, 0, vertical ? 30 : 40, 66, 100, 26}});
      canvas()->keyPressed(kRight);
      for (int i = 0; i < 20; ++i) frame();
      canvas()->keyReleased(kRight);
    }
    endLevel(level);
  }
}

TEST_F(Contrast, TheBannerAndTheLevelResults) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(0));
  holdAndRelease(kFire);
  for (int i = 0; i < 20; ++i) frame();
  statics<cGameHudStatics>().bannerText = String::create("Hints light up where you stand.");
  statics<cGameHudStatics>().bannerFrames = -1;
  frame();
  expectReadable({{"the banner", false, 0, 250, 442, 300, 26}});
  cGame::setGameState(GameState::kLevelResults);
  ASSERT_TRUE(framesUntil([] { return statics<cGameMenuStatics>().menuItemsHeight == 250; }, 40));
  for (int i = 0; i < 20; ++i) frame();
  expectReadable({{"the title", false, 0, 300, 40, 200, 28}, {"the first row", false, 1, 257, 80, 100, 24}});
}

}  // namespace
