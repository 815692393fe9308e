#pragma once
// Sprite banks for the player tests in which the length of an animation or the width of the body
// matters, and the cosine table the swing reads.

#include <cmath>
#include <vector>

#include "framework/KSLibMath.h"
#include "tests/player/PlayerWorld.h"

// Animation a has one frame for each tick count in ticks[a]. Every frame has the body rectangle
// {-bodyWidth / 2, -20, bodyWidth, 20} and the attack rectangle {0, -10, 15, 5}.
inline Brevix* bankOfAnims(const std::vector<std::vector<int>>& ticks, int bodyWidth = 10) {
  datatool::SpriteBank source;
  source.flags = BankFlag::kFrameRects;
  source.modules = {drawnModule(datatool::ModuleKind::kFilledRect, bodyWidth, 20, 0xFFFFFFFF)};
  datatool::BankFrame frame = frameOf({{0, -bodyWidth / 2, -20, 0, 0}});
  frame.rects = {{-bodyWidth / 2, -20, bodyWidth, 20}, {0, -10, 15, 5}};
  frame.bounds = {-bodyWidth / 2, -20, bodyWidth, 20};
  source.frames.push_back(frame);
  for (const std::vector<int>& anim : ticks) {
    datatool::BankAnim a;
    for (int t : anim) a.frames.push_back({0, t, 0, 0, 0});
    source.anims.push_back(a);
  }
  return loadBank(source);
}

// Every one of the player's animations made of `frames` frames of `ticks` ticks.
inline Brevix* uniformPlayerBank(int frames, int ticks, int bodyWidth = 10) {
  return bankOfAnims(std::vector<std::vector<int>>(PlayerWorld::kPlayerAnimations, std::vector<int>(frames, ticks)),
                     bodyWidth);
}

// The player drawn from `bank`, its boxes computed again.
inline void giveSprite(cActor* a, Brevix* bank) {
  a->sprite = bank;
  cActor::updateRects(a);
}

inline void loadCosTable() {
  KSLibMathStatics& math = statics<KSLibMathStatics>();
  math.cosTable = newIntArray(KSLibMathStatics::kCosCount);
  for (int i = 0; i < KSLibMathStatics::kCosCount; ++i)
    (*math.cosTable)[i] = static_cast<int>(std::lround(256 * std::cos(i * M_PI / 128)));
}
