/*
 * Drives the real game without a screen or a player. A start prepares a device root, installs a
 * headless host and audio, and brings up the platform and the game's MIDlet; after that time
 * passes only through frame(). Key presses and the boot helpers are built on frame(), and wait for
 * a game state within a limited number of frames. The host pointer is valid only between
 * startProgram and shutDownProgram.
 */
#include "tests/support/HeadlessGame.h"

#include <memory>

#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameLevelStatics.h"
#include "host/Audio.h"
#include "host/headless/HeadlessAudio.h"
#include "platform/ApplicationImpl.h"
#include "platform/Displayable.h"
#include "promo/Promvex.h"
#include "runtime/Application.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestWindow.h"

// `prepare` runs after the sample data is in place, so it can replace or remove files before the
// game sees them.
bool HeadlessGame::start(MidletFactory factory, const std::function<bool(const std::filesystem::path& root)>& prepare) {
  root_ = makeDeviceRoot("kastrelo-play");
  installSampleData(root_);
  if (prepare && !prepare(root_)) return false;
  return startProgram(factory);
}

bool HeadlessGame::restart(MidletFactory factory) {
  shutDownProgram();
  return startProgram(factory);
}

bool HeadlessGame::startProgram(MidletFactory factory) {
  auto headless = std::make_unique<host::HeadlessHost>(root_);
  // Ownership moves to host::install below, so the plain pointer is taken first; the audio also
  // needs the host to exist.
  host_ = headless.get();
  // A fixed starting time keeps virtual time the same from run to run.
  host_->setClock(1000);
  auto audio = std::make_unique<host::HeadlessAudio>(*host_);
  audio->setCaptureLimit(host::HeadlessAudio::kOutputRate);  // nobody listens
  host::install(std::move(headless));
  host::installAudio(std::move(audio));
  applyHeapModeOfEnvironment();
  ApplicationImpl& impl = ApplicationImpl::instance();
  impl.midletFactory = factory;
  static int stackBase = 0;
  impl.stackBase = &stackBase;
  winapi::WindowHandle window = openTestWindow();
  impl.openDisplay("GDI", window);
  if (!impl.init()) return false;
  attachTestWindow();
  impl.application->startApp();
  // What the game loop does before its first frame.
  statics<KSLibLoopStatics>().painting = false;
  return true;
}

void HeadlessGame::shutDownProgram() {
  // The program goes down while its window and host still exist, and the audio goes before the
  // host it refers to.
  ApplicationImpl::instance().shutdown();
  closeTestWindow();
  host::installAudio(nullptr);
  host::install(nullptr);
  host_ = nullptr;
}

void HeadlessGame::stop() {
  shutDownProgram();
  std::error_code ignored;
  // A folder that cannot be removed is ignored and does not throw.
  std::filesystem::remove_all(root_, ignored);
}

int32_t HeadlessGame::state() const { return statics<KSLibLoopStatics>().gameState; }

void HeadlessGame::frame() {
  host_->advance(kFramePeriod);
  javax_microedition_lcdui_Canvas::serviceRepaints();
}

bool HeadlessGame::framesUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    // The frame comes before the check, so at least one is painted even when the condition already
    // holds.
    frame();
    if (done()) return true;
  }
  return false;
}

void HeadlessGame::keyDown(int keyCode) { ApplicationImpl::instance().application->keyPressed(keyCode); }
void HeadlessGame::keyUp(int keyCode) { ApplicationImpl::instance().application->keyReleased(keyCode); }

void HeadlessGame::press(int keyCode) {
  keyDown(keyCode);
  keyUp(keyCode);
  frame();
  frame();
}

bool HeadlessGame::bootToTitle() {
  if (!framesUntil([this] { return state() == GameState::kSoundQuestion; }, 400)) return false;
  // Switched off while the sound question is still up, before the game can move on to the
  // promotion screen.
  statics<PromvexStatics>().enabled = 0;
  press(kDown);  // item 0, yes
  press(kFire);
  press(kFire);  // item 0, the pad
  return framesUntil([this] { return state() == GameState::kTitle; }, 40);
}

bool HeadlessGame::bootToMainMenu() {
  if (!bootToTitle()) return false;
  press(kFire);
  return framesUntil([this] { return state() == GameState::kMainMenu; }, 40);
}

bool HeadlessGame::startLevel(int n) {
  // The level number has to be set before the state change that starts loading it.
  statics<cGameLevelStatics>().level = n;
  cGame::setGameState(GameState::kLevelLoading);
  if (!framesUntil([] { return statics<KSLibLoopStatics>().frameCounter > 157; }, 200)) return false;
  // Unlike press(), the key stays down over a whole frame before it is released.
  keyDown(kFire);
  frame();
  keyUp(kFire);
  frame();
  frame();
  return state() == GameState::kGameplay;
}
