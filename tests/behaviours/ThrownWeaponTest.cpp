/*
 * Flies the player's thrown weapon frame by frame through its way out, its return, its removal by
 * distance and its end against a wall or floor. The flight tests take the weapon from the static
 * thrownWeapon, which must be null again once the weapon is gone or its collision animation is
 * over. A weapon actor outside that static obeys the same distance rule but must not disturb it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/behaviours/ObjectWorld.h"

namespace {

// The player stands at (390, 200): the map's 600 px leave room for a throw either way.
class ThrownWeapon : public ::testing::Test {
 protected:
  static constexpr int kPlayerX = 390;
  void SetUp() override {
    world.place(kPlayerX, 200);
    setCeilingPoint(-1000);
  }
  // Point 73 of the player's chain is the height the weapon's rise is measured against. SetUp puts
  // it at -1000, far above the flights, so that just the test which lowers it to 150 meets it.
  void setCeilingPoint(int y) { (*world.player->pointChain)[73] = y; }
  // The weapon as the throw launches it from (x, y).
  cActor* thrown(int x, int y, int vx, int vy) {
    cActor::createThrownWeapon(world.player);
    cActor* w = weapon();
    w->flags &= ~(ActorFlag::kDormant | ActorFlag::kHidden);
    // The fine position is in 1/256 px and has to agree with x and y, or the first move would
    // start from another place.
    w->x = x, w->y = y, w->fineX = x << 8, w->fineY = y << 8;
    w->vx = vx, w->vy = vy;
    w->facing = vx < 0 ? 1 : 0;
    cActor::updateRects(w);
    return w;
  }
  static cActor* weapon() { return statics<cGameActorStatics>().thrownWeapon; }

  ObjectWorld world;
};

TEST_F(ThrownWeapon, ThrownRightItStopsAfterNineteenFramesComesBackAndGoesOnceFarPastThePlayer) {
  cActor* w = thrown(kPlayerX, 200, 4864, 0);
  int frames = 0;
  while (w->vx > 0) {
    BehaviourWorld::frame({w});
    ++frames;
  }
  // 4864 is 19 * 256, and the speed falls by 256 a frame. Moving before slowing covers 19 + 18 +
  // ... + 1 = 190 px, the distance checked next.
  EXPECT_EQ(frames, 19);
  EXPECT_EQ(w->x, kPlayerX + 190);
  int minX = w->x;
  while (ActorWorld::listed(w) && frames < 200) {
    // Taken before the frame, so minX covers positions at which the weapon was still listed. The
    // last one must be at least 390 - 345 = 45, while the x it was removed at is below 45.
    minX = std::min(minX, w->x);
    BehaviourWorld::frame({w});
    ++frames;
  }
  EXPECT_FALSE(ActorWorld::listed(w));
  EXPECT_EQ(weapon(), nullptr);
  EXPECT_GE(minX, kPlayerX - 345);
  EXPECT_LT(w->x, kPlayerX - 345);
  EXPECT_EQ(w->state, 36);
}

TEST_F(ThrownWeapon, BelowTheCeilingPointItRisesAtItsLaunchSpeedThenSlowsToAStop) {
  setCeilingPoint(150);
  cActor* w = thrown(kPlayerX, 200, 2560, -1024);
  std::vector<int> vy;
  for (int i = 0; i < 20; ++i) {
    BehaviourWorld::frame({w});
    vy.push_back(w->vy);
  }
  EXPECT_EQ(std::vector<int>(vy.begin(), vy.begin() + 12), (std::vector<int>(12, -1024)));  // 200 to 152
  // At -1024 it climbs 4 px a frame, so the thirteenth frame goes from 152 to 148 and passes the
  // point at 150. That frame's speed, entry 12, is left out of both comparisons.
  EXPECT_EQ(std::vector<int>(vy.begin() + 13, vy.begin() + 18), (std::vector<int>{-512, -256, 0, 0, 0}));
  EXPECT_EQ(weapon(), w);
}

TEST_F(ThrownWeapon, AWallOrAFloorEndsTheFlightWithTheSpeedReversedAndOnlyItsAnimationEndsIt) {
  struct Case {
    // Column 14 starts at x 420 and row 6 covers y 180 to 209, so the first weapon meets the wall
    // from 390 at 10 px a frame. The second starts at y 210, the top line of row 7.
    const char* what;
    int col, row, y, vx, vy;
  } cases[] = {{"wall", 14, 6, 209, 2560, 0}, {"floor", kPlayerX / 30, 7, 210, 512, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    world.setCell(c.col, c.row, 20);
    cActor* w = thrown(kPlayerX, c.y, c.vx, c.vy);
    int frames = 0;
    while (w->state == 36 && frames < 40) {
      BehaviourWorld::frame({w});
      ++frames;
    }
    EXPECT_EQ(w->state, 37);
    if (c.col == 14) EXPECT_LT(w->vx, 0);
    else EXPECT_GE(w->vy, 0);
    world.place(-2000, 200);  // far away: still the end of the animation alone removes it
    BehaviourWorld::frame({w});
    EXPECT_TRUE(ActorWorld::listed(w));
    EXPECT_GT(ObjectWorld::framesUntilGone(w), 0);
    EXPECT_EQ(weapon(), nullptr);
    world.setCell(c.col, c.row, 0);
  }
}

TEST_F(ThrownWeapon, AWeaponTheThrowDidNotMakeIsMeasuredItselfAndLeavesTheThrownOneAlone) {
  // This one rests at the player, well in range. If its position were measured in place of the
  // placed weapon's, the latter would survive at 350 px.
  cActor* thrownOne = thrown(kPlayerX, 200, 0, 0);
  cActor* placed = ObjectWorld::runtimeActor(18, 36, kPlayerX - 330, 200);
  placed->facing = 1;
  BehaviourWorld::frame({placed});
  EXPECT_TRUE(ActorWorld::listed(placed));
  placed->x = kPlayerX - 350, placed->fineX = placed->x << 8;
  BehaviourWorld::frame({placed});
  EXPECT_FALSE(ActorWorld::listed(placed));
  EXPECT_EQ(weapon(), thrownOne);

  statics<cGameActorStatics>().thrownWeapon = nullptr;
  cActor* alone = ObjectWorld::runtimeActor(18, 36, kPlayerX - 350, 200);
  BehaviourWorld::frame({alone});
  EXPECT_FALSE(ActorWorld::listed(alone));
}

}  // namespace
