#include "tools/datatool/SampleSquadBoss.h"

#include "tools/datatool/SampleSprites.h"
#include "tools/datatool/Sketch.h"

namespace datatool {

// The squad boss: a broad armoured figure, feet on the line, four frames to an animation (its
// missile leaves on the fourth); it reaches forward while it runs and dashes, and it waits at
// home for the block long enough for the player to reach the switch.
constexpr int kSquadBossWaitingAnim = 26;

std::vector<uint8_t> squadBossSprite() {
  constexpr uint32_t kArmour = 0xFF803040, kPlate = 0xFFC05060, kVisor = 0xFF202020;
  Sketch s;
  for (int a = 0; a < SampleAnims::kSquadBoss; ++a) {
    bool reaching = a == 1 || a == 36;
    std::vector<int> frames;
    for (int f = 0; f < 4; ++f) {
      frames.push_back(s.frame());
      int stride = f % 2 == 0 ? 3 : -3;
      s.box(-18 - stride, -30, 14, 30, kArmour);
      s.box(4 + stride, -30, 14, 30, kArmour);
      s.box(-20, -80, 40, 52, kArmour);
      s.plain(-16, -74, 32, 8, kAccents[a % 8]);
      s.box(-12, -96 + (a % 3), 24, 20, kPlate);
      s.plain(-2, -90 + (a % 3), 12, 4, kVisor);
      BankRect reach = reaching ? BankRect{16, -58, 20 + 4 * f, 12} : BankRect{};
      if (reaching) s.box(reach.x, reach.y, reach.w, reach.h, kPlate);
      s.rects({-20, -80, 40, 80}, reach);
    }
    s.anim(frames, a == kSquadBossWaitingAnim ? 30 : 2);
  }
  return s.bytes();
}

// The squad of the boss's fight, its missile, hazards and effects: one hooded shape each.
std::vector<uint8_t> squadSprite() {
  Sketch s;
  for (int a = 0; a < SampleAnims::kSquad; ++a) {
    std::vector<int> frames;
    for (int f = 0; f < 3; ++f) {
      frames.push_back(s.frame());
      s.box(-14, -60 + f, 28, 60 - f, 0xFF505868);
      s.disc(-10, -74 + f, 20, 18, 0xFF384050);
      s.plain(-12, -40, 24, 5, kAccents[a % 8]);
      s.rects({-14, -60, 28, 60});
    }
    s.anim(frames, 3);
  }
  return s.bytes();
}

// The rider the boss carries on its shoulders in its last phase.
std::vector<uint8_t> riderSprite() {
  Sketch s;
  for (int a = 0; a < 3; ++a) {
    std::vector<int> frames;
    for (int f = 0; f < 3; ++f) {
      frames.push_back(s.frame());
      s.disc(-9, -118 - 2 * f * (a != 0), 18, 18, kAccents[(a + 3) % 8]);
      s.rects({-9, -118, 18, 18});
    }
    s.anim(frames, 3);
  }
  return s.bytes();
}

// The moving block: a stone slab 60 x 30 px hanging from its top edge.
std::vector<uint8_t> blockSprite() {
  Sketch s;
  for (int a = 0; a < SampleAnims::kBlock; ++a) {
    int f = s.frame();
    s.box(-30, 0, 60, 30, 0xFF707880);
    s.plain(-26, 4, 52, 4, kAccents[a % 8]);
    s.rects({-30, 0, 60, 30});
    s.anim({f});
  }
  return s.bytes();
}

}  // namespace datatool
