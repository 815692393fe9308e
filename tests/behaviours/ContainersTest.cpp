/*
 * Steps type-4 objects through strikes, touches and blasts, and checks their effect on other
 * actors and on shared counters. The state given in the record selects the object: 5 and 7 are
 * containers that can hold tokens, 30 is a barrel that becomes the blast 29, and 33 is the dropper
 * that releases bombs. Counters and listed tokens carry over between the cases of a test, so
 * results are compared with values taken just before.
 */
#include <gtest/gtest.h>

#include "game/cGameKeyStatics.h"
#include "tests/behaviours/ObjectWorld.h"

namespace {

class Containers : public ::testing::Test {
 protected:
  void SetUp() override {
    world.place(100, 200);
    world.readyForHit();
  }
  // A type-4 record: state in word 5, tokens in word 9, layer in word 11.
  static cActor* object(int state, int x, int tokens = 0, int y = 200) {
    return BehaviourWorld::addFromRecord({4, 70, x, y, 0, state, 0, 0, 0, tokens, 0, 100});
  }
  static int tokensListed() {
    int n = 0;
    actorlists::forEachListed([&](cActor* a) { n += a->type == 74; });
    return n;
  }
  static int stat5() { return (*statics<cGameActorStatics>().stats)[5]; }
  static cGameKeyStatics& keys() { return statics<cGameKeyStatics>(); }
  // The grounded player stands at x facing right; its front box reaches 90 px ahead.
  void standAt(int x) {
    world.place(x, 200);
    world.player->facing = 0;
    // The front box depends on both position and facing, so it is rebuilt after the two are set.
    cGame::updatePlayerFrontRect();
  }

