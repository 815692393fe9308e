#include "tools/datatool/SampleTraps.h"

#include "tools/datatool/Sketch.h"

namespace datatool {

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

}  // namespace datatool
