/*
 * Checks how the player picks and drops enemies and hook points, how the chain of points ahead is
 * built against walls, and how the target indicator animates. Tests put actors in the draw list,
 * which updateAutoTargets scans in order, and read the result from playerTarget, nearTarget and
 * interactionTarget. Since those statics keep their value between calls, a test clears them where
 * a fresh choice is wanted. updatePointChain and updateTargetIndicator are called on their own and
 * keep their progress in the player's fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/player/PlayerBanks.h"

namespace {

class PlayerTargeting : public ::testing::Test {
 protected:
  static constexpr int kWideCols = 60;

  PlayerWorld world;
  cOmbrist* player = nullptr;

  void SetUp() override {
    // Wide enough for targets 1040 px away to be in sight.
    cGameLevelStatics& level = statics<cGameLevelStatics>();
    level.mapWidth = kWideCols;
    // A new byte array is all zeros, so the whole map starts as open cells.
    level.mapTiles = newByteArray(kWideCols * ActorWorld::kRows);
    statics<cGameCameraStatics>().cameraRect = intArrayOf({0, 0, kWideCols * 30, 480});  // the view sees it all
    player = PlayerWorld::playerAt(100, 149);
    // Bit 4 is the chain, without which no hook is chosen.
    statics<cOmbristStatics>().ownedItems = 1 | 4;
  }

  // Writes straight into the map, using the fixture's own width of 60 columns to find the cell.
  void setCell(int col, int row, int code) { (*statics<cGameLevelStatics>().mapTiles)[row * kWideCols + col] = code; }

  // An awake soldier of `type` (alert: mode 1) that can be targeted.
  static cActor* enemyAt(int x, int y, int type = 17) {
    cActor* e = ActorWorld::actorAt(x, y, cGame::getSprite(1), type);
    e->health = 100;
    e->mode = 1;
    e->activeRange = 3;
    return e;
  }

  // The first parameter set to 1 makes it a swing hook, and the fourth is then its length.
  static cActor* hookAt(int x, int y, std::initializer_list<int> params) {
    cActor* h = ActorWorld::actorAt(x, y, cGame::getSprite(1), 72);
    h->params = intArrayOf(params);
    h->activeRange = 3;
    return h;
  }

  // The order given is the order of the scan, which decides the result when several actors
  // qualify.
  static void draw(std::initializer_list<cActor*> actors) {
    cGameActorStatics& g = statics<cGameActorStatics>();
    g.drawList = newObjectArray(cActor::kClassIndex, static_cast<int>(actors.size()));
    g.drawCount = 0;
    for (cActor* a : actors) (*g.drawList)[g.drawCount++] = a;
  }

  static cActor* target() { return statics<cActorStatics>().playerTarget; }
  static cActor* nearTarget() { return statics<cActorStatics>().nearTarget; }
  static cActor* hook() { return statics<cActorStatics>().interactionTarget; }
};

TEST_F(PlayerTargeting, ATargetIsKeptUpTo1040PxButTakenOnlyCloser) {
  struct Case {
    int dx;
    bool kept;
  };
  for (Case c : {Case{1040, true}, Case{1041, false}}) {
    SCOPED_TRACE(c.dx);
    // An empty list keeps a dropped target from being picked up again by the same call.
    draw({});
    statics<cActorStatics>().playerTarget = enemyAt(100 + c.dx, 149);
    cOmbrist::updateAutoTargets(player);
    EXPECT_EQ(target() != nullptr, c.kept);
  }

  statics<cActorStatics>().playerTarget = nullptr;
  // 1140 - 100 is exactly 1040, far enough to keep a target but not to take one; 1139 is the first
  // that can be taken.
  draw({enemyAt(1140, 149)});
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(target(), nullptr);
  cActor* closer = enemyAt(1139, 149);
  draw({closer});
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(target(), closer);
  EXPECT_EQ(nearTarget(), closer);
}

TEST_F(PlayerTargeting, TheFirstAcceptedEnemyStaysWhileAnotherComesCloser) {
  cActor* first = enemyAt(400, 149);
  cActor* second = enemyAt(300, 149);
  draw({first, second});
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(target(), first);
  // Now 100 px away against 300, yet the current target is kept for as long as it stays valid.
  second->x = 200;
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(target(), first);
}

TEST_F(PlayerTargeting, EnemiesMustBeAlertAliveInFrontAtTheSameHeightAndInSight) {
  struct Case {
    const char* what;
    int x, y, mode, health;
    bool wall;
  };
  // Each case spoils one condition of an enemy at (300, 149) that would otherwise be taken.
  for (Case c : {Case{"calm", 300, 149, 0, 100, false}, Case{"dead", 300, 149, 1, 0, false},
                 Case{"behind", 50, 149, 1, 100, false}, Case{"31 px lower", 300, 180, 1, 100, false},
                 Case{"behind a wall", 300, 149, 1, 100, true}}) {
    SCOPED_TRACE(c.what);
    // The cell covers x 180 to 209 and y 120 to 149, between the player and the enemy. Writing 0
    // reopens it for cases without a wall.
    setCell(6, 4, c.wall ? 20 : 0);
    statics<cActorStatics>().playerTarget = nullptr;
    cActor* e = enemyAt(c.x, c.y);
    e->mode = c.mode;
    e->health = c.health;
    draw({e});
    cOmbrist::updateAutoTargets(player);
    EXPECT_EQ(target(), nullptr);
  }
}

TEST_F(PlayerTargeting, InState268TheLastCandidateIsTakenInAnyDirectionAndNoNearTarget) {
  cActor::setAnim(player, 268);
  cActor* ahead = enemyAt(300, 149);
  cActor* behind = enemyAt(40, 100);
  // Calm, behind the player and 49 px higher, it would fail the usual conditions, yet it wins by
  // coming last in the list.
  behind->mode = 0;
  draw({ahead, behind});
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(target(), behind);
  EXPECT_EQ(nearTarget(), nullptr);
}

TEST_F(PlayerTargeting, AHookPointEndsTheScanAndMustBeStrictlyInFrontAndAbove) {
  cActor* enemy = enemyAt(300, 149);
  // One hook shares the player's x and the other lies below the feet; both are passed over and the
  // scan goes on to the enemy.
  cActor* sameColumn = hookAt(100, 60, {0, 0, 0, 0});
  cActor* belowTheFeet = hookAt(200, 190, {0, 0, 0, 0});
  draw({sameColumn, belowTheFeet, enemy});
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(hook(), nullptr);
  EXPECT_EQ(target(), enemy);

  statics<cActorStatics>().playerTarget = nullptr;
  cActor* chosen = hookAt(200, 60, {0, 0, 0, 0});
  draw({chosen, enemy});
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(hook(), chosen);
  EXPECT_EQ(target(), nullptr);  // the enemy after it was not looked at

  // A hook that drops below the feet is let go, unless the chain is on it.
  chosen->y = 190;
  // The position was changed by hand, so the rectangles have to be rebuilt before the next scan.
  cActor::updateRects(chosen);
  // State 277 is the one with the chain on the hook, so the hook is kept until the state changes.
  cActor::setAnim(player, 277);
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(hook(), chosen);
  cActor::setAnim(player, 0);
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(hook(), nullptr);
}

TEST_F(PlayerTargeting, ASwingHookNeedsThePlayerBelowItAndWithinItsLength) {
  struct Case {
    int length;
    bool taken;
  };
  // The offsets are 100 across and 89 up, about 134 px, so a length of 200 reaches and 130 does
  // not.
  for (Case c : {Case{200, true}, Case{130, false}}) {
    SCOPED_TRACE(c.length);
    statics<cActorStatics>().interactionTarget = nullptr;
    draw({hookAt(200, 60, {1, 0, 0, c.length})});  // 134 px away
    cOmbrist::updateAutoTargets(player);
    EXPECT_EQ(hook() != nullptr, c.taken);
  }
  statics<cActorStatics>().interactionTarget = nullptr;
  statics<cOmbristStatics>().ownedItems = 1;  // no chain
  // The same kind of hook at the same place is accepted in the test above when bit 4 is owned.
  draw({hookAt(200, 60, {0, 0, 0, 0})});
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(hook(), nullptr);
}

TEST_F(PlayerTargeting, HidingOrAimingTheThrowClearsTheTargets) {
  statics<cActorStatics>().playerTarget = enemyAt(300, 149);
  statics<cActorStatics>().interactionTarget = hookAt(200, 60, {0, 0, 0, 0});
  cActor::setAnim(player, 278);
  cOmbrist::updateAutoTargets(player);
  EXPECT_EQ(target(), nullptr);
  EXPECT_EQ(hook(), nullptr);
}

// Point 0 is the attack box's top-left corner (100, 139); points 4 and 5 are (166, 127) and
// (180, 124) on the first rebuild, in columns 5 and 6.
TEST_F(PlayerTargeting, ABlockedPointChainEndsAtTheFirstSolidCell) {
  // This cell starts at (180, 120), so point 5 at (180, 124) is the first inside it. The chain
  // ends there with six points, 0 to 5.
  setCell(6, 4, 20);
  cOmbrist::updatePointChain(player);
  EXPECT_EQ(player->pointCount, 6);
  EXPECT_EQ(player->reachIndex, 5);
  // Points are stored as x, y pairs, so point n sits at 2n and 2n + 1. The blocked point's y is
  // moved from 124 to 120, the top of its cell.
  EXPECT_EQ((*player->pointChain)[8], 166);
  EXPECT_EQ((*player->pointChain)[9], 127);
  EXPECT_EQ((*player->pointChain)[10], 180);
  EXPECT_EQ((*player->pointChain)[11], 120);
  // Blocked, it is rebuilt on the very next call.
  cOmbrist::updatePointChain(player);
  EXPECT_EQ(player->waveAmplitude, 4);
}

TEST_F(PlayerTargeting, AFreePointChainIsRebuiltEverySecondCallWithItsWaveSwinging) {
  player->y = 279;
  cActor::updateRects(player);
  std::vector<int> amplitudes;
  for (int call = 0; call < 20; ++call) {
    cOmbrist::updatePointChain(player);
    // Rebuilds fall on the even calls. The amplitude climbs to 6, falls to 1 and turns again, one
    // step per rebuild.
    if (call % 2 == 0) amplitudes.push_back(player->waveAmplitude);
    EXPECT_EQ(player->pointCount, 39);
    EXPECT_EQ(player->reachIndex, 19);
  }
  EXPECT_EQ(amplitudes, (std::vector<int>{3, 4, 5, 6, 5, 4, 3, 2, 1, 2}));
  // 171 px forward by point 19, 19 px behind the start by point 38.
  EXPECT_EQ((*player->pointChain)[38], 100 + 171);
  EXPECT_EQ((*player->pointChain)[76], 100 - 19);
}

TEST_F(PlayerTargeting, ABlockedPointBeyond19StillReaches19) {
  player->y = 279;
  cActor::updateRects(player);
  // The chain is cut after 21 points, but reachIndex does not go past 19, the farthest point
  // forward.
  setCell(9, 6, 20);  // point 20 at (270, 209) with the first wave step of 3
  cOmbrist::updatePointChain(player);
  EXPECT_EQ(player->pointCount, 21);
  EXPECT_EQ(player->reachIndex, 19);
}

// The indicator's animation 41 has frames of 1 and 3 ticks; animation 29, which wraps it while
// the player aims, has four frames.
TEST_F(PlayerTargeting, TheIndicatorStepsByAnimation41AndReadsFramesPastItsEndAsFrameZero) {
  // The filler animations have one frame of 2 ticks; only 41 and 29 matter here.
  std::vector<std::vector<int>> anims(42, std::vector<int>{2});
  anims[41] = {1, 3};
  anims[29] = {1, 1, 1, 1};
  (*statics<cGameLevelStatics>().sprites)[11] = bankOfAnims(anims);
  cActor* e = enemyAt(300, 149);
  statics<cActorStatics>().playerTarget = e;

  struct Case {
    int state;
    std::vector<int> frames;
  };
  // A frame of n ticks shows for n + 1 calls, so frame 1 with 3 ticks is seen four times; the very
  // first frame is seen once, as the count starts at 0. In state 295 the frames go on to 3 before
  // wrapping, and 2 and 3 borrow the single tick of frame 0, two calls each.
  for (const Case& c : {Case{0, {0, 1, 1, 1, 1, 0, 0, 1}}, Case{295, {0, 1, 1, 1, 1, 2, 2, 3, 3, 0}}}) {
    SCOPED_TRACE(c.state);
    cActor::setAnim(player, c.state);
    player->indicatorFrame = player->indicatorTime = 0;
    std::vector<int> frames;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      cOmbrist::updateTargetIndicator(player);
      frames.push_back(player->indicatorFrame);
    }
    EXPECT_EQ(frames, c.frames);
  }
  // The position follows the target on frame changes only.
  EXPECT_EQ(player->indicatorX, 300);
  EXPECT_EQ(player->indicatorY, 129);
  e->x = 330;
  cActor::updateRects(e);
  // This is the second call on frame 0, so the frame does not change and the old position stays.
  cOmbrist::updateTargetIndicator(player);
  EXPECT_EQ(player->indicatorX, 300);

  // A strike leaves frame 6, past both animations: it reads as frame 0 and wraps.
  player->indicatorFrame = 6;
  // One tick is left, so the next call moves on from frame 6.
  player->indicatorTime = 1;
  cOmbrist::updateTargetIndicator(player);
  EXPECT_EQ(player->indicatorFrame, 0);
}

}  // namespace
