/*
 * Exercises the many states of type 24 actors: pooled bullets and shells, timed and aimed shots,
 * pickups, bombs, attached effects and bursts, then the strike test for the player's thrown
 * object. The base fixture puts the player at (100, 100) and readies it for a hit, so a shot
 * placed near there strikes and one at x 400 does not. Derived fixtures add the bullet pool, a
 * leader with target points, or helpers for strike targets. Most tests step frames, while the
 * thrown object tests call the strike check directly and depend on the draw list for its
 * candidates.
 */
#include <gtest/gtest.h>

#include "game/Tables.h"
#include "game/cGameHudStatics.h"
#include "tests/behaviours/ObjectWorld.h"

namespace {

class Projectiles : public ::testing::Test {
 protected:
  void SetUp() override {
    world.place(100, 100);
    world.readyForHit();
  }

  static cActor* shot(int state, int x = 100, int y = 100) { return ObjectWorld::runtimeActor(24, state, x, y); }
  // Frames until `done` holds, up to `limit`; the frame it first held, or -1.
  template <class Done>
  static int framesUntil(cActor* a, Done done, int limit = 80) {
    // Frames are counted from 1 and the condition is tested after each one, so a result of 1 means
    // that it held after the very first frame.
    for (int i = 1; i <= limit; ++i) {
      ObjectWorld::frame({a});
      if (done()) return i;
    }
    return -1;
  }
  static int stat0() { return (*statics<cGameActorStatics>().stats)[0]; }
  static int count(int type, int state) {
    int n = 0;
    actorlists::forEachListed([&](cActor* a) { n += a->type == type && a->state == state; });
    return n;
  }

