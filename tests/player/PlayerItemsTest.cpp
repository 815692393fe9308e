/*
 * Checks the fire key's combos and finishing blow, the lunge, the choice of item and the tokens
 * that a beaten guard drops. A press during a blow stores the next blow in returnState, and the
 * end of the animation enters it. The guard is reached through the shared meleeOpponent, so tests
 * that loop must replace or clear it. Token tests replay the shared random generator from a fixed
 * seed, so the number and order of draws matter.
 */
#include "runtime/classlib/Random.h"
#include "tests/player/OnFootFixture.h"

namespace {

constexpr int32_t kFire = 0x10020;

class PlayerItems : public OnFoot {
 protected:
  void SetUp() override {
    OnFoot::SetUp();
    cOmbristStatics& ps = statics<cOmbristStatics>();
    // ownedItems is a mask of item bits and currentItem is one of those bits, so the 5 used
    // further down means items 1 and 4.
    ps.ownedItems = 1;
    ps.currentItem = 1;
  }

  // A kind-2 guard in front of the player, locked as its melee opponent.
  cActor* guard(int health, int kind = 2, int x = 330) {
    cActor* g = PlayerWorld::actorAt(x, kStandY, cGame::getSprite(0), 11);
    // The first parameter is the guard's kind, which decides whether it can be finished off.
    g->params = intArrayOf({kind});
    g->health = health;
    statics<cActorStatics>().meleeOpponent = g;
    return g;
  }

