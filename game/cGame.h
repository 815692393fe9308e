#pragma once
// The game canvas. Its world services for the actors: sprites, the actor list, the map and the
// level's scripts.

#include <cstdint>

#include "runtime/ClassIdentities.h"

class Brevix;
class cActor;

class cGame {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");

  // The level sprite of that id, or null outside 0..70.
  static Brevix* getSprite(int index);
  static Brevix* setPaletteAlpha(Brevix* sprite, int palette, int percent, bool scaleExisting);

  // The actor list (cGameWorld.cpp).
  static void addActor(cActor* actor);
  static void removeActor(cActor* actor);
  static cActor* findActorById(int id);

  // The collision map: 20 outside it (0 above row 0 in kind-3 levels).
  static int getTile(int col, int row);
  static bool isLevelKind3();
  static int findScriptIndex(int id);

  static void resetMiniGame();
  // Sound `id`, looped without end when plays is 0; the players come with the sound pack.
  static void playSound(int id, int plays);
  // The item selector's slots from the owned items.
  static void buildItemSlots();
};
