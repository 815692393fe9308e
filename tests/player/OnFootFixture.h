#pragma once
// The on-foot player on a floor of solid cells, driven frame by frame with chosen keys.

#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "framework/KSLibMath.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "tests/player/PlayerWorld.h"

class OnFoot : public ::testing::Test {
 protected:
  static constexpr int kFloorRow = 8;
  static constexpr int kStandY = kFloorRow * 30 - 1;  // feet on the floor's top edge

  PlayerWorld world;
  cOmbrist* player = nullptr;

  void SetUp() override {
    KSLibMath::setRandomSeed(1234);
    for (int col = 0; col < PlayerWorld::kCols; ++col) world.setCell(col, kFloorRow, 20);
    statics<KSLibLoopStatics>().frameCounter = 1;  // not an idle-variant frame
    player = standing(300);
    life() = 100;
  }

  // A player standing at x in `state`, facing right, its cell codes read.
  static cOmbrist* standing(int x, int state = 0) {
    cOmbrist* p = PlayerWorld::playerAt(x, kStandY, state);
    cActor::collideWithMap(p, false);
    return p;
  }

  static int32_t& life() { return (*statics<cOmbristStatics>().playerHealth)[1]; }

  // The keys of the next frame: pressed during it, and held.
  static void keys(int32_t pressed, int32_t held = 0) {
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    k.keysPressed = pressed;
    k.keysHeld = held | pressed;
  }

  // One frame of the actor update: animation, motion, then the player's behaviour. The pressed
  // keys last one frame.
  void frame() {
    player->update();
    statics<cGameKeyStatics>().keysPressed = 0;
    ++statics<KSLibLoopStatics>().frameCounter;
    if (statics<KSLibLoopStatics>().frameCounter % 100 == 0) ++statics<KSLibLoopStatics>().frameCounter;
  }

  // The player's behaviour alone, with the animation where the test put it.
  void behave() { cOmbrist::updateType0(player); }

  // The current animation at its last tick.
  void endAnimation() {
    player->frame = 2;
    player->frameTimer = 1;
  }
};
