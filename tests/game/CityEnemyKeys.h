#pragma once
// The keys a player presses, frame by frame, to get past the city's far-end enemies: up to jump
// onto the soldier waiting under the ledge and fire to take it down from its head, fire at the
// watcher on the step beyond it and up to climb the step once it is down, fire at the heavy guard within reach, a tap on
// the prompt icon of the guard walking back at the player, and fire again and again in the
// struggle. Every other frame belongs to the walk.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/KastrOMV2.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"

class CityEnemyKeys {
 public:
  static constexpr int kFire = -5, kUp = -1, kLeft = -3;
  static constexpr int kOnEnemysHead = 89;
  static constexpr int kRetreatMode = 3;

  ~CityEnemyKeys() { letGo(); }

  // Before a frame of play: true when one of these enemies takes the player's keys this frame.
  bool beforeFrame() {
    if (release()) return busy_;
    busy_ = chooseKeys();
    return busy_;
  }
  void letGo() {
    release();
    busy_ = false;
  }

  static cActor* player() { return actorlists::player(); }
  // The first listed actor of this type that `wanted` accepts.
  template <class Wanted>
  static cActor* find(int type, Wanted wanted) {
    cActor* found = nullptr;
    actorlists::forEachListed([&](cActor* a) {
      if (!found && a->type == type && wanted(a)) found = a;
    });
    return found;
  }

 private:
  static Application* app() { return ApplicationImpl::instance().application; }
  static cGame* canvas() { return statics<KastrOMV2Statics>().canvas; }

  bool chooseKeys() {
    cActor* p = player();
    if (!p) return false;
    if (find(73, [](cActor* a) { return a->state == 147; })) return tapKey(kFire);
    if (cActor* g = find(73, [](cActor* a) { return a->state == 165 && a->icon; })) return tapIcon(g->icon);
    if (p->state == kOnEnemysHead) return tapKey(kFire);
    // A running jump from just before it comes down on its head.
    if (find(47, [p](cActor* a) { return a->state == 93 && a->x - p->x > 0 && a->x - p->x <= 45; }) && p->onGround)
      return tapKey(kUp);
    if (cActor* w = find(17, [p](cActor* a) { return std::abs(a->x - p->x) < 100; })) {
      bool alive = w->health > 0 && w->state != 69;
      // Blows from below its step, then a jump up the step.
      if (alive && std::abs(w->x - p->x) < 45 && std::abs(p->y - w->y) < 31)
        return w->x < p->x && p->facing == 0 ? tapKey(kLeft) : strikeEvery3rdFrame();
      if (!alive && p->onGround && p->wallRight) return tapKey(kUp);
    }
    if (cActor* g = find(73, [p](cActor* a) { return a->health > 0 && a->state != 164 && std::abs(a->x - p->x) < 300; })) {
      // A retreating guard comes back at the player: it is waited for.
      if (actorlists::param(g, 0) == kRetreatMode) return true;
      if (std::abs(g->x - p->x) < 70) return strikeEvery3rdFrame();
    }
    return false;
  }

  bool strikeEvery3rdFrame() {
    if (++beat_ % 3 == 0) tapKey(kFire);
    return true;
  }
  bool tapKey(int key) {
    app()->keyPressed(key);
    key_ = key;
    return true;
  }
  bool tapIcon(cActor* icon) {
    const cGameCameraStatics& camera = statics<cGameCameraStatics>();
    tapX_ = icon->x - camera.cameraX;
    tapY_ = icon->y - camera.cameraY;
    canvas()->pointerPressed(tapX_, tapY_);
    tapping_ = true;
    return true;
  }
  // Lets go of what the last frame pressed; true when it did.
  bool release() {
    bool any = key_ || tapping_;
    if (key_) app()->keyReleased(key_);
    if (tapping_) canvas()->pointerReleased(tapX_, tapY_);
    key_ = 0;
    tapping_ = false;
    return any;
  }

  int key_ = 0;
  bool tapping_ = false;
  int tapX_ = 0, tapY_ = 0;
  int beat_ = 0;
  bool busy_ = false;
};
