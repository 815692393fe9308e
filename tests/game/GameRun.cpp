/*
 * Starts and stops the game on a headless host over a device folder that is removed after the
 * test, and drives it frame by frame. Input is handed over first, then the virtual clock moves on
 * and a repaint is serviced, so the game runs only when a test asks for a frame. The boot helpers
 * build on one another: sound question, title, main menu. Game state lives in statics that tests
 * read and write between frames, once startGame has set the platform up.
 */
#include "tests/game/GameRun.h"

#include <fstream>
#include <memory>

#include "framework/KSLib.h"
#include "host/Audio.h"
#include "host/headless/HeadlessAudio.h"
#include "game/KastrOMV2.h"
#include "game/SaveRecord.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "platform/ApplicationImpl.h"
#include "promo/Promvex.h"
#include "platform/Displayable.h"
#include "runtime/Application.h"
#include "runtime/Array.h"
#include "runtime/classlib/ResourceArchive.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestWindow.h"
#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/SampleData.h"

void GameRun::SetUp() {
  root = makeDeviceRoot("kastrelo-game");
  installSampleData(root);
  startGame();
}

void GameRun::startGame() {
  // The raw pointer is taken before ownership moves to the installed host. It stays usable for the
  // audio and for frame() until stopGame uninstalls the host.
  auto headless = std::make_unique<host::HeadlessHost>(root);
  host = headless.get();
  host->setClock(1000);
  auto audio = std::make_unique<host::HeadlessAudio>(*host);
  host::install(std::move(headless));
  host::installAudio(std::move(audio));
  applyHeapModeOfEnvironment();
  ApplicationImpl& impl = ApplicationImpl::instance();
  impl.midletFactory = newKastrOMV2;
  // Static, so the address handed to the platform stays valid after this function returns.
  static int stackBase = 0;
  impl.stackBase = &stackBase;
  winapi::WindowHandle window = openTestWindow();
  impl.openDisplay("GDI", window);
  ASSERT_TRUE(impl.init());
  attachTestWindow();
  impl.application->startApp();
  ASSERT_NE(canvas(), nullptr);
  // What the game loop does before its first frame.
  statics<KSLibLoopStatics>().painting = false;
}

void GameRun::stopGame() {
  ApplicationImpl::instance().shutdown();
  closeTestWindow();
  // Audio goes before the host because it was built on a reference to it. The shutdown above comes
  // earlier still, while both are installed.
  host::installAudio(nullptr);
  host::install(nullptr);
  host = nullptr;
}

// The device folder is left alone in between, so files written by the first run are there for the
// second.
void GameRun::restartGame() {
  stopGame();
  startGame();
}

void GameRun::TearDown() {
  stopGame();
  std::filesystem::remove_all(root);
}

cGame* GameRun::canvas() const { return statics<KastrOMV2Statics>().canvas; }
int32_t GameRun::state() const { return statics<KSLibLoopStatics>().gameState; }

void GameRun::frame(uint32_t period) {
  host->advance(period);
  javax_microedition_lcdui_Canvas::serviceRepaints();
}

// The condition is tested only after a frame, so at least one frame is painted even if it already
// holds, and a limit of 0 returns false.
bool GameRun::framesUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    frame();
    if (done()) return true;
  }
  return false;
}

void GameRun::press(int keyCode) {
  ApplicationImpl::instance().application->keyPressed(keyCode);
  ApplicationImpl::instance().application->keyReleased(keyCode);
  frame();  // ends with the roll-over that makes the key this frame's
  frame();
}

// Three frames: the first rolls the press over, the second sees it and rolls the release over, the
// third sees the release.
void GameRun::holdAndRelease(int keyCode) {
  ApplicationImpl::instance().application->keyPressed(keyCode);
  frame();
  ApplicationImpl::instance().application->keyReleased(keyCode);
  frame();
  frame();
}

bool GameRun::waitOutLoading() {
  return framesUntil([] { return statics<KSLibLoopStatics>().frameCounter > 157; }, 200);
}

bool GameRun::loadLevel(int index) {
  // The level is chosen before the change of state that starts loading it. That change also puts
  // frameCounter back to 0, so a high count from an earlier state can't end the wait at once.
  statics<cGameLevelStatics>().level = index;
  cGame::setGameState(GameState::kLevelLoading);
  return waitOutLoading();
}

void GameRun::tap(int x, int y) {
  canvas()->pointerPressed(x, y);
  canvas()->pointerReleased(x, y);
  frame();
  frame();
}

void GameRun::bootToSoundQuestion() {
  ASSERT_TRUE(framesUntil([this] { return state() == GameState::kSoundQuestion; }));
  if (!promotion) statics<PromvexStatics>().enabled = 0;
}

void GameRun::bootToTitle() {
  bootToSoundQuestion();
  press(kDown);  // item 0, yes
  press(kFire);
  ASSERT_EQ(state(), GameState::kMenuScreen);
  press(kFire);  // item 0, the pad
  ASSERT_TRUE(framesUntil([this] { return state() == GameState::kTitle; }, 40));
}

void GameRun::bootToMainMenu() {
  bootToTitle();
  press(kFire);
  ASSERT_TRUE(framesUntil([this] { return state() == GameState::kMainMenu; }, 40));
}

void GameRun::installArchiveWith(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  datatool::ArchiveWriter archive;
  // The given entries go in ahead of the sample ones, so an entry named like a sample file
  // replaces it for the reader.
  for (const auto& [name, bytes] : entries) archive.add(name, bytes);
  std::string error;
  ASSERT_TRUE(datatool::addSampleEntries(archive, KASTRELO_CONTENT_FOLDER, nullptr, error)) << error;
  std::vector<uint8_t> bar = archive.build();
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the cached archive is dropped below.
  std::ofstream(installFolderOf(root) / "data.bar", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bar.data()), static_cast<std::streamsize>(bar.size()));
  statics<ResourceArchiveStatics>().archive = nullptr;
}

void GameRun::endLevel(int32_t level) {
  statics<cGameLevelStatics>().level = level;
  cGame::setGameState(GameState::kLevelResults);
  // The results rows must reach their full height first. Then one key press shows all of them and
  // the next leaves for the main menu.
  ASSERT_TRUE(framesUntil([] { return statics<cGameMenuStatics>().menuItemsHeight == 250; }, 40));
  press(kRightSoftKey);  // every row
  press(kRightSoftKey);
  ASSERT_EQ(state(), GameState::kMainMenu);
}

// Edits the bytes of the game's own record in place, then lets the game save them. No boot happens
// here.
void GameRun::writeSavedGame(const std::function<void(int8_t* record)>& edit) {
  ByteArray* record = statics<cGameActorStatics>().saveRecord;
  edit(record->elements());
  cGame::saveGame(true);
}
