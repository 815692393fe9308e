#include "tools/datatool/SampleObjects.h"

#include "tools/datatool/Sketch.h"

namespace datatool {

namespace {

// The batted missile's spark (animation 4 of the hit sparks) harms what it touches: its body is
// a small point on the missile's middle line, just above its lower edge, so that a player who
// bats at the reach of the blow stays clear and one whose body the missile came into is hurt.
constexpr int kHarmfulSparkAnim = 4;
constexpr BankRect kHarmfulPoint = {-3, -8, 6, 6};

// The objects' bank; the animation `pointAnim` (none when -1) gets the harmful point as its body.
std::vector<uint8_t> objectBank(int count, uint32_t colour, int w, int h, bool round, QuickAnims quick, int pointAnim) {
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
      BankRect shape = {-w / 2, -h, w, h};
      s.rects(a == pointAnim ? kHarmfulPoint : shape, shape);
    }
    s.anim(frames, burst || quick.has(a) ? 1 : 3);
  }
  return s.bytes();
}

}  // namespace

std::vector<uint8_t> objectSprite(int count, uint32_t colour, int w, int h, bool round, QuickAnims quick) {
  return objectBank(count, colour, w, h, round, quick, -1);
}

std::vector<uint8_t> hitSparkSprite() { return objectBank(20, kEffectColour, 20, 20, true, {}, kHarmfulSparkAnim); }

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

}  // namespace datatool
