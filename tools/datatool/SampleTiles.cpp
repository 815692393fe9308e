#include "tools/datatool/SampleSprites.h"

#include "tools/datatool/Sketch.h"

namespace datatool {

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