  ObjectWorld world;
};

// The level's pool: hidden bullets waiting to be fired.
class PoolBullets : public Projectiles {
 protected:
  void SetUp() override {
    Projectiles::SetUp();
    cGameActorStatics& g = statics<cGameActorStatics>();
    g.projectilePool = newObjectArray(cActor::kClassIndex, 12);
    for (int i = 0; i < g.projectilePool->length; ++i) {
      // Twelve bullets wait at (300, 300), away from the player, and all start hidden. shown()
      // therefore counts just those that a test or a burst has brought out.
      cActor* b = shot(0, 300, 300);
      b->flags |= ActorFlag::kHidden;
      (*g.projectilePool)[i] = b;
    }
  }
  static cActor* fire(int state, int x, int y) {
    // Slot 0 is used on every call, so a second fire() resets the same actor and earlier pointers
    // to it then describe the new shot.
    auto* b = static_cast<cActor*>((*statics<cGameActorStatics>().projectilePool)[0]);
    cActor::setAnim(b, state);
    b->flags = ActorFlag::kAlwaysAwake;
    // The fine coordinates hold the position with eight fraction bits, so x 100 becomes 25600.
    // Both forms must be set together, or they would disagree about where the bullet is.
    b->x = x, b->y = y, b->fineX = x << 8, b->fineY = y << 8;
    b->groupRow = -1;
    // An owner is given so that the tests can see it being cleared.
    b->owner = ObjectWorld::placed(11, 500, 300);
    cActor::updateRects(b);
    return b;
  }
  static int shown() {
    int n = 0;
    ObjectArray* pool = statics<cGameActorStatics>().projectilePool;
    for (int i = 0; i < pool->length; ++i) n += !(static_cast<cActor*>((*pool)[i])->flags & ActorFlag::kHidden);
    return n;
  }
};

TEST_F(PoolBullets, AShellBurstsIntoNineBulletsTwoFramesAfterItsFuseCountsDown) {
  for (int fuse : {0, 3}) {
    SCOPED_TRACE(fuse);
    cActor* shell = fire(21, 100, 100);  // on the player: a shell makes no contact test
    shell->groupRow = 1;
    shell->timer = fuse;
    int burst = framesUntil(shell, [&] { return (shell->flags & ActorFlag::kHidden) != 0; });
    // A fuse of 0 bursts on frame 2 and a fuse of 3 on frame 5.
    EXPECT_EQ(burst, fuse + 2);
    // The shell is hidden by now, so these nine come from the other eleven slots of the pool.
    EXPECT_EQ(shown(), 9);
    EXPECT_EQ(shell->owner, nullptr);
    EXPECT_EQ(count(24, 9), 1);  // a state-21 shell leaves its flash
    EXPECT_EQ(world.hitTaken(), 0);
    ObjectArray* pool = statics<cGameActorStatics>().projectilePool;
    // The bullets are hidden again and the flash removed, since shown() and count() would
    // otherwise include leftovers of the first fuse in the second round.
    for (int i = 0; i < pool->length; ++i) static_cast<cActor*>((*pool)[i])->flags |= ActorFlag::kHidden;
    actorlists::forEachListed([](cActor* a) {
      if (a->type == 24 && a->state == 9) cGame::removeActor(a);
    });
  }
}

TEST_F(PoolBullets, ABulletThatHitsThePlayerFliesOnAndOneOutOfViewGoesBackToThePool) {
  cActor* b = fire(2, 92, 100);
  b->vx = 512;
  b->groupRow = -1;
  BehaviourWorld::frame({b});
  EXPECT_EQ(world.hitTaken(), 38);
  EXPECT_TRUE(ActorWorld::listed(b));
  EXPECT_FALSE(b->flags & ActorFlag::kHidden);
  // The hit costs the bullet its owner, but it stays listed, visible and at its old speed.
  EXPECT_EQ(b->owner, nullptr);
  EXPECT_EQ(b->vx, 512);

  world.readyForHit();
  b->flags |= ActorFlag::kHidden;  // a hidden bullet is not tested at all
  BehaviourWorld::frame({b});
  EXPECT_EQ(world.hitTaken(), 0);

  // This is the same pool slot as b, set up afresh. At x 3000 it is out of view, and its return to
  // the pool hides it, lets it sleep and resets groupRow and owner.
  cActor* far = fire(0, 3000, 100);
  far->groupRow = 1;
  BehaviourWorld::frame({far});
  EXPECT_TRUE(far->flags & ActorFlag::kHidden);
  EXPECT_FALSE(far->flags & ActorFlag::kAlwaysAwake);
  EXPECT_EQ(far->groupRow, -1);
  EXPECT_EQ(far->owner, nullptr);
}

TEST_F(Projectiles, CountedShotsEndOnTheFrameAfterTheirCountPassesZero) {
  struct Case {
    int state, timer, ending;
  } cases[] = {{7, 10, 11}, {7, 0, 1}, {12, 50, 51}, {12, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " timer " << c.timer);
    cActor* a = shot(c.state, 400, 300);
    a->timer = c.timer;
    int ended = framesUntil(a, [&] { return a->state != c.state || !ActorWorld::listed(a); });
    EXPECT_EQ(ended, c.ending);
    if (c.state == 7) EXPECT_EQ(a->state, 10);
    else EXPECT_FALSE(ActorWorld::listed(a));
  }
}

// The formation marks eight points {x in the level, y on the screen}; a pattern shot flies to
// the one its targetY names in as many frames as its timer says.
class PatternShots : public Projectiles {
 protected:
  void SetUp() override {
    Projectiles::SetUp();
    world.scrollingLevel();
    statics<cGameCameraStatics>().cameraY = 1000;
    statics<cGameCameraStatics>().scrollSpeedFine = -256;
    leader = ObjectWorld::placed(21, 400, 1100);
    ObjectArray* points = newObjectArray(classIndexOf("IntArray"), 8);
    // Point k lies at x 100 + 50k and screen y 60 + 10k, so point 3 is {250, 90}.
    for (int k = 0; k < 8; ++k) (*points)[k] = intArrayOf({100 + 50 * k, 60 + 10 * k});
    leader->workRef2 = points;
  }
  cActor* patternShot(int k) {
    cActor* s = shot(11, 400, 1200);
    s->owner = leader;
    s->timer = 20;
    s->targetY = k;
    return s;
  }
  cActor* leader = nullptr;
};

TEST_F(PatternShots, AShotReachesItsPointOnTheLastFrameOfItsTimerAndBursts) {
  cActor* s = patternShot(3);
  int frames = framesUntil(s, [&] { return s->state != 11; });
  EXPECT_EQ(frames, 20);
  EXPECT_EQ(s->state, 9);
  EXPECT_EQ(s->x, 250);
  // The point's y is relative to the screen, so the camera's 1000 is added to get the level
  // position: 90 + 1000 = 1090.
  EXPECT_EQ(s->y, 90 + 1000);
  EXPECT_EQ(s->screenY, 90);
  EXPECT_EQ(s->vx, 0);
  // The burst takes over the camera's fine scroll speed, so it moves along with the view.
  EXPECT_EQ(s->vy, -256);
}

TEST_F(PatternShots, AShotWithNoPointToFlyToBurstsWhereItIs) {
  cActor* unowned = patternShot(2);
  unowned->owner = nullptr;
  // The valid indices run from 0 to 7, so 8 is the first one past the end and -1 lies just before
  // the start.
  cActor* outside = patternShot(8);
  cActor* negative = patternShot(-1);
  cActor* pointless = patternShot(0);
  // This owner is given no points, unlike the leader, so even index 0 leads nowhere.
  pointless->owner = ObjectWorld::placed(21, 400, 1100);
  for (cActor* s : {unowned, outside, negative, pointless}) {
    // A speed is set beforehand so that the zero below proves the burst cleared it. The y of 1200
    // must stay, since the shot bursts on the spot.
    s->vx = 900;
    BehaviourWorld::frame({s});
    EXPECT_EQ(s->state, 9);
    EXPECT_EQ(s->vx, 0);
    EXPECT_EQ(s->vy, -256);
    EXPECT_EQ(s->y, 1200);
  }
}

TEST_F(Projectiles, ATimePickupGivesNoMoreThanTheRoomLeftBelowOneHundredFifty) {
  struct Case {
    int worth, timeLeft, bonus;
  } cases[] = {{40, 130, 20}, {10, 130, 10}, {40, 150, 0}};
  cGameHudStatics& hud = statics<cGameHudStatics>();
  cActorStatics& s = statics<cActorStatics>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worth);
    hud.timeLeft = c.timeLeft;
    hud.timeBonus = 0;
    s.savedScrollSpeed = 7;
    statics<cGameCameraStatics>().scrollSpeed = 2;
    // Out of the player's reach, the pickup is only made visible and moved to layer 100. It stays
    // in state 19 and gives nothing.
    cActor* far = shot(19, 400, 300);
    far->flags |= ActorFlag::kHidden;
    BehaviourWorld::frame({far});
    EXPECT_FALSE(far->flags & ActorFlag::kHidden);
    EXPECT_EQ(far->layer, 100);
    EXPECT_EQ(far->state, 19);
    cActor* time = shot(19);
    time->health = c.worth;
    BehaviourWorld::frame({time});
    EXPECT_EQ(hud.timeBonus, c.bonus);
    EXPECT_EQ(time->state, 20);
    EXPECT_EQ(world.player->state, 21);
    // The saved scroll speed of 7 goes back to the camera in place of 2, and the saved value is
    // cleared to 0.
    EXPECT_EQ(statics<cGameCameraStatics>().scrollSpeed, 7);
    EXPECT_EQ(s.savedScrollSpeed, 0);
    EXPECT_EQ(s.burstFrames, 30);
    EXPECT_TRUE(s.meterActive);
    EXPECT_EQ(s.meterHold, 999);
    EXPECT_EQ(s.meterValue, 100);
    EXPECT_EQ(s.meterLimit, -1);
    // The pickup left the player in state 21, so the world is made ready again before the next
    // case.
    world.readyForHit();
  }
}

