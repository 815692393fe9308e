#include "tools/datatool/SampleProps.h"

#include "tools/datatool/SampleSprites.h"
#include "tools/datatool/Sketch.h"

namespace datatool {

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

}  // namespace datatool
