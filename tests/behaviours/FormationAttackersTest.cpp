/*
 * Drives single formation attackers through their volleys and checks the shots and markers they
 * leave in the actor list. Each turn runs one frame of the attacker and then
 * cActor::updateAttackPhases, in that order. Two flags on the attacker report progress: workFlag10
 * that the volley is complete, workFlag11 that the closing pose has begun. The fixture sets a
 * scrolling camera and a fixed random seed, so speeds can be checked against the scroll and
 * scattered points repeat from run to run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/ActorLists.h"
#include "framework/KSLibMath.h"
#include "game/cGameCameraStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

class FormationAttackers : public ::testing::Test {
 protected:
  // Speeds carry 8 fraction bits, so this is one pixel up per frame.
  static constexpr int kScroll = -256;

  FormationAttackers() {
    world.scrollingLevel();
    cGameCameraStatics& camera = statics<cGameCameraStatics>();
    // World y minus 1000 is screen y: an attacker at 1100 appears at 100 and the player at 1400
    // appears at 400.
    camera.cameraX = 40, camera.cameraY = 1000;
    camera.scrollSpeedFine = kScroll;
    BehaviourWorld::installCosTable();
    KSLibMath::setRandomSeed(3);
    world.place(400, 1400);
  }

  // An attacker of `kind` at screen point (300, 100), in its alive closing pose.
  static cActor* attacker(int kind, int y = 1100) {
    cActor* f = BehaviourWorld::addFromRecord({32, 71, 300, y, 0, 13, 0, 100, 0, 0, kind});
    return f;
  }
  // One frame of the attacker's animation, then the leader's call.
  static void turn(cActor* f) {
    BehaviourWorld::frame({f});
    cActor::updateAttackPhases(f);
  }
  // Turns until a volley is complete and its closing pose has begun (false after `limit`).
  static bool turnsUntilDone(cActor* f, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      turn(f);
      // Both flags are needed, because the aimed shots of kind 2 set workFlag11 after each shot
      // while the volley is still unfinished.
      if (f->workFlag10 && f->workFlag11) return true;
    }
    return false;
  }
  // Effects are actors of type 24 told apart by state: 11 for the shots at marked points, 12 for
  // the markers, 13 for aimed shots, 16 to 18 for the fan. The result keeps list order, and the
  // tests rely on it when they match the k-th effect to the k-th point or take the newest from the
  // back.
  static std::vector<cActor*> effects(int state) {
    std::vector<cActor*> found;
    actorlists::forEachListed([&](cActor* a) {
      if (a->type == 24 && a->state == state) found.push_back(a);
    });
    return found;
  }

  BehaviourWorld world;
};

TEST_F(FormationAttackers, KindZeroFiresSixFansOfThreeThenTakesItsClosingPose) {
  cActor* f = attacker(0);
  ASSERT_TRUE(turnsUntilDone(f));
  EXPECT_EQ(f->state, 13);
  EXPECT_EQ(f->subState, 0);
  const int speeds[3] = {-1280, 0, 1280};
  // Each fan sends one shot per direction, so six fans leave six effects in each of the states 16,
  // 17 and 18. Sideways they move 5 px a frame left, not at all, or 5 px right, since 1280 / 256 =
  // 5.
  for (int dir = 0; dir < 3; ++dir) {
    std::vector<cActor*> shots = effects(16 + dir);
    ASSERT_EQ(shots.size(), 6u) << "direction " << dir;
    EXPECT_EQ(shots[0]->vx, speeds[dir]);
    EXPECT_EQ(shots[0]->vy, 256);
    EXPECT_EQ(shots[0]->owner, f);
    EXPECT_EQ(shots[0]->y, (*f->bodyBox)[3]);
    EXPECT_EQ(shots[0]->layer, f->layer + 1);
  }
  EXPECT_TRUE(f->stateBits & 1);
}

TEST_F(FormationAttackers, KindTwoFiresThreeAimedShotsAndTheThirdCompletesTheVolleyAndThePose) {
  cActor* f = attacker(2);
  bool closedWithoutVolley = false;
  for (int i = 0; i < 400 && !f->workFlag10; ++i) {
    // Counted before the turn, to show that the third shot, the volley flag and the closing pose
    // all arrive in the same turn.
    size_t before = effects(13).size();
    turn(f);
    if (f->workFlag10) {
      EXPECT_EQ(effects(13).size(), before + 1) << "the third shot";
      EXPECT_TRUE(f->workFlag11);
      EXPECT_EQ(f->state, 17);
    } else if (f->workFlag11) {
      closedWithoutVolley = true;
    }
  }
  ASSERT_TRUE(f->workFlag10);
  EXPECT_TRUE(closedWithoutVolley) << "each shot before the last ends in the closing pose too";
  std::vector<cActor*> shots = effects(13);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(f->subState, 0);
  EXPECT_EQ(f->valueE, 0);
  for (cActor* s : shots) {
    EXPECT_EQ(s->layer, f->layer - 1);
    EXPECT_EQ(s->vy, -512);
    EXPECT_EQ(s->targetX, 400) << "the player's body centre";
    // Within the spread of tan(30 degrees) of its drop, and ending between 60 px below its start
    // and the screen's bottom.
    int drop = 480 - s->screenY;
    // The tangent is scaled by 256, hence the shift. With the scroll at -256 the factor in the
    // next check is 256, so a spread of 100 px over a drop of 200 px would allow a sideways speed
    // of 128, half a pixel a frame.
    int spread = KSLibMath::tan(21) * drop >> 8;
    EXPECT_LE(std::abs(s->vx), spread * (512 + kScroll) / drop);
    EXPECT_GE(s->targetY, s->screenY + 60);
    EXPECT_LT(s->targetY, 480);
  }
}

TEST_F(FormationAttackers, AnAimedShotNearTheScreensBottomEndsSixtyPixelsBelowItsStart) {
  // The screen is 480 high. From 450 the shot ends at 510 and from 500 at 560, so the 60 px
  // minimum wins over the bottom edge that limits the shots in the volley test.
  for (int y : {1450, 1500}) {
    SCOPED_TRACE(y);
    cActor* f = attacker(2, y);
    cActor::spawnAimedShot(f);
    cActor* s = effects(13).back();
    EXPECT_EQ(s->screenY, y - 1000);
    EXPECT_EQ(s->targetY, s->screenY + 60);
    EXPECT_EQ(f->valueE, 5);
    EXPECT_EQ(f->subState, 1);
    // Removed so that the next round starts without this shot and its attacker.
    cGame::removeActor(s);
    cGame::removeActor(f);
  }
}

TEST_F(FormationAttackers, KindThreeMarksEightPointsWaitsThenFiresEightShotsThatReachThemTogether) {
  cActor* f = attacker(3);
  turn(f);
  std::vector<cActor*> markers = effects(12);
  ASSERT_EQ(markers.size(), 8u);
  // The attacker keeps the marked points for the later shots: entry k belongs to marker k here and
  // to shot k after the wait.
  auto* points = static_cast<ObjectArray*>(f->workRef2);
  ASSERT_NE(points, nullptr);
  for (int k = 0; k < 8; ++k) {
    cActor* m = markers[k];
    const IntArray& point = *static_cast<IntArray*>((*points)[k]);
    EXPECT_EQ(m->timer, 50);
    EXPECT_EQ(m->vy, kScroll) << "it keeps its place on the screen";
    EXPECT_EQ(point[0], m->screenX);
    EXPECT_EQ(point[1], m->screenY);
    EXPECT_EQ(m->y, m->screenY + 1000);
    // A 40-px cell's centre of the screen, moved by -19..19 each way.
    int x = m->screenX - 40;
    // The first cell's centre is 20 and the last one's across is 780, so a shift of up to 19 gives
    // 1 to 799 across, and in the same way 1 to 479 down.
    EXPECT_TRUE(x >= 1 && x <= 799 && m->screenY >= 1 && m->screenY <= 479) << x << ", " << m->screenY;
  }
  EXPECT_EQ(f->subState, 1);
  int waits = 0;
  while (f->subState == 1 && waits < 100) {
    turn(f);
    ++waits;
  }
  // The count includes the turn that leaves the wait, so 30 turns pass in it and the 31st moves
  // on, still without a shot.
  EXPECT_EQ(waits, 31);
  EXPECT_TRUE(effects(11).empty());
  ASSERT_TRUE(turnsUntilDone(f));
  EXPECT_EQ(f->state, 21);
  std::vector<cActor*> shots = effects(11);
  ASSERT_EQ(shots.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    cActor* s = shots[k];
    const IntArray& point = *static_cast<IntArray*>((*points)[k]);
    EXPECT_EQ(s->timer, 20);
    // For these shots targetY holds the index of the point, not a coordinate.
    EXPECT_EQ(s->targetY, k);
    // Whatever the distance, it is covered in 20 frames, so all eight arrive together: 100 px
    // needs 100 * 256 / 20 = 1280. The vertical speed adds the scroll because the points are fixed
    // on the screen, not in the level.
    EXPECT_EQ(s->vx, (point[0] - s->screenX) * 256 / 20);
    EXPECT_EQ(s->vy, (point[1] - s->screenY) * 256 / 20 + kScroll);
    EXPECT_EQ(s->y, (*f->bodyBox)[1]) << "from the attacker's top";
  }
  EXPECT_EQ(effects(12).size(), 8u) << "no new markers";
}

TEST_F(FormationAttackers, AnAttackerWithoutHealthClosesInItsDeadPose) {
  struct Case {
    int kind, dead;
  };
  // Each dead pose is the kind's living closing pose plus 3: 13 gives 16 for kinds 0 and 1, 17
  // gives 20 and 21 gives 24.
  for (Case c : {Case{0, 16}, Case{1, 16}, Case{2, 20}, Case{3, 24}}) {
    SCOPED_TRACE(c.kind);
    cActor* f = attacker(c.kind);
    f->health = 0;
    for (int i = 0; i < 400 && f->state != c.dead; ++i) turn(f);
    EXPECT_EQ(f->state, c.dead);
    EXPECT_TRUE(f->workFlag11);
    cGame::removeActor(f);
  }
}

TEST_F(FormationAttackers, KindOneNeverCompletesAVolley) {
  cActor* f = attacker(1);
  // Here the limit is meant to run out: 100 turns pass without both flags set, the pose stays at
  // 13, and no fan, aimed shot or marker appears.
  EXPECT_FALSE(turnsUntilDone(f, 100));
  EXPECT_EQ(f->state, 13);
  EXPECT_TRUE(effects(16).empty() && effects(13).empty() && effects(12).empty());
}

}  // namespace
