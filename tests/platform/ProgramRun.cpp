/*
 * Runs WinMain on a headless host with a scripted MIDlet and canvas supplied through the
 * application's MIDlet factory. SetUp puts the process-wide state into a known condition and
 * installs the host and factory. The MIDlet's startApp then shows the canvas, whose loop goes on
 * for as long as the script's turn function agrees. Both objects write into the fixture's script
 * through one global pointer, so two runs cannot overlap.
 */
#include "tests/platform/ProgramRun.h"

#include <memory>

#include "platform/ApplicationImpl.h"
#include "platform/Displayable.h"
#include "platform/MIDlet.h"
#include "platform/MainWindow.h"
#include "platform/Thread.h"
#include "platform/winapi/CallLog.h"
#include "runtime/Application.h"
#include "runtime/Class.h"
#include "runtime/Runnable.h"
#include "tests/support/TestApplication.h"

namespace {

// Valid from SetUp to TearDown. The factory creates the MIDlet without arguments, so this is how
// it and the canvas reach the script.
ProgramScript* running = nullptr;

void record(std::string call) { running->calls.push_back(std::move(call)); }

class ScriptedCanvas : public javax_microedition_lcdui_Canvas, public java_lang_Runnable {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");
  ScriptedCanvas() : javax_microedition_lcdui_Canvas(kClassIndex) {}

  void* getInterface(int classIndex) override {
    // The cast moves the pointer to the Runnable base, which a plain conversion of this to void*
    // would not do.
    return classIndex == java_lang_Runnable::kClassIndex ? static_cast<java_lang_Runnable*>(this) : nullptr;
  }
  void run() override {
    // With the default script, turn sees 0 to 20 and refuses 20, so the loop sleeps 20 times.
    while (running->turn(running->turns)) {
      ++running->turns;
      javax_microedition_lcdui_Canvas::serviceRepaints();
      java_lang_Thread::sleep(62);
    }
  }
  void keyPressed(int code) override { record("keyPressed " + std::to_string(code)); }
  void keyReleased(int code) override { record("keyReleased " + std::to_string(code)); }
  void pointerPressed(int x, int y) override { record("pointerPressed " + xy(x, y)); }
  void pointerReleased(int x, int y) override { record("pointerReleased " + xy(x, y)); }
  void pointerDragged(int x, int y) override { record("pointerDragged " + xy(x, y)); }
  void showNotify() override { record("showNotify"); }
  void hideNotify() override { record("hideNotify"); }

 private:
  static std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
};

class ScriptedMidlet : public javax_microedition_midlet_MIDlet {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("KastrOMV2");
  ScriptedMidlet() : javax_microedition_midlet_MIDlet(kClassIndex) {}

  void startApp() override {
    record("startApp");
    // A repeated startApp keeps the displayable already shown.
    if (!getApplication()->currentDisplayable)
      javax_microedition_lcdui_Display::getDisplay(this)->setCurrent(newObject<ScriptedCanvas>());
  }
  void pauseApp() override { record("pauseApp"); }
  void destroyApp(bool) override { record("destroyApp"); }
};

}  // namespace

void ProgramRun::SetUp() {
  running = &script;
  root = makeDeviceRoot("kastrelo-run");
  installSampleData(root);
  auto headless = std::make_unique<host::HeadlessHost>(root);
  // The raw pointer is taken first, because the move leaves headless empty.
  host = headless.get();
  host::install(std::move(headless));
  winapi::resetStandIn();
  winapi::callLog().enable(true);
  mainWindow() = MainWindow{};
  ApplicationImpl& impl = ApplicationImpl::instance();
  impl.midletFactory = [] { return static_cast<javax_microedition_midlet_MIDlet*>(newObject<ScriptedMidlet>()); };
  impl.active = false;
  impl.stackBase = nullptr;
}

void ProgramRun::TearDown() {
  // Shutdown comes while running is still set, since any callback it causes would record through
  // that pointer.
  ApplicationImpl::instance().shutdown();
  ApplicationImpl::instance().midletFactory = nullptr;
  winapi::resetStandIn();
  mainWindow() = MainWindow{};
  host::install(nullptr);
  running = nullptr;
  // With an error code, a failed removal does not throw out of the teardown.
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

int ProgramRun::runWinMain() { return WinMain(nullptr, nullptr, L"", 5); }

std::vector<std::string> ProgramRun::callsStartingWith(const std::string& prefix) const {
  std::vector<std::string> found;
  // Searching backwards from position 0 can match only at the start; an empty prefix matches every
  // call.
  for (const std::string& call : script.calls)
    if (call.rfind(prefix, 0) == 0) found.push_back(call);
  return found;
}

void ProgramRun::at(uint32_t tick, host::Event::Type type, int key, int x, int y) {
  host::Event event;
  event.type = type;
  event.key = key;
  event.x = x;
  event.y = y;
  host->schedule(tick, event);
}
