#include "tools/datatool/SampleInterface.h"

#include "tools/datatool/SampleSprites.h"
#include "tools/datatool/Sketch.h"

namespace datatool {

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

}  // namespace datatool
