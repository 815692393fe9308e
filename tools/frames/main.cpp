// frames: pictures of the game for a reader without a display. Runs the real game on the
// headless host with the sample data, plays it with keys as a player would, and writes the
// frames it passes as PNG files into the folder it is given: the title, the main menu, a
// gameplay frame of the third level with the HUD, and its cut-scene's speech bubble.
//
//   frames <out folder>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "framework/KSLib.h"
#include "game/KastrOMV2.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "tests/support/HeadlessGame.h"
#include "tools/datatool/PngWriter.h"

namespace {

// The level with a trigger zone whose cut-scene speaks, and how far its player walks to it.
constexpr int kSpeechLevel = 2;
constexpr int kWalkFrames = 400;
// Frames from the start of the cut-scene to a speech bubble with its words typed out.
constexpr int kSpeechFrames = 40;

HeadlessGame game;

// The newest frame as an RGB PNG.
bool writeFrame(const std::filesystem::path& file) {
  const host::Frame& f = game.host()->frames().back();
  std::vector<uint32_t> rgb;
  for (uint16_t p : f.pixels)
    rgb.push_back((p >> 11 & 31) * 255 / 31 << 16 | (p >> 5 & 63) * 255 / 63 << 8 | (p & 31) * 255 / 31);
  std::vector<uint8_t> png = datatool::writeRgbPng(f.width, f.height, rgb);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::printf("%s\n", file.c_str());
  return static_cast<bool>(out);
}

bool fail(const char* what) {
  std::fprintf(stderr, "frames: %s (game state %d)\n", what, game.state());
  return false;
}

bool play(const std::filesystem::path& out) {
  if (!game.bootToTitle()) return fail("no title");
  for (int i = 0; i < 20; ++i) game.frame();
  if (!writeFrame(out / "title.png")) return false;
  game.press(HeadlessGame::kFire);
  if (!game.framesUntil([] { return game.state() == GameState::kMainMenu; }, 40)) return fail("no main menu");
  for (int i = 0; i < 10; ++i) game.frame();
  if (!writeFrame(out / "menu.png")) return false;
  if (!game.startLevel(kSpeechLevel)) return fail("the level does not start");
  // A few steps in, with the HUD; then on to the zone whose cut-scene speaks.
  game.keyDown(HeadlessGame::kRight);
  for (int i = 0; i < 12; ++i) game.frame();
  if (!writeFrame(out / "gameplay.png")) return false;
  for (int i = 0; i < kWalkFrames && !statics<cGameActorStatics>().cutsceneActor; ++i) game.frame();
  game.keyUp(HeadlessGame::kRight);
  if (!statics<cGameActorStatics>().cutsceneActor) return fail("no cut-scene on the way");
  for (int i = 0; i < kSpeechFrames; ++i) game.frame();
  return writeFrame(out / "speech.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frames <out folder>\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  bool ok = game.start(newKastrOMV2) && play(out);
  game.stop();
  return ok ? 0 : 1;
}
