/*
 * Exercises a formation leader (record type 21), either through whole frames or by calling
 * moveTowardTargetPoint directly. Leader and tests meet in shared cActorStatics: groupWaypoint is
 * the current target, groupPath the chosen path and groupAttackKind the last attack handed on. The
 * leader's mode says what it is doing: 8 is the entry, 1, 3, 4 and 5 follow stops, 6 chooses a
 * path and 7 explodes. Its stateBits collect the beaten attackers, which decide the next path and
 * finally the end. Screen positions become world positions by adding cameraY, which the fixture
 * sets to 1000.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/ActorLists.h"
#include "framework/KSLib.h"
#include "framework/Waypoint.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

// Ids of the formation's actors and of the first Waypoint of each path.
constexpr int kLeader = 70, kF0 = 71, kF1 = 72, kF2 = 73, kF3 = 74, kG0 = 75, kG1 = 76, kExtra = 77;
constexpr int kPathPoint = 100;  // + path: 100 .. 106
// Lies outside 100 .. 106, so looking up the entry point by id cannot find a path's Waypoint.
constexpr int kEntryPoint = 120;

// GoogleTest builds a new fixture for each TEST_F, but the cases looped inside one test share it.
// Those loops therefore remove their leader before the next one is made with the same id.
class FormationLeader : public ::testing::Test {
 protected:
  // Speeds count 256 to the pixel, so a scroll speed of -256 moves the view up one pixel a frame.
  // An actor that is to keep its place on the screen needs the same vy.
  FormationLeader() {
    world.scrollingLevel();
    cGameCameraStatics& camera = statics<cGameCameraStatics>();
    camera.cameraX = 0, camera.cameraY = 1000;
    camera.scrollSpeedFine = -256;
    IntArray& view = *camera.cameraRect;
    view[0] = 0, view[1] = 1000, view[2] = 800, view[3] = 1480;
    world.place(400, 1400);
  }

  // The leader at screen point (400, 100), its attackers and roaming actors by the ids above
  // (an id names an actor only once a test makes it).
  static cActor* leader(int entry = -1) {
    return BehaviourWorld::addFromRecord({21, kLeader, 400, 1100, 0, 0, 0, 500, 100, kF0, kF1, kF2, kF3,
                                          kPathPoint, kPathPoint + 1, kPathPoint + 2, kPathPoint + 3,
                                          kPathPoint + 4, kPathPoint + 5, kPathPoint + 6, entry, kG0, kG1, kExtra});
  }
  static cActor* attacker(int id, int dx, int kind, int state = 13) {
    return BehaviourWorld::addFromRecord({32, id, 400 + dx, 1080, 0, state, 0, 100, 0, 0, kind});
  }
  // A Waypoint in the level's table: its stop count, stop kind, wait, speed and next id.
  static Waypoint* waypoint(int id, int x, int y, int speed, int stops = 0, int kind = 0, int wait = 0, int next = -1) {
    Waypoint* p = Waypoint::createFromRecord(BehaviourWorld::shortsOf({55, id, x, y, stops, kind, wait, speed, next}));
    // The new Waypoint takes the slot at the old count, which then grows by one, so the table
    // stays without gaps.
    WaypointStatics& s = statics<WaypointStatics>();
    (*s.table)[s.count++] = p;
    return p;
  }
  static void paths() {
    // Each Waypoint names its own id as the next, so a path here is one point that leads back to
    // itself.
    for (int path = 0; path <= 6; ++path) waypoint(kPathPoint + path, 100 * path, 50, 4, 0, 0, 0, kPathPoint + path);
  }
  static cActorStatics& group() { return statics<cActorStatics>(); }
  // The cast is unchecked: it holds because the tests put only Waypoints or null in groupWaypoint.
  // Null stays null.
  static Waypoint* target() { return static_cast<Waypoint*>(group().groupWaypoint); }
  static int countOf(int type, int state) {
    int n = 0;
    actorlists::forEachListed([&](cActor* a) { n += a->type == type && a->state == state; });
    return n;
  }
  // Later matches overwrite earlier ones, so the last in list order wins and is read as the newest
  // effect. Without a match it returns null, so callers check countOf first.
  static cActor* lastOf(int type, int state) {
    cActor* found = nullptr;
    actorlists::forEachListed([&](cActor* a) {
      if (a->type == type && a->state == state) found = a;
    });
    return found;
  }

  BehaviourWorld world;
};

// Bits 1 to 4 of the leader's stateBits stand for F0 to F3. For example 0xe is 2 + 4 + 8, the
// first three beaten, and leads to path 4, while 0x1c, the last three, leads to path 5.
TEST_F(FormationLeader, TheBeatenAttackersChooseThePath) {
  struct Case {
    int beaten, path;
  };
  paths();
  const Case cases[] = {{0x12, 6}, {0x4, 3}, {0x2, 1}, {0xc, 2}, {0x10, 3}, {0xe, 4}, {0x1c, 5}, {0x0, 3}};
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << "beaten " << std::hex << c.beaten);
    cActor* l = leader();
    // Mode 6 is where the path is chosen; the attack modes end in it once their attackers are
    // beaten.
    l->mode = 6;
    l->stateBits = c.beaten;
    group().groupPath = group().groupLastPath = 3;
    group().groupWaypoint = nullptr;
    BehaviourWorld::frame({l});
    EXPECT_EQ(group().groupPath, c.path);
    EXPECT_EQ(group().groupLastPath, c.path);
    // Path 3 is also the starting value, so a target is demanded only where the path changes: 0x12
    // gives path 6 and so Waypoint 106.
    if (c.path != 3) {
      ASSERT_NE(target(), nullptr);
      EXPECT_EQ(target()->id, kPathPoint + c.path);
    }
    cGame::removeActor(l);
  }
}

// No attacker is made here, so the ids in the leader's record find nobody. Mode 4 waits for two
// attackers, F1 and F2, and so sets two bits at once: 0x4 + 0x8 = 0xc.
TEST_F(FormationLeader, AnAttackerWhoseIdNamesNoActorIsBeatenAtOnce) {
  struct Case {
    int mode, bits;
  };
  for (Case c : {Case{1, 0x2}, Case{4, 0xc}, Case{5, 0x10}}) {
    SCOPED_TRACE(c.mode);
    cActor* l = leader();
    l->mode = c.mode;
    BehaviourWorld::frame({l});
    EXPECT_EQ(l->stateBits, c.bits);
    EXPECT_EQ(l->mode, 6);
    cGame::removeActor(l);
  }
}

TEST_F(FormationLeader, AnAttackerInItsDeadPoseIsBeatenAndALiveOneAttacks) {
  cActor* l = leader();
  cActor* f1 = attacker(kF1, -30, 1);
  cActor* f2 = attacker(kF2, 25, 1);
  f1->health = 0;
  cActor::setAnim(f1, 20);
  l->mode = 4;
  BehaviourWorld::frame({l});
  // The mask keeps the bits of F1 and F2, the pair that mode 4 waits for. Only F1's may be set,
  // and one live attacker is enough to hold the mode.
  EXPECT_EQ(l->stateBits & 0xc, 0x4);
  EXPECT_EQ(l->mode, 4) << "F2 attacks on: kind 1 never completes a volley";
  // This is the attacker's own stateBits, where bit 0 marks the attack, unlike the leader's beaten
  // bits.
  EXPECT_TRUE(f2->stateBits & 1);
}

// Speed 6 gives 6 x 256 = 1536 on the longer axis. The shorter one fits a ratio cut to whole
// 256ths: 20 x 256 / 60 = 85, and 85 x 6 = 510, not the exact 512.
TEST_F(FormationLeader, TheLongerAxisMovesAtFullSpeedAndTheOtherInProportion) {
  cActor* l = leader();
  Waypoint* p = waypoint(130, 0, 0, 6);
  // The Waypoint supplies the speed only; the point aimed at is offsetX, offsetY, which each case
  // sets itself.
  group().groupWaypoint = p;
  struct Case {
    int dx, dy, vx, vy;
  };
  for (Case c : {Case{60, 20, 1536, 510}, Case{-20, -60, -510, -1536}, Case{60, 0, 1536, 0}}) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    l->screenX = 200, l->screenY = 100;
    l->offsetX = 200 + c.dx, l->offsetY = 100 + c.dy;
    EXPECT_FALSE(cActor::moveTowardTargetPoint(l, true));
    EXPECT_EQ(l->vx, c.vx);
    EXPECT_EQ(l->vy, c.vy - 256) << "plus the scroll speed";
    EXPECT_EQ(l->x, 200);
    // The middle term is 0 in these cases, since a vy of 0 goes with a dy of 0. So y is 1100, the
    // screen position before this step's speed is applied.
    EXPECT_EQ(l->y, 100 + (c.vy == 0 ? c.dy : 0) + 1000);
  }
}

TEST_F(FormationLeader, ArrivingItSnapsToTheTargetAndAtAStopHandsTheAttackOn) {
  struct Case {
    int kind, mode, attackKind;
    int beaten;
    std::vector<int> effectOffsets;  // x, y pairs
  };
  // Kind 2 shows one effect for each of F1 and F2; with F1 beaten (0x4) only the second pair is
  // left.
  const Case cases[] = {
      {0, 1, 1, 0, {-2, -265}}, {1, 3, 3, 0, {}}, {2, 4, 4, 0, {-30, -70, 25, -70}}, {2, 4, 4, 0x4, {25, -70}},
      {3, 5, 5, 0, {0, -345}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " beaten " << c.beaten);
    cActor* l = leader();
    l->stateBits = c.beaten;
    // No stop has attack kind -1, so the first arrival counts as a change of kind and may show its
    // effects.
    group().groupAttackKind = -1;
    group().groupWaypoint = waypoint(131, 0, 0, 6, 2, c.kind, 7);
    l->screenX = 200, l->screenY = 100;
    // The target is 3 px right and 5 px up, both within one step of 6 px, so the leader lands on
    // it exactly.
    l->offsetX = 203, l->offsetY = 95;
    // subState holds the attacks left at the stop: this arrival uses the one left, and the timer
    // takes the Waypoint's wait of 7.
    l->timer = 0, l->subState = 1;
    // Effects of earlier cases can still be listed, so only the increase is compared.
    int before = countOf(24, 30);
    EXPECT_TRUE(cActor::moveTowardTargetPoint(l, false));
    EXPECT_EQ(l->screenX, 203);
    EXPECT_EQ(l->screenY, 95);
    EXPECT_EQ(l->mode, c.mode);
    EXPECT_EQ(group().groupAttackKind, c.attackKind);
    EXPECT_EQ(l->subState, 0);
    EXPECT_EQ(l->timer, 7);
    const std::vector<int>& offsets = c.effectOffsets;
    ASSERT_EQ(countOf(24, 30), before + static_cast<int>(offsets.size()) / 2);
    if (!offsets.empty()) {
      cActor* e = lastOf(24, 30);
      EXPECT_EQ(e->targetX, offsets[offsets.size() - 2]);
      EXPECT_EQ(e->targetY, offsets.back());
      EXPECT_EQ(e->owner, l);
    }
    if (c.attackKind != 3) {
      int effects = countOf(24, 30);
      // Only the timer and the attack count are set again. groupAttackKind keeps the kind just
      // handed on, which is what suppresses the second effect.
      l->timer = 0, l->subState = 1;
      cActor::moveTowardTargetPoint(l, false);
      EXPECT_EQ(countOf(24, 30), effects) << "the same kind again shows no second effect";
    }
    cGame::removeActor(l);
  }
}

TEST_F(FormationLeader, AStopWithNoAttacksLeftAdvancesAndAPathsEndKeepsItsLastWaypoint) {
  cActor* l = leader();
  Waypoint* last = waypoint(141, 300, 60, 5, 0, 0, 4);
  Waypoint* first = waypoint(140, 200, 100, 6, 0, 0, 0, 141);
  last->param4 = static_cast<int8_t>(0x85);  // bit 7 set: cleared when it becomes the target
  // The leader already stands on its target with no attack left, so the first call goes straight
  // on to Waypoint 141 and takes over its place and its wait of 4.
  group().groupWaypoint = first;
  l->screenX = 200, l->screenY = 100;
  l->offsetX = 200, l->offsetY = 100;
  l->timer = 0, l->subState = 0;
  EXPECT_TRUE(cActor::moveTowardTargetPoint(l, false));
  EXPECT_EQ(target(), last);
  EXPECT_EQ(last->param4, 5);
  EXPECT_EQ(l->offsetX, 300);
  EXPECT_EQ(l->offsetY, 60);
  EXPECT_EQ(l->timer, 4);
  l->screenX = 300, l->screenY = 60;
  l->timer = 0;
  EXPECT_TRUE(cActor::moveTowardTargetPoint(l, false));
  EXPECT_EQ(target(), last) << "no next Waypoint: the last one stays the target";
}

TEST_F(FormationLeader, WithoutAWaypointItHoldsItsPlaceOnTheScreen) {
  cActor* l = leader();
  group().groupWaypoint = nullptr;
  l->screenX = 250, l->screenY = 120;
  // A target far from the leader shows that offsetX and offsetY are ignored while there is no
  // Waypoint.
  l->offsetX = 400, l->offsetY = 300;
  EXPECT_FALSE(cActor::moveTowardTargetPoint(l, false));
  EXPECT_EQ(l->vx, 0);
  EXPECT_EQ(l->vy, -256);
  EXPECT_EQ(l->x, 250);
  EXPECT_EQ(l->y, 1120);
}

TEST_F(FormationLeader, TheStartTakesTheFollowersOffsetsAndTheEntryPath) {
  statics<cGameHudStatics>().timeLeft = 30;
  waypoint(kEntryPoint, 300, 150, 8, 0, 0, 0, -1);
  cActor* l = leader(kEntryPoint);
  cActor* f0 = attacker(kF0, -60, 0);
  // A value other than 0 makes the reset at the start visible.
  f0->valueE = 9;
  cActor* g0 = ActorWorld::actorAt(100, 1200, world.bank, 30);
  g0->id = kG0;
  BehaviourWorld::frame({l});
  EXPECT_EQ(l->mode, 8);
  EXPECT_EQ(l->offsetX, 300);
  EXPECT_EQ(l->offsetY, 150);
  EXPECT_EQ(f0->offsetX, -60);
  // The attacker's record has y 1080 and the leader's 1100, hence -20.
  EXPECT_EQ(f0->offsetY, -20);
  EXPECT_EQ(f0->layer, l->layer + 1);
  EXPECT_EQ(f0->valueE, 0);
  EXPECT_EQ(statics<cGameHudStatics>().timeOutro, 80);
  EXPECT_TRUE(statics<cGameCameraStatics>().cameraLocked);
  EXPECT_TRUE(l->flags & ActorFlag::kAlwaysAwake);
  ASSERT_TRUE([&] {
    // The way from (400, 100) to (300, 150) at 8 px a frame takes about 13 frames, so 100 is a
    // generous limit.
    for (int i = 0; i < 100 && l->mode == 8; ++i) BehaviourWorld::frame({l});
    return l->mode == 6;
  }());
  EXPECT_EQ(actorlists::param(l, 15), 100) << "the roaming actor's place is taken at the end of the entry path";
  EXPECT_EQ(actorlists::param(l, 16), 1200);
  EXPECT_EQ(f0->x, l->x - 60) << "the attacker is carried at its offset";
}

TEST_F(FormationLeader, OnlyPathShootersAreReleasedToRoam) {
  cActor* l = leader();
  (*l->params)[15] = 120, (*l->params)[16] = 40;
  (*l->params)[17] = 600, (*l->params)[18] = 40;
  cActor* shooter = BehaviourWorld::addFromRecord({30, kG0, 50, 900, 0, 0, 0, 10001, -1, -1, -1, 0, 0, 0});
  cActor* other = ActorWorld::actorAt(700, 900, world.bank, 11);
  other->id = kG1;
  l->mode = 3;
  group().groupWaypoint = nullptr;
  BehaviourWorld::frame({l});
  EXPECT_EQ(shooter->state, 4);
  EXPECT_EQ(shooter->x, 120);
  // The stored place is relative to the view: 40 + cameraY 1000 = 1040.
  EXPECT_EQ(shooter->y, 1040);
  EXPECT_TRUE(shooter->flags & ActorFlag::kAlwaysAwake);
  EXPECT_EQ(other->x, 700) << "an actor without a shooter's parameters is left alone";
  EXPECT_EQ(other->state, 0);
  EXPECT_EQ(l->mode, 3) << "no Waypoint: it does not arrive";
}

TEST_F(FormationLeader, WithAllFourBeatenItExplodesUntilThePlayerHasLeftTheScreen) {
  cActor* l = leader();
  cActor* g0 = ActorWorld::actorAt(100, 1200, world.bank, 30);
  g0->id = kG0;
  IntArray* stats = statics<cGameActorStatics>().stats;
  int finished = (*stats)[0];
  l->mode = 6;
  // 0x1e is 2 + 4 + 8 + 16, the bits of F0 to F3 together.
  l->stateBits = 0x1e;
  BehaviourWorld::frame({l});
  EXPECT_EQ(l->mode, 7);
  EXPECT_FALSE(ActorWorld::listed(g0));
  EXPECT_EQ((*stats)[0], finished + 1);
  // One explosion is added per frame, somewhere inside the leader's body box, for as long as the
  // player is on the screen.
  for (int f = 1; f <= 3; ++f) {
    BehaviourWorld::frame({l});
    EXPECT_EQ(countOf(24, 9), f);
    cActor* e = lastOf(24, 9);
    const IntArray& body = *l->bodyBox;
    EXPECT_TRUE(e->x >= body[0] && e->x <= body[2] && e->y >= body[1] && e->y <= body[3]);
    EXPECT_EQ(e->owner, world.player);
  }
  EXPECT_TRUE(statics<cActorStatics>().scrollYFree);
  EXPECT_EQ(world.player->vy, -256);
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, 0);
  world.place(400, 100);  // far above the view
  BehaviourWorld::frame({l});
  // The count stays at 3: the frame that ends the level adds no explosion.
  EXPECT_EQ(countOf(24, 9), 3);
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kLevelResults);
}

}  // namespace