TEST_F(Projectiles, AimedShotsStrikeUntilTheyPassTheirHeightAndAnEndingOneStrikesInItsLastFrame) {
  cActor* aimed = shot(14, 400, 300);
  aimed->targetY = 200;
  aimed->screenY = 150;
  // Screen y 150 has not reached the target height of 200, so the shot stays in state 14. At 201
  // it has passed it and moves on to 15.
  BehaviourWorld::frame({aimed});
  EXPECT_EQ(aimed->state, 14);
  aimed->screenY = 201;
  BehaviourWorld::frame({aimed});
  EXPECT_EQ(aimed->state, 15);

  cActor* onPlayer = shot(13, 95, 105);
  onPlayer->frame = 2, onPlayer->frameTimer = 0;  // its animation ends with this frame: on to 14
  BehaviourWorld::frame({onPlayer});
  EXPECT_EQ(onPlayer->state, 9);
  EXPECT_EQ(world.hitTaken(), 38);

  world.readyForHit();
  // This shot is on the last frame of its animation and is removed in this very step. The hit of
  // 38 shows that the strike is still made before it goes.
  cActor* ending = shot(15, 95, 105);
  ending->frame = 2, ending->frameTimer = 0;
  BehaviourWorld::frame({ending});
  EXPECT_EQ(world.hitTaken(), 38);
  EXPECT_FALSE(ActorWorld::listed(ending));
}

