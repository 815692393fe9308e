/*
 * Checks the links between actors, such as child, owner, icon and attached, together with the
 * per-level state and the factories that create actors at run time. Links are plain pointers set
 * by the tests, and the checks show which of them a release or detach clears and which it keeps.
 * Companion, projectile pool and last spawned actor are shared statics, so the order of calls
 * matters in the reset and factory tests.
 */
#include <gtest/gtest.h>

#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "tests/actors/ActorWorld.h"

namespace {

class ActorLinks : public ::testing::Test {
 protected:
  // Declared before bank because members are initialised in this order, so the world exists when
  // the sprite is made.
  ActorWorld world;
  Brevix* bank = ActorWorld::sprite(0);
};

// The release walks from a through b to c along child. The icon and owner links lead back to a, so
// they are cleared rather than followed. The attached link and the sprite survive.
TEST_F(ActorLinks, ReleasingFollowsTheChainOfChildren) {
  cActor* a = ActorWorld::actorAt(0, 0, bank);
  cActor* b = ActorWorld::actorAt(0, 0, bank);
  cActor* c = ActorWorld::actorAt(0, 0, bank);
  a->child = b, b->child = c;
  a->attached = c;
  a->icon = b->owner = c->owner = a;
  cActor::releaseLinks(a);
  for (cActor* x : {a, b, c}) {
    EXPECT_EQ(x->bodyBox, nullptr);
    EXPECT_EQ(x->child, nullptr);
    EXPECT_EQ(x->owner, nullptr);
  }
  EXPECT_EQ(a->icon, nullptr);
  EXPECT_EQ(a->attached, c);  // kept
  EXPECT_NE(a->sprite, nullptr);
}

// In state 20 the soldier is still settling and the icon stays; state 21 counts as settled and
// lets it go. With health 1 the actor is alive and the removal reports false.
TEST_F(ActorLinks, SettlingSoldierKeepsItsIcon) {
  cActor* soldier = ActorWorld::actorAt(0, 0, ActorWorld::sprite(1, 30), 11);
  soldier->icon = ActorWorld::actorAt(0, 0, bank, 14);
  cActor::setAnim(soldier, 20);
  EXPECT_FALSE(cActor::removeIconIfDeadAndSettled(soldier));
  EXPECT_NE(soldier->icon, nullptr);
  cActor::setAnim(soldier, 21);
  EXPECT_TRUE(cActor::removeIconIfDeadAndSettled(soldier));
  EXPECT_EQ(soldier->icon, nullptr);
  soldier->health = 1;
  EXPECT_FALSE(cActor::removeIconIfDead(soldier));
}

TEST_F(ActorLinks, AttachingMarksTheDrivenActor) {
  cActor* a = ActorWorld::actorAt(0, 0, bank);
  cActor* b = ActorWorld::actorAt(0, 0, bank);
  cActor::setAttachedActor(a, b);
  // Attaching the same actor again must leave the flag set, not toggle it.
  cActor::setAttachedActor(a, b);
  EXPECT_EQ(a->attached, b);
  EXPECT_TRUE(b->flags & ActorFlag::kAttached);
  // Detaching has to clear the flag on b as well, which is reached through the old link.
  cActor::setAttachedActor(a, nullptr);
  EXPECT_EQ(a->attached, nullptr);
  EXPECT_FALSE(b->flags & ActorFlag::kAttached);
}

// The second argument tells whether the child is still carried. A dropped one loses its sideways
// speed and has its fall cut from 1000 to 800. At y 700 it is kept, at 721 it is released.
TEST_F(ActorLinks, ADroppedChildFallsSlowerAndIsReleasedBelowTheView) {
  cActor* a = ActorWorld::actorAt(0, 0, bank);
  cActor* child = ActorWorld::actorAt(0, 700, bank);
  a->child = child;
  child->vy = 1000, child->vx = 50;
  cActor::updateChild(a, false);
  EXPECT_EQ(child->vy, 800);
  EXPECT_EQ(child->vx, 0);
  child->y = 721;
  cActor::updateChild(a, false);
  EXPECT_EQ(a->child, nullptr);
  EXPECT_EQ(child->bodyBox, nullptr);  // no box update in the frame of its release

  a->child = child;
  a->x = 33, a->vx = 7;
  // A carried child takes over the x and vx of its parent.
  cActor::updateChild(a, true);
  EXPECT_EQ(child->x, 33);
  EXPECT_EQ(child->vx, 7);
}

// The body reaches 5 px past x, so its right edge lies at 300. While the actor moves, even just
// vertically, the sideways acceleration is stopped and vy is kept. With no speed at all, ax stays
// as it was.
TEST_F(ActorLinks, SpeedStopsAtAClosedSideOfTheLimitsZone) {
  cActor* zone = ActorWorld::actorAt(0, 0, bank, 37);
  zone->attackBox = intArrayOf({0, 0, 300, 300});
  zone->params = intArrayOf({2, 0, 0, 1});  // right side closed
  statics<cGameCameraStatics>().cameraZone = zone;
  cActor* a = ActorWorld::actorAt(295, 100, bank);  // body right on the zone's edge
  a->vy = 256, a->ax = 9;
  cActor::clampSpeedToZone(a);
  EXPECT_EQ(a->ax, 0);
  EXPECT_EQ(a->vy, 256);
  a->vx = a->vy = 0, a->ax = 9;
  cActor::clampSpeedToZone(a);
  EXPECT_EQ(a->ax, 9);
}

// Everything is first set to values that differ from a fresh level, so that the checks after the
// reset can fail.
TEST(ActorLevelReset, StartsEveryLevelClean) {
  ActorWorld world;
  cActorStatics& s = statics<cActorStatics>();
  (*s.tutorialHints)[1] = 0;
  s.slowMotion = 1;
  s.slowMotionDivisor = 5;
  cActor* player = ActorWorld::actorAt(0, 0, ActorWorld::sprite(0));
  cActor::createCompanion(player);
  cActor* companion = statics<cGameActorStatics>().companionActor;
  // A second call keeps the existing companion instead of making another.
  cActor::createCompanion(player);
  EXPECT_EQ(statics<cGameActorStatics>().companionActor, companion);
  // A record of type 24 fills the projectile pool, giving the reset slots to empty. The array
  // itself stays.
  ActorWorld::fromRecord({24, 2, 10, 10, 0, 0});

  cActor::resetLevelState();
  EXPECT_EQ((*s.tutorialHints)[1], 1);
  EXPECT_EQ(s.slowMotion, 0);
  EXPECT_EQ(s.slowMotionDivisor, 1);
  ObjectArray* pool = statics<cGameActorStatics>().projectilePool;
  for (int i = 0; i < pool->length; ++i) EXPECT_EQ((*pool)[i], nullptr);
  EXPECT_EQ(statics<cGameActorStatics>().companionActor, nullptr);
  // The reset has to clear the old companion, since creation does nothing while one is registered.
  cActor::createCompanion(player);
  EXPECT_NE(statics<cGameActorStatics>().companionActor, nullptr);
  EXPECT_EQ(statics<cGameHudStatics>().curtainHeight, 240);
  EXPECT_EQ(statics<cGameKeyStatics>().actionTargetPriority, 6);
}

// Spawned actors carry id -1 because no level record stands behind them, and they take the facing
// of their maker.
TEST(ActorFactories, RuntimeActors) {
  ActorWorld world;
  ActorWorld::sprite(2);
  cActor* maker = ActorWorld::actorAt(50, 60, ActorWorld::sprite(0));
  maker->facing = 1;
  cActor* spawned = cActor::spawn(maker, 9, 2, 1, 44);
  EXPECT_EQ(statics<cActorStatics>().lastSpawned, spawned);
  EXPECT_EQ(spawned->id, -1);
  EXPECT_EQ(spawned->facing, 1);
  EXPECT_EQ(spawned->state, 1);

  cActor* made = cActor::create(9, 2, 0, 5, 70, 80, 3);
  EXPECT_EQ(made->fineX, 0);  // the first update takes the pixel position over
  EXPECT_EQ(made->facing, 1);
  EXPECT_TRUE(made->flags & ActorFlag::kCutsceneProof);

  cActor::spawnTriggerZone(maker, -1, 0, 0, 0, 0);
  auto* zone = static_cast<cActor*>(statics<cActorStatics>().lastSpawned);
  EXPECT_EQ(zone->type, 5);
  EXPECT_FALSE(zone->flags & ActorFlag::kCutsceneProof);
  EXPECT_EQ(valuesOf(zone->bodyBox), valuesOf(maker->bodyBox));
  // The zone gets a box array of its own with equal values, so later changes to the maker's box do
  // not move it.
  EXPECT_NE(zone->bodyBox, maker->bodyBox);
}

// Type 1 owns its script: after script 1 is set, the request for 0 is ignored. Type 5 accepts -1
// afterwards, which clears the id but leaves the copied track positions.
TEST(ActorScripts, SelfScriptedActorsTakeOneScript) {
  ActorWorld world;
  cGameLevelStatics& level = statics<cGameLevelStatics>();
  // Slot 0 stays empty; script 1 finds its keyframe starts in slot 1.
  level.scriptKeyframeStarts = newObjectArray(classIndexOf("IntArray"), 2);
  IntArray* starts = intArrayOf({3, 5, 8});
  (*level.scriptKeyframeStarts)[1] = starts;
  cActor* walker = ActorWorld::actorAt(10, 20, ActorWorld::sprite(0), 1);
  cActor::setScript(walker, 1);
  EXPECT_EQ(valuesOf(walker->trackPos), (std::vector<int32_t>{3, 5, 8}));
  EXPECT_EQ(walker->scriptFrame, -1);
  EXPECT_EQ(walker->scriptStartX, 10);
  EXPECT_TRUE((*walker->scriptFlags)[ScriptFlag::kOwnScript]);
  cActor::setScript(walker, 0);
  EXPECT_EQ(walker->scriptId, 1);

  cActor::startScript(walker, -1);
  // Starting script -1 does nothing, so the frame still stands before the first one.
  EXPECT_EQ(walker->scriptFrame, -1);
  cActor::startScript(walker, 1);
  EXPECT_TRUE(cActor::isScriptRunning(walker));
  EXPECT_EQ((*walker->keyPrompt)[1], -1);

  cActor* other = ActorWorld::actorAt(0, 0, ActorWorld::sprite(0), 5);
  cActor::setScript(other, 1);
  cActor::setScript(other, -1);
  EXPECT_EQ(other->scriptId, -1);
  EXPECT_EQ(valuesOf(other->trackPos), (std::vector<int32_t>{3, 5, 8}));
}

}  // namespace
