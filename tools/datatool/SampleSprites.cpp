#include "tools/datatool/SampleSprites.h"

#include <algorithm>

#include "tools/datatool/Sketch.h"
#include "tools/datatool/SpriteBankWriter.h"

namespace datatool {

namespace {

// Eight accents that tell neighbouring animations apart.
constexpr uint32_t kAccents[8] = {0xFFF0C020, 0xFFE04040, 0xFF40D060, 0xFF40C0F0,
                                  0xFFF080F0, 0xFFFFFFFF, 0xFFF08020, 0xFF8060FF};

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
};

constexpr int kHeldTicks = 250;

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
    for (int f = 0; f < look.frames; ++f) {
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

// The player in blue; the duelling boss in green, with a staff that reaches further.
std::vector<uint8_t> playerSprite() {
  // Hanging from a rope or a handle (164) and held at a hold point (297).
  return figureSprite(SampleAnims::kPlayer, {0xFF3050C0, 0xFF2838A0, 0xFFF0D0B0, 0xFF203080, 0, {164, 297}});
}
std::vector<uint8_t> duelBossSprite() {
  return figureSprite(SampleAnims::kDuelBoss, {0xFF40A050, 0xFF206030, 0xFFE0C0A0, 0xFF284018, 30});
}
// The soldiers in red; only their strikes hurt: the soldier's (animation 12) and the heavy
// guard's strike, follow-through and retreat walk (131, 146, 165). Four frames: the tutorial
// hints come on a soldier's frame 3.
std::vector<uint8_t> soldierSprite() {
  return figureSprite(SampleAnims::kSoldier, {0xFFC04040, 0xFF802828, 0xFFE0B090, 0xFF502020, 0, {}, {12, 131, 146, 165}, 4});
}

// Animations that show each frame for one game tick, a burst's pace.
struct QuickAnims {
  int first = 0, last = -1;
  bool has(int a) const { return a >= first && a <= last; }
};

// A bank of `count` animations of one kind of object in `colour`: a shape of `w` x `h` standing
// on the feet line, pulsing over four frames; every fourth animation is a "taken" one that
// bursts outward, and each animation's size steps so that neighbours differ. The bursts and the
// `quick` animations play a frame a tick.
std::vector<uint8_t> objectSprite(int count, uint32_t colour, int w, int h, bool round, QuickAnims quick = {}) {
  Sketch s;
  for (int a = 0; a < count; ++a) {
    std::vector<int> frames;
    bool burst = a % 4 == 1;
    for (int f = 0; f < 4; ++f) {
      frames.push_back(s.frame());
      int grow = burst ? f * 6 : (f == 1 || f == 2 ? 2 : 0);
      int ww = w + grow + (a % 3) * 2, hh = h + grow;
      int x = -ww / 2, y = -hh;
      if (burst) {
        for (int k = 0; k < 4; ++k) s.box(x + (k % 2) * (ww - 6), y + (k / 2) * (hh - 6), 6, 6, kAccents[(a + k) % 8]);
        s.ring(x, y, ww, hh, colour);
      } else if (round) {
        s.disc(x, y, ww, hh, colour);
        s.plain(x + ww / 4, y + hh / 4, ww / 4, hh / 4, lighter(colour, 90));
      } else {
        s.box(x, y, ww, hh, colour);
        s.plain(x + 3, y + 3, ww - 6, 4, lighter(colour, 70));
      }
      s.plain(-2, y + hh / 2 - 2, 4, 4, kAccents[a % 8]);
      s.rects({-w / 2, -h, w, h}, {-w / 2, -h, w, h});
    }
    s.anim(frames, burst || quick.has(a) ? 1 : 3);
  }
  return s.bytes();
}

// A rope handle: a grip on the line whose body reaches down past the hands of the player
// hanging 25 px below it, so that the two touch while it rides.
std::vector<uint8_t> handleSprite() {
  Sketch s;
  for (int a = 0; a < 3; ++a) {
    int f = s.frame();
    s.disc(-8, -8, 16, 16, 0xFFC0A060);
    s.box(-2, 8, 4, 20, kAccents[a]);
    s.rects({-10, -10, 20, 60}, {-10, -10, 20, 60});
    s.anim({f});
  }
  return s.bytes();
}

// The checkpoint and the zones: a post with a flag (hidden in play; it shows in debug views).
std::vector<uint8_t> zoneSprite() {
  Sketch s;
  for (int a = 0; a < SampleAnims::kZones; ++a) {
    int f = s.frame();
    s.box(-3, -90, 6, 90, 0xFF806040);
    s.box(3, -88, 26, 18 + a, kAccents[a % 8]);
    s.rects({-15, -90, 30, 90});
    s.anim({f});
  }
  return s.bytes();
}

// The pressure switch: a plate that is up in its even looks and down in the odd ones, and the
// target block of states 2 to 4 (whole, cracking, broken).
std::vector<uint8_t> switchSprite() {
  Sketch s;
  for (int a = 0; a < 14; ++a) {
    std::vector<int> frames;
    if (a >= 2 && a <= 4) {
      for (int f = 0; f < 3; ++f) {
        frames.push_back(s.frame());
        int h = a == 4 ? 14 : 60 - (a == 3 ? f * 12 : 0);
        s.box(-15, -h, 30, h, 0xFFA07050);
        if (a == 3) s.plain(-2, -h, 4, h, 0xFF402010);
        s.rects({-15, -h, 30, h});
      }
    } else {
      bool down = a == 1 || a == 6 || a == 8 || a == 10 || a == 12;
      uint32_t colour = a < 5 ? 0xFFC04030 : kAccents[a % 8];
      for (int f = 0; f < 3; ++f) {
        frames.push_back(s.frame());
        int h = down ? 12 - 3 * f : 6 + 3 * f;
        if (down) h = h < 4 ? 4 : h;
        s.box(-34, -4, 68, 4, 0xFF606060);
        s.box(-28, -4 - h, 56, h, colour);
        s.rects({-28, -12, 56, 12});
      }
    }
    s.anim(frames);
  }
  return s.bytes();
}

// A key cap with the key's digit drawn as bars: the prompt icons of the cut-scenes; hint bubbles
// ("!") for the placed icons; and from 72 on arrows pointing down, the markers of the duelling
// boss.
std::vector<uint8_t> iconSprite() {
  Sketch s;
  for (int a = 0; a < SampleAnims::kIcons; ++a) {
    std::vector<int> frames;
    for (int f = 0; f < 2; ++f) {
      frames.push_back(s.frame());
      int lift = f * 3;
      if (a < 42) {
        s.disc(-20, -48 - lift, 40, 40, 0xFFFFFFFF);
        s.box(-3, -42 - lift, 6, 18, kAccents[a % 8]);
        s.box(-3, -20 - lift, 6, 6, kAccents[a % 8]);
      } else if (a >= 72) {
        for (int bar = 0; bar < 4; ++bar) s.box(-16 + bar * 4, -44 + bar * 8 - lift, 32 - bar * 8, 8, kAccents[(a + 1) % 8]);
      } else {
        int key = (a - 42) / 3;
        s.box(-20, -44 - lift, 40, 40, f ? 0xFFE0E0E0 : 0xFFFFFFFF);
        for (int bar = 0; bar <= key % 5; ++bar) s.plain(-14 + bar * 6, -36 - lift, 4, 24, 0xFF203060);
        if (key >= 5) s.plain(-14, -14 - lift, 28, 4, 0xFF203060);
        s.plain(-20, -8 - lift, 40, 4, kAccents[(a - 42) % 3]);
      }
      s.rects({-20, -48, 40, 48});
    }
    s.anim(frames, 4);
  }
  return s.bytes();
}

// The HUD: portrait (12), life segment (13), upgrade sparkle (14), continue marker (41), life
// frame (43), gauge and countdown (44-49), item buttons (50-52), item icons (53-64), pause
// button (66, 68 pressed), the promotion marker (34); the others small squares.
std::vector<uint8_t> hudSprite() {
  Sketch s;
  for (int a = 0; a < SampleAnims::kHud; ++a) {
    std::vector<int> frames;
    auto one = [&](auto draw) {
      frames.push_back(s.frame());
      draw();
      s.rects({});
    };
    switch (a) {
      case 12:
        one([&] {
          s.box(0, 0, 62, 56, 0xFF202848);
          s.disc(12, 6, 38, 40, 0xFF2838A0);
          s.plain(28, 18, 14, 14, 0xFFF0D0B0);
        });
        break;
      case 13: one([&] { s.box(0, 20, 42, 14, 0xFF404860); }); break;
      case 14:
        for (int f = 0; f < 6; ++f)
          one([&] {
            s.disc(70 - f * 4, 8 - f * 2, 20 + f * 8, 20 + f * 8, kAccents[f % 8]);
          });
        break;
      case 34: one([&] { s.box(-6, -6, 12, 12, 0xFFFF4040); }); break;
      case 41:
        for (int f = 0; f < 4; ++f) one([&] { s.box(-8, -8 + f * 2, 16, 12, 0xFFF0C020); });
        break;
      case 43: one([&] { s.box(0, 0, 300, 40, 0xFF303850); }); break;
      case 44: one([&] { s.box(0, -150, 20, 180, 0xFF303850); }); break;
      case 45: one([&] { s.box(0, 0, 40, 10, 0xFFF0C020); }); break;
      case 48:
        for (int f = 0; f < 2; ++f) one([&] { s.box(0, -150, 20, 180, f ? 0xFFE04040 : 0xFF303850); });
        break;
      case 49: one([&] { s.disc(-20, -20, 32, 32, 0xFFE0E0E0); }); break;
      case 50: case 51: case 52:
        one([&] { s.box(-70, -70, 70, 70, a == 51 ? 0xFFF0C020 : a == 52 ? 0xFF506080 : 0xFF304060); });
        if (a == 51) one([&] { s.box(-70, -70, 70, 70, 0xFFFFE080); });
        break;
      case 66: case 68:
        one([&] {
          s.box(-22, -18, 44, 36, a == 68 ? 0xFF506080 : 0xFF304060);
          s.plain(-9, -10, 6, 20, 0xFFFFFFFF);
          s.plain(3, -10, 6, 20, 0xFFFFFFFF);
        });
        break;
      default:
        if (a >= 53 && a <= 64) {
          int size = a >= 59 ? 22 : 40;
          one([&] { s.disc(-size / 2, -size / 2, size, size, kAccents[a % 8]); });
        } else {
          one([&] { s.box(-8, -8, 16, 16, 0xFF808890); });
        }
    }
    s.anim(frames, 2);
  }
  return s.bytes();
}

// The popup box (0), its frame (1) and the speakers' portraits (2 on): faces in their colours,
// standing on the point they are painted at, so that the story's portraits stay above its words
// and a popup's sits inside its box.
std::vector<uint8_t> popupSprite() {
  Sketch s;
  int f = s.frame();
  s.plain(0, 0, 800, 146, 0xE8F0F4FA);  // light: the popup's text is dark
  s.anim({f});
  f = s.frame();
  s.plain(0, 0, 800, 3, 0xFFF0C020);
  s.plain(0, 143, 800, 3, 0xFFF0C020);
  s.anim({f});
  for (int a = 2; a < 12; ++a) {
    f = s.frame();
    uint32_t hood = a == 2 ? 0xFF2838A0 : kAccents[a % 8];
    s.box(-40, -86, 80, 80, 0xFF202838);
    s.disc(-28, -80, 56, 62, hood);
    s.plain(-12, -62, 26, 24, 0xFFF0D0B0);
    s.plain(-6, -54, 4, 4, 0xFF202020);
    s.plain(6, -54, 4, 4, 0xFF202020);
    s.anim({f});
  }
  return s.bytes();
}

// A level picture of the level select: a landscape of its chapter's colours under a light strip
// that carries the chapter's dark title.
std::vector<uint8_t> pictureSprite(uint32_t sky, uint32_t land, uint32_t sun) {
  Sketch s;
  int f = s.frame();
  s.plain(-225, -135, 450, 194, sky);
  s.plain(-225, -135, 450, 30, 0xFFE8EEF6);
  s.disc(90, -98, 60, 60, sun);
  s.disc(-260, -20, 300, 160, land);
  s.disc(-40, -10, 320, 150, lighter(land, 30));
  s.plain(-225, 30, 450, 29, outlineOf(land));
  s.anim({f});
  return s.bytes();
}

// The touch pad: frame 0 the 3 x 3 pad, 1-8 with one cell lit, then the action buttons up and
// pressed (9-12) and those of the climbing levels (13-17). The pad paints its frames; its
// animations 0 and 1 are the touch marker over a place to tap, plain and with the pointer near.
std::vector<uint8_t> touchPadSprite() {
  Sketch s;
  const int litCells[9] = {-1, 0, 1, 2, 3, 5, 6, 7, 8};
  for (int c = 0; c < 9; ++c) {
    s.frame();
    s.ring(-6, -6, 210, 210, 0xFFA0B0D0);
    for (int cell = 0; cell < 9; ++cell) {
      if (cell == 4) continue;
      // The cells lie where the touch grid splits the pad: at 56 and 133 pixels from its corner.
      static const int kCellAt[3] = {4, 70, 147};
      int x = kCellAt[cell % 3], y = kCellAt[cell / 3];
      if (litCells[c] == cell) s.plain(x + 6, y + 6, 36, 36, 0xA0F0C020);
      s.ring(x, y, 48, 48, 0xFFE0E8FF);
    }
  }
  for (int b = 9; b < 18; ++b) {
    s.frame();
    bool pressed = b == 10 || b == 12 || b == 14 || b == 16 || b == 17;
    s.plain(30, 30, 60, 60, pressed ? 0xA0F0C020 : 0x60A0B0D0);
    s.ring(0, 0, 120, 120, 0xFFE0E8FF);
  }
  int marker[2];
  for (int lit = 0; lit < 2; ++lit) {
    marker[lit] = s.frame();
    if (lit) s.disc(-30, -30, 60, 60, 0xA0F0C020);
    s.ring(-30, -30, 60, 60, 0xFFE0E8FF);
    s.ring(-24, -24, 48, 48, 0xFFF0C020);
  }
  s.anim({marker[0]});
  s.anim({marker[1]});
  for (int a = 2; a < 4; ++a) s.anim({a == 2 ? 9 : 0, a == 2 ? 10 : 0});
  return s.bytes();
}

// The ground marker: the player's shadow.
std::vector<uint8_t> shadowSprite() {
  Sketch s;
  for (int a = 0; a < 4; ++a) {
    int f = s.frame();
    s.plain(-18 + a, -4, 36 - 2 * a, 6, 0x80000000);
    s.rects({-18, -4, 36, 4});
    s.anim({f});
  }
  return s.bytes();
}

// The collectible token: a star of two crossed bars that turns (0), flies (1) and is absorbed
// (2, shrinking to nothing).
std::vector<uint8_t> tokenSprite() {
  Sketch s;
  for (int a = 0; a < 6; ++a) {
    std::vector<int> frames;
    for (int f = 0; f < 4; ++f) {
      frames.push_back(s.frame());
      int r = a == 2 ? 12 - f * 3 : 12;
      int turn = (f % 2) * 4;
      s.disc(-r, -2 * r, 2 * r, 2 * r, 0xFFF0D040);
      s.plain(-r + turn, -r - 2, 2 * r - 2 * turn, 4, 0xFFFFFFFF);
      s.plain(-2, -2 * r + turn, 4, 2 * r - 2 * turn, 0xFFFFFFFF);
      s.rects({-12, -24, 24, 24});
    }
    s.anim(frames, a == 2 ? 1 : 2);
  }
  return s.bytes();
}

}  // namespace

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

// The closet (0-3): a wardrobe whose door swings open (1) and shut (2) over the player stepping
// in at its middle, the attack rectangle's centre; 3 the door flung open on a take-down. The
// switched gate (4-7): bars up to the top of the view, closed (4), rising (5), held up (6) and
// falling (7); its body blocks the whole height until it has risen.
std::vector<uint8_t> closetSprite() {
  constexpr uint32_t kWood = 0xFF805838, kDoor = 0xFFA07048, kBars = 0xFF606870;
  constexpr int kClosetHeight = 130, kGateHeight = 450;
  Sketch s;
  auto closet = [&](int open) {
    int f = s.frame();
    s.box(-30, -kClosetHeight, 60, kClosetHeight, kWood);
    s.plain(-24, -kClosetHeight + 6, 48, kClosetHeight - 12, 0xFF302018);
    int door = 48 - open * 14;
    if (door > 0) s.box(-24, -kClosetHeight + 6, door, kClosetHeight - 12, kDoor);
    s.rects({-30, -kClosetHeight, 60, kClosetHeight}, {-10, -kClosetHeight, 20, kClosetHeight});
    return f;
  };
  auto gate = [&](int raised) {
    int f = s.frame();
    for (int bar = 0; bar < 3; ++bar) s.box(-15 + bar * 11, -kGateHeight - raised, 8, kGateHeight, kBars);
    s.plain(-15, -40 - raised, 30, 6, kAccents[0]);
    s.rects({-15, -kGateHeight, 30, kGateHeight});
    return f;
  };
  s.anim({closet(0)});
  s.anim({closet(1), closet(2), closet(3)});
  s.anim({closet(2), closet(1), closet(0)});
  s.anim({closet(3), closet(3), closet(3)});
  s.anim({gate(0)});
  s.anim({gate(30), gate(60), gate(90)});
  s.anim({gate(90)}, kHeldTicks);
  s.anim({gate(60), gate(30), gate(0)});
  return s.bytes();
}

// The grabber: a crouching shape with long arms that travels (0), leaps (1), holds (2), lands
// after a miss (3) and makes off (4, 5).
std::vector<uint8_t> grabberSprite() {
  Sketch s;
  for (int a = 0; a < 6; ++a) {
    std::vector<int> frames;
    for (int f = 0; f < 3; ++f) {
      frames.push_back(s.frame());
      int reach = a == 2 ? 26 : 12 + 4 * f;
      s.box(-18, -44, 36, 44, 0xFF705090);
      s.disc(-12, -60, 24, 20, 0xFF503070);
      s.box(14, -40 + f * 2, reach, 8, 0xFF503070);
      s.plain(-14, -30, 28, 4, kAccents[a % 8]);
      s.rects({-20, -60, 40, 60});
    }
    s.anim(frames, 2);
  }
  return s.bytes();
}

// The hiding slot: an alcove free (0) or taken (1), the chained trap's jaws (2) and two breakable
// jars, whole (3, 5) and breaking (4, 6).
std::vector<uint8_t> slotSprite() {
  constexpr uint32_t kStone = 0xFF707078, kShade = 0xFF282830, kJar = 0xFFB07050;
  Sketch s;
  for (int a = 0; a < 2; ++a) {
    int f = s.frame();
    s.box(-30, -110, 60, 110, kStone);
    s.plain(-22, -100, 44, 100, kShade);
    if (a == 1) s.plain(-22, -100, 44, 6, kAccents[0]);
    s.rects({-22, -100, 44, 100});
    s.anim({f});
  }
  std::vector<int> jaws;
  for (int f = 0; f < 3; ++f) {
    jaws.push_back(s.frame());
    s.box(-24, -10 - 4 * f, 48, 10 + 4 * f, 0xFF909098);
    s.rects({-24, -20, 48, 20});
  }
  s.anim(jaws);
  for (int jar = 0; jar < 2; ++jar) {
    int whole = s.frame();
    s.disc(-16, -40, 32, 40, kJar);
    s.rects({-16, -40, 32, 40});
    s.anim({whole});
    std::vector<int> breaking;
    for (int f = 0; f < 3; ++f) {
      breaking.push_back(s.frame());
      for (int k = 0; k < 4; ++k) s.box(-16 + k * 9 + (k - 2) * f * 4, -12 + f * 4, 8, 8, kJar);
      s.rects({-16, -40, 32, 40});
    }
    s.anim(breaking);
  }
  return s.bytes();
}

// The market's walkers: figures in pale blue, striking at nothing.
std::vector<uint8_t> walkerSprite() {
  constexpr int kPoses = 21;
  return figureSprite(kPoses, {0xFF6080A0, 0xFF405878, 0xFFE8C8A8, 0xFF304058, 0, {}, {kPoses}});
}

// The cycling trap's five groups of four: a rest, the move to the other rest, the other rest and
// the move back. Spikes up (0, 4) and down (2, 6), a crushing block (8-13), and floor slabs
// shut (14, 18, 22) and open (16, 20, 24).
std::vector<uint8_t> trapSprite() {
  constexpr uint32_t kSteel = 0xFFA0A8B0, kSlab = 0xFF806850;
  Sketch s;
  auto spikes = [&](int height) {
    int f = s.frame();
    s.plain(-18, -4, 36, 4, 0xFF505058);
    for (int k = 0; k < 4; ++k) s.box(-16 + k * 9, -4 - height, 5, height, kSteel);
    s.rects({-18, -4 - height, 36, 4 + height});
    return f;
  };
  auto slab = [&](int open) {
    int f = s.frame();
    s.box(-30, -12, 30 - open, 12, kSlab);
    s.box(open, -12, 30 - open, 12, kSlab);
    s.rects({-30, -12, 60, 12});
    return f;
  };
  for (int group = 0; group < 2; ++group) {
    s.anim({spikes(30)});
    s.anim({spikes(20), spikes(10), spikes(4)});
    s.anim({spikes(4)});
    s.anim({spikes(10), spikes(20), spikes(30)});
  }
  for (int a = 8; a < 14; ++a) {
    int f = s.frame();
    s.box(-30, -60, 60, 60, 0xFF606068);
    s.plain(-26, -56, 52, 4, kAccents[a % 8]);
    s.rects({-30, -60, 60, 60});
    s.anim({f});
  }
  for (int group = 0; group < 3; ++group) {
    s.anim({slab(0)});
    s.anim({slab(8), slab(16), slab(24)});
    s.anim({slab(24)});
    s.anim({slab(16), slab(8), slab(0)});
  }
  return s.bytes();
}

// The blinking zone: a glowing column the player sees through.
std::vector<uint8_t> blinkingZoneSprite() {
  Sketch s;
  int f = s.frame();
  s.plain(-45, -120, 90, 120, 0x60F0E070);
  s.plain(-30, -120, 60, 120, 0x50FFF8C0);
  s.rects({-45, -120, 90, 120});
  s.anim({f});
  return s.bytes();
}

// The burst's rising spark (animation 1, two frames). Its wait (0), its ring (2, drawn as point
// trails) and its end (3) show one clear pixel: a frame without modules measures the inverted
// extreme bounds, which overflow when the actor's position is added to them.
std::vector<uint8_t> burstSprite() {
  Sketch s;
  int empty = s.frame();
  s.plain(0, 0, 1, 1, 0);
  s.rects({});
  std::vector<int> frames;
  for (int k = 0; k < 2; ++k) {
    frames.push_back(s.frame());
    s.disc(-4, -4, 8, 8, kAccents[k * 3]);
    s.plain(-1, 4, 2, 10 + 4 * k, 0xFFF0C020);
    s.rects({});
  }
  s.anim({empty});
  s.anim(frames, 1);
  s.anim({empty});
  s.anim({empty});
  return s.bytes();
}

// The market's crowd: figures in brown; their strike animation lies past their poses, so no arm
// of theirs is an attack.
std::vector<uint8_t> crowdSprite() {
  constexpr int kPoses = 14;
  return figureSprite(kPoses, {0xFFA08060, 0xFF705030, 0xFFE0C0A0, 0xFF604020, 0, {}, {kPoses}});
}

// The crates: plain ones 30 x 30 px, the tall climbable one (animation 10) 30 x 90 px, and the
// broken crate (7) flying apart.
std::vector<uint8_t> crateSprite() {
  Sketch s;
  for (int a = 0; a < 11; ++a) {
    std::vector<int> frames;
    for (int f = 0; f < (a == 7 ? 3 : 1); ++f) {
      frames.push_back(s.frame());
      int h = a == 10 ? 90 : 30;
      if (a == 7) {
        for (int k = 0; k < 4; ++k) s.box(-15 + (k % 2) * 20 + (k % 2 ? f * 4 : -f * 4), -30 + (k / 2) * 16 - f * 6, 10, 10, 0xFFB08040);
      } else {
        s.box(-15, -h, 30, h, a == 8 ? 0xFF907050 : 0xFFB08040);
        for (int y = -h; y < 0; y += 30) s.plain(-13, y + 13, 26, 4, 0xFF604020);
      }
      s.rects({-15, -h, 30, h});
    }
    s.anim(frames, 3);
  }
  return s.bytes();
}

// The springboards, holds and launchers: a plate on a spring, pressed down in animations 1 and 12.
std::vector<uint8_t> springboardSprite() {
  Sketch s;
  for (int a = 0; a < 13; ++a) {
    std::vector<int> frames;
    bool pressed = a == 1 || a == 12;
    for (int f = 0; f < 3; ++f) {
      frames.push_back(s.frame());
      int h = pressed ? 8 + 4 * f : 20;
      s.box(-4, -h, 8, h, 0xFF909090);
      s.box(-24, -h - 6, 48, 6, kAccents[a % 8]);
      s.rects({-24, -h - 6, 48, h + 6}, {-24, -h - 6, 48, h + 6});
    }
    s.anim(frames);
  }
  return s.bytes();
}

// The holding object: an arm that reaches out behind it (0) and, holding the player, swings over
// to its front in three frames (1). Its body is both where it catches and where it holds.
std::vector<uint8_t> holderSprite() {
  Sketch s;
  int rest = s.frame();
  s.box(-6, -120, 12, 120, 0xFF706050);
  s.box(-46, -120, 40, 10, 0xFF907860);
  s.rects({-50, -100, 30, 100});
  s.anim({rest});
  std::vector<int> swing;
  for (int f = 0; f < 3; ++f) {
    swing.push_back(s.frame());
    int reach = -40 + 45 * f;
    s.box(-6, -120, 12, 120, 0xFF706050);
    s.box(reach - 6, -124 - 10 * (f == 1), 50, 10, 0xFF907860);
    s.rects({reach, -100 - 30 * (f == 1), 30, 100});
  }
  s.anim(swing, 4);
  return s.bytes();
}

// The grab bar: a rod on two posts, high enough that the player hangs from it by the hands.
std::vector<uint8_t> grabBarSprite() {
  Sketch s;
  for (int a = 0; a < 2; ++a) {
    int f = s.frame();
    s.box(-36, -100, 6, 14, 0xFF606060);
    s.box(30, -100, 6, 14, 0xFF606060);
    s.box(-36, -90, 72, 6, a ? 0xFFE0C040 : 0xFFB0B0B0);
    s.rects({-30, -110, 60, 30});
    s.anim({f});
  }
  return s.bytes();
}

std::vector<uint8_t> sampleLevelSprite(int id) {
  switch (id) {
    case 0: return playerSprite();
    case 1: return walkerSprite();
    case 2: return zoneSprite();
    case 3: return objectSprite(6, 0xFF40D0E0, 22, 26, true);  // pickups
    case 4: return objectSprite(34, 0xFFB07840, 24, 64, false);  // containers and barrels, up to the player's reach
    case 6: case 54: case 67: return objectSprite(20, 0xFFFFA040, 20, 20, true);  // effects
    case 5: return objectSprite(10, 0xFFE0A030, 24, 22, false);  // trinkets
    case 10: return iconSprite();
    case 11: return objectSprite(45, 0xFFC0C8D0, 18, 10, false);  // thrown weapon, target mark
    case 12: return objectSprite(22, 0xFFE03050, 26, 24, true);  // health refills
    case 13: return hudSprite();
    case 14: return objectSprite(4, 0xFF706880, 120, 60, false);  // the formation leader
    case 16: case 30: return objectSprite(20, 0xFF90A0B0, 20, 20, false);
    case 17: return objectSprite(40, 0xFF3050C0, 30, 40, true);  // the player's second form
    case 18: return objectSprite(20, 0xFFF06020, 22, 22, true);  // fruit items
    case 19: return pictureSprite(0xFF6090D0, 0xFF40A040, 0xFFF0E060);
    case 20: return pictureSprite(0xFFE0A070, 0xFF807030, 0xFFFFF0B0);
    case 21: return pictureSprite(0xFF202850, 0xFF505060, 0xFFE0E0F0);
    case 24: return switchSprite();
    case 26: return grabberSprite();
    case 25: return blockSprite();
    case 32: return objectSprite(9, 0xFF907050, 90, 20, false);  // platforms and carriers
    case 34: return objectSprite(8, 0xFF505050, 24, 24, true);  // blast objects
    case 35: return objectSprite(8, 0xFF806850, 60, 20, false);  // platforms with a hang and mounts
    case 37: return crowdSprite();
    case 42: return objectSprite(13, 0xFF705838, 60, 40, false);  // boarded carriers
    // The formation's attackers, and the path shooter, whose volley leaves as an attack
    // animation (5-9) ends on a frame's first tick.
    case 40: return objectSprite(28, 0xFFC06040, 40, 30, true, {5, 9});
    case 23: return objectSprite(28, 0xFF40A0C0, 40, 30, true, {5, 9});  // the path shooter's second look
    case 43: return popupSprite();
    case 44: return objectSprite(36, 0xFF90A0B0, 20, 20, false);  // shots and effects
    case 46: return shadowSprite();
    case 49: return handleSprite();
    case 50: return objectSprite(40, 0xFF8090F0, 12, 12, true);  // the companion
    case 51: return objectSprite(18, 0xFF8088A0, 30, 60, false);  // breakable scenery
    case 52: return closetSprite();
    case 56: return duelBossSprite();
    case 8: return soldierSprite();
    case 57: return squadBossSprite();
    case 58: return objectSprite(10, 0xFFD0D0D0, 60, 60, false);  // the mini-game
    case 59: return tokenSprite();
    case 61: return slotSprite();
    case 36: return trapSprite();
    case 47: return burstSprite();
    case 48: return blinkingZoneSprite();
    case 64: return squadSprite();
    case 65: return riderSprite();
    case 69: return objectSprite(2, 0xFFA0A0A0, 6, 6, true);  // chain links
    case 70: return touchPadSprite();
    case 29: return crateSprite();
    case 33: return springboardSprite();
    case 27: return objectSprite(23, 0xFFA07848, 90, 14, false);  // planks and platforms that appear
    case 68: return holderSprite();
    case 15: return grabBarSprite();
    case 31: return objectSprite(44, 0xFFD04060, 30, 60, true);  // breakable targets
    default: return {};
  }
}

namespace {

struct TileTheme {
  uint32_t grass, earth, wood, stone, sky, lightSky, hill, glow;
};

// Valley (far 0, main 1, front 2), tower (3), orchard (4-6), city (7-9). The skies stay light
// enough for the HUD's dark words: the tower and the city under a dusk, not a black night.
TileTheme themeOf(int entry) {
  if (entry <= 2) return {0xFF60B030, 0xFF805028, 0xFFB08040, 0xFF8088A0, 0xFF6898E0, 0xFF90B8E8, 0xFF40803A, 0xFFF0E070};
  if (entry == 3) return {0xFF7090A0, 0xFF505868, 0xFF906840, 0xFF707888, 0xFF98A8D8, 0xFFB0C0E4, 0xFF384058, 0xFFF0D060};
  if (entry <= 6) return {0xFF90B030, 0xFF906030, 0xFFC09050, 0xFF9C9080, 0xFFE0A070, 0xFFF0C890, 0xFF708030, 0xFFFFF0A0};
  return {0xFF708080, 0xFF484850, 0xFF806850, 0xFF686878, 0xFF8C98C8, 0xFFA4B0D8, 0xFF303048, 0xFFF0E070};
}

}  // namespace

std::vector<uint8_t> sampleTileSprite(int entry) {
  TileTheme t = themeOf(entry);
  Sketch s;
  auto tile = [&](auto draw) {
    int f = s.frame();
    draw();
    s.rects({});
    s.anim({f});
  };
  tile([&] {  // 0 ground top: grass over earth
    s.plain(0, 0, 30, 30, t.earth);
    s.plain(0, 0, 30, 8, t.grass);
    for (int k = 0; k < 5; ++k) s.plain(2 + k * 6, 8, 3, 3, t.grass);
    s.plain(6, 18, 3, 3, outlineOf(t.earth));
    s.plain(20, 24, 3, 3, outlineOf(t.earth));
  });
  tile([&] {  // 1 earth with stones
    s.plain(0, 0, 30, 30, t.earth);
    s.plain(4, 5, 4, 3, outlineOf(t.earth));
    s.plain(18, 12, 5, 4, lighter(t.earth, 30));
    s.plain(9, 22, 4, 3, outlineOf(t.earth));
  });
  tile([&] {  // 2 plank
    s.box(0, 0, 30, 10, t.wood);
    s.plain(10, 1, 1, 8, outlineOf(t.wood));
    s.plain(21, 1, 1, 8, outlineOf(t.wood));
  });
  tile([&] {  // 3 stone wall: bricks
    s.plain(0, 0, 30, 30, t.stone);
    for (int row = 0; row < 3; ++row) {
      s.plain(0, row * 10, 30, 1, outlineOf(t.stone));
      s.plain(row % 2 ? 7 : 20, row * 10, 1, 10, outlineOf(t.stone));
    }
  });
  tile([&] {  // 4 block
    s.box(0, 0, 30, 30, t.wood);
    s.plain(4, 4, 22, 22, lighter(t.wood, 25));
    s.plain(13, 4, 4, 22, t.wood);
  });
  tile([&] { s.plain(0, 0, 30, 30, t.sky); });  // 5 sky
  tile([&] {  // 6 light sky with a thin streak
    s.plain(0, 0, 30, 30, t.lightSky);
    s.plain(0, 14, 30, 2, lighter(t.lightSky, 12));
  });
  tile([&] {  // 7 hill
    s.plain(0, 0, 30, 30, t.hill);
    s.plain(5, 6, 3, 3, lighter(t.hill, 30));
    s.plain(19, 17, 3, 3, lighter(t.hill, 30));
  });
  tile([&] {  // 8 cloud
    s.plain(0, 0, 30, 30, t.lightSky);
    s.plain(2, 12, 26, 10, 0xFFF8F8FF);
    s.plain(8, 7, 12, 6, 0xFFF8F8FF);
  });
  tile([&] {  // 9 grass tuft
    for (int k = 0; k < 4; ++k) s.plain(6 + k * 5, 18 - (k % 2) * 6, 2, 12 + (k % 2) * 6, t.grass);
  });
  tile([&] {  // 10 flower
    s.plain(14, 14, 2, 16, t.grass);
    s.disc(9, 6, 12, 12, t.glow);
  });
  tile([&] { s.disc(4, 16, 22, 18, t.stone); });  // 11 rock
  tile([&] {  // 12 lit window in a wall
    s.plain(0, 0, 30, 30, t.stone);
    s.box(9, 7, 12, 16, t.glow);
  });
  return s.bytes();
}

}  // namespace datatool
