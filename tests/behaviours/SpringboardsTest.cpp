#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

// In this world every actor's body box is {x - 5, y - 20, x + 5, y} and its attack box
// {x, y - 10, x + 15, y - 5}. Each animation has 3 frames of 2 ticks.
class Springboards : public ::testing::Test {
 protected:
  // Record words 8 and 9 are the launch speeds in pixels per frame.
  static cActor* board(int state, int facing = 0, int vx = 3, int vy = -20, int y = 300) {
    return BehaviourWorld::addFromRecord({46, 0, 200, y, 0, state, facing, 1, vx, vy});
  }
  void at(int x, int y, int vy) {
    world.place(x, y);
    cActor::setAnim(p(), 43);
    p()->vy = vy;
  }
  cOmbrist* p() { return world.player; }

  BehaviourWorld world;
};

TEST_F(Springboards, AFallingPlayerIsBouncedAndTheBoardPlaysItsBounceOnce) {
  cActor* b = board(0);
  at(200, 270, -512);  // rising through it
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 0);
  EXPECT_EQ(p()->state, 43);
  at(200, 290, 512);
  BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 1);
  EXPECT_EQ(p()->state, 22);  // event 11 with a sideways speed
  EXPECT_EQ(p()->vx, 3 << 8);
  EXPECT_EQ(p()->vy, -20 << 8);
  world.place(500, 100);
  for (int i = 0; i < 6 && b->state == 1; ++i) BehaviourWorld::frame({b});
  EXPECT_EQ(b->state, 0);
}

// The board's top is compared with (2 top + bottom) >> 2 of the player's body, which only near
// the top of the level falls inside the boxes' overlap.
TEST_F(Springboards, TheBoardsTopIsComparedWithTwiceThePlayersTopAndItsBottomOverFour) {
  struct Case {
    int y;  // the player's feet; the board's top is 40
    bool bounced;
  } cases[] = {{50, true}, {66, true}, {67, false}, {75, false}};
  for (const Case& c : cases) {
    cActor* b = board(11, 1, 3, -20, 60);
    at(200, c.y, 0);
    BehaviourWorld::frame({b});
    EXPECT_EQ(b->state == 12, c.bounced) << c.y;
    EXPECT_EQ(p()->state != 43, c.bounced) << c.y;
    cGame::removeActor(b);
  }
}

TEST_F(Springboards, AHoldCatchesUntilItsAnimationEndsAndThrowsAtTheNextContact) {
  cActor* h = board(3, 1);
  world.place(205, 300);  // body {200, 280, 210, 300} meets the attack box {200, 290, 215, 295}
  BehaviourWorld::frame({h});
  EXPECT_EQ(h->state, 6);
  EXPECT_EQ(p()->state, 110);
  int frames = 0;
  while (h->state == 6 && frames < 10) {
    cActor::setAnim(p(), 0);  // each frame of overlap it is held again
    BehaviourWorld::frame({h});
    EXPECT_EQ(p()->state, 110);
    ++frames;
  }
  EXPECT_EQ(h->state, 4);
  EXPECT_EQ((*h->params)[2], 30);
  world.place(205, 300);
  BehaviourWorld::frame({h});
  EXPECT_EQ(h->state, 7);
  EXPECT_EQ(p()->state, 165);
  EXPECT_EQ(p()->vx, -3072);
  EXPECT_EQ(p()->vy, -7680);
  EXPECT_EQ(p()->facing, 1);
  for (int i = 0; i < 6; ++i) BehaviourWorld::frame({h});
  EXPECT_EQ(h->state, 2);
  cActor::setAnim(p(), 0);
  BehaviourWorld::frame({h});  // spent
  EXPECT_EQ(h->state, 2);
  EXPECT_EQ(p()->state, 0);
}

TEST_F(Springboards, ALauncherSetsItsSpeedsOnEveryFrameOfContact) {
  cActor* l = board(10, 0, -4, -9);
  world.place(200, 300);
  for (int i = 0; i < 2; ++i) {
    p()->vx = p()->vy = 0;
    BehaviourWorld::frame({l});
    EXPECT_EQ(p()->state, 242);
    EXPECT_EQ(p()->vx, -4 << 8);
    EXPECT_EQ(p()->vy, -9 << 8);
    EXPECT_EQ(p()->facing, 1);
  }
  world.place(400, 300);
  p()->vx = 0;
  BehaviourWorld::frame({l});
  EXPECT_EQ(p()->vx, 0);
}

}  // namespace
