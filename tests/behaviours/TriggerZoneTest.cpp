/*
 * Steps trigger zones one frame at a time in a small behaviour world and checks what their states
 * and condition kinds do to slow motion, the game state and the running cut-scene. A test adds a
 * zone from a raw record, puts the player inside or outside its box, runs BehaviourWorld::frame on
 * the zone and then reads the shared statics. Those statics, the player and the zone keep their
 * values from frame to frame, so the checks hold only in the order written.
 */
#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "game/cGameKeyStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

class TriggerZone : public ::testing::Test {
 protected:
  // Actors store a script's position in this list, not its id: a zone record naming 30 ends up
  // with scriptId 0, and a chained 32 gives its target scriptId 2. An id outside the list, such as
  // 44, starts nothing.
  void SetUp() override { statics<cGameLevelStatics>().scriptIds = BehaviourWorld::shortsOf({30, 31, 32}); }

  // The defaults alone make a script trigger that starts on contact, with a linked id that names
  // nobody. Tests override fields with designated initializers, which must follow this declaration
  // order.
  struct Zone {
    int state = 8;
    int script = 30;  // word 9: the script of a contact start, the actor of a chained one
    int contact = 0, condition = 0, linked = -1, chained = -1;
    int steps = 0, divisor = 0;
  };
  // A 100 x 100 zone at (200, 200).
  static cActor* zone(const Zone& z) {
    // The record is positional, so a value moved by one word changes its meaning: state is word 5,
    // steps 7, divisor 8, the two sizes 12 and 13, and contact, condition, linked and chained are
    // words 14 to 17.
    return BehaviourWorld::addFromRecord({5, 40, 200, 200, 0, z.state, 0, z.steps, z.divisor, z.script, 0, 0, 100,
                                          100, z.contact, z.condition, z.linked, z.chained});
  }
  void inside() { world.place(250, 250); }
  void outside() { world.place(600, 250); }
  static cActor* scene() { return statics<cGameActorStatics>().cutsceneActor; }
  static int gameState() { return statics<KSLibLoopStatics>().gameState; }

  BehaviourWorld world;
};

TEST_F(TriggerZone, SlowMotionLastsDivisorTimesStepsFramesThenTheZoneGoes) {
  cActor* z = zone({.state = 3, .steps = 20, .divisor = 3});
  outside();
  BehaviourWorld::frame({z});
  EXPECT_FALSE(statics<cActorStatics>().slowMotion);
  inside();
  int slowFrames = 0;
  // Listing is checked before the frame runs, so a removed zone is not stepped again. The limit
  // leaves room above the expected 3 * 20 = 60 slow frames and ends the loop if the zone stays.
  for (int i = 0; i < 100 && ActorWorld::listed(z); ++i) {
    BehaviourWorld::frame({z});
    if (statics<cActorStatics>().slowMotion) {
      ++slowFrames;
      EXPECT_EQ(statics<cActorStatics>().slowMotionDivisor, 3);
    }
  }
  EXPECT_EQ(slowFrames, 60);
  EXPECT_FALSE(ActorWorld::listed(z));
  EXPECT_FALSE(statics<cActorStatics>().slowMotion);
  EXPECT_TRUE(z->flags & ActorFlag::kDormant);
}

TEST_F(TriggerZone, TheExitEndsTheLevelOnContactButNotForADyingOrDeadPlayer) {
  cActor* z = zone({.state = 4});
  statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
  outside();
  BehaviourWorld::frame({z});
  EXPECT_EQ(gameState(), GameState::kGameplay);
  inside();
  cActor::setAnim(world.player, 50);
  BehaviourWorld::frame({z});
  EXPECT_EQ(gameState(), GameState::kGameplay);
  // Back to animation 0 before life drops to 0, so that the two reasons for blocking the exit are
  // tested apart.
  cActor::setAnim(world.player, 0);
  BehaviourWorld::setLife(0);
  BehaviourWorld::frame({z});
  EXPECT_EQ(gameState(), GameState::kGameplay);
  BehaviourWorld::setLife(1);
  BehaviourWorld::frame({z});
  EXPECT_EQ(gameState(), GameState::kLevelResults);
}

TEST_F(TriggerZone, AScriptTriggerStartsOnFirstContactAndRunsAfterThePlayerLeaves) {
  cActor* z = zone({});
  outside();
  BehaviourWorld::frame({z});
  EXPECT_EQ(scene(), nullptr);
  world.player->facing = 1;
  inside();
  BehaviourWorld::frame({z});
  EXPECT_EQ(scene(), z);
  EXPECT_EQ(z->scriptId, 0);
  EXPECT_EQ(z->scriptFrame, 0);
  EXPECT_TRUE(z->flags & ActorFlag::kAlwaysAwake);
  EXPECT_TRUE(world.player->flags & ActorFlag::kMirrored);
  outside();
  BehaviourWorld::frame({z});
  EXPECT_TRUE(cActor::isScriptRunning(z));
  EXPECT_EQ(scene(), z);
}

