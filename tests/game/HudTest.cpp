// The HUD painted into an 800 x 480 image after a real boot: the life bar and its upgrades, the
// enemy bars, the collectible counter, the level timer, the banner, and the item selector's
// timing and its button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Brevix.h"
#include "game/Tables.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "platform/ApplicationImpl.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "player/cOmbrist.h"
#include "runtime/Application.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "tests/framework/SpriteBankFixture.h"
#include "tests/game/GameRun.h"

namespace {

// Checks what the HUD paints by reading single pixels back from an off-screen image. Before each
// test the Hud fixture boots the game, puts a bank of plain coloured rectangles in sprite slot 13
// and sets up a player with 40 life. A test then writes the shared statics, calls paint() and
// compares pixels or state. Painting also moves the HUD's own state on, such as animations, banner
// frames and the time bonus, so the number and order of paint() calls are part of each
// expectation. ItemSelector adds a set of owned items and drives the selector's updates by hand.
constexpr uint32_t kWhite = 0xFFFFFF, kGreen = 0x00FF00, kYellow = 0xFFFF00, kRed = 0xFF0000;
// These are compared through shown(), since half-strength channels change when stored in 16 bits.
// The colours above have only 0x00 and 0xFF channels, which come back unchanged and can be
// compared directly.
constexpr uint32_t kSegmentGrey = 0xFF808080, kButtonBlue = 0xFF0000FF, kHighlightCyan = 0xFF00FFFF,
                   kSlotMaroon = 0xFF800000, kIconOlive = 0xFFC0C000;

// What an 800 x 480 frame of 16-bit pixels gives back of a colour.
uint32_t shown(uint32_t argb) {
  // Keeps the top 5, 6 and 5 bits of red, green and blue and stretches them back to 0..255. For
  // kSegmentGrey each 0x80 becomes 16, 32 and 16, then 131, 129 and 131, so the result is
  // 0x838183.
  uint32_t r = ((argb >> 19) & 31) * 255 / 31, g = ((argb >> 10) & 63) * 255 / 63, b = ((argb >> 3) & 31) * 255 / 31;
  return r << 16 | g << 8 | b;
}

// The HUD sprite: every animation one empty frame, except the life segment (13), the two-frame
// upgrade (14), a frameless one (48 unless told), the selector's button (50, 40 x 30), highlighted slot
// (51, 50 x 50, blinking to nothing) and other slots (52), and the item icons (53..64). The
// selector's pieces hang up and left of their point, as they are painted by their bottom right.
Brevix* hudBank(int framelessAnim = 48) {
  using datatool::ModuleKind;
  datatool::SpriteBank source;
  source.modules = {drawnModule(ModuleKind::kFilledRect, 40, 20, kSegmentGrey),
                    drawnModule(ModuleKind::kFilledRect, 40, 30, kButtonBlue),
                    drawnModule(ModuleKind::kFilledRect, 50, 50, kHighlightCyan),
                    drawnModule(ModuleKind::kFilledRect, 40, 30, kSlotMaroon),
                    drawnModule(ModuleKind::kFilledRect, 8, 8, kIconOlive)};
  // Bounds are given by hand beside the modules, and for the drawn frames they repeat the offset
  // and size of the one module in them. A change to a module's size has to be made in both places.
  auto frame = [](std::vector<datatool::BankFrameModule> modules, datatool::BankRect bounds) {
    datatool::BankFrame f = frameOf(std::move(modules));
    f.bounds = bounds;
    return f;
  };
  // The animations below refer to these frames by position: 0 is empty, 1 the segment, 2 the
  // button, 3 the highlight, 4 the other slots, 5 the icon.
  source.frames = {frame({}, {0, 0, 0, 0}),
                   frame({{0, 0, 0, 0, 0}}, {0, 0, 40, 20}),
                   frame({{1, -40, -30, 0, 0}}, {-40, -30, 40, 30}),
                   frame({{2, -50, -50, 0, 0}}, {-50, -50, 50, 50}),
                   frame({{3, -40, -30, 0, 0}}, {-40, -30, 40, 30}),
                   frame({{4, -4, -4, 0, 0}}, {-4, -4, 8, 8})};
  for (int a = 0; a < 70; ++a) source.anims.push_back({{{0, 1, 0, 0, 0}}});
  source.anims[13] = {{{1, 1, 0, 0, 0}}};
  source.anims[14] = {{{0, 2, 0, 0, 0}, {0, 2, 0, 0, 0}}};
  // This comes after the defaults and animations 13 and 14 but before 50 to 64, so an index in
  // that last range would be overwritten again and not stay frameless.
  source.anims[framelessAnim] = {};
  source.anims[50] = {{{2, 1, 0, 0, 0}}};
  source.anims[51] = {{{3, 1, 0, 0, 0}, {0, 1, 0, 0, 0}}};
  source.anims[52] = {{{4, 1, 0, 0, 0}}};
  for (int a = 53; a <= 64; ++a) source.anims[a] = {{{5, 1, 0, 0, 0}}};
  return loadBank(source);
}

ShortArray* playerRecord(int x, int y) {
  // Only entries 2 and 3, the position, are filled in; the tests need nothing else from the 25.
  ShortArray* r = newShortArray(25);
  (*r)[2] = static_cast<int16_t>(x);
  (*r)[3] = static_cast<int16_t>(y);
  return r;
}

class Hud : public GameRun {
 protected:
  // The life and its maximum both start at 40, so a test that changes neither sees two full
  // segments. Level 0 keeps the HUD away from the vertical level's gauge and from level 8's fixed
  // maximum.
  void SetUp() override {
    GameRun::SetUp();
    bootToSoundQuestion();
    statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
    level().level = 0;
    (*level().sprites)[13] = hudBank();
    cGame::createHudActor();
    actors().player = newObject<cOmbrist>(playerRecord(300, 400));
    statics<cOmbristStatics>().playerHealth = intArrayOf({0, 40});
    actors().maxLife = 40;
    image = javax_microedition_lcdui_Image::createImage(cGame::kScreenWidth, cGame::kScreenHeight);
    statics<cGameStatics>().frameGraphics = image->getGraphics();
  }

