// The player's blows, thrown weapon and take-downs against enemies, the guards' strike, the
// ambush prompt, the knock-back out of a blow and the strike direction of the all-round strikers.

#include <gtest/gtest.h>

#include "actors/ActorLists.h"
#include "game/cGameKeyStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

constexpr int kFire = 0x10020;

// The floor's top is at y 210 (row 7); enemies stand at x 300, the player just left of them. In
// this bank a body spans x - 5 .. x + 5 and y - 20 .. y, and an attack reaches 15 px ahead at
// y - 10 .. y - 5.
class EnemyCombat : public ::testing::Test {
 protected:
  EnemyCombat() {
    for (int col = 0; col < ActorWorld::kCols; ++col) world.setCell(col, 7, 20);
    statics<cOmbristStatics>().currentItem = 1;  // the bare hands: blows count as attacks
    world.place(285, 209);
  }

  // A soldier of the kind, made from its level record: patrol range 2 cells either side.
  cActor* soldier(int kind, int facing = 0, int x = 300) { return enemy({11, nextId++, x, 209, 0, 2, 0, 2, 2, -1, kind}, facing); }
  cActor* enemy(std::initializer_list<int> record, int facing) {
    cActor* e = BehaviourWorld::addFromRecord(record);
    stand(e, e->x, facing);
    return e;
  }
  static void stand(cActor* a, int x, int facing) {
    a->x = x, a->fineX = x << 8;
    a->facing = facing;
    a->flags = (a->flags & ~ActorFlag::kMirrored) | facing;
    cActor::updateRects(a);
  }
  void strike(int state, int x = 285, int facing = 0) {
    cActor::setAnim(world.player, state);
    stand(world.player, x, facing);
  }
  static void press(int mask) { statics<cGameKeyStatics>().keysPressed = mask; }
  static void hold(int mask) { statics<cGameKeyStatics>().keysHeld = mask; }
  static cActorStatics& actors() { return statics<cActorStatics>(); }
  static int listedOfType(int type) {
    int n = 0;
    actorlists::forEachListed([&](cActor* a) { n += a->type == type; });
    return n;
  }
  static int tokens() { return (*statics<cGameActorStatics>().stats)[5]; }

  BehaviourWorld world{180};
  int nextId = 20;
};

TEST_F(EnemyCombat, TheThrownWeaponHurtsWhatItTouchesAndStopsIt) {
  cActor* s = soldier(0);
  s->vx = 700, s->vy = 300;
  cActor* weapon = ActorWorld::actorAt(100, 209, world.bank, 18);
  statics<cGameActorStatics>().thrownWeapon = weapon;
  EXPECT_FALSE(cActor::checkHitByThrownWeapon(s));
  EXPECT_EQ(s->health, 300);
  EXPECT_EQ(s->vx, 700);

  stand(weapon, 300, 0);
  EXPECT_TRUE(cActor::checkHitByThrownWeapon(s));
  EXPECT_EQ(s->health, 250);
  EXPECT_EQ(s->state, 6);  // the hurt reaction
  EXPECT_EQ(s->vx, 0);
  EXPECT_EQ(s->vy, 0);
}

TEST_F(EnemyCombat, EachBlowDealsTheDamageOfItsEnemyAndItsKind) {
  struct Case {
    int type, kind, playerState, damage;
  } cases[] = {
      {11, 0, 68, 50},  {11, 1, 67, 50},  {11, 2, 68, 80},  {11, 0, 183, 100},
      {11, 2, 184, 100}, {73, 0, 286, 20}, {73, 0, 67, 80},  {73, 0, 217, 100},
      {17, 0, 69, 50},  {17, 0, 216, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind << " blow " << c.playerState);
    cActor* e = enemy({c.type, nextId++, 300, 209, 0, 2, 0, 2, 2, -1, c.kind}, 0);
    e->health = 1000;
    actors().meleeOpponent = nullptr;
    strike(c.playerState);
    EXPECT_TRUE(cActor::checkHitByPlayerMelee(e));
    EXPECT_EQ(e->health, 1000 - c.damage);
    cGame::removeActor(e);
  }
}

