#pragma once
// The world of the object behaviours' tests (projectiles, thrown objects, blasts, containers,
// scenery): the behaviour world with enough animations in every bank, a draw list the test
// fills, and a player ready to show which hit it took.

#include <initializer_list>

#include "actors/ActorLists.h"
#include "game/Tables.h"
#include "tests/behaviours/BehaviourWorld.h"

struct ObjectWorld : BehaviourWorld {
  static constexpr int kAnims = 45;  // the most any of these behaviours plays (type 16's 40 and up)

  // The view shows the level's top-left 800 x 480 pixels.
  ObjectWorld() : BehaviourWorld(kAnims) { statics<cGameCameraStatics>().cameraRect = intArrayOf({0, 0, 800, 480}); }

  // The last painted frame's draw list, in painting order.
  static void drawn(std::initializer_list<cActor*> actors) {
    cGameActorStatics& g = statics<cGameActorStatics>();
    g.drawCount = 0;
    for (cActor* a : actors) (*g.drawList)[g.drawCount++] = a;
  }

  // The player standing, able to take the next hit at once.
  void readyForHit() {
    cActor::setAnim(player, 0);
    statics<cOmbristStatics>().hurtCooldown = 0;
    statics<cActorStatics>().hurtFlash = 0;
  }
  // The event the standing player took since readyForHit: a hit (4) knocks it down, a heavy hit
  // (38) staggers it; 0 none.
  int hitTaken() const { return player->state == 9 ? 4 : player->state == 3 ? 38 : 0; }

  // A plain actor of `type` at (x, y) with the shared bank, in the actor list.
  static cActor* placed(int type, int x, int y) { return actorAt(x, y, cGame::getSprite(1), type); }

  // An actor made at run time as the behaviours make theirs, in the actor list.
  static cActor* runtimeActor(int type, int state, int x, int y) {
    cActor* a = cActor::create(type, 1, state, 0, x, y, 200);
    a->fineX = x << 8, a->fineY = y << 8;
    cActor::updateRects(a);
    return a;
  }

  // Frames until `a` leaves the actor list, up to `limit`; -1 when it stays.
  static int framesUntilGone(cActor* a, int limit = 60) {
    for (int i = 1; i <= limit; ++i) {
      frame({a});
      if (!listed(a)) return i;
    }
    return -1;
  }
};
