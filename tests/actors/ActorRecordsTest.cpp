/*
 * Builds actors from level records, arrays of 16-bit words, and checks the fields that come out.
 * The constructor reads type, id and position from the first four words; what the later words mean
 * depends on the type. Some records do more than fill one actor: they change their own words,
 * create children, fill the projectile pool or set up the player's helpers. Difficulty, maximum
 * life and the sprite table are read from statics during construction, so they have to be set
 * beforehand.
 */
#include <gtest/gtest.h>

#include "tests/actors/ActorWorld.h"

namespace {

class ActorRecords : public ::testing::Test {
 protected:
  // Has to stay above bank, whose initialiser calls a method of this member.
  ActorWorld world;
  Brevix* bank = world.giveAllSprites();
};

// Word 5 turns type 11 into 47, but the sprite is still looked up by the type in the record. Here
// that slot holds a bank of its own, so a lookup by the new type would show.
TEST_F(ActorRecords, ConvertedSoldierKeepsItsRecordTypesSprite) {
  Brevix* soldierSprite = actorBank();
  (*statics<cGameLevelStatics>().sprites)[8] = soldierSprite;  // the sprite of type 11
  cActor* a = ActorWorld::fromRecord({11, 7, 100, 200, 42, 93, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 55});
  EXPECT_EQ(a->type, 47);
  EXPECT_EQ(a->sprite, soldierSprite);
  EXPECT_EQ(valuesOf(a->params), (std::vector<int32_t>{42}));
  EXPECT_EQ(a->layer, 55);
  EXPECT_EQ(a->id, 7);
  EXPECT_EQ(a->fineX, 100 << 8);

  // For type 17 the conversion to 50 reaches up to 120 in word 5; from 121 the type stays.
  EXPECT_EQ(ActorWorld::fromRecord({17, 1, 0, 0, 0, 120})->type, 50);
  EXPECT_EQ(ActorWorld::fromRecord({17, 1, 0, 0, 0, 121})->type, 17);
}

// At difficulty 2, mode 0 gives type 11 half the health of mode 1, 500 against 1000. Type 73 has
// the full 600 in mode 0 at difficulty 0.
TEST_F(ActorRecords, SoldierHealthFollowsDifficultyAndMode) {
  struct Case {
    int type, mode, difficulty, health;
  } cases[] = {{11, 1, 2, 1000}, {11, 0, 2, 500}, {73, 0, 0, 600}, {11, 1, 0, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.mode << " difficulty " << c.difficulty);
    statics<cGameActorStatics>().difficulty = c.difficulty;
    cActor* a = ActorWorld::fromRecord({c.type, 1, 60, 60, 0, 0, 0, 0, 0, 0, c.mode, 0, 0, 0, 0, 0, -1});
    EXPECT_EQ(a->health, c.health);
    EXPECT_EQ(a->params->length, 22);
    EXPECT_EQ((*a->params)[13], -1);  // no patrol script
  }
}

// Words 12 and 13 are width and height: 100 + 40 = 140 and 50 + 30 = 80 give the far corner. The
// box does not come from a sprite, so updateRects must not recompute it.
TEST_F(ActorRecords, TriggerZoneIsHiddenWithItsBoxFromTheRecord) {
  cActor* a = ActorWorld::fromRecord({5, 3, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0, 40, 30, 1, 2, 3, -1});
  EXPECT_TRUE(a->flags & ActorFlag::kHidden);
  EXPECT_FALSE(a->flags & ActorFlag::kAlwaysAwake);  // params[3] is -1
  EXPECT_EQ(valuesOf(a->bodyBox), (std::vector<int32_t>{100, 50, 140, 80}));
  EXPECT_EQ(valuesOf(a->attackBox), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(valuesOf(a->boundsBox), (std::vector<int32_t>{0, 0, 0, 0}));
  // The update leaves record boxes alone.
  cActor::updateRects(a);
  EXPECT_EQ(valuesOf(a->bodyBox), (std::vector<int32_t>{100, 50, 140, 80}));
}

// The leader rewrites the record, type 48 and word 5 set to 1, and builds the child from it. The
// words are therefore kept here to be inspected. Health, layer and params follow from word 7 on.
TEST_F(ActorRecords, GroupLeaderBuildsItsChildFromTheSameRecord) {
  ShortArray* words = ActorWorld::record({21, 4, 90, 90, 0, 0, 0, 250, 12, 1, 2, 3});
  cActor* a = newObject<cActor>(words);
  EXPECT_EQ((*words)[0], 48);
  EXPECT_EQ((*words)[5], 1);
  ASSERT_NE(a->child, nullptr);
  EXPECT_EQ(a->child->type, 48);
  EXPECT_EQ(a->health, 250);
  EXPECT_EQ(a->layer, 12);
  EXPECT_EQ((*a->params)[0], 1);
  EXPECT_EQ((*a->params)[2], 3);

  // With 2 in word 5 the record builds neither a child nor params, and its layer word is not taken
  // over.
  cActor* late = ActorWorld::fromRecord({21, 5, 0, 0, 0, 2, 0, 250, 12});
  EXPECT_EQ(late->params, nullptr);
  EXPECT_EQ(late->child, nullptr);
  EXPECT_EQ(late->layer, 0);
}

// The position in the record, 300 by 300, is not used for the actor, which also registers itself
// in the first ambient slot.
TEST_F(ActorRecords, BurstStandsOffTheMapInStateZero) {
  cActor* a = ActorWorld::fromRecord({70, 9, 300, 300, 0, 2, 0, 0, 5});
  EXPECT_EQ(a->x, -999);
  EXPECT_EQ(a->y, -999);
  EXPECT_EQ(a->state, 0);
  EXPECT_EQ((*a->params)[4], 5);
  EXPECT_EQ((*statics<cGameActorStatics>().ambientActors)[0], a);
}

// The actor from the record takes slot 0, and the other members are created hidden with groupRow
// -1, as they have no record row. A later record of type 24 replaces the whole pool, slot 0
// included.
TEST_F(ActorRecords, ProjectileRecordsFillThePool) {
  cGameActorStatics& g = statics<cGameActorStatics>();
  cActor* item = ActorWorld::fromRecord({16, 1, 10, 10, 0, 1});
  ASSERT_NE(g.projectilePool, nullptr);
  ASSERT_GT(g.projectilePool->length, 1);
  EXPECT_EQ((*g.projectilePool)[0], item);
  auto* member = static_cast<cActor*>((*g.projectilePool)[1]);
  EXPECT_EQ(member->type, 16);
  EXPECT_EQ(member->groupRow, -1);
  EXPECT_TRUE(member->flags & ActorFlag::kHidden);

  ActorWorld::fromRecord({24, 2, 10, 10, 0, 0});
  for (int i = 0; i < g.projectilePool->length; ++i) {
    auto* shot = static_cast<cActor*>((*g.projectilePool)[i]);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->type, 24) << "slot " << i;
  }
}

// Type 67 picks its sprite by word 7, and both 9 and -1 miss the table. Without a sprite there is
// no frame to measure, so the body box shrinks to the position itself.
TEST_F(ActorRecords, TypesAndWordsOutsideTheTablesGiveNoSprite) {
  EXPECT_EQ(ActorWorld::fromRecord({67, 1, 0, 0, 0, 0, 0, 9})->sprite, nullptr);
  EXPECT_EQ(ActorWorld::fromRecord({67, 1, 0, 0, 0, 0, 0, -1})->sprite, nullptr);
  cActor* unknown = ActorWorld::fromRecord({200, 1, 30, 40, 0, 0});
  EXPECT_EQ(unknown->sprite, nullptr);
  EXPECT_EQ(unknown->params, nullptr);
  // It still gets its state and boxes, and its update dispatches to nothing.
  EXPECT_EQ(unknown->state, 0);
  unknown->update();
  EXPECT_EQ(valuesOf(unknown->bodyBox), (std::vector<int32_t>{30, 40, 30, 40}));
}

// The block starts in column 150 / 30 = 5 and searches upwards. The solid cell is in row 1, so the
// travel ends at the top of row 2, 2 * 30 = 60.
TEST_F(ActorRecords, MovingBlockFindsItsTravelEnd) {
  world.setCell(5, 1, 12);
  cActor* up = ActorWorld::fromRecord({60, 1, 150, 245, -1, 9});
  EXPECT_EQ((*up->params)[5], 60);  // the row below the solid cell
  EXPECT_TRUE(up->flags & ActorFlag::kSolid);

  // A scrolling level reads open cells above the map: the search stops at the top row.
  world.scrollingLevel();
  cActor* open = ActorWorld::fromRecord({60, 2, 45, 245, -1, 9});
  EXPECT_EQ((*open->params)[5], 30);
}

// The life comes from maxLife, and fallingOut is set to 1 first to show that a new player clears
// it. The ground marker and the companion are created along with the player.
TEST_F(ActorRecords, PlayerRecordMakesItsLifeAndAides) {
  statics<cGameActorStatics>().maxLife = 40;
  statics<cOmbristStatics>().fallingOut = 1;
  auto* player = newObject<cOmbrist>(ActorWorld::record({0, 1, 100, 0, 0, 0}));
  EXPECT_EQ(player->classIndex, cOmbrist::kClassIndex);
  EXPECT_EQ(player->layer, 100);
  EXPECT_EQ(player->mode, 2);
  EXPECT_EQ(valuesOf(statics<cOmbristStatics>().playerHealth), (std::vector<int32_t>{0, 40}));
  EXPECT_EQ(statics<cOmbristStatics>().fallingOut, 0);
  ASSERT_NE(statics<cGameActorStatics>().groundMarker, nullptr);
  EXPECT_EQ(statics<cGameActorStatics>().groundMarker->type, 34);
  ASSERT_NE(statics<cGameActorStatics>().companionActor, nullptr);
  EXPECT_EQ(player->pointChain->length, cOmbrist::kPointChainLength);
  // Dropped to the ground over an open map: it stops at the map's bottom row.
  EXPECT_GE(player->bodyBox->elements()[3] + 1, (ActorWorld::kRows - 1) * 30);
}

}  // namespace