// The first combo blow turns the enemy it lands on, except a soldier, which the player's attack
// never turns.
TEST_F(EnemyCombat, TheFirstComboBlowTurnsALesserEnemyButNeverASoldier) {
  cActor* lesser = enemy({17, nextId++, 300, 209, 0, 2, 0}, 0);
  lesser->health = 1000;
  cActor* s = soldier(0);
  strike(67);
  cActor::checkHitByPlayerMelee(lesser);
  cActor::checkHitByPlayerMelee(s);
  EXPECT_EQ(lesser->facing, 1);
  EXPECT_EQ(s->facing, 0);
}

TEST_F(EnemyCombat, NoBlowLandsWithoutAnAttackOnALiveEnemy) {
  cActor* s = soldier(0);
  strike(68);
  statics<cOmbristStatics>().currentItem = 0;  // no weapon in hand: not an attack
  EXPECT_FALSE(cActor::checkHitByPlayerMelee(s));
  statics<cOmbristStatics>().currentItem = 1;
  world.player->attackBox = intArrayOf({290, 190, 290, 205});  // a frame without an attack
  EXPECT_FALSE(cActor::checkHitByPlayerMelee(s));
  EXPECT_EQ(s->health, 300);

  strike(68, 285 - 60);  // out of reach
  EXPECT_FALSE(cActor::checkHitByPlayerMelee(s));

  strike(68);
  cActor::showIcon(s, 8, 0, 0);
  s->health = 0;
  EXPECT_FALSE(cActor::checkHitByPlayerMelee(s));
  EXPECT_EQ(s->icon, nullptr);
  EXPECT_EQ(s->health, 0);
}

TEST_F(EnemyCombat, AFinishedSoldierIsTheMeleeOpponentEvenBeforeAnAttack) {
  cActor* s = soldier(2);
  cActor::setAnim(world.player, 0);
  EXPECT_FALSE(cActor::checkHitByPlayerMelee(s));
  EXPECT_EQ(actors().meleeOpponent, s);
}

TEST_F(EnemyCombat, TheFirstComboBlowLocksTheMeleeOnTheFirstEnemyItReaches) {
  cActor* first = soldier(0);
  cActor* second = soldier(0, 0, 302);
  strike(67);
  cActor::checkHitByPlayerMelee(first);
  cActor::checkHitByPlayerMelee(second);
  EXPECT_EQ(actors().meleeOpponent, first);
  EXPECT_EQ(actors().meleeOpponentLocked, 1);

  actors().meleeOpponentLocked = 0;  // a new frame
  cActor::checkHitByPlayerMelee(second);
  EXPECT_EQ(actors().meleeOpponent, first);  // held until another enemy takes it
}

TEST_F(EnemyCombat, TheFinishingBlowSendsTheSoldierSlidingAwayFromItsFacing) {
  cActor* s = soldier(0, 1);
  strike(216);
  int effects = listedOfType(8);
  EXPECT_TRUE(cActor::checkHitByPlayerMelee(s));
  EXPECT_EQ(s->state, 85);
  EXPECT_EQ(s->vx, 5120);
  EXPECT_EQ(s->ax, -2560);
  EXPECT_EQ(s->health, 30);  // a calm soldier is only thrown down
  EXPECT_EQ(listedOfType(8), effects + 1);

  // Already sliding: no second effect, and now it is finished.
  EXPECT_TRUE(cActor::checkHitByPlayerMelee(s));
  EXPECT_EQ(s->health, 0);
  EXPECT_EQ(listedOfType(8), effects + 1);

  cActor* other = soldier(1, 0, 296);
  EXPECT_TRUE(cActor::checkHitByPlayerMelee(other));
  EXPECT_EQ(other->vx, -5120);
  EXPECT_EQ(other->ax, 2560);
  EXPECT_EQ(other->health, 0);
}