TEST_F(Projectiles, AVanishingShotGoesWhenItStrikesOrLeavesTheView) {
  for (int state : {16, 17, 18}) {
    SCOPED_TRACE(state);
    world.readyForHit();
    // The three shots differ only in place: x 400 is in view but clear of the player, 95 strikes,
    // and 3000 is out of view.
    cActor* flying = shot(state, 400, 300);
    BehaviourWorld::frame({flying});
    EXPECT_TRUE(ActorWorld::listed(flying));
    cActor* striking = shot(state, 95, 105);
    BehaviourWorld::frame({striking});
    EXPECT_FALSE(ActorWorld::listed(striking));
    EXPECT_EQ(world.hitTaken(), 38);
    cActor* gone = shot(state, 3000, 300);
    BehaviourWorld::frame({gone});
    EXPECT_FALSE(ActorWorld::listed(gone));
  }
}

TEST_F(Projectiles, ABurstHitsThePlayerByTheLevelsKindAndOnlyThePlayersOwnBurstsStrikeTargets) {
  cActor* burst = shot(9, 95, 105);
  BehaviourWorld::frame({burst});
  EXPECT_EQ(world.hitTaken(), 4);
  EXPECT_GT(ObjectWorld::framesUntilGone(burst), 0);

  // From here on the level scrolls, and the next hit costs 38 instead of the 4 above.
  world.scrollingLevel();
  world.readyForHit();
  cActor* shooter = ObjectWorld::placed(30, 500, 300);
  cActor* enemy = shot(10, 95, 105);
  enemy->owner = shooter;
  enemy->vx = enemy->vy = 300;
  BehaviourWorld::frame({enemy});
  EXPECT_EQ(world.hitTaken(), 38);
  EXPECT_EQ(enemy->vx, 0);
  EXPECT_EQ(enemy->vy, 0);

  world.readyForHit();
  cActor* target = ObjectWorld::placed(67, 105, 100);
  cActor::setAnim(target, 19);
  ObjectWorld::drawn({target});
  cActor* own = shot(10, 95, 105);
  // The burst overlaps the player as the earlier ones did, but the player owns it. It costs
  // nothing here and strikes the target instead, taking it from state 19 to 20.
  own->owner = world.player;
  BehaviourWorld::frame({own});
  EXPECT_EQ(world.hitTaken(), 0);
  EXPECT_EQ(target->state, 20);
  EXPECT_EQ(own->state, 9);
  EXPECT_GT(ObjectWorld::framesUntilGone(own), 0);
  EXPECT_EQ(own->owner, nullptr);
}

TEST_F(Projectiles, ARisingShotBurstsAtItsHeightOrOnAStrike) {
  world.scrollingLevel();
  statics<cGameCameraStatics>().scrollSpeed = -2;
  cActor* rising = shot(6, 400, 300);
  rising->targetY = 200;
  int frames = 0;
  while (rising->state == 6 && frames < 100) {
    // The shot climbs 10 px a frame while its target height moves up 2 px with the scroll, so the
    // gap of 100 px closes by 8 px each time. They cross at about the thirteenth frame.
    rising->y -= 10;  // as its speed would carry it
    BehaviourWorld::frame({rising});
    ++frames;
  }
  EXPECT_EQ(rising->state, 9);
  EXPECT_EQ(rising->targetY, 200 - 2 * frames);

  cActor* shooter = ObjectWorld::placed(30, 500, 300);
  shooter->health = 100;
  ObjectWorld::drawn({shooter});
  cActor* striking = shot(6, 490, 305);
  striking->owner = world.player;
  // A target height of -1000 is out of reach, so only the strike can explain the burst.
  striking->targetY = -1000;
  BehaviourWorld::frame({striking});
  EXPECT_EQ(shooter->health, 80);
  EXPECT_EQ(striking->state, 9);  // any strike bursts a rising shot, even one the shooter survives
}

