/*
 * Owns the program's life from start to end around one global instance. `openDisplay` must have
 * succeeded before `init`, which takes the frame buffer from the display and wraps it in the
 * screen image that the application paints on. `run` starts the MIDlet, stays in its loop until
 * that returns, and then shuts everything down.
 */
#include "platform/ApplicationImpl.h"

#include <cstring>

#include "host/FrameSize.h"
#include "platform/DisplayBackend.h"
#include "platform/Displayable.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/MIDlet.h"
#include "runtime/Application.h"
#include "runtime/Class.h"
#include "runtime/Runnable.h"

namespace {
ApplicationImpl theInstance;
}

ApplicationImpl::ApplicationImpl()
    : application(nullptr), display(nullptr), active(false), framebuffer(nullptr), stackBase(nullptr), volume(0) {}

ApplicationImpl& ApplicationImpl::instance() { return theInstance; }

bool ApplicationImpl::init() {
  application = new Application();
  std::memset(static_cast<void*>(application), 0, sizeof(Application));
  setApplication(application);
  if (!application->init()) return false;

  framebuffer = display->getFramebuffer();
  auto* screen = newObject<ScreenImage>();
  screen->init(host::kFrameWidth, host::kFrameHeight, framebuffer);
  // Starts with a black frame: 800 x 480 pixels of 2 bytes are 768000 bytes.
  std::memset(framebuffer, 0, sizeof(uint16_t) * host::kFrameWidth * host::kFrameHeight);
  application->setScreen(screen);
  return true;
}

void ApplicationImpl::run() {
  application->startApp();
  Object* runnable = application->currentDisplayable;
  // A current displayable that is itself runnable supplies the main loop; otherwise the MIDlet
  // does.
  if (!instanceOf(runnable, ClassIndex::kRunnable)) runnable = application->midlet;
  if (auto* loop = runnable ? static_cast<java_lang_Runnable*>(runnable->getInterface(ClassIndex::kRunnable)) : nullptr)
    loop->run();
  shutdown();
}

// The application closes before the display whose buffer it paints into. Both pointers are nulled,
// so a second call does nothing.
void ApplicationImpl::shutdown() {
  if (application) {
    application->close();
    delete application;
    application = nullptr;
    setApplication(nullptr);
  }
  if (display) {
    display->close();
    delete display;
    display = nullptr;
  }
}
