// The platform half of the runtime context: starting the MIDlet, painting, pause and keys.

#include "platform/ApplicationImpl.h"
#include "platform/DisplayBackend.h"
#include "platform/Displayable.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/MIDlet.h"
#include "runtime/Application.h"
#include "runtime/Log.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "runtime/VirtualMemoryManager.h"

// Without a factory `midlet` stays null and nothing starts. The pointer is stored before the
// MIDlet's own `startApp` runs, so code called from there already finds it in the context.
void Application::startApp() {
  ApplicationImpl& impl = ApplicationImpl::instance();
  midlet = impl.midletFactory ? impl.midletFactory() : nullptr;
  logLine("Application::startApp");
  if (midlet) midlet->startApp();
}

void Application::destroyMidlet() {
  if (midlet)
    midlet->destroyApp(true);
  else
    logLine("m_midlet is already NULL.");
}

// The MIDlet is told to end while the screen objects still exist. Only then are the references
// dropped, and the runtime is released last.
void Application::close() {
  logLine("Application::close");
  logLine("Application::destoryMIDlet");
  destroyMidlet();
  midlet = nullptr;
  screenImage = nullptr;
  screenGraphics = nullptr;
  scratchBuffer = nullptr;

  releaseRuntime();
}

// The image must not be null: the new Graphics takes its opening clip from the image's width and
// height.
void Application::setScreen(javax_microedition_lcdui_Image* screen) {
  screenImage = screen;
  logLine("m_screenGraphics");
  screenGraphics = newObject<javax_microedition_lcdui_Graphics>(screen);
}

// Paints the current displayable from a fresh graphics state, so a translation, clip or colour
// left by the last frame does not leak into this one.
void Application::paint() {
  if (currentDisplayable) {
    // Adding the negated offsets brings the translation back to 0, 0. It comes before `setClip`,
    // which adds the translation to its corner.
    screenGraphics->translate(-screenGraphics->getTranslateX(), -screenGraphics->getTranslateY());
    screenGraphics->setClip(0, 0, screenImage->width, screenImage->height);
    screenGraphics->setColor(0xFFFFFF);
    currentDisplayable->paint(screenGraphics);
    // Collects on every second painted frame: the counter goes to 1, then to 2, which runs the
    // collector and resets it to 0.
    if (++paintCounter > 1) {
      objectManager->gc(1);
      paintCounter = 0;
    }
  }
  screenGraphics->setClip(0, 0, screenImage->width, screenImage->height);
}

// The flag makes repeated calls harmless, and `resume` acts only after a pause that got through.
// Without a MIDlet or a displayable nothing is called and the state stays as it is.
void Application::pause() {
  if (paused || !midlet || !currentDisplayable) return;
  midlet->pauseApp();
  currentDisplayable->hideNotify();
  paused = true;
}

void Application::resume() {
  if (!paused || !midlet || !currentDisplayable) return;
  midlet->startApp();
  currentDisplayable->showNotify();
  paused = false;
}

void Application::keyPressed(int keyCode) {
  if (currentDisplayable) currentDisplayable->keyPressed(keyCode);
}

void Application::keyReleased(int keyCode) {
  if (currentDisplayable) currentDisplayable->keyReleased(keyCode);
}

// While the program is inactive the frame is neither painted nor presented, so the call returns at
// once.
void javax_microedition_lcdui_Canvas::serviceRepaints() {
  ApplicationImpl& impl = ApplicationImpl::instance();
  if (!impl.active || !impl.application) return;
  impl.application->paint();
  impl.display->flush();
}