  ObjectWorld world;
};

TEST_F(Containers, AStruckContainerReleasesAllItsTokensAtTheEndOfItsBreakingAndCountsThemAtOnce) {
  struct Case {
    int state, tokens;
  } cases[] = {{5, 5}, {7, 0}, {7, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " tokens " << c.tokens);
    int before = stat5(), listedBefore = tokensListed();
    int collected = statics<cGameActorStatics>().collectibleCount;
    cActor* box = object(c.state, 110, c.tokens);
    standAt(100);  // its attack box {100..115} strikes the body {105..115}
    BehaviourWorld::frame({box});
    // A strike moves a container to the next state within the same frame, 5 to 6 or 7 to 8.
    EXPECT_EQ(box->state, c.state + 1);
    // With the player 190 px away, the breaking has to run to its end without further contact.
    world.place(300, 200);
    int frames = 0;
    while (ActorWorld::listed(box) && frames < 20) {
      // Checked before each step, this shows that the tokens are counted in the very frame that
      // takes the container out of the list, and none earlier.
      EXPECT_EQ(stat5(), before);
      BehaviourWorld::frame({box});
      ++frames;
    }
    EXPECT_FALSE(ActorWorld::listed(box));
    EXPECT_EQ(stat5(), before + c.tokens);
    EXPECT_EQ(statics<cGameActorStatics>().collectibleCount, collected + c.tokens);
    EXPECT_EQ(tokensListed(), listedBefore + c.tokens);
    EXPECT_EQ(box->valueB, 0);
  }
}

TEST_F(Containers, AnAirbornePlayerBreaksAContainerByTouchAndTheThrownWeaponByHittingIt) {
  cActor* touched = object(5, 100);
  cActor::setAnim(world.player, 22);
  BehaviourWorld::frame({touched});
  EXPECT_EQ(touched->state, 6);

  // The player stands 300 px away in state 0, so the container stays whole until the weapon is
  // moved onto it.
  cActor* hitByWeapon = object(7, 400);
  cActor::setAnim(world.player, 0);
  BehaviourWorld::frame({hitByWeapon});
  EXPECT_EQ(hitByWeapon->state, 7);
  cActor::createThrownWeapon(world.player);
  cActor* weapon = statics<cGameActorStatics>().thrownWeapon;
  weapon->x = 400, weapon->y = 200;
  cActor::updateRects(weapon);
  BehaviourWorld::frame({hitByWeapon});
  EXPECT_EQ(hitByWeapon->state, 8);
}

TEST_F(Containers, TheFirstContainerBeforeAGroundedPlayerIsItsActionTargetUntilItLeavesOrBreaks) {
  cGame::clearActionTarget();
  cActor* first = object(5, 150);
  // Both containers lie within the front box, which ends at 190, so the target is the one stepped
  // first.
  cActor* second = object(7, 160);
  standAt(100);
  BehaviourWorld::frame({first, second});
  EXPECT_EQ(keys().actionTarget, first);
  EXPECT_EQ(keys().actionTargetPriority, 5);
  EXPECT_EQ(valuesOf(keys().actionTargetRect), valuesOf(first->bodyBox));

  standAt(400);
  BehaviourWorld::frame({first, second});
  EXPECT_EQ(keys().actionTarget, nullptr);
  // Priority 6 goes with having no target; a container claims the place with 5.
  EXPECT_EQ(keys().actionTargetPriority, 6);

  standAt(100);
  BehaviourWorld::frame({first});
  cActor::setAnim(first, 6);
  world.place(300, 200);
  EXPECT_GT(ObjectWorld::framesUntilGone(first), 0);
  EXPECT_EQ(keys().actionTarget, nullptr);
}

TEST_F(Containers, ARowOfBarrelsGoesOffOneAFrameAndABarrelIsSetOffByAStrikeOrByARideInto) {
  // Each barrel's blast {x..x+15} reaches the body of the next, 12 px on.
  cActor* first = object(30, 200);
  cActor* second = object(30, 212);
  cActor* third = object(30, 224);
  ObjectWorld::drawn({first, second, third});
  standAt(186);  // its attack box {186..201} reaches the first body {195..205}
  std::vector<std::vector<int>> states;
  for (int i = 0; i < 3; ++i) {
    // The row is stepped from its far end, so a barrel that is set off has already had its turn in
    // this frame. In the opposite order the blast could run through the whole row at once.
    BehaviourWorld::frame({third, second, first});
    // The player leaves after the strike, so that the later barrels can only be set off by their
    // neighbours.
    world.place(500, 200);
    states.push_back({first->state, second->state, third->state});
  }
  EXPECT_EQ(states, (std::vector<std::vector<int>>{{29, 30, 30}, {29, 29, 30}, {29, 29, 29}}));

  cActor* touched = object(30, 500);
  cActor::setAnim(world.player, 0);
  world.place(507, 200);  // its body {502..512} touches the barrel's {495..505}, its attack box does not
  BehaviourWorld::frame({touched});
  EXPECT_EQ(touched->state, 30);  // a touch counts only in state 295
  cActor::setAnim(world.player, 295);
  BehaviourWorld::frame({touched});
  EXPECT_EQ(touched->state, 29);

  cActor* underPlatform = object(30, 300);
  // The player is far off at 507. It is the platform's body, 297 to 307, that meets the barrel's,
  // 295 to 305.
  cActor* platform = ObjectWorld::placed(43, 302, 200);
  statics<cActorStatics>().platformUnderPlayer = platform;
  BehaviourWorld::frame({underPlatform});
  EXPECT_EQ(underPlatform->state, 29);
}

TEST_F(Containers, ABlastHurtsThePlayerTakesFiftyFromTheBossOnceAndDoubleTheDifficultysHealthFromSoldiers) {
  for (int difficulty : {0, 1, 2}) {
    SCOPED_TRACE(difficulty);
    statics<cGameActorStatics>().difficulty = difficulty;
    world.readyForHit();
    world.place(205, 205);
    cActor* boss = ObjectWorld::placed(29, 205, 200);
    boss->health = 1000;
    std::vector<cActor*> soldiers;
    for (int type : {11, 17, 73, 23}) {
      cActor* s = ObjectWorld::placed(type, 210, 200);
      s->health = 5000;
      soldiers.push_back(s);
    }
    // No health is given to this one: the blast must leave a soldier at 0 and not push it below.
    cActor* downed = ObjectWorld::placed(11, 210, 200);
    cActor* crate = ObjectWorld::placed(15, 205, 200);
    crate->params = intArrayOf({0, 0, 0, 0});
    cActor::setAnim(crate, 6);
    cActor* blast = object(29, 200);
    ObjectWorld::drawn({boss, soldiers[0], soldiers[1], soldiers[2], soldiers[3], downed, crate});
    BehaviourWorld::frame({blast});
    BehaviourWorld::frame({blast});
    EXPECT_EQ(world.hitTaken(), 4);
    // Two frames of blast cost the boss 50 only once, while the soldiers below pay in both frames.
    EXPECT_EQ(boss->health, 950);
    EXPECT_EQ(boss->state, 21);
    // This gives 600, 800 or 1000 a frame for the difficulties 0, 1 and 2, so after two frames
    // 3800, 3400 or 3000 of the 5000 are left.
    int perFrame = 2 * (300 + 100 * difficulty);
    for (cActor* s : soldiers) EXPECT_EQ(s->health, 5000 - 2 * perFrame) << s->type;
    EXPECT_EQ(downed->health, 0);
    EXPECT_EQ(crate->state, 7);
    EXPECT_EQ((*crate->params)[3], 1);
    EXPECT_GT(ObjectWorld::framesUntilGone(blast), 0);
  }
}

// The dropper flies across the view at the speed its controller gave it.
class BombDropper : public Containers {
 protected:
  cActor* launched(int x, int vx) {
    cActor* d = object(33, x, 0, 50);
    d->mode = 1;
    d->vx = vx;
    d->flags |= ActorFlag::kAlwaysAwake;
    return d;
  }
  static int bombs() {
    int n = 0;
    actorlists::forEachListed([&](cActor* a) { n += a->type == 24; });
    return n;
  }
};

TEST_F(BombDropper, ItDropsOverThePlayerOnlyOnceTheLastBombHasGoneOff) {
  cActor* d = launched(100, 0);
  world.place(130, 200);
  BehaviourWorld::frame({d});
  ASSERT_EQ(bombs(), 1);
  // The dropper keeps its latest bomb in owner and releases no other until that bomb is in state
  // 35.
  cActor* bomb = d->owner;
  EXPECT_EQ(bomb->vy, 768);
  EXPECT_EQ(bomb->ay, 1536);
  EXPECT_EQ(bomb->x, 100);
  BehaviourWorld::frame({d});
  EXPECT_EQ(bombs(), 1);
  cActor::setAnim(bomb, 35);
  BehaviourWorld::frame({d});
  EXPECT_EQ(bombs(), 2);
  cActor::setAnim(d->owner, 35);
  // The latest bomb has gone off, so only the distance stops a third: 131 - 100 = 31 px, where 30
  // was still close enough.
  world.place(131, 200);
  BehaviourWorld::frame({d});
  EXPECT_EQ(bombs(), 2);
}

TEST_F(BombDropper, ItIsDoneOnceItHasLeftTheViewOnTheSideItFliesTo) {
  // The body reaches 5 px to either side: at 806 it starts at 801, past the right edge at 800, and
  // at -6 it ends at -1. At 800 it still overlaps the view. The cases that fly inwards from
  // outside must stay in mode 1, because a launch begins out there.
  struct Case {
    int x, vx, mode;
  } cases[] = {{800, 256, 1}, {806, 256, 2}, {806, -256, 1}, {-6, -256, 2}, {-6, 256, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " vx " << c.vx);
    cActor* d = launched(c.x, c.vx);
    BehaviourWorld::frame({d});
    EXPECT_EQ(d->mode, c.mode);
    EXPECT_EQ((d->flags & ActorFlag::kDormant) != 0, c.mode == 2);
    EXPECT_EQ((d->flags & ActorFlag::kHidden) != 0, c.mode == 2);
    EXPECT_EQ((d->flags & ActorFlag::kAlwaysAwake) != 0, c.mode == 1);
  }
}

}  // namespace
