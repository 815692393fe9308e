/*
 * Checks the controllers that send soldiers in waves. With the player inside its box, a controller
 * builds a class-wide grid of waves and lets the first one enter at the edge of the view; a beaten
 * wave brings the next, and the last one ends the controller unless it is endless. The tests step
 * the controller alone and set the soldiers' health by hand, so each change falls in a chosen
 * frame. The grid is shared, so a test that builds one per case must clear it before the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

// Record words 12 to 18 of a wave controller.
struct Waves {
  // A revealed of -1 names no actor, and a count of -1 makes the controller endless. targetX is
  // measured from the left edge of the view, while entryY is a world position.
  int revealed = -1, count = 2, size = 2, targetX = 400, entryY = 239, side = 1, kind = 0;
};

class SoldierWaves : public ::testing::Test {
 protected:
  SoldierWaves() {
    (*statics<cGameLevelStatics>().sprites)[7] = nullptr;  // controllers are undrawn
    // cameraX and the left edge of cameraRect must agree: the walk target is worked out from the
    // view's left edge, and the entry places lie outside the view's 1000 to 1800.
    statics<cGameCameraStatics>().cameraX = 1000;
    statics<cGameCameraStatics>().cameraRect = intArrayOf({1000, 0, 1800, 480});
  }
  // A controller whose body box is {1200, 200, 1300, 300}.
  static cActor* waves(Waves w, int id = 90) {
    return BehaviourWorld::addFromRecord({10, id, 1200, 200, 0, 30, 0, 0, 0, 100, 100, 0, w.revealed, w.count, w.size,
                                          w.targetX, w.entryY, w.side, w.kind});
  }
  // The point (1250, 260) is inside the controller's box; outside() keeps the same height but
  // stands 200 px past the right edge.
  void inside() { world.place(1250, 260); }
  void outside() { world.place(1500, 260); }
  static ObjectArray* grid() { return statics<cActorStatics>().soldierGrid; }
  // The grid holds one array per wave, each holding that wave's soldiers. Nothing is checked for
  // null here, so a grid must exist when this is called.
  static cActor* soldier(int wave, int j) {
    auto* row = static_cast<ObjectArray*>((*grid())[wave]);
    return static_cast<cActor*>((*row)[j]);
  }
  // A controller judges a wave by its soldiers' health, so zero is enough to beat it; the soldiers
  // need no death frames and may still be listed.
  static void killWave(int wave) {
    auto* row = static_cast<ObjectArray*>((*grid())[wave]);
    for (int j = 0; j < row->length; ++j) static_cast<cActor*>((*row)[j])->health = 0;
  }
  static std::vector<int> gridIds() {
    std::vector<int> ids;
    // A missing grid gives an empty list, so a comparison fails cleanly instead of reading through
    // null.
    for (int i = 0; grid() && i < grid()->length; ++i) {
      auto* row = static_cast<ObjectArray*>((*grid())[i]);
      for (int j = 0; j < row->length; ++j) ids.push_back(soldier(i, j)->id);
    }
    return ids;
  }
  // The controller's frame alone: the soldiers stand where they entered.
  static void frame(cActor* c) { BehaviourWorld::frame({c}); }

  BehaviourWorld world{180};
};

TEST_F(SoldierWaves, IdsCountWavesByTheNumberOfWavesSoNeighbouringWavesMayShareOne) {
  // An id is 5000 + wave * count + place in the wave. With 3 waves of 2, wave 1 starts at 5003 and
  // 5002 is skipped; with 2 waves of 3 it starts at 5002, which the last soldier of wave 0 already
  // has.
  struct Case {
    int count, size;
    std::vector<int> ids;
  } cases[] = {
      {3, 2, {5000, 5001, 5003, 5004, 5006, 5007}},
      {2, 3, {5000, 5001, 5002, 5002, 5003, 5004}},
  };
  for (const Case& k : cases) {
    cActor* c = waves({.count = k.count, .size = k.size});
    inside();
    frame(c);
    EXPECT_EQ(gridIds(), k.ids) << k.count << " waves of " << k.size;
    // Without this the next controller would find a grid already in the shared slot and work on it
    // instead of building its own.
    cActor::clearActorGrid();
    cGame::removeActor(c);
  }
}

TEST_F(SoldierWaves, AWaveEntersInARowJustOutsideTheViewOnItsSideAndWalksToTheSetPoint) {
  // The first soldier stands 30 px outside the view and each further one 30 px behind it: 1800 +
  // 30 and + 60 on the right, 1000 - 30 and - 60 on the left.
  struct Case {
    int side;
    int firstX, secondX, facing;
  } cases[] = {{1, 1830, 1860, 1}, {0, 970, 940, 0}};
  for (const Case& k : cases) {
    cActor* c = waves({.count = 2, .size = 2, .targetX = 350, .entryY = 239, .side = k.side});
    inside();
    frame(c);
    cActor* first = soldier(0, 0);
    cActor* second = soldier(0, 1);
    EXPECT_TRUE(ActorWorld::listed(first) && ActorWorld::listed(second));
    EXPECT_FALSE(ActorWorld::listed(soldier(1, 0)));  // the next wave waits
    EXPECT_EQ(first->x, k.firstX);
    EXPECT_EQ(second->x, k.secondX);
    EXPECT_EQ(first->y, 239);
    EXPECT_EQ(first->facing, k.facing);
    // The target is the view's left edge plus targetX: 1000 + 350.
    EXPECT_EQ(first->offsetX, 1350);
    EXPECT_EQ(first->offsetY, 239);
    EXPECT_EQ((*second->params)[3], k.secondX);
    EXPECT_EQ((*second->params)[4], 239);
    EXPECT_EQ(c->mode, 0);
    EXPECT_TRUE(c->flags & ActorFlag::kAlwaysAwake);
    cActor::clearActorGrid();
    cGame::removeActor(first), cGame::removeActor(second), cGame::removeActor(c);
  }
}

TEST_F(SoldierWaves, EachKindIsMadeWithItsTypeStateAndHealthForTheDifficulty) {
  struct Case {
    int kind, difficulty, type, state, health;
  } cases[] = {
      {0, 0, 11, 4, 300}, {0, 2, 11, 4, 500}, {1, 1, 17, 59, 400}, {2, 0, 23, 71, 100}, {2, 2, 23, 71, 200},
  };
  for (const Case& k : cases) {
    // Set before the controller's frame, since the soldiers get their health when they are made in
    // it.
    statics<cGameActorStatics>().difficulty = k.difficulty;
    cActor* c = waves({.count = 1, .size = 1, .kind = k.kind});
    inside();
    frame(c);
    cActor* s = soldier(0, 0);
    EXPECT_EQ(s->type, k.type) << "kind " << k.kind;
    EXPECT_EQ(s->state, k.state) << "kind " << k.kind;
    EXPECT_EQ(s->health, k.health) << "kind " << k.kind << " difficulty " << k.difficulty;
    EXPECT_EQ(s->layer, 100);
    EXPECT_EQ(s->screenDistance, 0);
    EXPECT_TRUE(s->flags & ActorFlag::kAlwaysAwake);
    // Stops the test before the reads below, which go up to word 18, if the record is shorter.
    ASSERT_EQ(s->params->length, 22);
    EXPECT_EQ((*s->params)[2], -1);
    EXPECT_EQ((*s->params)[15], -160);
    EXPECT_EQ((*s->params)[18], 100);
    EXPECT_EQ((*s->params)[7], 0);
    cActor::clearActorGrid();
    cGame::removeActor(s), cGame::removeActor(c);
  }
}

TEST_F(SoldierWaves, TheNextWaveComesOnlyWithThePlayerInTheBoxAndTheLastOneRevealsTheActor) {
  cActor* refill = ActorWorld::actorAt(1400, 239, world.bank, 3);
  refill->id = 77;
  refill->flags |= ActorFlag::kDormant | ActorFlag::kHidden;
  cActor* c = waves({.revealed = 77, .count = 2, .size = 2});
  inside();
  frame(c);
  killWave(0);
  outside();
  frame(c);
  EXPECT_FALSE(ActorWorld::listed(soldier(1, 0)));  // the fight waits for the player
  EXPECT_EQ(c->mode, 0);
  inside();
  frame(c);
  // The mode is the index of the wave now fighting, so it stays 0 while the second wave waits for
  // the player.
  EXPECT_EQ(c->mode, 1);
  EXPECT_TRUE(ActorWorld::listed(soldier(1, 0)) && ActorWorld::listed(soldier(1, 1)));
  EXPECT_EQ(soldier(1, 0)->x, 1830);  // entered where the view is now
  // One of two soldiers down does not beat the wave: the controller stays and the actor it reveals
  // keeps sleeping until the other falls as well.
  soldier(1, 0)->health = 0;
  frame(c);
  EXPECT_TRUE(ActorWorld::listed(c));
  EXPECT_TRUE(refill->flags & ActorFlag::kDormant);
  soldier(1, 1)->health = 0;
  frame(c);
  EXPECT_FALSE(ActorWorld::listed(c));
  EXPECT_EQ(grid(), nullptr);
  EXPECT_FALSE(refill->flags & (ActorFlag::kDormant | ActorFlag::kHidden));
}

TEST_F(SoldierWaves, AnEndlessControllerSendsItsWaveAgainEachTimeItIsBeatenAndRevealsNothing) {
  cActor* refill = ActorWorld::actorAt(1400, 239, world.bank, 3);
  refill->id = 77;
  refill->flags |= ActorFlag::kDormant;
  cActor* c = waves({.revealed = 77, .count = -1, .size = 4});
  inside();
  frame(c);
  for (int round = 0; round < 3; ++round) {
    ObjectArray* before = grid();
    ASSERT_NE(before, nullptr);
    // An endless controller keeps a single row, whatever the number of rounds, and builds it anew
    // each time; that is why the ids start at 5000 again.
    ASSERT_EQ(before->length, 1);
    ASSERT_EQ(static_cast<ObjectArray*>((*before)[0])->length, 4);
    killWave(0);
    frame(c);
    EXPECT_NE(grid(), before) << "round " << round;  // a fresh wave of four, in the same frame
    EXPECT_EQ(gridIds(), (std::vector<int>{5000, 5001, 5002, 5003}));
    EXPECT_TRUE(ActorWorld::listed(soldier(0, 3)));
    EXPECT_EQ(soldier(0, 0)->health, 300);
  }
  EXPECT_TRUE(ActorWorld::listed(c));
  EXPECT_TRUE(refill->flags & ActorFlag::kDormant);
}

// A wave size below 1 would make an array of negative length, endless or not; a kind the table
// lacks would make soldiers of no type.
TEST_F(SoldierWaves, ARecordWithoutSoldiersToSendBuildsNoGrid) {
  struct Case {
    int count, size, kind;
  } cases[] = {{-1, 0, 0}, {-1, -2, 0}, {2, 0, 0}, {2, -2, 0}, {0, 2, 0}, {2, 2, 3}, {2, 2, -1}};
  for (const Case& k : cases) {
    cActor* c = waves({.count = k.count, .size = k.size, .kind = k.kind});
    inside();
    frame(c);
    // The second frame shows that the refusal lasts, and that a controller without a grid is not
    // taken for a beaten one and removed.
    frame(c);
    EXPECT_EQ(grid(), nullptr) << k.count << " waves of " << k.size << ", kind " << k.kind;
    EXPECT_TRUE(ActorWorld::listed(c));
    cGame::removeActor(c);
  }
}

// The second controller counts more waves and soldiers than the grid the first one made holds.
TEST_F(SoldierWaves, ASecondControllerWorksOnTheSharedGridWithinItsSizes) {
  cActor* small = waves({.count = 1, .size = 1}, 90);
  cActor* large = waves({.count = 3, .size = 4}, 91);
  inside();
  frame(small);
  ASSERT_EQ(grid()->length, 1);
  frame(large);
  // Mode 2 means the third wave, but the shared grid has one row with one soldier, so trusting its
  // own counts would read past the end. The controller must leave the grid alone while that
  // soldier lives, and finish once it is dead.
  large->mode = 2;  // as if it had run its own waves on a grid of its own before
  frame(large);
  EXPECT_NE(grid(), nullptr);
  killWave(0);
  frame(large);
  EXPECT_FALSE(ActorWorld::listed(large));
  EXPECT_EQ(grid(), nullptr);
  frame(small);  // a new grid for the controller still in the box
  EXPECT_NE(grid(), nullptr);
}

}  // namespace
