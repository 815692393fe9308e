#pragma once
// The squad boss's fight for the behaviour tests: a floor, the view over the level, banks sized
// for the boss (a body 30 x 60 px, five frames to an animation so the throw frame exists) and
// the block (30 x 30 px, no attack), and the fight's actors built from their level records.

#include <initializer_list>

#include "game/cGameCameraStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

// A bank of `anims` animations of `frames` frames of two ticks, each frame with the body
// rectangle given and, when `attack`, the attack rectangle {0, -40, 25, 10}.
inline Brevix* fightBank(int anims, int frames, datatool::BankRect body, bool attack) {
  datatool::SpriteBank source;
  source.flags = BankFlag::kFrameRects;
  source.modules = {drawnModule(datatool::ModuleKind::kFilledRect, body.w, body.h, 0xFFFFFFFF)};
  datatool::BankFrame frame = frameOf({{0, body.x, body.y, 0, 0}});
  frame.rects = {body};
  if (attack) frame.rects.push_back({0, -40, 25, 10});
  frame.bounds = body;
  source.frames.push_back(frame);
  datatool::BankAnim anim;
  for (int f = 0; f < frames; ++f) anim.frames.push_back({0, 2, 0, 0, 0});
  for (int a = 0; a < anims; ++a) source.anims.push_back(anim);
  return loadBank(source);
}

struct SquadBossWorld : BehaviourWorld {
  static constexpr int kFloorY = 240;  // the top of the floor, rows 8 and 9
  static constexpr int kGround = kFloorY - 1;
  static constexpr int kBossSprite = 57, kSquadSprite = 64, kRiderSprite = 65, kBlockSprite = 25;
  static constexpr int kPhase1Script = 31, kPhase2Script = 32, kKnockDownScript = 33;

  SquadBossWorld() : BehaviourWorld(105) {
    for (int col = 0; col < kCols; ++col) setCell(col, 8, 20), setCell(col, 9, 20);
    cGameCameraStatics& camera = statics<cGameCameraStatics>();
    camera.cameraX = camera.cameraY = 0;
    camera.cameraRect = intArrayOf({0, 0, 800, 480});
    statics<cGameLevelStatics>().scriptIds = shortsOf({kPhase1Script, kPhase2Script, kKnockDownScript});
    ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
    (*sprites)[kBossSprite] = fightBank(37, 5, {-15, -60, 30, 60}, true);
    (*sprites)[kBlockSprite] = fightBank(18, 3, {-15, -30, 30, 30}, false);
  }

  // The boss on the floor at x: its scripts, and three floor zones of four cells 30 px apart
  // from x 60 ({45..195}, {195..345}, {345..495}).
  static cActor* addBoss(int x, int state = 0) {
    return addFromRecord({33, 50, x, kGround, 0, state, 0, kPhase1Script, kPhase2Script, kKnockDownScript, 60, 0, 4, 30});
  }
  // A type-61 actor; its initial state picks its kind.
  static cActor* addSquad(int id, int x, int y, int state) { return addFromRecord({61, id, x, y, 0, state, 0}); }

  // The boss in a phase and state, after the record's set-up, its boxes where it stands.
  static void put(cActor* boss, int phase, int state, int subState = 0) {
    boss->mode = phase;
    cActor::setAnim(boss, state);
    boss->subState = subState;
    cActor::updateRects(boss);
  }

  // Animation frames until the actor's current animation is over (or `limit` frames).
  static void playOut(cActor* a, int limit = 40) {
    for (int f = 0; f < limit && !cActor::isAnimOver(a); ++f) cActor::updateAnim(a);
  }

  void placeFacing(int x, int y, int facing) {
    place(x, y);
    player->facing = static_cast<uint8_t>(facing);
  }
};
