/*
 * Takes explosive objects of type 41 through their states: waiting, going off, blasting, rolling,
 * dropping, and an obstacle that never explodes. A test starts an object in the state it needs,
 * names the actors it can meet through ObjectWorld::drawn, and then steps frames by hand. The
 * order of actors within a frame matters, because one object's change can be seen by those updated
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/behaviours/ObjectWorld.h"

namespace {

class BlastObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    world.place(100, 100);
    world.readyForHit();
  }
  // The sixth word of the record is the starting state, so a test can begin in the middle of an
  // object's life.
  static cActor* object(int state, int x, int y = 200) { return BehaviourWorld::addFromRecord({41, 60, x, y, 0, state, 0, 100}); }
  static cActor* soldier(int x, int y = 200) {
    cActor* s = ObjectWorld::placed(11, x, y);
    // An untouched soldier reads state 5 after this, so a later 0 shows that the blast hit it.
    cActor::setAnim(s, 5);
    return s;
  }

  ObjectWorld world;
};

TEST_F(BlastObjects, AStruckObjectGoesOffAndSetsOffTheWaitingOnesBesideItOneAFrame) {
  // Bodies {195..205}, {203..213}, {211..221}: each overlaps only its neighbours.
  cActor* first = object(0, 200);
  cActor* second = object(0, 208);
  cActor* third = object(0, 216);
  ObjectWorld::drawn({first, second, third});
  world.place(300, 200);
  // The far end goes first: the third object has had its turn before the second can go off, which
  // holds the chain to one object a frame.
  BehaviourWorld::frame({third, second, first});
  EXPECT_EQ(first->state, 0);  // the player's attack does not reach it
  // The attack ends at 201: inside the first body, which starts at 195, but short of the second's
  // 203. Only the first is struck by the player.
  world.place(186, 200);       // its attack box {186..201} does
  std::vector<std::vector<int>> states;
  for (int i = 0; i < 3; ++i) {
    BehaviourWorld::frame({third, second, first});
    states.push_back({first->state, second->state, third->state});
  }
  EXPECT_EQ(states, (std::vector<std::vector<int>>{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}));
  EXPECT_GT(ObjectWorld::framesUntilGone(first), 0);
}

TEST_F(BlastObjects, ABlastKnocksDownThePlayerAndSoldiersButSparesACarriersRiderAndTipsTheCarrier) {
  world.place(205, 200);
  cActor* blast = object(4, 200);
  blast->vx = blast->vy = 900;
  cActor* standing = soldier(195);
  cActor* rider = soldier(205);
  cActor* carrier = ObjectWorld::placed(51, 200, 205);
  // The rider is 5 px from the blast, as near as the other soldier, so only this link can spare
  // it.
  rider->carrier = carrier;
  cActor* waiting = object(0, 192);
  cActor* obstacle = object(3, 208);
  // Listed with the others but out of reach, to show that being drawn is not enough to be hit.
  cActor* far = soldier(400);
  ObjectWorld::drawn({world.player, standing, rider, carrier, waiting, obstacle, far});
  BehaviourWorld::frame({blast});
  EXPECT_EQ(world.player->state, 9);
  EXPECT_EQ(standing->state, 0);
  EXPECT_EQ(rider->state, 5);
  EXPECT_EQ(carrier->state, 2);
  EXPECT_EQ(waiting->state, 1);
  EXPECT_EQ(obstacle->state, 3);
  EXPECT_EQ(far->state, 5);
  EXPECT_EQ(blast->vx, 0);
  EXPECT_EQ(blast->vy, 0);
}

TEST_F(BlastObjects, TheCameraTurnsToThePlayerOnTheBlastsSecondToLastFrameAndTheBlastThenGoes) {
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  cActor* blast = object(4, 400);
  int frames = 0;
  // The limit of 20 turns a camera that never moves into a failed check instead of an endless
  // loop.
  while (!camera.cameraTarget && frames < 20) {
    BehaviourWorld::frame({blast});
    ++frames;
  }
  EXPECT_EQ(camera.cameraTarget, world.player);
  EXPECT_EQ(blast->frame, 1);  // of three
  EXPECT_GT(ObjectWorld::framesUntilGone(blast), 0);

  // Without its sprite the blast cannot tell its frames: it leaves the camera alone.
  camera.cameraTarget = nullptr;
  cActor* bare = object(4, 400);
  bare->sprite = nullptr;
  BehaviourWorld::frame({bare});
  EXPECT_EQ(camera.cameraTarget, nullptr);
  EXPECT_FALSE(ActorWorld::listed(bare));
}

TEST_F(BlastObjects, AnObjectGoingOffPassesThroughStateTwoAndAnObstacleNeverGoesOff) {
  cActor* k = object(1, 400);
  int frames = 0;
  while (k->state == 1 && frames < 20) {
    BehaviourWorld::frame({k});
    ++frames;
  }
  // State 2 lasts until the next update, which takes the object out of the list.
  EXPECT_EQ(k->state, 2);
  EXPECT_TRUE(ActorWorld::listed(k));
  BehaviourWorld::frame({k});
  EXPECT_FALSE(ActorWorld::listed(k));

  cActor* obstacle = object(3, 200, 100);
  world.place(193, 100);  // striking it, and walking into it
  world.player->vx = 256;
  BehaviourWorld::frame({obstacle});
  EXPECT_EQ(obstacle->state, 3);
  // At 193 the player's body ended at 198, 3 px into the obstacle's 195..205. Set back to 190, its
  // right edge just meets the obstacle.
  EXPECT_EQ(world.player->x, 190);
}

TEST_F(BlastObjects, ARollingObjectTurnsAtWallsAndNeverFallsFasterThanFifteenPixelsAFrame) {
  // The wall fills the column from top to bottom, since the object falls while it rolls and may
  // arrive at any height.
  for (int row = 0; row < 10; ++row) world.setCell(12, row, 20);
  cActor* k = object(5, 300, 100);
  k->vx = 1024;
  int fastest = 0;
  // The speed of 1024 is 4 px a frame, so 30 frames allow 120 px to reach the wall; the loop ends
  // once the object turns.
  for (int i = 0; i < 30 && k->vx > 0; ++i) {
    int y = k->y;
    BehaviourWorld::frame({k});
    fastest = std::max(fastest, k->y - y);
  }
  EXPECT_EQ(k->vx, -1024);
  EXPECT_EQ(k->facing, 1);
  EXPECT_EQ(k->state, 5);
  // More frames to fall in, so that the limit is really reached: 3840 / 256 = 15 px a frame.
  for (int i = 0; i < 10; ++i) {
    int y = k->y;
    BehaviourWorld::frame({k});
    fastest = std::max(fastest, k->y - y);
  }
  EXPECT_EQ(fastest, 15);
  EXPECT_EQ(k->vy, 3840);
}

TEST_F(BlastObjects, ARollingObjectGoesOffOnContactAndOneInTheDrawListTouchesItselfAtOnce) {
  cActor* rolling = object(5, 300, 100);
  rolling->vx = 1024;
  cActor* inTheWay = soldier(310, 100);
  // The rolling object is not in this list, so only the soldier can set it off.
  ObjectWorld::drawn({inTheWay});
  BehaviourWorld::frame({rolling});
  EXPECT_EQ(rolling->state, 4);

  cActor* listed = object(5, 500, 100);
  listed->vx = 1024;
  ObjectWorld::drawn({listed});
  BehaviourWorld::frame({listed});
  EXPECT_EQ(listed->state, 4);

  cActor* still = object(5, 500, 100);  // not moving yet: no contact counts
  ObjectWorld::drawn({still});
  // The object is in the list and the player stands on the same spot, yet without speed neither
  // sets it off.
  world.place(500, 100);
  BehaviourWorld::frame({still});
  EXPECT_EQ(still->state, 5);
}

TEST_F(BlastObjects, ADroppingObjectHurtsThePlayerWhileItFallsAndGoesOffOnLanding) {
  for (int col = 0; col < 20; ++col) world.setCell(col, 8, 20);
  world.place(100, 239);
  cActor* k = object(6, 100, 225);  // its body {205..225} already reaches the player's {219..239}
  while (k->state == 6) BehaviourWorld::frame({k});
  EXPECT_EQ(k->state, 7);
  int hits = 0, frames = 0;
  while (k->state == 7 && frames < 20) {
    // Made ready before each frame, so that every frame's hit is counted by itself.
    world.readyForHit();
    BehaviourWorld::frame({k});
    hits += world.hitTaken() == 4;
    ++frames;
  }
  EXPECT_EQ(k->state, 1);
  EXPECT_EQ(k->vy, 0);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(hits, 2);  // a hit each frame, the landing on the player too
}

}  // namespace
