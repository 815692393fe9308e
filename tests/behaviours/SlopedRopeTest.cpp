#include <gtest/gtest.h>

#include "platform/Image.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

constexpr int kDown = 0x8100, kUp = 0x4004;

class SlopedRope : public ::testing::Test {
 protected:
  SlopedRope() {
    (*statics<cGameLevelStatics>().sprites)[7] = nullptr;  // controllers are undrawn: any state
    image = javax_microedition_lcdui_Image::createImage(800, 480);
    statics<cActorStatics>().frameGraphics = image->getGraphics();
  }
  // The rope across {x, y, x + w, y + h}; word 11 is 0 for a rope that falls to the right.
  static cActor* rope(int x, int y, int w, int h, int fallsLeft = 0, int id = 90) {
    return BehaviourWorld::addFromRecord({10, id, x, y, 0, 34, 0, 0, 0, w, h, fallsLeft});
  }
  // The player with its body top at `top` (its body is 20 px tall).
  void bodyTopAt(int x, int top) { world.place(x, top + 20); }
  // The draw pass runs the rope.
  static void paint(cActor* r) { cActor::paintType10Overlay(r); }
  cOmbrist* p() { return world.player; }
  uint32_t pixel(int x, int y) {
    IntArray* rgb = newIntArray(1);
    image->getRGB(rgb, 0, 1, x, y, 1, 1);
    return static_cast<uint32_t>((*rgb)[0]) & 0xFFFFFF;
  }

  BehaviourWorld world;
  javax_microedition_lcdui_Image* image = nullptr;
};

// The rope {100, 200, 400, 350} falls 128/256 px per px: at x 250 it is at y 275.
TEST_F(SlopedRope, ABodyTopFromThirtyAboveToFortyFiveBelowTheRopeCatchesIt) {
  struct Case {
    int top;
    bool caught;
  } cases[] = {{244, false}, {245, true}, {275, true}, {320, true}, {321, false}};
  for (const Case& c : cases) {
    cActor* r = rope(100, 200, 300, 150);
    cActor::setAnim(p(), 0);
    p()->owner = nullptr;
    p()->vx = p()->vy = 0;
    bodyTopAt(250, c.top);
    paint(r);
    EXPECT_EQ(p()->owner == r, c.caught) << c.top;
    if (c.caught) {
      EXPECT_EQ(p()->state, 164);
      EXPECT_EQ(p()->y, 387);
      EXPECT_EQ(p()->vy, 768);
      EXPECT_EQ(p()->vx, 3840);
      EXPECT_EQ(p()->facing, 0);
    }
    cGame::removeActor(r);
  }
}

TEST_F(SlopedRope, ARopeFallingLeftMeasuresFromItsRightEndAndSlidesLeft) {
  cActor* r = rope(100, 200, 300, 150, 1);
  bodyTopAt(130, 320);  // at x 130 the rope is at 200 + (270 x 128 >> 8) = 335
  paint(r);
  EXPECT_EQ(p()->owner, r);
  EXPECT_EQ(p()->y, 335 + 15 + 97);
  EXPECT_EQ(p()->vx, -3840);
  EXPECT_EQ(p()->facing, 1);
}

TEST_F(SlopedRope, APlayerOnAnotherRopePassesThroughAndOneOutsideTheEndsIsLetGo) {
  cActor* other = rope(500, 0, 100, 100, 0, 91);
  cActor* r = rope(100, 200, 300, 150);
  bodyTopAt(250, 275);
  p()->owner = other;
  paint(r);
  EXPECT_EQ(p()->owner, other);
  EXPECT_EQ(p()->state, 0);
  p()->owner = nullptr;
  paint(r);
  ASSERT_EQ(p()->owner, r);
  bodyTopAt(97, 190);  // the body overlaps the box, x is left of it
  paint(r);
  EXPECT_EQ(p()->owner, nullptr);
  EXPECT_EQ(p()->state, 43);
  EXPECT_EQ(p()->vx, 0);
}

TEST_F(SlopedRope, DownDropsThroughUnlessTheFloorIsRightBelowAndUpJumpsOffDownhill) {
  // The rope {100, 20, 400, 170}: at x 250 it is at 95, the caught player's feet at 207.
  struct Case {
    int key, floorCell;
    int state;
  } cases[] = {{kDown, 0, 43}, {kDown, 21, 0}, {kUp, 0, 157}};
  for (const Case& c : cases) {
    world.setCell(8, 8, c.floorCell);
    cActor* r = rope(100, 20, 300, 150);
    cActor::setAnim(p(), 0);
    p()->owner = nullptr;
    bodyTopAt(250, 95);
    BehaviourWorld::keys(c.key);
    paint(r);
    EXPECT_EQ(p()->owner, nullptr);
    EXPECT_EQ(p()->state == 43 || p()->state == 157 ? p()->state : 0, c.state) << c.key << " " << c.floorCell;
    if (c.key == kUp) {
      EXPECT_EQ(p()->y, 147);
      EXPECT_EQ(p()->vx, 12288);
      EXPECT_EQ(p()->vy, -3840);
    } else if (c.floorCell == 0) {
      EXPECT_EQ(p()->y, 267);
    } else {
      EXPECT_LT(p()->y, 267);  // put back up and onto the floor cell
      EXPECT_EQ(p()->y / 30, 7);
    }
    cGame::removeActor(r);
  }
}

TEST_F(SlopedRope, TheRopeIsDrawnBentAtTheHandsAndABoxWithoutWidthCatchesNothing) {
  cActor* r = rope(100, 200, 300, 150);
  world.place(600, 400);
  paint(r);
  EXPECT_NE(pixel(250, 275), 0u);  // straight: through the middle
  javax_microedition_lcdui_Graphics* g = statics<cActorStatics>().frameGraphics;
  g->setColor(0);
  g->fillRect(0, 0, 800, 480);
  bodyTopAt(250, 275);
  paint(r);
  EXPECT_NE(pixel(250, 290), 0u);  // the bend at the hand line, 15 px below
  EXPECT_EQ(pixel(250, 275), 0u);
  cActor* flat = rope(500, 100, 0, 150);
  bodyTopAt(500, 150);
  p()->owner = nullptr;
  paint(flat);
  EXPECT_EQ(p()->owner, nullptr);
}

}  // namespace