  cGameLevelStatics& level() { return statics<cGameLevelStatics>(); }
  cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
  // Entry 1 of the health array is the life. It is returned by reference so that tests can set it
  // as well as read it.
  int32_t& life() { return (*statics<cOmbristStatics>().playerHealth)[1]; }

  // Blacks out the whole image first, so a pixel of 0 afterwards means that this call painted
  // nothing there. The clip is widened before the fill; a narrower one left by an earlier paint
  // would let old pixels survive.
  void paint(bool frozen = false) {
    javax_microedition_lcdui_Graphics* g = image->getGraphics();
    g->setClip(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
    g->setColor(0);
    g->fillRect(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
    statics<cGameStatics>().frameGraphics = g;
    cGame::paintHud(frozen);
  }
  uint32_t rgbAt(int x, int y) const { return rgbOf(image, x, y); }
  static uint32_t rgbOf(javax_microedition_lcdui_Image* target, int x, int y) {
    IntArray* pixel = newIntArray(1);
    target->getRGB(pixel, 0, 1, x, y, 1, 1);
    // The mask drops the alpha byte, so results compare with plain 0xRRGGBB values.
    return static_cast<uint32_t>((*pixel)[0]) & 0xFFFFFF;
  }
  // How many pixels of `colour` run rightwards from (x, y).
  int runOf(uint32_t colour, int x, int y) const {
    // Stays 0 when the very first pixel differs, which is how an empty bar is measured.
    int n = 0;
    while (x + n < cGame::kScreenWidth && rgbAt(x + n, y) == colour) ++n;
    return n;
  }
  // Whether the image shows, in the box, exactly what `text` drawn alone with `font` at (x, y)
  // would show.
  bool showsText(Brevix* font, const char* text, int x, int y, int anchor, int w, int h) {
    auto* expected = javax_microedition_lcdui_Image::createImage(cGame::kScreenWidth, cGame::kScreenHeight);
    javax_microedition_lcdui_Graphics* g = expected->getGraphics();
    g->setColor(0);
    g->fillRect(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
    cGame::selectPalette(font, 0);
    font->drawString(g, String::create(text), x, y, anchor, false);
    // Guards against a reference that drew nothing: two black boxes would match pixel for pixel,
    // and the check would pass without any text.
    bool inked = false;
    // The box runs right and down from (x, y), so it suits text anchored at its top left. A box
    // wider than the text also catches extra characters after it.
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px) {
        uint32_t want = rgbOf(expected, px, py);
        inked |= want != 0;
        if (rgbAt(px, py) != want) return false;
      }
    return inked;
  }
  String* text(const char* s) { return String::create(s); }

  javax_microedition_lcdui_Image* image = nullptr;
};

TEST_F(Hud, EachTwentyOfTheMaximumLifeIsASegmentFilledByTheLifeInIt) {
  struct Case {
    int maxLife, life;
    std::vector<int> bars;  // white pixels in each segment
  };
  // Each point of life is two pixels. With 35 of 60 the first segment takes 20 points for 40
  // pixels, the second the other 15 for 30, and the third stays empty.
  for (const Case& c : std::vector<Case>{{100, 100, {40, 40, 40, 40, 40}}, {40, 40, {40, 40}}, {60, 35, {40, 30, 0}}}) {
    SCOPED_TRACE(c.maxLife);
    actors().maxLife = static_cast<int8_t>(c.maxLife);
    life() = c.life;
    paint();
    for (size_t k = 0; k < c.bars.size(); ++k) {
      // Segments are 40 pixels wide and 43 apart. The gap of 3 ends a full run at 40, so one
      // segment's bar cannot be counted into the next.
      int x = 70 + 43 * static_cast<int>(k);
      EXPECT_EQ(rgbAt(x + 2, 10), shown(kSegmentGrey));
      EXPECT_EQ(runOf(kWhite, x, 28), c.bars[k]);
    }
    int next = 70 + 43 * static_cast<int>(c.bars.size());
    EXPECT_EQ(rgbAt(next + 2, 10), 0u);  // no further segment
  }
}

TEST_F(Hud, TheLifeIsHeldAtTheMaximumAndTheLastLevelHasAHundred) {
  // 90 is above the fixture's maximum of 40, and the paint itself writes the lowered value back.
  life() = 90;
  paint();
  EXPECT_EQ(life(), 40);
  level().level = 8;
  paint();
  EXPECT_EQ(actors().maxLife, 100);
}

TEST_F(Hud, CollectiblesStartTheUpgradeThatRaisesTheMaximumLifeWhenItEnds) {
  statics<cGameSoundStatics>().soundOn = true;
  actors().maxLifeBase = 40;
  // Two short of the first stage's 200, so the first call reaches 199 and changes nothing, and the
  // second reaches 200 and puts the HUD actor into state 14.
  actors().collectibleCount = 198;
  cGame::countCollectible();
  EXPECT_NE(actors().hudActor->state, 14);  // 199: not yet
  cGame::countCollectible();
  ASSERT_EQ(actors().hudActor->state, 14);
  paint();
  paint();  // the upgrade enters its second frame, with its sound
  EXPECT_EQ(statics<cGameSoundStatics>().effectChannelId, 18);
  // The maximum is still the old one while the upgrade plays; it rises, and the life is filled to
  // it, only in the paint that ends the animation.
  EXPECT_EQ(actors().maxLife, 40);
  paint();  // and ends
  EXPECT_EQ(actors().maxLife, 60);
  EXPECT_EQ(actors().maxLifeBase, 60);
  EXPECT_EQ(life(), 60);
  EXPECT_EQ(actors().hudActor->state, 13);
  EXPECT_EQ(runOf(kWhite, 70 + 2 * 43, 28), 40);  // the third segment is painted full
}

TEST_F(Hud, TheCounterShowsTheCountWithinItsStageAndTheStageSetsTheMaximumLife) {
  (*level().sprites)[59] = hudBank();
  Brevix* font = statics<cGameStatics>().textFont;
  ASSERT_NE(font, nullptr);
  int x = 0 + 10 + 20;  // frame 0 of sprite 59 is empty; fewer than ten tallied
  // The first stage holds 200, so 499 is shown as 499 - 200 = 299 out of the second stage's 300.
  actors().collectibleCount = 499;
  paint();
  EXPECT_TRUE(showsText(font, "299/300", x, 69, Anchor::kTop | Anchor::kLeft, 200, 30));
  EXPECT_EQ(actors().maxLife, 60);  // stage 1, no upgrade running
  EXPECT_EQ(life(), 60);
  actors().collectibleCount = 40000;
  paint();
  // The count is held at the largest signed 16-bit value. The last stage shows no total and begins
  // at 900: 32767 - 900 = 31867.
  EXPECT_EQ(actors().collectibleCount, 32767);
  EXPECT_TRUE(showsText(font, "31867", x, 69, Anchor::kTop | Anchor::kLeft, 200, 30));
  EXPECT_EQ(actors().maxLife, 100);
}

TEST_F(Hud, TheBossBarIsAHundredAndFortyPixelsAtFullHealthAndBlinksWhenLow) {
  cActor* boss = newObject<cActor>();
  actors().bossActor = boss;
  struct Case {
    int health, length;
    uint32_t colour;
  };
  // The length is health * 140 / 1798 rounded down: 900 and 899 both give 70, 180 gives 14 and 179
  // gives 13. The colours change just around a half (899) and a tenth (179.8), so neighbouring
  // values land on different sides.
  const std::vector<Case> cases = {
      {1798, 140, kGreen}, {900, 70, kGreen}, {899, 70, kYellow}, {180, 14, kYellow}, {179, 13, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    boss->health = c.health;
    // An even frame, on which the low bar shows its own red and not the white of the blink.
    statics<KSLibLoopStatics>().frameCounter = 10;
    paint();
    EXPECT_EQ(runOf(c.colour, 51, 462), c.length);
  }
  // The health is still 179 from the last case, so the bar is in its blinking range.
  statics<KSLibLoopStatics>().frameCounter = 11;
  paint();
  EXPECT_EQ(rgbAt(55, 462), kWhite);  // the odd frame of the blink
}

TEST_F(Hud, TheLeaderBarScalesByAThousand) {
  cActor* leader = newObject<cActor>();
  actors().leaderActor = leader;
  leader->health = 1000;
  paint();
  // A full leader bar starts at the same pixel as the boss bar but is one shorter than its 140.
  EXPECT_EQ(runOf(kGreen, 51, 462), 139);
  // In this sub-state the bar is left out although the health is still full.
  leader->subState = 9;
  paint();
  EXPECT_EQ(rgbAt(51, 462), 0u);
}

TEST_F(Hud, TheMashMeterFillsAgainstEightyForTheHeavyTypesAndTwentyForTheOthers) {
  cActor* enemy = newObject<cActor>();
  statics<cActorStatics>().mashTarget = enemy;
  statics<cGameCameraStatics>().cameraX = 100;
  statics<cGameCameraStatics>().cameraY = 0;
  // With the camera at 100 the enemy stands at screen x 500 - 100 = 400. The meter's white frame
  // begins there, 60 pixels above his y, and the red fill starts one pixel in and two down.
  enemy->x = 500;
  enemy->y = 300;
  struct Case {
    int type, meter, length;
  };
  // A full meter is 40 pixels: 40 of 80 gives 20, 80 of 80 gives 40, and for the lighter type 10
  // of 20 gives 20.
  for (const Case& c : std::vector<Case>{{11, 40, 20}, {73, 80, 40}, {5, 10, 20}}) {
    SCOPED_TRACE(c.type);
    enemy->type = c.type;
    enemy->mashMeter = c.meter;
    paint();
    EXPECT_EQ(runOf(kRed, 401, 242), c.length);
    EXPECT_EQ(rgbAt(400, 240), kWhite);
  }
  // The meter goes away when the player has no life left, even though the target is still set.
  life() = 0;
  paint();
  EXPECT_EQ(rgbAt(400, 240), 0u);
}

TEST_F(Hud, TheCountdownBarShrinksWithTheTimeUsedAndTurnsRedInItsLastFifth) {
  cActor* gate = newObject<cActor>();
  actors().countdownActor = gate;
  gate->state = 5;
  // Entry 1 is the whole time and entry 2 the time used.
  gate->params = intArrayOf({0, 100, 30});
  struct Case {
    int used, length;
    uint32_t colour;
  };
  // The lengths fit a bar of 708 pixels, rounded down: 70 of 100 left gives 495, 20 gives 141 and
  // 19 gives 134. Exactly a fifth left is still green.
  for (const Case& c : std::vector<Case>{{30, 495, kGreen}, {80, 141, kGreen}, {81, 134, kRed}}) {
    SCOPED_TRACE(c.used);
    (*gate->params)[2] = c.used;
    paint();
    // The bar has a call of its own, which must follow paint(): the other way round, the blackout
    // would wipe it.
    cGame::paintCountdownBar();
    EXPECT_EQ(runOf(c.colour, 46, 435), c.length);
  }
  gate->state = 4;
  paint();
  cGame::paintCountdownBar();
  EXPECT_EQ(rgbAt(46, 435), 0u);
}

TEST_F(Hud, TheTimerSlidesInAndShowsMinutesSecondsAndHundredths) {
  EXPECT_TRUE(cGame::twoDigits(5)->equals(text("05")));
  EXPECT_TRUE(cGame::twoDigits(42)->equals(text("42")));
  actors().countdown = 75;
  hud().timerMode = 1;
  hud().timerX = -40;
  for (int i = 0; i < 7; ++i) paint();
  EXPECT_EQ(hud().timerX, 20);
  EXPECT_EQ(hud().timerMode, 2);
  // The clock does not run during the slide; it starts from 0 once the timer has arrived.
  EXPECT_EQ(hud().timerElapsed, 0);
  // The countdown is in seconds and the elapsed time in milliseconds: 75000 - 1234 leaves 73766,
  // shown as 1 minute, 13 seconds and 76 hundredths, the last digit cut off.
  hud().timerElapsed = 1234;
  paint();
  Brevix* font = statics<cGameStatics>().textFont;
  EXPECT_TRUE(showsText(font, "01:13:76", 20, 110, 0, 200, 20));
  // More than the 75000 available, so the display is held at zero and does not go negative.
  hud().timerElapsed = 80000;  // past the end
  paint();
  EXPECT_TRUE(showsText(font, "00:00:00", 20, 110, 0, 200, 20));
}

TEST_F(Hud, TheBannerShowsForItsFramesOrHeldWhileTheyAreNegative) {
  // The band is light and its words dark; below it the screen stays black.
  auto bannerInked = [&] {
    for (int y = 440; y < cGame::kScreenHeight; ++y)
      for (int x = 0; x < cGame::kScreenWidth; x += 2)
        if (rgbAt(x, y) != 0 && (rgbAt(x, y) >> 16) < 0x60) return true;
    return false;
  };
  hud().bannerText = text("HINT");
  hud().bannerFrames = 2;
  paint();
  EXPECT_TRUE(bannerInked());
  paint();
  // The text is dropped in the same paint that uses up the last frame, so a third paint finds no
  // banner.
  EXPECT_EQ(hud().bannerText, nullptr);
  paint();
  EXPECT_FALSE(bannerInked());
  hud().bannerText = text("HELD");
  hud().bannerFrames = -1;
  for (int i = 0; i < 3; ++i) paint();
  EXPECT_TRUE(bannerInked());
  EXPECT_NE(hud().bannerText, nullptr);
  EXPECT_EQ(hud().bannerFrames, -1);
  // Zero hides the banner even with its text still set, unlike a negative count.
  hud().bannerFrames = 0;
  paint();
  EXPECT_FALSE(bannerInked());
}

TEST_F(Hud, TheTimeGaugeTakesItsBonusThreeAtATimeAndItsExitEndsThePainting) {
  level().level = 1;  // a vertical level
  hud().timeLeft = 100;
  hud().timeBonus = 5;
  hud().timeOutro = -1;
  paint();
  // The bonus of 5 is paid as 3 and then the remaining 2, so the last step does not overshoot 105.
  EXPECT_EQ(hud().timeLeft, 103);
  paint();
  EXPECT_EQ(hud().timeLeft, 105);
  EXPECT_EQ(hud().timeBonus, 0);
  // -1 means no exit is running; 0 starts it. The banner set here is a probe: had the painting
  // gone on past the gauge, its 5 frames would have dropped to 4.
  hud().timeOutro = 0;
  hud().bannerText = text("HINT");
  hud().bannerFrames = 5;
  paint();
  EXPECT_EQ(hud().timeLeft, -1);
  EXPECT_EQ(hud().timeOutro, 0);
  EXPECT_EQ(hud().bannerFrames, 5);  // the rest of the HUD waited
}

TEST_F(Hud, MissingSpritesAndFramelessAnimationsDrawNothing) {
  level().level = 1;  // the gauge: its sprite missing, and its warning animation frameless
  (*level().sprites)[18] = nullptr;
  hud().timeLeft = 10;
  hud().timeOutro = -1;
  paint();
  EXPECT_EQ(hud().timeLeft, 10);
  level().level = 0;
  (*level().sprites)[59] = hudBank(0);  // the counter's icon animation frameless
  actors().collectibleCount = 12;
  paint();
  // A missing icon frame counts as no width, so the text keeps its place at x 30. With 12
  // collected the first stage's total of 200 is shown.
  EXPECT_TRUE(showsText(statics<cGameStatics>().textFont, "12/200", 30, 69, Anchor::kTop | Anchor::kLeft, 200, 30));
}

// The indicator's animations have one frame each: animation 29's square at the indicator, the
// others' 50 px to its right.
TEST_F(Hud, TheIndicatorPaintsItsFirstFrameForAFramePastItsAnimationsEnd) {
  datatool::SpriteBank source;
  source.modules = {drawnModule(datatool::ModuleKind::kFilledRect, 10, 10, kIconOlive)};
  source.frames = {frameOf({{0, 0, 0, 0, 0}}), frameOf({{0, 50, 0, 0, 0}})};
  for (int a = 0; a < 42; ++a) source.anims.push_back({{{a == 29 ? 0 : 1, 1, 0, 0, 0}}});
  (*level().sprites)[11] = loadBank(source);
  auto* player = static_cast<cOmbrist*>(actors().player);
  player->sprite = cGame::getSprite(1);
  player->state = 295;
  statics<cActorStatics>().playerTarget = player;
  player->indicatorX = 400, player->indicatorY = 240;
  player->indicatorFrame = 6;
  paint();
  EXPECT_EQ(rgbAt(405, 245), shown(kIconOlive));
  // The middle of the square that any other animation would paint, 400 + 50 + 5; black here shows
  // that animation 29 was the one chosen.
  EXPECT_EQ(rgbAt(455, 245), 0u);
}

// The selector over slots {1, 2, 8}, item 2 (slot 1) current: open, a slot is 30 high and the
// highlighted one 50, so the column stands at 478, 451 and 404.
class ItemSelector : public Hud {
 protected:
  // Items are bits, and currentItem holds such a bit and not a slot number. The slots are built
  // from the owned items, so buildItemSlots() has to be called again after ownedItems changes.
  void SetUp() override {
    Hud::SetUp();
    statics<cOmbristStatics>().ownedItems = 1 | 2 | 8;
    statics<cOmbristStatics>().currentItem = 2;
    cGame::buildItemSlots();
  }
  // The first update leaves the selector in mode 1 and the second brings it to 3, fully open. A
  // failed assertion here returns only from this helper, so the test itself would run on.
  void open() {
    cGame::layoutItemSelector();
    cGame::updateItemSelector();
    cGame::updateItemSelector();
    ASSERT_EQ(hud().itemSelectorMode, 3);
  }
  void update(int32_t keys = 0) {
    // The key word is set directly and cleared again after the update, so a press lasts for
    // exactly one update.
    statics<cGameKeyStatics>().keysPressed = keys;
    cGame::updateItemSelector();
    statics<cGameKeyStatics>().keysPressed = 0;
  }
  // Updates until the selector starts closing; how many it took.
  int updatesUntilClosing() {
    for (int n = 1; n <= 100; ++n) {
      update();
      if (hud().itemSelectorMode == 2) return n;
    }
    // No test expects -1, so a selector that never closes fails the comparison instead of looping
    // for ever.
    return -1;
  }
  int32_t slotY(int i) { return (*hud().itemSlotY)[i]; }
};

TEST_F(ItemSelector, OpensOnceTheNearestSlotIsInPlaceAndPaintsTheStackedColumn) {
  cGame::layoutItemSelector();
  EXPECT_EQ(hud().selectedItemSlot, 1);
  // Positions are bottom edges, and neighbours overlap by 3 pixels: 478 - (30 - 3) = 451 above the
  // normal slot, then 451 - (50 - 3) = 404 above the highlighted one.
  EXPECT_EQ((*hud().itemSlotTargetY)[0], 478);
  EXPECT_EQ((*hud().itemSlotTargetY)[1], 451);
  EXPECT_EQ((*hud().itemSlotTargetY)[2], 404);
  cGame::updateItemSelector();
  EXPECT_EQ(hud().itemSelectorMode, 1);
  EXPECT_EQ(slotY(1), 453);
  cGame::updateItemSelector();
  EXPECT_EQ(hud().itemSelectorMode, 3);
  EXPECT_EQ(hud().itemBlinkTimer, 25);
  EXPECT_EQ(slotY(1), 451);
  EXPECT_EQ(slotY(2), 453);  // still on its way
  paint();
  EXPECT_EQ(rgbAt(770, 460), shown(kSlotMaroon));
  EXPECT_EQ(rgbAt(755, 420), shown(kHighlightCyan));
  EXPECT_EQ(rgbAt(760, 390), shown(kSlotMaroon));  // slot 2 at its open place, 404
  EXPECT_EQ(rgbAt(770, 360), 0u);
  // The pad button is moved by the height of the selector's button, 30 in this bank.
  EXPECT_EQ(statics<cGameKeyStatics>().padButtonShift, 30);
}

TEST_F(ItemSelector, ClosesTwentyFiveFramesAfterTheLastBrowseOrEightAfterFireSelectingTheHighlight) {
  struct Case {
    int32_t key;
    int32_t highlighted;
    int frames;
  };
  for (const Case& c : std::vector<Case>{{KeyBits::kUp, 2, 25}, {KeyBits::kDown, 0, 25}, {KeyBits::kFire, 1, 8}}) {
    SCOPED_TRACE(c.key);
    statics<cOmbristStatics>().currentItem = 2;
    open();
    // One idle update first takes the timer below 25, so counting the full 25 after a browse key
    // shows that the key restarted it.
    update();
    update(c.key);
    EXPECT_EQ(hud().selectedItemSlot, c.highlighted);
    EXPECT_EQ(updatesUntilClosing(), c.frames);
    EXPECT_EQ(statics<cOmbristStatics>().currentItem, (*hud().itemSlots)[c.highlighted]);
    EXPECT_EQ(hud().itemBlinkTimer, 0);
    // Closing takes at most three updates; the loop stops early once the mode has changed.
    for (int i = 0; i < 3 && hud().itemSelectorMode == 2; ++i) update();
    EXPECT_EQ(hud().itemSelectorMode, 0);
  }
}

TEST_F(ItemSelector, KeysAreIgnoredOnceTheTimerIsBelowNineAndTheHighlightBlinks) {
  open();
  while (hud().itemBlinkTimer > 8) update();
  // The timer stands at 8 here, the first value at which keys no longer count. The update still
  // takes it down to 7.
  update(KeyBits::kUp);
  EXPECT_EQ(hud().selectedItemSlot, 1);
  EXPECT_EQ(hud().itemBlinkTimer, 7);
  paint();
  EXPECT_EQ(rgbAt(755, 420), shown(kHighlightCyan));  // odd: lit
  update();
  paint();
  // No other slot covers this pixel: the one above ends at 404 and the one below starts at 448, so
  // a blank highlight leaves it black.
  EXPECT_EQ(rgbAt(755, 420), 0u);  // even: its blank frame
}

TEST_F(ItemSelector, RebuiltWhileOpenItClosesAndTheItemsCanBeUsedAgain) {
  open();
  update();
  cGame::buildItemSlots();  // the next level starts while the column is browsed
  EXPECT_EQ(hud().itemSelectorMode, 0);
  EXPECT_EQ(hud().itemBlinkTimer, 0) << "a closed selector that stays busy blocks every item";
}

TEST_F(ItemSelector, TheClosedButtonShowsThePressAndATapOnItPressesStar) {
  paint();
  EXPECT_EQ(rgbAt(760, 450), shown(kButtonBlue));
  EXPECT_EQ(rgbAt(775, 461), shown(kIconOlive));  // the current item's icon in its middle
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  // The pointer is what makes the button look pressed, the tap what sends the key. Both are placed
  // inside the button's 40 x 30 box.
  k.pointerX = k.tapX = 770;
  k.pointerY = k.tapY = 460;
  paint();
  EXPECT_EQ(rgbAt(760, 450), shown(kSlotMaroon));
  // The star goes into the pending word, so it counts as pressed only after the next key rollover.
  EXPECT_NE(k.keysPressedPending & KeyBits::kStar, 0);
}

TEST_F(ItemSelector, IsLeftOutWhenFrozenInACutSceneOrWithOneSlot) {
  paint(true);
  EXPECT_EQ(rgbAt(760, 450), 0u);
  actors().cutsceneActor = newObject<cActor>();
  paint();
  EXPECT_EQ(rgbAt(760, 450), 0u);
  // This flag on the player brings the button back although the cut scene is still set.
  actors().player->flags |= ActorFlag::kCutsceneProof;
  paint();
  EXPECT_EQ(rgbAt(760, 450), shown(kButtonBlue));
  actors().cutsceneActor = nullptr;
  // Item 4 gets no slot of its own, so these two items make only one. The cut scene was cleared
  // just before, which leaves the slot count as the sole reason for the missing button.
  statics<cOmbristStatics>().ownedItems = 1 | 4;
  cGame::buildItemSlots();
  paint();
  EXPECT_EQ(rgbAt(760, 450), 0u);
}

TEST_F(ItemSelector, TheButtonsCornerGivesNoTouchZone) {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  k.touchControlMode = 0;
  // With the camera at the origin, world and screen coordinates agree, so the touch lands on the
  // player. The soft keys get no width so that they cannot claim the corner either.
  statics<cGameCameraStatics>().cameraX = statics<cGameCameraStatics>().cameraY = 0;
  k.softKeyLeftWidth = k.softKeyRightWidth = 0;
  actors().player->x = 770;
  actors().player->y = 450;
  EXPECT_EQ(cGame::getTouchZone(770, 450), -1);
  (*level().sprites)[13] = nullptr;  // without the HUD sprite the corner is the player's
  EXPECT_NE(cGame::getTouchZone(770, 450), -1);
}

// A sample level, loaded and started as the game does it, its HUD painted alone.
class HudInASampleLevel : public GameRun {};

TEST_F(HudInASampleLevel, ShowsTheFullLifeAndTheSelectorButtonOfTwoItems) {
  bootToMainMenu();
  ASSERT_TRUE(loadLevel(6));  // starts with items 1, 4 and 8: two slots
  holdAndRelease(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  auto* image = javax_microedition_lcdui_Image::createImage(cGame::kScreenWidth, cGame::kScreenHeight);
  statics<cGameStatics>().frameGraphics = image->getGraphics();
  cGame::paintHud(false);
  IntArray* pixel = newIntArray(1);
  auto rgbAt = [&](int x, int y) {
    image->getRGB(pixel, 0, 1, x, y, 1, 1);
    return static_cast<uint32_t>((*pixel)[0]) & 0xFFFFFF;
  };
  EXPECT_EQ(rgbAt(75, 28), kWhite);  // the first life segment, full
  EXPECT_EQ(rgbAt(70 + 43 + 39, 28), kWhite);  // and the second's last pixel
  EXPECT_NE(rgbAt(760, 420), 0u);  // the selector's button
  // The shift is compared with the loaded sprite's own frame height, not a fixed number. The check
  // below it keeps two zeros from passing as agreement.
  EXPECT_EQ(statics<cGameKeyStatics>().padButtonShift, cGame::hudFrameHeight(50));
  EXPECT_GT(statics<cGameKeyStatics>().padButtonShift, 0);
}

}  // namespace
