/*
 * Exercises type 40 actors that form a line and the handle the player rides along it. rope()
 * builds the end marker, the line and the handle, which refer to each other by id, and the
 * handle's first frame turns those ids into a carrier and coordinates. Tests therefore run one
 * frame before they move the handle or call hangOn(), which attaches the player without a grab.
 * Later frames cover the sag, jumping off, letting go and the fall at the end.
 */
#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

constexpr int kUp = 0x4004, kDown = 0x8100;

// In this world every actor's body box is {x - 5, y - 20, x + 5, y}.
class RopeHandles : public ::testing::Test {
 protected:
  // The handle's record names script 30, which is index 0 here, so a grab is expected to set
  // scriptId 0.
  RopeHandles() { statics<cGameLevelStatics>().scriptIds = BehaviourWorld::shortsOf({30}); }
  // The line from `from` to the end marker at `to`, at height 200, and a handle on it at its start.
  cActor* rope(int from, int to) {
    end = ActorWorld::actorAt(to, 200, world.bank, 14);
    // Both records below end in 41, so the marker must carry this id to be found.
    end->id = 41;
    line = BehaviourWorld::addFromRecord({40, 40, from, 200, 0, 2, 0, 100, 0, -1, 41});
    cActor* h = BehaviourWorld::addFromRecord({40, 42, from, 201, 0, 0, 0, 100, 30, 40, 41});
    cGame::insertDrawList(h);
    return h;
  }
  // The player hanging on the handle at x: it touches it and is attached.
  void hangOn(cActor* h, int x) {
    h->x = x, h->fineX = x << 8;
    cActor::updateRects(h);
    // With the boxes above, feet 5 px below the handle's keep the two bodies overlapping, so the
    // player counts as touching it.
    world.place(x, h->y + 5);
    cActor::setAttachedActor(world.player, h);
    cActor::setAnim(world.player, 164);
  }
  cOmbrist* p() { return world.player; }

  BehaviourWorld world;
  cActor* line = nullptr;
  cActor* end = nullptr;
};

TEST_F(RopeHandles, AHandleFindsItsLineAndEndOnceAndTheLineItsEnd) {
  cActor* h = rope(100, 300);
  BehaviourWorld::frame({line, h});
  EXPECT_EQ(valuesOf(h->params), (std::vector<int32_t>{30, 201, 100, 300, -1, -1}));
  EXPECT_EQ(h->carrier, line);
  EXPECT_EQ((*line->params)[3], 300);  // the painter draws the line to its end actor
}

TEST_F(RopeHandles, ARiddenHandleSagsTowardsTheMiddleOfItsLine) {
  struct Case {
    int from, to, x, y;
    int facing;
  } cases[] = {
      {100, 300, 200, 210, 0}, {100, 300, 150, 205, 0}, {100, 300, 100, 200, 0}, {100, 300, 300, 200, 0},
      // A line running left: the floor divisions make it sag 10 px mid, 20 at the ends.
      {300, 100, 200, 210, 1}, {300, 100, 300, 220, 1}, {300, 100, 100, 220, 1},
  };
  // On a line from 100 to 300 the handle sinks 1 px for each 10 px to the nearer end: 10 at x 200,
  // 5 at 150 and none at either end.
  for (const Case& c : cases) {
    cActor* h = rope(c.from, c.to);
    BehaviourWorld::frame({h});
    (*h->params)[1] = 200;
    hangOn(h, c.x);
    BehaviourWorld::frame({h});
    EXPECT_EQ(h->y, c.y) << c.from << "->" << c.to << " at " << c.x;
    EXPECT_EQ(p()->facing, c.facing);
    EXPECT_EQ(p()->x, c.x);
    EXPECT_EQ(p()->y, 20 + c.y + 25);
    // The player is detached before the handle goes, and all three actors are removed so that the
    // next case finds only its own line and end.
    cActor::setAttachedActor(p(), nullptr);
    for (cActor* a : {h, line, end}) cGame::removeActor(a);
  }
}

TEST_F(RopeHandles, EndsUnderTwoPixelsApartHoldTheHandleAtTheLineHeight) {
  cActor* h = rope(100, 101);
  BehaviourWorld::frame({h});
  (*h->params)[1] = 200;
  hangOn(h, 100);
  BehaviourWorld::frame({h});
  EXPECT_EQ(h->y, 200);
}

TEST_F(RopeHandles, AGrabStartsTheHandlesScriptAndUpJumpsOffDroppingIt) {
  cActor* h = rope(100, 300);
  BehaviourWorld::frame({h});
  // Here the player is only placed at the handle, not attached, so the grab has to come from the
  // handle's own frame.
  world.place(100, h->y + 5);
  BehaviourWorld::frame({h});
  EXPECT_EQ(p()->attached, h);
  EXPECT_EQ(p()->state, 164);
  EXPECT_EQ(h->scriptId, 0);
  EXPECT_EQ(h->scriptFrame, 0);
  hangOn(h, 150);
  BehaviourWorld::keys(kUp);
  BehaviourWorld::frame({h});
  EXPECT_EQ(p()->state, 157);
  EXPECT_EQ(p()->vx, 3072);
  EXPECT_EQ(p()->vy, -3840);
  EXPECT_EQ(p()->attached, nullptr);
  EXPECT_EQ(h->scriptId, -1);
  EXPECT_EQ(h->vy, 512);
  EXPECT_EQ(h->ay, 1536);
}

TEST_F(RopeHandles, DownLetsGoButThePlayerStaysAttachedUntilItNoLongerTouches) {
  cActor* h = rope(100, 300);
  BehaviourWorld::frame({h});
  hangOn(h, 150);
  BehaviourWorld::keys(kDown);
  BehaviourWorld::frame({h});
  EXPECT_EQ(p()->state, 43);
  EXPECT_EQ(p()->attached, h);
  BehaviourWorld::keys(0);
  // At 60 px below, the player's body starts 40 px under the handle's feet, so they no longer
  // touch and the attachment ends.
  world.place(150, h->y + 60);
  BehaviourWorld::frame({h});
  EXPECT_EQ(p()->attached, nullptr);
}

TEST_F(RopeHandles, AtTheEndTheHandleFallsWithThePlayerAndEndsOnASoldierSetToRest) {
  cActor* h = rope(100, 300);
  BehaviourWorld::frame({h});
  hangOn(h, 301);  // past the end
  BehaviourWorld::frame({h});
  EXPECT_EQ(h->vy, 512);
  EXPECT_EQ(p()->state, 43);
  cActor* soldier = ActorWorld::actorAt(301, 215, world.bank, 11);
  cActor::setAnim(soldier, 4);
  cGame::insertDrawList(soldier);
  BehaviourWorld::frame({h});
  EXPECT_EQ(soldier->state, 0);
  EXPECT_EQ(h->state, 1);
  BehaviourWorld::frame({h});
  EXPECT_EQ(h->vy, 0);
  int frames = 0;
  while (ActorWorld::listed(h) && frames++ < 20) BehaviourWorld::frame({h});
  EXPECT_FALSE(ActorWorld::listed(h));
}

}  // namespace
