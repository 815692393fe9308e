/*
 * Checks how actors sense, aim at, strike and move against the player by placing them in an
 * ActorWorld, calling static cActor methods and reading back states, codes and speeds. The player,
 * its health, the pressed keys, the cosine table and the projectile pool are shared statics, so a
 * test fills in those it needs before the call. Positions are often written straight into x and y,
 * in which case updateRects has to run before a method that works from the boxes. The fan tests
 * fire, collect the angles and hide the bullets again before firing the next fan.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/KSLib.h"
#include "game/cGameKeyStatics.h"
#include "tests/actors/ActorWorld.h"

namespace {

class ActorCombat : public ::testing::Test {
 protected:
  // Runs after world is constructed, so the player and its health go into the statics of a world
  // that is already set up. Health is a pair, and the second element is the one that the fall test
  // sees drop from 100 to 50.
  void SetUp() override {
    player = ActorWorld::actorAt(300, 200, ActorWorld::sprite(0, 250), 0);
    statics<cGameActorStatics>().player = player;
    statics<cOmbristStatics>().playerHealth = intArrayOf({0, 100});
  }

  ActorWorld world;
  cActor* player = nullptr;
};

// Facing 0 looks right, towards the player at x 300. Off the guard's level, 100 px gives code 3,
// 101 to 180 px give 1 and 181 px gives 0, so both limits are inclusive. On the same level at 40
// px the code is 4.
TEST_F(ActorCombat, GuardSensesThePlayerByDistance) {
  cActor* guard = ActorWorld::actorAt(0, 200, ActorWorld::sprite(1), 11);
  guard->params = intArrayOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400});  // band 0..400
  guard->health = 100;
  struct Case {
    int dx, code;
  } cases[] = {{100, 3}, {101, 1}, {180, 1}, {181, 0}, {40, 4}};
  for (const Case& c : cases) {
    // y is reset on every pass because the last case overrides it with the guard's own level.
    player->x = 300, player->y = 230;  // off the guard's level
    guard->x = 300 - c.dx;
    if (c.code == 4) player->y = 200;
    cActor::updateRects(player);
    cActor::updateRects(guard);
    EXPECT_EQ(cActor::sensePlayer(guard), c.code) << "dx " << c.dx;
  }
  // The guard still stands 40 px away on the player's level, which gave 4 a moment ago, so the 0
  // comes from the facing alone.
  guard->facing = 1;  // facing away
  EXPECT_EQ(cActor::sensePlayer(guard), 0);
  guard->health = 0;
  guard->icon = ActorWorld::actorAt(0, 0, ActorWorld::sprite(1), 14);
  // Facing the player again makes the next 0 a result of the zero health. The same call also drops
  // the icon.
  guard->facing = 0;
  EXPECT_EQ(cActor::sensePlayer(guard), 0);
  EXPECT_EQ(guard->icon, nullptr);
}

// The limit is counted in 30 px rows. Starting at 700 - 600 = 100, a fall of 20 rows, costs the
// player 50 health and the call returns false. Starting at 130, 19 rows, the attack succeeds and
// the enemy goes to state 24 with its timer at 30.
TEST_F(ActorCombat, ALongFallOntoAnEnemyHurtsThePlayer) {
  cActor* enemy = ActorWorld::actorAt(300, 700, ActorWorld::sprite(1, 30), 11);
  cActor::setAnim(player, 43);
  player->y = 660;
  cActor::updateRects(player);
  statics<cOmbristStatics>().fallStartY = 700 - 20 * 30;
  EXPECT_FALSE(cActor::checkPlayerDropAttack(enemy));
  EXPECT_EQ((*statics<cOmbristStatics>().playerHealth)[1], 50);
  EXPECT_EQ(enemy->state, 20);

  statics<cOmbristStatics>().fallStartY = 700 - 19 * 30;
  EXPECT_TRUE(cActor::checkPlayerDropAttack(enemy));
  EXPECT_EQ(player->state, 89);
  EXPECT_EQ(enemy->state, 24);
  EXPECT_EQ(enemy->timer, 30);
}

// Alternating is what fills the meter: the first press lifts it from 0 to 7, while repeating the
// same key lets it sink to 6.
TEST_F(ActorCombat, MashMetersCountPresses) {
  cActor* a = ActorWorld::actorAt(0, 0, ActorWorld::sprite(1));
  cGameKeyStatics& keys = statics<cGameKeyStatics>();
  keys.keysPressed = 0x10;
  EXPECT_FALSE(cActor::mashAlternateKeys(a, 0x10, 0x20));
  EXPECT_EQ(a->mashMeter, 7);  // from an empty meter
  EXPECT_FALSE(cActor::mashAlternateKeys(a, 0x10, 0x20));  // the same key again
  EXPECT_EQ(a->mashMeter, 6);
  keys.keysPressed = 0;
  a->mashMeter = 0;
  // With a limit of 0 the empty meter already meets it, even though no key is pressed.
  EXPECT_TRUE(cActor::mashKeyToLimit(a, 0x10, 0));
}

// Codes run from 0, up, to 4, down, since y grows downwards. A horizontal distance of 5120 still
// counts as straight up or down, and 5121 does not. Likewise a vertical distance of 5120 still
// counts as level, code 2. Beyond both limits the result is diagonal, 1 above and 3 below, and the
// side does not matter: -6000 and 6000 both give 3.
TEST(ActorAim, DirectionCodes) {
  EXPECT_EQ(cActor::aimDirectionCode(0, 0, 5120, -100), 0);
  EXPECT_EQ(cActor::aimDirectionCode(0, 0, 5120, 100), 4);
  EXPECT_EQ(cActor::aimDirectionCode(0, 0, 5121, 5120), 2);
  EXPECT_EQ(cActor::aimDirectionCode(0, 0, 6000, 6000), 3);
  EXPECT_EQ(cActor::aimDirectionCode(0, 0, -6000, 6000), 3);
  EXPECT_EQ(cActor::aimDirectionCode(0, 0, 6000, -6000), 1);
}

// A turn does not jump to its final pose: the first call stops at state 2 with 4 in prevState. The
// second call uses the other set of states, 5 to 9, and lands on 6.
TEST(ActorAim, TurningPassesThroughItsSteps) {
  ActorWorld world;
  cActor* a = ActorWorld::actorAt(100, 100, ActorWorld::sprite(0, 12));
  cActor::setDirectionalAnim0to4(a, 100, 100);
  EXPECT_EQ(a->state, 2);
  EXPECT_EQ(a->prevState, 4);
  cActor::setDirectionalAnim5to9(a, 200, 0);
  EXPECT_EQ(a->state, 6);
}

// A fan's bullets fly at the aim line turned by whole steps of the spread.
class ActorFan : public ::testing::Test {
 protected:
  // The table splits a circle into 256 steps scaled by 256, so entry 0 is 256, entry 64 is 0 and
  // entry 128 is -256. The six bullets start hidden, which marks their slots as free to fire, and
  // six is enough for the largest fan here, four.
  void SetUp() override {
    KSLibMathStatics& math = statics<KSLibMathStatics>();
    math.cosTable = newIntArray(KSLibMathStatics::kCosCount);
    for (int i = 0; i < KSLibMathStatics::kCosCount; ++i)
      (*math.cosTable)[i] = static_cast<int>(std::lround(256 * std::cos(i * M_PI / 128)));
    ObjectArray* pool = newObjectArray(cActor::kClassIndex, 6);
    statics<cGameActorStatics>().projectilePool = pool;
    for (int i = 0; i < 6; ++i) {
      cActor* b = ActorWorld::actorAt(0, 0, ActorWorld::sprite(1));
      b->flags |= ActorFlag::kHidden;
      (*pool)[i] = b;
    }
    shooter = ActorWorld::actorAt(1000, 1000, ActorWorld::sprite(0));
  }

  // Returns the angles in pool order, which the fan tests rely on when they index the result. A
  // fired bullet is one whose hidden flag was cleared. Hiding it again frees the slot and keeps it
  // out of the next fan's count.
  std::vector<int> anglesOfFiredBullets() {
    std::vector<int> angles;
    ObjectArray* pool = statics<cGameActorStatics>().projectilePool;
    for (int i = 0; i < pool->length; ++i) {
      auto* b = static_cast<cActor*>((*pool)[i]);
      if (b->flags & ActorFlag::kHidden) continue;
      // The angle comes from the start and target points, so the bullets need not have moved yet.
      angles.push_back(KSLib::atan2Fast(b->targetX - b->startX, b->targetY - b->startY));
      b->flags |= ActorFlag::kHidden;
    }
    return angles;
  }

  ActorWorld world;
  cActor* shooter = nullptr;
};

TEST_F(ActorFan, SpreadsAroundTheAimLine) {
  // A fan of one gives the aim line itself, the base for the angles below.
  cActor::fireBulletFan(shooter, 1, false);
  std::vector<int> one = anglesOfFiredBullets();
  ASSERT_EQ(one.size(), 1u);
  int base = one[0];
  // Angles of a circle of 256, compared around it.
  auto near = [](int a, int b) { return std::abs(((a - b) % 256 + 384) % 256 - 128) <= 1; };

  // An odd fan keeps a bullet on the aim line and sets the others 32 steps, 45 degrees, to either
  // side.
  cActor::fireBulletFan(shooter, 3, false);
  std::vector<int> three = anglesOfFiredBullets();
  ASSERT_EQ(three.size(), 3u);
  EXPECT_TRUE(near(three[0], base));
  EXPECT_TRUE(near(three[1], base + 32));
  EXPECT_TRUE(near(three[2], base - 32));

  // An even fan has no middle bullet: the inner pair lies 12 steps off the aim line and the outer
  // pair 48.
  cActor::fireBulletFan(shooter, 4, false);
  std::vector<int> four = anglesOfFiredBullets();
  ASSERT_EQ(four.size(), 4u);
  EXPECT_TRUE(near(four[0], base - 12));
  EXPECT_TRUE(near(four[1], base + 12));
  EXPECT_TRUE(near(four[2], base - 48));
  EXPECT_TRUE(near(four[3], base + 48));
}

// There is nothing to compare; the test passes if both calls return without touching a null bullet
// or a null pool.
TEST_F(ActorFan, EmptiedSlotsAndAMissingPoolFireNothing) {
  ObjectArray* pool = statics<cGameActorStatics>().projectilePool;
  for (int i = 0; i < pool->length; ++i) (*pool)[i] = nullptr;
  cActor::fireBulletFan(shooter, 3, false);
  statics<cGameActorStatics>().projectilePool = nullptr;
  cActor::fireBulletFan(shooter, 3, false);
  SUCCEED();
}

// The player is 50 px to the side and 280 px below. 280 / 7 gives 40 steps, and 50 * 1792 / 280 =
// 320 is 1.25 px a step at 256 units a pixel, which covers the 50 px in 40 steps. A drop of 226 px
// is still accepted, 225 is refused.
TEST(ActorMoves, JumpAtThePlayerBelow) {
  ActorWorld world;
  cActor* p = ActorWorld::actorAt(100, 280, ActorWorld::sprite(0), 0);
  statics<cGameActorStatics>().player = p;
  cActor* a = ActorWorld::actorAt(50, 0, ActorWorld::sprite(0), 64);
  EXPECT_TRUE(cActor::aimJumpAtPlayerBelow(a));
  EXPECT_EQ(a->arcStep, 40);
  EXPECT_EQ(a->jumpSpeed, 50 * 1792 / 280);
  EXPECT_EQ(a->offsetY, 280 + 48 - 13 * 40);
  p->y = 226;
  EXPECT_TRUE(cActor::aimJumpAtPlayerBelow(a));
  EXPECT_EQ(a->arcStep, 33);
  p->y = 225;
  EXPECT_FALSE(cActor::aimJumpAtPlayerBelow(a));
}

// Positive vy points down. Floor code 16 leaves vy at 0, while code 14 adds half of vx, 3840 / 2 =
// 1920, so that the player follows the ground downwards. Off the ground the move is refused.
TEST(ActorMoves, GroundMoveNeverClimbsWithItsSpeed) {
  ActorWorld world;
  cActor* p = ActorWorld::actorAt(100, 100, ActorWorld::sprite(0, 30), 0);
  statics<cGameActorStatics>().player = p;
  p->onGround = 1;
  p->floorCode = 16;
  p->rightFootCode = 20;
  EXPECT_TRUE(cActor::startGroundMove(p));
  EXPECT_EQ(p->state, 12);
  EXPECT_EQ(p->vx, 3840);
  EXPECT_EQ(p->vy, 0);
  p->floorCode = 14;
  cActor::startGroundMove(p);
  EXPECT_EQ(p->vy, 1920);
  p->onGround = 0;
  EXPECT_FALSE(cActor::startGroundMove(p));
}

// With the same second argument of 20, health 690 gives 0 and 600 gives -1. The sag is 10 px at
// the middle of the body and 0 at its left end.
TEST(ActorPredicates, ValuesAndCodes) {
  ActorWorld world;
  cActor* a = ActorWorld::actorAt(100, 100, ActorWorld::sprite(0));
  a->health = 850;
  EXPECT_EQ(cActor::checkCounterThresholds(a, 0), 0);
  a->health = 690;
  EXPECT_EQ(cActor::checkCounterThresholds(a, 20), 0);
  a->health = 600;
  EXPECT_EQ(cActor::checkCounterThresholds(a, 20), -1);

  cActor* o = ActorWorld::actorAt(100, 0, ActorWorld::sprite(0));
  EXPECT_EQ(cActor::placeOnSag(a, o), 10);  // the body spans 95..105
  EXPECT_EQ(o->y, 90 + 10);
  o->x = 95;
  EXPECT_EQ(cActor::placeOnSag(a, o), 0);
  a->bodyBox = intArrayOf({100, 80, 101, 100});  // under 2 px wide
  EXPECT_EQ(cActor::placeOnSag(a, o), 0);

  cActor::setAnim(a, 3);
  EXPECT_EQ(cActor::damageForAttackState(a), 15);
  cActor* p = ActorWorld::actorAt(100, 100, ActorWorld::sprite(0), 0);
  statics<cGameActorStatics>().player = p;
  // Both actors stand at x 100, so neither facing puts one in front of the other.
  EXPECT_FALSE(cActor::isInFrontOfPlayer(nullptr, a));
  p->facing = 1;
  EXPECT_FALSE(cActor::isInFrontOfPlayer(nullptr, a));
  EXPECT_FALSE(cActor::isPressedDown(ActorWorld::actorAt(500, 500, ActorWorld::sprite(0))));
}

}  // namespace
