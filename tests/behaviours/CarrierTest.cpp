#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

constexpr int kFire = 0x10020, kRight = 0x2040, kSides = 0x3050;

// In this world every actor's body box is {x - 5, y - 20, x + 5, y}.
class Carrier : public ::testing::Test {
 protected:
  Carrier() {
    ActorWorld::sprite(70, 2);                  // the touch marker
    soldierBank = ActorWorld::sprite(8, 180);  // with the taken-down state
  }
  // A carrier of `kind` whose target id (record word 7) is `target`.
  static cActor* carrier(int kind, int target = -1, int x = 250, int y = 300) {
    cActor* c = BehaviourWorld::addFromRecord({69, 60, x, y, kind, 0, 0, target});
    cGame::insertDrawList(c);
    return c;
  }
  // A soldier `dx` px beside the carrier at (250, 300), facing right (away from a player left of it).
  cActor* soldier(int dx, int id = 70) {
    cActor* s = ActorWorld::actorAt(250 + dx, 300, soldierBank, 11);
    s->id = id;
    s->facing = dx > 0 ? 0 : 1;
    cGame::insertDrawList(s);
    return s;
  }
  // The player falls into the carrier from above its middle and rides it, still.
  void board(cActor* k) {
    world.place(250, 285);
    cActor::setAnim(world.player, 43);
    BehaviourWorld::frame({k});
    while (k->state == 1) BehaviourWorld::frame({k});
  }
  cOmbrist* p() { return world.player; }

  BehaviourWorld world;
  Brevix* soldierBank = nullptr;
};

TEST_F(Carrier, AMovableCarrierIsBoardedFromAboveItsMiddleLineOnly) {
  cActor* k = carrier(1);
  world.place(250, 300);  // its bottom below the middle line 290
  cActor::setAnim(p(), 43);
  BehaviourWorld::frame({k});
  EXPECT_EQ(k->state, 0);
  board(k);
  EXPECT_EQ(k->state, 7);
  EXPECT_EQ(p()->state, 250);
  EXPECT_EQ(p()->owner, k);
  EXPECT_EQ(p()->layer, -1);
  EXPECT_EQ(p()->x, 250);
  EXPECT_EQ(p()->y, 290);
}

TEST_F(Carrier, AKindOneCarrierPicksTheSoldierBesideItThatLooksAwayAndShowsTheMarker) {
  cActor* k = carrier(1);
  board(k);
  cActor* facing = soldier(30, 71);
  facing->facing = 1;  // looks at the player
  BehaviourWorld::frame({k});
  EXPECT_EQ(k->owner, nullptr);
  cActor* away = soldier(30);
  BehaviourWorld::frame({k});
  ASSERT_EQ(k->owner, away);
  ASSERT_NE(k->icon, nullptr);
  EXPECT_EQ(k->icon->x, 250 + 93);
  EXPECT_EQ(k->icon->y, 300 - 115);
  // Picked, it stays the target when it turns, and is dropped once it is over 40 px away.
  away->facing = 1;
  BehaviourWorld::frame({k});
  EXPECT_EQ(k->owner, away);
  away->x = 300;
  cActor::updateRects(away);
  cGame::removeActor(facing);
  BehaviourWorld::frame({k});
  EXPECT_EQ(k->owner, nullptr);
  EXPECT_EQ(k->icon, nullptr);
}

TEST_F(Carrier, FireStartsTheTakeDownOfCarrierPlayerAndTarget) {
  cActor* k = carrier(1);
  board(k);
  cActor* target = soldier(30);
  BehaviourWorld::frame({k});
  ASSERT_EQ(k->owner, target);
  BehaviourWorld::keys(kFire);
  BehaviourWorld::frame({k});
  EXPECT_EQ(k->state, 2);
  EXPECT_EQ(p()->state, 244);
  EXPECT_TRUE(p()->flags & ActorFlag::kAnimStopped);
  EXPECT_EQ(p()->x, 255);
  EXPECT_EQ(target->state, 117);
  EXPECT_EQ(target->layer, -1);
  EXPECT_EQ(k->icon, nullptr);
  BehaviourWorld::keys(0);
  int frames = 0;
  while (k->state != 7 && frames++ < 40) BehaviourWorld::frame({k});
  EXPECT_EQ(k->state, 7);  // through 10 and 11 back to the ride
  EXPECT_EQ(k->owner, nullptr);
}

TEST_F(Carrier, ATapOnTheMarkerStartsATakeDownToo) {
  cActor* k = carrier(1);
  board(k);
  soldier(30);
  BehaviourWorld::frame({k});
  ASSERT_NE(k->icon, nullptr);
  statics<cGameKeyStatics>().tapX = k->icon->x;
  statics<cGameKeyStatics>().tapY = k->icon->y;
  BehaviourWorld::frame({k});
  EXPECT_EQ(k->state, 2);
}

TEST_F(Carrier, ReleasingTheSideKeysStopsCarrierAndPlayerInOneFrame) {
  cActor* k = carrier(2);
  board(k);
  BehaviourWorld::keys(kRight);
  BehaviourWorld::frame({k});
  EXPECT_EQ(k->state, 6);
  BehaviourWorld::frame({k});
  EXPECT_EQ(k->vx, 1536);
  EXPECT_EQ(p()->vx, 1536);
  BehaviourWorld::keys(0, 0, kSides);
  BehaviourWorld::frame({k});
  EXPECT_EQ(k->state, 7);
  EXPECT_EQ(k->vx, 0);
  EXPECT_EQ(p()->vx, 0);
}

TEST_F(Carrier, AFixedCarrierTakesItsNamedTargetAndOffersNothingWithoutOne) {
  cActor* unknown = carrier(0, 999);
  board(unknown);
  EXPECT_EQ(unknown->state, 7);
  EXPECT_EQ(unknown->owner, nullptr);
  BehaviourWorld::keys(kFire);
  BehaviourWorld::frame({unknown});
  EXPECT_EQ(unknown->state, 7);
  EXPECT_EQ(p()->state, 250);
  cGame::removeActor(unknown);
  BehaviourWorld::keys(0);
  cActor* target = soldier(30);
  cActor* fixed = carrier(0, 70);
  p()->owner = nullptr;
  board(fixed);
  BehaviourWorld::frame({fixed});
  EXPECT_EQ(fixed->owner, target);
  ASSERT_NE(fixed->icon, nullptr);
  EXPECT_EQ(fixed->icon->x, 255 + 45);
  EXPECT_EQ(fixed->icon->y, 280 - 45);
  // A target taken out of the level is dropped, not read.
  cGame::removeActor(target);
  cActor::releaseLinks(target);
  BehaviourWorld::keys(kFire);
  BehaviourWorld::frame({fixed});
  EXPECT_EQ(fixed->owner, nullptr);
  EXPECT_EQ(fixed->state, 7);
}

}  // namespace
