#pragma once
// A sample level in play: the real game booted, level 0 loaded and started with fire, the camera
// held still so a test can place actors on screen, and the opening curtain already open.

#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "game/Tables.h"
#include "runtime/Array.h"
#include "tests/game/GameRun.h"

class InGameplay : public GameRun {
 protected:
  static constexpr int kNoBehaviour = 77;  // a type past the behaviour table: it only moves

  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
    ASSERT_TRUE(loadLevel(0));
    press(kFire);
    ASSERT_EQ(state(), GameState::kGameplay);
    camera().cameraLocked = true;
    hud().curtainHeight = 0;
  }

  static cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  static cGameCameraStatics& camera() { return statics<cGameCameraStatics>(); }
  static cGameHudStatics& hud() { return statics<cGameHudStatics>(); }

  // A listed actor without sprite or behaviour, at this offset from the view's centre.
  static cActor* actorFromCentre(int dx, int dy, int layer = 100) {
    return cActor::create(kNoBehaviour, -1, 0, 0, camera().cameraX + 400 + dx, camera().cameraY + 240 + dy, layer);
  }
};