TEST_F(Projectiles, ABombFallsUntilTheGroundOrThePlayerAndItsBlastHurtsThePlayer) {
  // Cells are 30 px wide and high, so column 13 and row 8 cover x 390 to 419 and y 240 to 269,
  // right under a bomb that falls at x 400 from y 200.
  world.setCell(13, 8, 20);
  cActor* bomb = shot(34, 400, 200);
  bomb->vy = 768;
  bomb->ay = 1536;
  int landed = framesUntil(bomb, [&] { return bomb->state == 35; });
  EXPECT_GT(landed, 0);
  EXPECT_EQ(bomb->y / 30, 8);
  EXPECT_EQ(bomb->vy, 0);
  EXPECT_GT(ObjectWorld::framesUntilGone(bomb), 0);

  cActor* onPlayer = shot(34, 100, 90);
  // Contact turns the bomb into its blast in this frame, and the damage of 4 is checked after the
  // next one.
  BehaviourWorld::frame({onPlayer});
  EXPECT_EQ(onPlayer->state, 35);
  BehaviourWorld::frame({onPlayer});
  EXPECT_EQ(world.hitTaken(), 4);
}

TEST_F(Projectiles, AnAttachedEffectRidesAtItsOffsetFromItsOwner) {
  cActor* owner = ObjectWorld::placed(11, 300, 200);
  cActor* effect = shot(30, 0, 0);
  effect->owner = owner;
  effect->targetX = 12, effect->targetY = -40;
  // The owner moves after the effect is attached, so the expected place follows from its new
  // position: 320 + 12 = 332 and 200 - 40 = 160.
  owner->x = 320;
  BehaviourWorld::frame({effect});
  EXPECT_EQ(effect->x, 332);
  EXPECT_EQ(effect->y, 160);
  EXPECT_GT(ObjectWorld::framesUntilGone(effect), 0);
}

// The player's object at (100, 100) strikes with {100..115, 90..95}; targets stand on y 100.
class ThrownObjectHit : public Projectiles {
 protected:
  cActor* object(cActor* owner) {
    cActor* o = shot(10);
    o->owner = owner;
    return o;
  }
  static cActor* target(int type, int x = 105) { return ObjectWorld::placed(type, x, 100); }
};

TEST_F(ThrownObjectHit, AShooterLosesTwentyAPerStrikeAndTheObjectBurstsOnlyWhenItIsDown) {
  cActor* shooter = target(30);
  shooter->health = 50;
  shooter->child = ObjectWorld::placed(12, 300, 100);
  ObjectWorld::drawn({shooter});
  cActor* o = object(world.player);
  // The strike check is called directly with no frames between, so one object can strike
  // repeatedly. Health goes 50, 30, 10, and the third strike brings the shooter down.
  for (int expected : {30, 10}) {
    EXPECT_TRUE(cActor::checkThrownObjectHit(o));
    EXPECT_EQ(shooter->health, expected);
    EXPECT_EQ(shooter->hitStun, 6);
    EXPECT_EQ(o->state, 10);
  }
  // The downing strike clears the hit stun instead of setting it to 6, moves the child to state 2,
  // adds an actor in state 8 and counts in the first stat. Only now does the object burst.
  EXPECT_TRUE(cActor::checkThrownObjectHit(o));
  EXPECT_EQ(shooter->hitStun, 0);
  EXPECT_EQ(shooter->state, 10);
  EXPECT_EQ(shooter->child->state, 2);
  EXPECT_EQ(count(24, 8), 1);
  EXPECT_EQ(stat0(), 1);
  EXPECT_EQ(o->state, 9);
}

