// What the draw pass paints over an actor: health bars, the mash meter, the rope of a type-10
// rope actor and the player's chain, read back from the frame's pixels.

#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "platform/Image.h"
#include "tests/behaviours/SoldierWorld.h"

namespace {

enum class Colour { kBlack, kWhite, kRed, kGreen, kOther };

class OverlayPainter : public ::testing::Test {
 protected:
  OverlayPainter() {
    (*statics<cGameLevelStatics>().sprites)[7] = nullptr;  // type-10 actors are undrawn
    image = javax_microedition_lcdui_Image::createImage(800, 480);
    javax_microedition_lcdui_Graphics* g = image->getGraphics();
    statics<cGameStatics>().frameGraphics = g;
    statics<cActorStatics>().frameGraphics = g;
    clear();
    BehaviourWorld::installCosTable();
  }
  void clear() {
    javax_microedition_lcdui_Graphics* g = statics<cGameStatics>().frameGraphics;
    g->setColor(0);
    g->fillRect(0, 0, 800, 480);
  }
  Colour at(int x, int y) {
    IntArray* rgb = newIntArray(1);
    image->getRGB(rgb, 0, 1, x, y, 1, 1);
    auto c = static_cast<uint32_t>((*rgb)[0]);
    int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    if (r < 0x20 && g < 0x20 && b < 0x20) return Colour::kBlack;
    if (r > 0xE0 && g > 0xE0 && b > 0xE0) return Colour::kWhite;
    if (r > 0xE0 && g < 0x20 && b < 0x20) return Colour::kRed;
    if (g > 0xE0 && r < 0x20 && b < 0x20) return Colour::kGreen;
    return Colour::kOther;
  }
  // The run of the fill colour inside the health bar of an actor at (x, y).
  int barFill(int x, int y, Colour& colour) {
    colour = at(x - 19, y - 92);
    int w = 0;
    while (w < 41 && at(x - 19 + w, y - 92) == colour && colour != Colour::kBlack) ++w;
    return w;
  }
  static void paint(cActor* a) { cActor::paintOverlay(a); }
  // An enemy that has noticed the player, so its bar shows.
  cActor* alerted(cActor* e, int health) {
    e->mode = 1;
    e->health = health;
    return e;
  }
  cActor* soldierOfKind0() { return world.soldier(300, 2, 0); }
  cActor* heavyGuard() {
    cActor* g = SoldierWorld::addFromRecord({73, world.nextId++, 300, SoldierWorld::kFeetY, 0, 152});
    g->sprite = world.soldiers;
    cActor::updateRects(g);
    return g;
  }
  cActor* watcher() {
    cActor* w = SoldierWorld::addFromRecord({17, world.nextId++, 300, SoldierWorld::kFeetY, -1, 57, 0, 0, 0, -1, 0, 0, 0, 100, -1});
    w->sprite = world.soldiers;
    cActor::updateRects(w);
    return w;
  }
  static int threshold() { return cActor::difficultyValue(DifficultyTable::kSoldierHealth); }
  static int lesserThreshold() { return cActor::difficultyValue(DifficultyTable::kLesserHealth); }

