#pragma once
// A behaviour world with floor under the whole of row 8 (its top at y 240) and soldiers made from
// their level records, as the level loader makes them.

#include <initializer_list>

#include "actors/ActorLists.h"
#include "game/cGameKeyStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

// A soldier's bank of 180 animations of `frames` frames (three unless told) of two ticks, its
// body as in actorBank; only the strikes (the soldier's 12 unless told) have an attack rectangle,
// as its sprite has.
inline Brevix* soldierBank(std::initializer_list<int> strikes = {12}, int frames = 3) {
  datatool::SpriteBank source;
  source.flags = BankFlag::kFrameRects;
  source.modules = {drawnModule(datatool::ModuleKind::kFilledRect, 10, 20, 0xFFFFFFFF)};
  for (bool attack : {false, true})
    for (int f = 0; f < frames; ++f) {
      datatool::BankFrame frame = frameOf({{0, -5, -20, 0, 0}});
      frame.rects = {{-5, -20, 10, 20}, attack ? datatool::BankRect{0, -10, 15, 5} : datatool::BankRect{0, 0, 0, 0}};
      frame.bounds = {-5, -20, 10, 20};
      source.frames.push_back(frame);
    }
  for (int a = 0; a < 180; ++a) {
    bool strike = false;
    for (int s : strikes) strike = strike || s == a;
    datatool::BankAnim anim;
    for (int f = 0; f < frames; ++f) anim.frames.push_back({(strike ? frames : 0) + f, 2, 0, 0, 0});
    source.anims.push_back(anim);
  }
  return loadBank(source);
}

struct SoldierWorld : BehaviourWorld {
  static constexpr int kFeetY = 239;
  static constexpr int kFire = 0x10020;

  SoldierWorld() : BehaviourWorld(180) {
    for (int col = 0; col < kCols; ++col) setCell(col, 8, 20);
    place(560, kFeetY);  // out of every soldier's way until a test puts it elsewhere
    statics<cOmbristStatics>().currentItem = 1;  // bare hands: the player's blows count as attacks
    statics<cGameCameraStatics>().cameraRect = intArrayOf({0, 0, 799, 479});  // the whole map in view
  }

  // Record words: 4 drop kind, 5 state, 7 and 8 patrol cells left and right, 9 link, 10 kind,
  // 11 no-prompt, 12 to 15 the sight box's offsets and size; the sight box reaches 150 px ahead.
  cActor* soldier(int x, int state, int kind = 0, int facing = 0, int left = 2, int right = 2) {
    cActor* s = addFromRecord({11, nextId++, x, kFeetY, 0, state, 0, left, right, -1, kind, 0, -150, -40, 300, 60});
    s->sprite = soldiers;
    face(s, facing);
    return s;
  }
  static void face(cActor* a, int facing) {
    a->facing = facing;
    a->flags = (a->flags & ~ActorFlag::kMirrored) | facing;
    cActor::updateRects(a);
  }
  void playerAt(int x, int state = 0, int facing = 0, int y = kFeetY) {
    place(x, y);
    cActor::setAnim(player, state);
    face(player, facing);
  }
  static void press(int mask) { statics<cGameKeyStatics>().keysPressed = mask; }
  static void hold(int mask) { statics<cGameKeyStatics>().keysHeld = mask; }

  // Frames of the actor loop for one actor; the class-wide melee lock clears each frame.
  static void frames(cActor* a, int count) {
    for (int i = 0; i < count; ++i) {
      statics<cActorStatics>().meleeOpponentLocked = 0;
      frame({a});
    }
  }
  // Frames until the actor is in `state` (false after `limit` frames).
  static bool framesUntil(cActor* a, int state, int limit = 100) {
    for (int i = 0; i < limit && a->state != state; ++i) frames(a, 1);
    return a->state == state;
  }
  static int stat(int i) { return (*statics<cGameActorStatics>().stats)[i]; }

  Brevix* soldiers = soldierBank();
  int nextId = 30;
};