TEST_F(ThrownObjectHit, AType54IsDownedThroughItsChildOrItsBody) {
  // The body at x 400 is out of reach, so only the child at 105 can be struck, and yet its parent
  // goes down too.
  cActor* byChild = target(54, 400);
  byChild->child = ObjectWorld::placed(12, 105, 100);
  byChild->child->freeze = 50;
  cActor* byBody = target(54);
  ObjectWorld::drawn({byChild, byBody});
  cActor* o = object(world.player);
  EXPECT_TRUE(cActor::checkThrownObjectHit(o));
  EXPECT_EQ(byChild->state, 10);
  EXPECT_EQ(byChild->child->state, 2);
  EXPECT_EQ(byChild->child->freeze, 0);
  EXPECT_EQ(byBody->state, 0);  // the first strike ends the scan
  ObjectWorld::drawn({byBody});
  // The first strike left the object in state 9, so it is put back into state 10 for the second.
  cActor::setAnim(o, 10);
  EXPECT_TRUE(cActor::checkThrownObjectHit(o));
  EXPECT_EQ(byBody->state, 10);
  EXPECT_EQ(stat0(), 2);
  EXPECT_EQ(o->state, 9);
}

TEST_F(ThrownObjectHit, ShootersIgnoreTheShotsOfShootersButAnObjectWithoutAnOwnerStrikesThem) {
  for (int shooterType : {30, 54}) {
    SCOPED_TRACE(shooterType);
    cActor* t = target(shooterType);
    t->health = 100;
    ObjectWorld::drawn({t});
    // Owners of type 30 and 54 are both tried against each target type. The target's health and
    // state must stay as they were.
    EXPECT_FALSE(cActor::checkThrownObjectHit(object(ObjectWorld::placed(30, 500, 300))));
    EXPECT_FALSE(cActor::checkThrownObjectHit(object(ObjectWorld::placed(54, 500, 300))));
    EXPECT_EQ(t->health, 100);
    EXPECT_EQ(t->state, 0);
    EXPECT_TRUE(cActor::checkThrownObjectHit(object(nullptr)));
  }
}

TEST_F(ThrownObjectHit, TargetsStepOnFromTheirStrikableStatesAndMarkedAttackersAllTakeTheHit) {
  struct Case {
    int state, after;
  } cases[] = {{19, 20}, {21, 22}, {23, 24}, {32, 33}, {35, 36}, {38, 39}, {41, 42}, {43, 44}, {20, 20}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    cActor* t = target(67);
    cActor::setAnim(t, c.state);
    ObjectWorld::drawn({t});
    cActor* o = object(world.player);
    EXPECT_EQ(cActor::checkThrownObjectHit(o), c.after != c.state);
    EXPECT_EQ(t->state, c.after);
    EXPECT_EQ(o->state, c.after != c.state ? 9 : 10);
  }

  cActor* first = target(32);
  cActor* second = target(32, 110);
  cActor* unmarked = target(32);
  cActor* far = target(32, 300);
  for (cActor* a : {first, second, unmarked, far}) a->health = 100;
  first->stateBits = second->stateBits = far->stateBits = 1;
  // The empty entry must be skipped, as second comes after it and still has to be hit. Unlike the
  // type 54 case, a strike here does not end the scan.
  ObjectWorld::drawn({first, nullptr, second, unmarked, far});
  cActor* o = object(world.player);
  EXPECT_TRUE(cActor::checkThrownObjectHit(o));
  int damage = cActor::difficultyValue(DifficultyTable::kEnemyHitDamage);
  EXPECT_EQ(first->health, 100 - damage);
  EXPECT_EQ(second->health, 100 - damage);
  EXPECT_EQ(unmarked->health, 100);
  EXPECT_EQ(far->health, 100);
  EXPECT_EQ(o->state, 10);
}

TEST_F(ThrownObjectHit, NothingIsStruckWithAnEmptyDrawListOrByRemovedActors) {
  cActor* t = target(67);
  cActor::setAnim(t, 19);
  ObjectWorld::drawn({});
  EXPECT_FALSE(cActor::checkThrownObjectHit(object(world.player)));
  ObjectWorld::drawn({t});
  cGame::removeActor(t);  // the last painted frame still lists it, without boxes
  EXPECT_FALSE(cActor::checkThrownObjectHit(object(world.player)));
  cActor* o = object(world.player);
  // The object itself is removed this time, and a removed object strikes nothing.
  cGame::removeActor(o);
  EXPECT_FALSE(cActor::checkThrownObjectHit(o));
}

}  // namespace