  SoldierWorld world;
  javax_microedition_lcdui_Image* image = nullptr;
};

TEST_F(OverlayPainter, AtItsThresholdABarFillsFortyPixelsOrTwentyForTheToughKinds) {
  struct Case {
    int kind;  // a soldier's kind, -1 the heavy guard
    int width;
  } cases[] = {{0, 40}, {1, 20}, {2, 20}, {-1, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    clear();
    cActor* e = alerted(c.kind < 0 ? heavyGuard() : world.soldier(300, 2, c.kind), threshold());
    paint(e);
    Colour colour;
    EXPECT_EQ(barFill(300, SoldierWorld::kFeetY, colour), c.width);
    EXPECT_EQ(colour, Colour::kGreen);
    EXPECT_EQ(at(300 - 20, SoldierWorld::kFeetY - 95), Colour::kWhite);  // the outline
    cGame::removeActor(e);
  }
  clear();
  cActor* w = alerted(watcher(), lesserThreshold());  // measured against its own table
  paint(w);
  Colour colour;
  EXPECT_EQ(barFill(300, SoldierWorld::kFeetY, colour), 40);
}

TEST_F(OverlayPainter, ABarAtHalfTheThresholdBlinksRedAndWhiteAndOnePointAboveIsGreen) {
  cActor* s = alerted(soldierOfKind0(), threshold() / 2);
  Colour colour;
  statics<KSLibLoopStatics>().frameCounter = 10;
  paint(s);
  EXPECT_EQ(barFill(300, SoldierWorld::kFeetY, colour), 20);
  EXPECT_EQ(colour, Colour::kRed);
  statics<KSLibLoopStatics>().frameCounter = 11;
  paint(s);
  barFill(300, SoldierWorld::kFeetY, colour);
  EXPECT_EQ(colour, Colour::kWhite);
  clear();
  s->health = threshold() / 2 + 1;
  paint(s);
  barFill(300, SoldierWorld::kFeetY, colour);
  EXPECT_EQ(colour, Colour::kGreen);
}

TEST_F(OverlayPainter, NoBarForACalmOrDeadGuardOneOutOfViewOrASoldierInAStruggle) {
  cActor* calm = soldierOfKind0();
  cActor* dead = alerted(heavyGuard(), 0);
  cActor* struggling = alerted(soldierOfKind0(), threshold());
  struggling->mashMeter = 30;
  cActor* away = alerted(soldierOfKind0(), threshold());
  statics<cGameCameraStatics>().cameraRect = intArrayOf({0, 0, 799, 479});
  away->x = 2000;
  cActor::updateRects(away);
  for (cActor* e : {calm, dead, struggling, away}) paint(e);
  for (int y = SoldierWorld::kFeetY - 100; y < SoldierWorld::kFeetY - 50; ++y)
    for (int x = 270; x < 350; ++x) ASSERT_EQ(at(x, y), Colour::kBlack) << x << "," << y;
}

TEST_F(OverlayPainter, OtherActorsInAStruggleShowTheMashMeterInsteadOfTheirBar) {
  cActor* w = alerted(watcher(), lesserThreshold());
  w->mashMeter = 10;
  paint(w);
  EXPECT_EQ(at(300, SoldierWorld::kFeetY - 60), Colour::kWhite);
  EXPECT_EQ(at(301, SoldierWorld::kFeetY - 58), Colour::kRed);
  EXPECT_EQ(at(320, SoldierWorld::kFeetY - 58), Colour::kRed);  // 10 x 40 / 20 px
  EXPECT_EQ(at(321, SoldierWorld::kFeetY - 58), Colour::kBlack);
  EXPECT_EQ(at(300 - 19, SoldierWorld::kFeetY - 92), Colour::kBlack);  // no health bar
}

// The rope {100, 200, 300, 220}: across its middle row, or bent down to a player hanging on it.
TEST_F(OverlayPainter, ARopeActorIsALineAcrossItsBodyOrTwoLinesToThePlayerOnIt) {
  cActor* rope = BehaviourWorld::addFromRecord({10, 90, 100, 200, 0, 32, 0, 0, 0, 200, 20});
  world.place(200, 300);
  paint(rope);
  EXPECT_NE(at(200, 210), Colour::kBlack);
  EXPECT_NE(at(200, 211), Colour::kBlack);
  EXPECT_EQ(at(200, 250), Colour::kBlack);
  clear();
  world.player->attached = rope;
  paint(rope);
  EXPECT_EQ(at(200, 210), Colour::kBlack);
  EXPECT_NE(at(150, 255), Colour::kBlack);  // halfway from the left end to the player
  EXPECT_NE(at(250, 255), Colour::kBlack);
}

TEST_F(OverlayPainter, ThePlayersChainIsPaintedInItsThrowStatesOrFromTheCutScenesChainLine) {
  world.place(400, 300);
  cOmbrist* p = world.player;
  p->tipX = 400, p->tipY = 100;
  p->anchorX = 400, p->anchorY = 280;
  p->chainAngle = 64;  // its links go straight up from the anchor at the player's end
  auto paintedAbove = [&] {
    for (int y = 110; y < 270; ++y)
      if (at(400, y) != Colour::kBlack) return true;
    return false;
  };
  struct Case {
    int state;
    bool chain;
  } cases[] = {{272, true}, {277, true}, {293, true}, {298, true}, {0, false}, {271, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    clear();
    cActor::setAnim(p, c.state);
    paint(p);
    EXPECT_EQ(paintedAbove(), c.chain);
  }

  // A cut-scene with a chain line paints its chain, whatever the player does.
  cActor* scene = newObject<cActor>();
  scene->scriptId = 0;
  scene->scriptFrame = 0;
  scene->scriptFlags = newBoolArray(ScriptFlag::kCount);
  (*scene->scriptFlags)[ScriptFlag::kChainLine] = 1;
  scene->chainLine = intArrayOf({400, 100, 400, 280, 64});
  statics<cGameActorStatics>().cutsceneActor = scene;
  cActor::setAnim(p, 0);
  clear();
  paint(p);
  EXPECT_TRUE(paintedAbove());

  // Another type-0 actor is no player: it paints no chain.
  cActor* other = cActor::create(0, -1, 0, 0, 400, 300, 100);
  clear();
  paint(other);
  EXPECT_FALSE(paintedAbove());
  statics<cGameActorStatics>().cutsceneActor = nullptr;
}

}  // namespace