// Difficulty 1: the flee threshold is 400, so a calm soldier at 200 stands at its half.
TEST_F(EnemyCombat, EveryThirdBlowOnACalmSoldierAtHalfItsThresholdStunsItAndThrowsThePlayerBack) {
  statics<cGameActorStatics>().difficulty = 1;
  cActor* s = soldier(0);
  s->health = 200;
  actors().halfHealthHitCount = 2;
  strike(68);
  EXPECT_FALSE(cActor::checkHitByPlayerMelee(s));
  EXPECT_EQ(s->health, 200);
  EXPECT_EQ(s->state, 17);
  EXPECT_EQ(s->timer, 16);
  EXPECT_EQ(world.player->state, 8);
  EXPECT_EQ(actors().halfHealthHitCount, 3);

  cActor* other = soldier(0);
  other->health = 200;
  actors().halfHealthHitCount = 0;
  strike(68);
  EXPECT_TRUE(cActor::checkHitByPlayerMelee(other));
  EXPECT_EQ(other->health, 150);
  EXPECT_EQ(world.player->state, 68);
}

class KnockBack : public EnemyCombat {
 protected:
  // A soldier facing the player, struck from the left.
  cActor* s = soldier(0, 1);
  void SetUp() override { strike(68); }
};

TEST_F(KnockBack, AnEnemyAtALedgeOrAWallJustBehindIsOnlyStopped) {
  for (int ledge : {true, false}) {
    SCOPED_TRACE(ledge ? "ledge" : "wall");
    world.setCell(11, 7, ledge ? 0 : 20);  // beyond the back edge (x 305)
    world.setCell(11, 5, ledge ? 0 : 12);  // the row above the feet, behind
    s->vx = 900, s->ax = 40;
    world.player->holdTicks = 0;
    cActor::knockBack(s);
    EXPECT_EQ(s->vx, 0);
    EXPECT_EQ(s->ax, 0);
    EXPECT_EQ(s->x, 300);
    EXPECT_EQ(world.player->holdTicks, 0);
  }
}

TEST_F(KnockBack, TheEnemyIsPutBeyondTheBlowOrSlidesWhereThatLandsInOpenAir) {
  world.setCell(10, 6, 10);  // the feet cell at the pushed-out place holds a floor code
  cActor::knockBack(s);
  EXPECT_EQ(s->x, 300 - 295 + 300);  // the body's left edge at the attack's right edge
  EXPECT_EQ(s->vx, 0);
  EXPECT_EQ(world.player->holdTicks, 2);
  EXPECT_EQ(statics<cGameActorStatics>().companionActor->holdTicks, 2);

  world.setCell(10, 6, 0);
  stand(s, 300, 1);
  cActor::knockBack(s);
  EXPECT_EQ(s->x, 300);
  EXPECT_EQ(s->vx, 2560);
  EXPECT_EQ(s->ax, -1280);

  // Struck from the right.
  stand(s, 280, 0);
  strike(68, 295, 1);
  cActor::knockBack(s);
  EXPECT_EQ(s->vx, -2560);
  EXPECT_EQ(s->ax, 1280);
}

TEST_F(KnockBack, AnEnemyBehindTheStrikingPlayerIsNotPushed) {
  stand(s, 280, 1);
  s->vx = 300;
  cActor::knockBack(s);
  EXPECT_EQ(s->vx, 0);
  EXPECT_EQ(s->x, 280);
  EXPECT_EQ(world.player->holdTicks, 0);
}

class KillPrompt : public EnemyCombat {
 protected:
  cActor* s = soldier(0);  // facing right, away from the player on its left
};

TEST_F(KillPrompt, ThePlayerBehindASoldierIsOfferedTheTakedownAndFireSpringsIt) {
  EXPECT_FALSE(cActor::checkKillPrompt(s));
  ASSERT_NE(s->icon, nullptr);
  EXPECT_EQ(s->icon->state, 8);
  EXPECT_EQ(s->icon->y, world.player->y - 85);

  press(kFire);
  int before = tokens();
  EXPECT_TRUE(cActor::checkKillPrompt(s));
  EXPECT_EQ(s->state, 21);
  EXPECT_EQ(s->icon, nullptr);
  EXPECT_EQ(tokens(), before + 3);
  EXPECT_EQ(world.player->state, 283);  // a close grab
  EXPECT_EQ(world.player->x, 300 - 15);
}