  void attackOnFrame(int state, int frame) {
    cActor::setAnim(player, state);
    // Set after the state is entered, so that the key press meets exactly this frame of the blow.
    player->frame = frame;
    keys(kFire);
    behave();
  }
};

TEST_F(PlayerItems, FireStartsTheComboOrTheCrouchingAttack) {
  struct Case { int state, after; };
  for (Case c : {Case{0, 67}, Case{79, 81}}) {
    player = standing(300, c.state);
    keys(kFire);
    behave();
    EXPECT_EQ(player->state, c.after) << c.state;
  }
}

// Frame limits 6, 5, 5 and 100 of the two chains; 69 ends table A's chain, and 115 table B's. A
// key too late ends the blow, and the same press starts the chain afresh.
TEST_F(PlayerItems, AComboKeyQueuesTheNextBlowBeforeTheFrameLimitAndEndsTheBlowAfterIt) {
  // queued is the returnState expected, with -1 for none. The limit itself is already too late: 67
  // queues 68 at frame 5 but not at 6, and 112 queues 113 at frame 8 but not at 9. A late press
  // leads to state 67 at frame 0 even from 112 or 114, while the last blows 69 and 115 simply play
  // on.
  struct Case { int state, frame, queued; bool late; };
  for (Case c : {Case{67, 5, 68, false}, Case{67, 6, -1, true}, Case{68, 4, 69, false}, Case{68, 5, -1, true},
                 Case{69, 0, -1, false}, Case{112, 8, 113, false}, Case{112, 9, -1, true}, Case{113, 0, 114, false},
                 Case{114, 4, 115, false}, Case{114, 5, -1, true}, Case{115, 0, -1, false}}) {
    player = standing(300);
    attackOnFrame(c.state, c.frame);
    EXPECT_EQ(player->returnState, c.queued) << c.state << " frame " << c.frame;
    EXPECT_EQ(player->state, c.late ? 67 : c.state) << c.state << " frame " << c.frame;
    EXPECT_EQ(player->frame, c.late ? 0 : c.frame) << c.state << " frame " << c.frame;
  }
}

TEST_F(PlayerItems, AQueuedBlowIsEnteredAtTheAnimationEndAndFurtherPressesChangeNothing) {
  attackOnFrame(67, 0);
  ASSERT_EQ(player->returnState, 68);
  attackOnFrame(67, 5);
  EXPECT_EQ(player->returnState, 68);
  endAnimation();
  keys(0);
  behave();
  EXPECT_EQ(player->state, 68);
  EXPECT_EQ(player->returnState, -1);
}

// The health limit is inclusive: at 80 the guard is finished and at 81 it is not, and kind 1 is
// spared even at 10. Difficulties 2, -1 and 7 still finish a guard at 80. The finisher may be
// either 183 or 184, so both are accepted.
TEST_F(PlayerItems, AWeakenedKindTwoGuardIsFinishedOff) {
  struct Case { int kind, health, difficulty; bool finisher; };
  for (Case c : {Case{2, 80, 0, true}, Case{2, 81, 0, false}, Case{1, 10, 0, false}, Case{2, 80, 2, true},
                 Case{2, 80, -1, true}, Case{2, 80, 7, true}}) {
    player = standing(300);
    guard(c.health, c.kind);
    statics<cGameActorStatics>().difficulty = c.difficulty;
    attackOnFrame(67, 0);
    bool finisher = player->returnState == 183 || player->returnState == 184;
    EXPECT_EQ(finisher, c.finisher) << c.kind << " " << c.health << " " << c.difficulty;
  }
}

// The order of the steps matters. Fire queues the blow, the end of the animation enters it and
// asks for the still frame, and the next behave() takes the guard down. When the blow is over, the
// guard has no health, is no longer the opponent, and the still frame is withdrawn.
TEST_F(PlayerItems, TheFinishingBlowTakesTheGuardDownAndDropsItsTokens) {
  cActor* g = guard(50);
  attackOnFrame(67, 0);
  int blow = player->returnState;
  ASSERT_TRUE(blow == 183 || blow == 184);
  endAnimation();
  keys(0);
  behave();
  ASSERT_EQ(player->state, blow);
  EXPECT_TRUE(statics<cGameHudStatics>().stillFrameRequested);

  int collected = statics<cGameActorStatics>().collectibleCount;
  behave();
  EXPECT_EQ(g->state, blow == 183 ? 106 : 107);
  // The guard is placed to suit the blow: 30 px in front of the player for 183, 35 px for 184.
  EXPECT_EQ(g->x, player->x + (blow == 183 ? 30 : 35));
  IntArray& stats = *statics<cGameActorStatics>().stats;
  EXPECT_EQ(stats[0], 1);
  EXPECT_EQ(stats[5], 3);
  EXPECT_EQ(statics<cGameActorStatics>().collectibleCount, collected + 3);
  behave();
  EXPECT_EQ(stats[5], 3);  // taken down once

  endAnimation();
  behave();
  EXPECT_EQ(player->state, 0);
  EXPECT_EQ(g->health, 0);
  EXPECT_EQ(statics<cActorStatics>().meleeOpponent, nullptr);
  EXPECT_FALSE(statics<cGameHudStatics>().stillFrameRequested);
}

// From 300 the body would reach 315, and with the gap it needs the space up to 318. An opponent at
// 324 begins at 319 and lets the lunge pass; one at 323 begins at 318 and stops it. The one at 250
// is behind the player and does not count.
TEST_F(PlayerItems, TheLungeStopsShortOfTheOpponentAndAtTheFloorsEnd) {
  struct Case { bool floorAhead; int opponentX; int32_t vx; };
  // The body reaches x + 5; the lunge moves 10 px and keeps 3 px off the opponent's body (x - 5).
  for (Case c : {Case{true, 0, 2560}, Case{true, 324, 2560}, Case{true, 323, 0}, Case{true, 250, 2560},
                 Case{false, 0, 0}}) {
    player = standing(300);
    for (int col = 11; col <= 12; ++col) world.setCell(col, kFloorRow - 1, c.floorAhead ? 5 : 0);
    // The guard of the previous case would otherwise still be the opponent; an opponentX of 0
    // means none.
    statics<cActorStatics>().meleeOpponent = nullptr;
    if (c.opponentX) guard(100, 1, c.opponentX);
    cActor::setAnim(player, 68);
    cOmbrist::lungeForward(player);
    EXPECT_EQ(player->vx, c.vx) << c.floorAhead << " " << c.opponentX;
  }
}

// Owning 5 means items 1 and 4, so modes 0 and 1 switch from 4 to 1 and mode 2 keeps 4. Without
// item 1 there is nothing to fall back to, and 4 stays even in mode 1.
TEST_F(PlayerItems, TheChainItemFallsBackToTheFirstItemInModesBelowTwo) {
  cOmbristStatics& ps = statics<cOmbristStatics>();
  struct Case { int mode, owned, after; };
  for (Case c : {Case{0, 5, 1}, Case{1, 5, 1}, Case{2, 5, 4}, Case{1, 4, 4}}) {
    ps.ownedItems = c.owned;
    ps.currentItem = 4;
    player->mode = c.mode;
    keys(0);
    cOmbrist::useItem(player);
    EXPECT_EQ(ps.currentItem, c.after) << c.mode << " " << c.owned;
  }
}

TEST_F(PlayerItems, TheStarKeyCyclesTheItemSlotsWhenThereAreTwoOrMore) {
  cGameHudStatics& hud = statics<cGameHudStatics>();
  cOmbristStatics& ps = statics<cOmbristStatics>();
  struct Case { int count, item, selected; bool cycles; int after; };
  for (Case c : {Case{3, 8, 1, true, 2}, Case{3, 2, 2, true, 0}, Case{1, 1, 0, false, 0}}) {
    const int slots[] = {1, 8, 2};
    for (int i = 0; i < 3; ++i) (*hud.itemSlots)[i] = slots[i];
    hud.itemSlotCount = c.count;
    // The selected slot agrees with currentItem, such as item 8 in slot 1. The step after slot 2
    // of three wraps to 0, and a single slot returns false with the selection unchanged.
    hud.selectedItemSlot = c.selected;
    hud.itemSelectorMode = 0;
    ps.currentItem = c.item;
    keys(0x800);
    EXPECT_EQ(cOmbrist::cycleItem(player), c.cycles) << c.count;
    EXPECT_EQ(hud.selectedItemSlot, c.after) << c.count;
  }
}

TEST_F(PlayerItems, DroppedTokensCircleTheirDropperAndDrawTheirRadiusAlways) {
  cGameActorStatics& g = statics<cGameActorStatics>();
  KSLibMath::setRandomSeed(99);
  java_util_Random* random = statics<KSLibMathStatics>().random;
  int before = g.actorCount;
  EXPECT_EQ(cActor::spawnDroppedToken(player, 90), 90);
  // New actors are appended, so the count taken before the spawn is the token's index.
  auto* token = static_cast<cActor*>((*g.actors)[before]);
  EXPECT_EQ(token->type, 74);
  EXPECT_EQ(token->state, 1);
  EXPECT_EQ(token->layer, player->layer + 1);
  EXPECT_EQ(token->flags, 0x210);
  EXPECT_EQ(token->offsetX, player->x);
  EXPECT_EQ(token->timer, 2);

  // Replays the draw from the same seed. The direction was given as 90, so the first number is
  // already the radius, and the remainder by 20 keeps it between 70 and 89.
  KSLibMath::setRandomSeed(99);
  int32_t radius = random->nextInt();
  EXPECT_EQ(token->valueC, 70 + (radius < 0 ? -radius : radius) % 20);
  EXPECT_GE(token->valueC, 70);
  EXPECT_LE(token->valueC, 89);
}

// Per token the direction, then the radius: six numbers in all.
TEST_F(PlayerItems, DroppingPickupsCountsThreeTokensAtOnceAndDrawsSixNumbers) {
  cGameActorStatics& g = statics<cGameActorStatics>();
  // Taken before the reseeding and used after it, so setRandomSeed has to restart this same
  // generator.
  java_util_Random* random = statics<KSLibMathStatics>().random;
  KSLibMath::setRandomSeed(7);
  for (int i = 0; i < 7; ++i) random->nextInt();
  int32_t eighth = random->nextInt();
  KSLibMath::setRandomSeed(7);
  int before = g.actorCount, collected = g.collectibleCount;
  cActor::dropPickups(player);
  EXPECT_EQ(g.actorCount, before + 3);
  EXPECT_EQ((*g.stats)[5], 3);
  EXPECT_EQ(g.collectibleCount, collected + 3);
  // If the drop used six numbers, this is the seventh, and the next must equal the eighth noted
  // above.
  random->nextInt();
  EXPECT_EQ(random->nextInt(), eighth);
}

}  // namespace