TEST_F(TriggerZone, ContactKindOneStartsOnlyOnAFrameWithFirePressed) {
  cActor* z = zone({.contact = 1});
  inside();
  cGameKeyStatics& keys = statics<cGameKeyStatics>();
  // Both bits are down but neither is newly pressed. The start further down comes from
  // keysPressed, so holding fire while entering the zone is not enough.
  keys.keysHeld = 0x10020;  // held from an earlier frame
  BehaviourWorld::frame({z});
  EXPECT_EQ(scene(), nullptr);
  keys.keysPressed = 0x10000;  // key 5
  BehaviourWorld::frame({z});
  EXPECT_EQ(scene(), z);

  cActor* never = zone({.script = 31, .contact = 2});
  keys.keysPressed = 0x20;
  BehaviourWorld::frame({never});
  // The scene of z is still set here, so this zone's own scriptFrame tells whether it started: -1
  // means it did not, even with a key pressed.
  EXPECT_EQ(never->scriptFrame, -1);
}

TEST_F(TriggerZone, ASecondZoneEndsTheRunningSceneAndRemovesItsActorUnlessTheCoreKeepsIt) {
  inside();
  cActor* first = zone({});
  BehaviourWorld::frame({first});
  ASSERT_EQ(scene(), first);
  cActor* second = zone({.script = 31});
  BehaviourWorld::frame({second});
  EXPECT_EQ(scene(), second);
  EXPECT_FALSE(ActorWorld::listed(first));
  EXPECT_TRUE(cActor::isScriptRunning(second));

  // A switch and an actor whose script keeps it stay in the level, as after a natural end.
  for (bool keepFlag : {false, true}) {
    SCOPED_TRACE(keepFlag);
    cActor* kept = ActorWorld::actorAt(0, 0, world.bank, keepFlag ? 3 : 58);
    cActor::setScript(kept, 2);
    if (keepFlag) (*kept->scriptFlags)[ScriptFlag::kKeep] = 1;
    statics<cGameActorStatics>().cutsceneActor = kept;
    cActor::startScript(kept, 2);
    cActor* next = zone({.script = 32});
    BehaviourWorld::frame({next});
    EXPECT_EQ(scene(), next);
    EXPECT_TRUE(ActorWorld::listed(kept));
    EXPECT_FALSE(cActor::isScriptRunning(kept));
  }
}

// The linked actors the condition kinds are tested against.
enum class Linked { Absent, LiveGuard, DeadGuard, DeadHeavyGuard, Awake, Dormant, Plain };

// Builds the actor with id 77 that the condition tests link to; null stands for an id nobody
// carries. Health is 0 for the two dead kinds and 10 for the rest. Type 73 is included because,
// unlike type 11, it does not count as dead at health 0.
cActor* makeLinked(Linked kind) {
  if (kind == Linked::Absent) return nullptr;
  int type = kind == Linked::DeadHeavyGuard ? 73 : kind == Linked::LiveGuard || kind == Linked::DeadGuard ? 11 : 3;
  cActor* l = ActorWorld::actorAt(900, 900, nullptr, type);  // no sprite: its animation is over
  l->id = 77;
  l->health = kind == Linked::DeadGuard || kind == Linked::DeadHeavyGuard ? 0 : 10;
  if (kind == Linked::Awake) l->flags |= ActorFlag::kAlwaysAwake;
  if (kind == Linked::Dormant) l->flags |= ActorFlag::kDormant;
  return l;
}

TEST_F(TriggerZone, TheConditionKindsStartTheScriptByTheLinkedActorsLifeAndSleep) {
  // Kinds 10, 11 and 12 give the opposite answer to 0, 1 and 2 for the same linked actor: a dead
  // guard starts the script under kind 0 and holds it back under kind 10.
  struct Case {
    int kind;
    Linked linked;
    bool starts;
  } cases[] = {
      {0, Linked::Absent, true},       {0, Linked::LiveGuard, false},   {0, Linked::DeadGuard, true},
      {0, Linked::Plain, false},       {0, Linked::DeadHeavyGuard, false},
      {1, Linked::Awake, true},        {1, Linked::Plain, false},       {1, Linked::Absent, false},
      {2, Linked::Dormant, true},      {2, Linked::Plain, false},
      {3, Linked::Absent, true},       {3, Linked::DeadGuard, true},    {3, Linked::LiveGuard, false},
      {3, Linked::DeadHeavyGuard, false},
      {4, Linked::Awake, true},        {4, Linked::Plain, false},       {5, Linked::Dormant, true},
      {5, Linked::Awake, false},       {6, Linked::Plain, true},        {16, Linked::Absent, true},
      {10, Linked::Absent, false},     {10, Linked::DeadGuard, false},  {10, Linked::LiveGuard, true},
      {10, Linked::Plain, true},       {11, Linked::Awake, false},      {11, Linked::Absent, true},
      {12, Linked::Dormant, false},    {12, Linked::Plain, true},
      {17, Linked::Absent, false},     {20, Linked::LiveGuard, true},   {-1, Linked::LiveGuard, true},
  };
  inside();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " linked " << static_cast<int>(c.linked));
    cActor* l = makeLinked(c.linked);
    cActor* z = zone({.condition = c.kind, .linked = 77});
    // Forgets the scene of the previous row, whose zone is already removed, so that each start is
    // judged afresh.
    statics<cGameActorStatics>().cutsceneActor = nullptr;
    BehaviourWorld::frame({z});
    EXPECT_EQ(scene() == z, c.starts);
    // Both must go before the next row, whose linked actor gets id 77 again; a leftover would
    // answer to the same id.
    cGame::removeActor(z);
    if (l) cGame::removeActor(l);
  }
}