// At exactly 60 px the close grab is sent as well.
TEST_F(KillPrompt, ThePlayerRunsInFromFartherThanSixtyPixels) {
  struct Case {
    int dx, playerState;
  } cases[] = {{15, 283}, {60, 283}, {61, 49}, {119, 49}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    cActor* e = soldier(0);
    strike(0, 300 - c.dx);
    press(kFire);
    EXPECT_TRUE(cActor::checkKillPrompt(e));
    EXPECT_EQ(world.player->state, c.playerState);
    cGame::removeActor(e);
  }
  cActor* far = soldier(0);
  strike(0, 300 - 120);
  EXPECT_FALSE(cActor::checkKillPrompt(far));
}

TEST_F(KillPrompt, NoPromptOnASoldierThatFacesThePlayerOrRefusesIt) {
  cActor::showIcon(s, 8, 0, 0);
  stand(s, 300, 1);  // turned to face the player
  press(kFire);
  EXPECT_FALSE(cActor::checkKillPrompt(s));
  EXPECT_EQ(s->icon, nullptr);
  EXPECT_EQ(s->state, 2);

  stand(s, 300, 0);
  (*s->params)[8] = 999;
  EXPECT_FALSE(cActor::checkKillPrompt(s));
  (*s->params)[8] = 0;

  cActor::showIcon(s, 8, 0, 0);
  actors().globalModeFlag = 1;
  EXPECT_FALSE(cActor::checkKillPrompt(s));
  EXPECT_EQ(s->icon, nullptr);
  actors().globalModeFlag = 0;

  for (int dead : {0, 139, 176}) {
    cActor::setAnim(s, dead);
    EXPECT_FALSE(cActor::checkKillPrompt(s)) << dead;
  }
}

TEST_F(KillPrompt, ALesserEnemyTakenDownByThePromptOnlyStops) {
  for (int type : {47, 50}) {
    SCOPED_TRACE(type);
    cActor* e = enemy({type, nextId++, 300, 209, 0, 2, 0}, 0);
    e->vx = 1024;
    int state = e->state;
    strike(0);
    press(kFire);
    EXPECT_TRUE(cActor::checkKillPrompt(e));
    EXPECT_EQ(e->vx, 0);
    EXPECT_EQ(e->state, state);
    cGame::removeActor(e);
  }
}

