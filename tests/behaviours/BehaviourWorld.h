#pragma once
// A level for the behaviour tests: the actor tests' world with one bank behind every level
// sprite, and a live player that the test places (the player's own update does not move it).

#include <cmath>
#include <initializer_list>

#include "framework/KSLibMath.h"
#include "game/cGameKeyStatics.h"
#include "tests/actors/ActorWorld.h"

struct BehaviourWorld : ActorWorld {
  static constexpr int kPlayerStates = 320;
  static constexpr int kPlayerSprite = 0;
  // In this bank the player's body box is 10 px wide and 20 px tall, centred on x above its feet.
  explicit BehaviourWorld(int anims = 40) {
    bank = giveAllSprites(anims);
    // Enough animations for every player state the behaviours set or test.
    Brevix* playerBank = actorBank(kPlayerStates);
    (*statics<cGameLevelStatics>().sprites)[kPlayerSprite] = playerBank;
    player = static_cast<cOmbrist*>(actorAt(0, 0, playerBank, 0));
    cGame::removeActor(player);  // the player is not in the list
    statics<cGameActorStatics>().player = player;
    setLife(90);
  }

  void place(int x, int y) {
    player->x = x, player->y = y;
    player->fineX = x << 8, player->fineY = y << 8;
    cActor::updateRects(player);
  }
  // The keys of this frame: pressed during it, held, and released.
  static void keys(int32_t pressed, int32_t held = 0, int32_t released = 0) {
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    k.keysPressed = pressed;
    k.keysHeld = held | pressed;
    k.keysReleased = released;
  }
  static void setLife(int life) { (*statics<cOmbristStatics>().playerHealth)[1] = life; }
  static int life() { return (*statics<cOmbristStatics>().playerHealth)[1]; }

  // An actor built from its level record and put into the list, as the level loader does.
  static cActor* addFromRecord(std::initializer_list<int> words) {
    cActor* a = fromRecord(words);
    cGame::addActor(a);
    return a;
  }

  // One frame of the actor loop for these actors: the core's update, which runs the behaviour.
  static void frame(std::initializer_list<cActor*> actors) {
    for (cActor* a : actors)
      if (listed(a)) a->update();
  }

  // The cosines of a quarter turn, as the trigonometry pack holds them.
  static void installCosTable() {
    IntArray* table = newIntArray(KSLibMathStatics::kCosCount);
    for (int i = 0; i < KSLibMathStatics::kCosCount; ++i)
      (*table)[i] = static_cast<int>(std::lround(256 * std::cos(i * M_PI / 128)));
    statics<KSLibMathStatics>().cosTable = table;
  }

  static ShortArray* shortsOf(std::initializer_list<int> values) {
    ShortArray* a = newShortArray(static_cast<int32_t>(values.size()));
    int i = 0;
    for (int v : values) (*a)[i++] = static_cast<int16_t>(v);
    return a;
  }

  Brevix* bank = nullptr;
  cOmbrist* player = nullptr;
};
