#include "tools/datatool/SampleFigures.h"

#include <algorithm>

#include "tools/datatool/SampleSprites.h"
#include "tools/datatool/Sketch.h"

namespace datatool {

namespace {

// A figure's colours, how much further than the player's its forward arm reaches, the
// animations whose later frames strike (none: the arm's reach is an attack in every frame), and
// the frames of each animation.
struct FigureLook {
  uint32_t body, hood, face, limb;
  int extraReach;
  // Poses held on one long frame: a pose that no handler ends lasts one play of its animation.
  std::vector<int> held = {};
  std::vector<int> strikeAnims = {};
  int frames = 3;
  // Animations played over `longFrames` frames instead.
  std::vector<int> longAnims = {};
  int longFrames = 3;
};

// A hooded figure facing right with its feet on the line y = 0. Each animation has its own pose
// (arms down, forward or raised, a lean, a crouch every fifth) and belt colour; its frames swing
// the legs.
std::vector<uint8_t> figureSprite(int count, const FigureLook& look) {
  Sketch s;
  for (int a = 0; a < count; ++a) {
    int crouch = a % 5 == 4 ? 16 : 0;
    int lean = (a / 3) % 3 - 1;
    int arms = a % 3;  // 0 down, 1 forward, 2 raised
    std::vector<int> frames;
    bool longAnim = std::find(look.longAnims.begin(), look.longAnims.end(), a) != look.longAnims.end();
    int frameCount = longAnim ? look.longFrames : look.frames;
    for (int f = 0; f < frameCount; ++f) {
      frames.push_back(s.frame());
      int spread = (f == 1 ? 6 : f == 2 ? -4 : 1) + (a % 7) / 2;
      int top = -84 + crouch;
      // legs, back then front
      s.box(-9 - spread, -32, 8, 32, look.limb);
      s.box(1 + spread, -32, 8, 32, look.limb);
      // the back arm behind the body
      s.box(-14 + lean * 3, top + 26, 7, 24, look.limb);
      s.box(-11 + lean * 3, top + 22, 22, 34 - crouch / 2, look.body);
      s.plain(-11 + lean * 3, top + 46 - crouch / 2, 22, 5, kAccents[a % 8]);
      s.disc(-10 + lean * 4, top, 22, 24, look.hood);
      s.plain(-1 + lean * 4, top + 8, 9, 10, look.face);
      // the front arm and its reach
      BankRect reach;
      if (arms == 0) reach = {6 + lean * 3, top + 26, 7, 26};
      else if (arms == 1) reach = {8 + lean * 3, top + 28, 30 + 4 * f + look.extraReach, 7};
      else reach = {5 + lean * 3, top - 4 - 3 * f, 7, 30};
      s.box(reach.x, reach.y, reach.w, reach.h, look.limb);
      s.box(reach.x + (arms == 1 ? reach.w - 6 : 0), arms == 2 ? reach.y - 4 : reach.y + reach.h - 6, 7, 7, look.face);
      bool strikeAnim = std::find(look.strikeAnims.begin(), look.strikeAnims.end(), a) != look.strikeAnims.end();
      bool strikes = look.strikeAnims.empty() || (strikeAnim && f > 0);
      s.rects({-12, top, 24, -top}, strikes ? reach : BankRect{});
    }
    bool held = std::find(look.held.begin(), look.held.end(), a) != look.held.end();
    if (held) s.anim({frames[0]}, kHeldTicks);
    else s.anim(frames);
  }
  return s.bytes();
}

}  // namespace

// The player in blue; the duelling boss in green, with a staff that reaches further. The boss's
// blow from afar (animation 3) lands on its frame 2 and leaves it standing open from frame 6 on,
// so it is played over twelve frames.
std::vector<uint8_t> playerSprite() {
  // Hanging from a rope or a handle (164) and held at a hold point (297).
  return figureSprite(SampleAnims::kPlayer, {0xFF3050C0, 0xFF2838A0, 0xFFF0D0B0, 0xFF203080, 0, {164, 297}});
}
std::vector<uint8_t> duelBossSprite() {
  return figureSprite(SampleAnims::kDuelBoss, {0xFF40A050, 0xFF206030, 0xFFE0C0A0, 0xFF284018, 30, {}, {}, 3, {3}, 12});
}

// The soldiers in red; only their strikes hurt: the soldier's (animation 12) and the heavy
// guard's strike, follow-through and retreat walk (131, 146, 165). Four frames: the tutorial
// hints come on a soldier's frame 3.
std::vector<uint8_t> soldierSprite() {
  return figureSprite(SampleAnims::kSoldier, {0xFFC04040, 0xFF802828, 0xFFE0B090, 0xFF502020, 0, {}, {12, 131, 146, 165}, 4});
}

// The market's walkers: figures in pale blue, striking at nothing.
std::vector<uint8_t> walkerSprite() {
  constexpr int kPoses = 21;
  return figureSprite(kPoses, {0xFF6080A0, 0xFF405878, 0xFFE8C8A8, 0xFF304058, 0, {}, {kPoses}});
}

// The market's crowd: figures in brown; their strike animation lies past their poses, so no arm
// of theirs is an attack.
std::vector<uint8_t> crowdSprite() {
  constexpr int kPoses = 14;
  return figureSprite(kPoses, {0xFFA08060, 0xFF705030, 0xFFE0C0A0, 0xFF604020, 0, {}, {kPoses}});
}

}  // namespace datatool