TEST_F(KillPrompt, FireOnTheSoldierUnderfootFinishesItAndPicksTheLeap) {
  struct Case {
    int drop, escape;
  } cases[] = {{6, 1}, {7, 2}, {1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    cActor* e = enemy({11, nextId++, 300, 209, c.drop, 2, 0, 2, 2, -1, 0}, 1);
    cActor::setAnim(e, 24);
    e->subState = 6;
    strike(89, 300);
    world.player->y = 189;  // standing on its head
    statics<cOmbristStatics>().escapeDirection = 5;
    press(kFire);
    EXPECT_TRUE(cActor::checkKillPrompt(e));
    EXPECT_EQ(e->state, 20);
    EXPECT_EQ(e->mode, 2);
    EXPECT_EQ(e->health, 0);
    EXPECT_EQ(world.player->state, 90);
    EXPECT_EQ(statics<cOmbristStatics>().escapeDirection, c.escape);
    cGame::removeActor(e);
  }
  cActor* lesser = enemy({47, nextId++, 300, 209, 2, 80, 0}, 0);
  strike(89, 300);
  world.player->y = 189;
  press(kFire);
  EXPECT_FALSE(cActor::checkKillPrompt(lesser));
  EXPECT_EQ(lesser->state, 94);
  EXPECT_EQ(lesser->health, 0);
  EXPECT_EQ(statics<cOmbristStatics>().escapeDirection, 2);  // its own params[0]
}

TEST_F(EnemyCombat, AGuardsBlowHitsThePlayerOrThrowsItOutOfTheAir) {
  cActor* s = soldier(0, 1);
  s->attackBox = intArrayOf({280, 190, 280, 200});  // no attack in this frame
  cActor::strikePlayerByGuard(s);
  EXPECT_EQ(BehaviourWorld::life(), 90);

  cActor::updateRects(s);
  s->stateBits = 2;
  cActor::strikePlayerByGuard(s);
  EXPECT_LT(BehaviourWorld::life(), 90);
  EXPECT_EQ(world.player->state, 9);  // knocked back

  statics<cOmbristStatics>().hurtCooldown = 0;
  cActor::setAnim(world.player, 22);
  cActor::strikePlayerByGuard(s);
  EXPECT_EQ(world.player->state, 43);  // thrown down out of the jump
}

TEST_F(EnemyCombat, AHeavyGuardsRetreatBlowNeverHurts) {
  cActor* g = enemy({73, nextId++, 300, 209, 0, 165, 0, 2, 2, -1, 0}, 1);
  cActor::showIcon(g, 8, 0, 0);
  cActor::strikePlayerByGuard(g);
  EXPECT_EQ(BehaviourWorld::life(), 90);
  EXPECT_EQ(statics<cGameActorStatics>().swallowNextHit, 0);  // spent on that blow
  EXPECT_EQ((*g->params)[8], 1);
  EXPECT_EQ(g->icon, nullptr);

  cActor::setAnim(g, 131);
  cActor::setAnim(world.player, 6);  // the player blocks
  cActor::strikePlayerByGuard(g);
  EXPECT_EQ(BehaviourWorld::life(), 90);
  cActor::setAnim(g, 146);  // this blow goes through the block
  cActor::strikePlayerByGuard(g);
  EXPECT_LT(BehaviourWorld::life(), 90);
}

TEST_F(EnemyCombat, ASoldierWalkingIntoTheAmbushIsSprungWithFireHeld) {
  cActor* s = soldier(0, 1, 296);
  cActor::setAnim(s, 3);
  strike(297, 285);
  EXPECT_FALSE(cActor::checkAmbushPrompt(s));  // 11 px: the prompt
  ASSERT_NE(s->icon, nullptr);
  EXPECT_EQ(s->icon->y, s->y - 85);

  hold(kFire);
  EXPECT_TRUE(cActor::checkAmbushPrompt(s));
  EXPECT_EQ(s->state, 2);
  EXPECT_EQ(world.player->state, 298);
  EXPECT_EQ(actors().interactionTarget, s);
  EXPECT_EQ(s->icon, nullptr);

  hold(0);
  strike(297, 284);  // 12 px: too far
  cActor::showIcon(s, 8, 0, 0);
  EXPECT_FALSE(cActor::checkAmbushPrompt(s));
  EXPECT_EQ(s->icon, nullptr);
  cActor::showIcon(s, 8, 0, 0);
  strike(0, 285);  // out of the ambush
  EXPECT_FALSE(cActor::checkAmbushPrompt(s));
  EXPECT_EQ(s->icon, nullptr);
}

// The enemy's body spans y 189..209: the player is above it with its feet at 188, below it with
// its top at 210.
TEST_F(EnemyCombat, TheAllRoundStrikerPicksItsStrikeByWhereThePlayerIs) {
  cActor* e = enemy({17, nextId++, 300, 209, 0, 2, 0}, 0);
  struct Case {
    int x, y, state, facing;
  } cases[] = {{300, 188, 62, 0}, {300, 230, 63, 0}, {280, 188, 66, 1},
               {330, 230, 67, 0}, {280, 209, 61, 1}, {300, 209, 61, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    world.place(c.x, c.y);
    EXPECT_EQ(cActor::pickStrikeState(e), c.state);
    EXPECT_EQ(e->facing, c.facing);
  }
}

}  // namespace
