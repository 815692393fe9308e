// frames: pictures of the game for a reader without a display. Runs the real game on the
// headless host with the sample data, plays it with keys as a player would, and writes the
// frames it passes as PNG files into the folder it is given: the two boot splashes, the title
// with its prompt, the main menu, the screens a player reads on the way in (options, level
// select, help's second page, the records, the story), a gameplay frame of the third level with
// the HUD, and its cut-scene's speech bubble; then each of the nine levels played by a knowing
// player's keys, in its frame with the most actors in view, and a frame of each boss fight.
//
//   frames <out folder>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "game/KastrOMV2.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameStatics.h"
#include "tests/game/LevelKeys.h"
#include "tests/support/HeadlessGame.h"
#include "tools/datatool/PngWriter.h"

namespace {

// The level with a trigger zone whose cut-scene speaks, and how far its player walks to it.
constexpr int kSpeechLevel = 2;
constexpr int kWalkFrames = 400;
// Frames from the start of the cut-scene to a speech bubble with its words typed out.
constexpr int kSpeechFrames = 40;

// How long each level is played for its frames, and how long a boss fight runs before its frame.
constexpr int kLevelFrames = 1500;
constexpr int kFightFrames = 60;

HeadlessGame game;

// A frame as an RGB PNG.
bool writeFrame(const std::filesystem::path& file, const host::Frame& f) {
  std::vector<uint32_t> rgb;
  for (uint16_t p : f.pixels)
    rgb.push_back((p >> 11 & 31) * 255 / 31 << 16 | (p >> 5 & 63) * 255 / 63 << 8 | (p & 31) * 255 / 31);
  std::vector<uint8_t> png = datatool::writeRgbPng(f.width, f.height, rgb);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::printf("%s\n", file.c_str());
  return static_cast<bool>(out);
}

// The newest frame as an RGB PNG.
bool writeFrame(const std::filesystem::path& file) { return writeFrame(file, game.host()->frames().back()); }

bool fail(const char* what) {
  std::fprintf(stderr, "frames: %s (game state %d)\n", what, game.state());
  return false;
}

// The boot's two splashes, each once it has been shown a while.
bool splashes(const std::filesystem::path& out) {
  for (int step = 2; step <= 3; ++step) {
    if (!game.framesUntil([step] { return statics<cGameStatics>().stateStep == step; }, 200)) return fail("no splash");
    for (int i = 0; i < 10; ++i) game.frame();
    if (!writeFrame(out / ("splash" + std::to_string(step - 1) + ".png"))) return false;
  }
  return true;
}

// The title on a frame that shows its blinking prompt.
bool title(const std::filesystem::path& out) {
  if (!game.bootToTitle()) return fail("no title");
  game.framesUntil([] { return statics<KSLibLoopStatics>().frameCounter % 10 == 7; }, 20);
  return writeFrame(out / "title.png");
}

// Main menu item `item` chosen (the cursor starts on none), a few frames of the screen it
// opens, then back to the main menu.
bool menuScreen(int item, int turns, const std::filesystem::path& file) {
  for (int i = 0; i <= item; ++i) game.press(HeadlessGame::kDown);
  game.press(HeadlessGame::kFire);
  for (int i = 0; i < 12; ++i) game.frame();
  for (int i = 0; i < turns; ++i) game.press(HeadlessGame::kRight);
  for (int i = 0; i < 6; ++i) game.frame();
  if (!writeFrame(file)) return false;
  game.press(HeadlessGame::kRightSoftKey);
  return game.framesUntil([] { return game.state() == GameState::kMainMenu; }, 40) || fail("no way back");
}

// New game on the first difficulty: the story with its sentence typed out.
bool story(const std::filesystem::path& out) {
  game.press(HeadlessGame::kDown);
  game.press(HeadlessGame::kFire);
  for (int i = 0; i < 10; ++i) game.frame();
  game.press(HeadlessGame::kDown);
  game.press(HeadlessGame::kFire);
  if (!game.framesUntil([] { return game.state() == GameState::kStoryIntro; }, 40)) return fail("no story");
  for (int i = 0; i < 150; ++i) game.frame();
  return writeFrame(out / "story.png");
}

bool screens(const std::filesystem::path& out) {
  if (!splashes(out) || !title(out)) return false;
  game.press(HeadlessGame::kFire);
  if (!game.framesUntil([] { return game.state() == GameState::kMainMenu; }, 40)) return fail("no main menu");
  for (int i = 0; i < 10; ++i) game.frame();
  return writeFrame(out / "menu.png") && menuScreen(2, 0, out / "options.png") &&
         menuScreen(1, 0, out / "levelselect.png") && menuScreen(4, 1, out / "help2.png") &&
         menuScreen(3, 0, out / "records.png") && story(out);
}

bool play(const std::filesystem::path& out) {
  if (!screens(out)) return false;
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

// The listed actors other than the player drawn in the view.
int actorsInView() {
  const cGameCameraStatics& view = statics<cGameCameraStatics>();
  cActor* player = statics<cGameActorStatics>().player;
  int count = 0;
  actorlists::forEachListed([&](cActor* a) {
    if (a == player || !a->sprite || (a->flags & (ActorFlag::kHidden | ActorFlag::kDormant))) return;
    if (a->x >= view.cameraX && a->x < view.cameraX + cGame::kScreenWidth && a->y >= view.cameraY &&
        a->y < view.cameraY + cGame::kScreenHeight + 30)
      ++count;
  });
  return count;
}

// The boss fight of level n under way (and the name of its frame), if the level has one.
const char* fightUnderWay(int n) {
  const cGameActorStatics& a = statics<cGameActorStatics>();
  if (n == 5 && a.player && a.player->type == 25 && actorsInView() > 3) return "formation.png";
  if (n == 7 && a.actorOfType29 && std::abs(a.actorOfType29->x - a.player->x) < 300) return "duelboss.png";
  if (n == 8 && a.leaderActor && a.player->x > SquadBossKeys::kArenaLeft + 100) return "squadboss.png";
  return nullptr;
}

// Level n played by the keys of a player who knows it: the frame with the most actors in view,
// and the boss fight a little after it began.
bool levelFrames(int n, const std::filesystem::path& out) {
  // The level before goes as a player's quitting it does.
  cGame::unloadLevel();
  if (!game.startLevel(n)) return fail("the level does not start");
  LevelKeys keys;
  host::Frame busiest;
  int most = -1, fight = 0;
  for (int i = 0; i < kLevelFrames && (game.state() == GameState::kGameplay || game.state() == GameState::kPopup); ++i) {
    keys.beforeFrame(game.state());
    game.frame();
    int inView = actorsInView();
    if (inView > most) most = inView, busiest = game.host()->frames().back();
    const char* name = fightUnderWay(n);
    if (name && ++fight == kFightFrames && !writeFrame(out / name)) return false;
  }
  return most >= 0 ? writeFrame(out / ("level" + std::to_string(n) + ".png"), busiest) : fail("no level frame");
}

bool levels(const std::filesystem::path& out) {
  for (int n = 0; n < 9; ++n)
    if (!levelFrames(n, out)) return false;
  return true;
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
  bool ok = game.start(newKastrOMV2) && play(out) && levels(out);
  game.stop();
  return ok ? 0 : 1;
}