TEST_F(TriggerZone, KindThirteenCutsItsSceneShortOnceTheGuardIsDead) {
  inside();
  cActor* guard = makeLinked(Linked::LiveGuard);
  cActor* z = zone({.condition = 13, .linked = 77});
  BehaviourWorld::frame({z});
  ASSERT_EQ(scene(), z);
  BehaviourWorld::frame({z});
  EXPECT_TRUE(cActor::isScriptRunning(z));
  // The condition is tested again while the scene runs: a frame with the guard alive changed
  // nothing, and health 0 ends the scene on the next one.
  guard->health = 0;
  BehaviourWorld::frame({z});
  EXPECT_FALSE(cActor::isScriptRunning(z));
  EXPECT_EQ(scene(), nullptr);
  EXPECT_FALSE(ActorWorld::listed(z));  // the end of a zone's scene removes it
}

TEST_F(TriggerZone, AChainedScriptStartsOnceOnTheNamedActorAfterItsOwnScript) {
  cActor* target = ActorWorld::actorAt(0, 0, world.bank, 3);
  target->id = 55;
  // Kind 17 with a heavy guard never chains: that guard never counts as dead.
  cActor* heavy = makeLinked(Linked::DeadHeavyGuard);
  // Here script holds the target's actor id and chained the script to start on it. The target's
  // finished flag is set before the frame, so the heavy guard is what holds the chain back.
  cActor* held = zone({.script = 55, .condition = 17, .linked = 77, .chained = 32});
  cActor::ensureScriptFlags(target);
  (*target->scriptFlags)[ScriptFlag::kFinished] = 1;
  BehaviourWorld::frame({held});
  EXPECT_TRUE(ActorWorld::listed(held));
  cGame::removeActor(heavy);
  cGame::removeActor(held);

  // No actor has id 99, which meets the condition, so now the target's finished flag decides: 0
  // leaves the zone waiting, 1 lets it start script 32 and leave the level.
  cActor* z = zone({.script = 55, .condition = 17, .linked = 99, .chained = 32});
  (*target->scriptFlags)[ScriptFlag::kFinished] = 0;
  BehaviourWorld::frame({z});
  EXPECT_TRUE(ActorWorld::listed(z));
  EXPECT_EQ(target->scriptId, -1);
  (*target->scriptFlags)[ScriptFlag::kFinished] = 1;
  BehaviourWorld::frame({z});
  EXPECT_FALSE(ActorWorld::listed(z));
  EXPECT_EQ(target->scriptId, 2);
  EXPECT_EQ(target->scriptFrame, 0);
  EXPECT_EQ(scene(), nullptr);  // a chained start is not a cut-scene of its own

  // A chained script that is not one of the level's does nothing.
  cActor* unknown = zone({.script = 55, .condition = 17, .linked = 99, .chained = 44});
  BehaviourWorld::frame({unknown});
  EXPECT_TRUE(ActorWorld::listed(unknown));
}

TEST_F(TriggerZone, AStopperEndsTheLinkedScene) {
  cActor* owner = ActorWorld::actorAt(0, 0, world.bank, 3);
  owner->id = 77;
  cActor::setScript(owner, 1);
  // Makes the owner the running scene by hand, so that the null scene at the end shows the stopper
  // cleared it.
  statics<cGameActorStatics>().cutsceneActor = owner;
  cActor::startScript(owner, 1);
  cActor* z = zone({.state = 9, .condition = 16, .linked = 77});
  outside();
  BehaviourWorld::frame({z});
  EXPECT_TRUE(cActor::isScriptRunning(owner));
  inside();
  BehaviourWorld::frame({z});
  EXPECT_FALSE(cActor::isScriptRunning(owner));
  EXPECT_EQ(scene(), nullptr);
}

TEST_F(TriggerZone, StateTenOpensTheMessageOverTheGameAtOnceAndOtherStatesDoNothing) {
  statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
  outside();
  for (int idle : {0, 5, 6, 7, 11}) {
    cActor* z = zone({.state = idle});
    inside();
    BehaviourWorld::frame({z});
    EXPECT_EQ(gameState(), GameState::kGameplay);
    EXPECT_EQ(scene(), nullptr);
  }
  outside();
  // The player is outside on purpose: state 10 needs no contact.
  BehaviourWorld::frame({zone({.state = 10})});
  EXPECT_EQ(gameState(), GameState::kMessageOverGame);
}

}  // namespace
