/*
 * Puts up a test screen that exercises drawing, timing, keys and touch. The MIDlet creates one
 * canvas when started, and the canvas then moves and repaints a bouncing box in each runFrame
 * call. Input handlers only store values or change the loop's shared statics, so their effect
 * shows in the next frame drawn.
 */
#include "app/DemoMidlet.h"

#include <cstdio>

#include "framework/KSLib.h"
#include "platform/Graphics.h"
#include "platform/MIDlet.h"
#include "runtime/Class.h"
#include "runtime/String.h"

namespace {

constexpr int kRightSoftKey = -7;
constexpr int kBoxSize = 40;

class DemoCanvas : public KSLib {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");  // where the game canvas will stand

  DemoCanvas(javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Display* display)
      : KSLib(kClassIndex, midlet, display) {}

  void runFrame(javax_microedition_lcdui_Graphics* g) override {
    move();
    // The full 800 by 480 fill must come first: it erases the last frame's box and text, and later
    // drawing goes over it.
    g->setColor(0x102040);
    g->fillRect(0, 0, 800, 480);
    g->setColor(0xF0C020);
    g->fillRect(boxX, boxY, kBoxSize, kBoxSize);
    g->setColor(0xFFFFFF);
    drawText(g, "Kastrelo - Ombrevant 2: runtime test screen", 20, 20);
    char line[96];
    const KSLibLoopStatics& loop = statics<KSLibLoopStatics>();
    // The size limit cuts an overlong line short but still terminates it.
    std::snprintf(line, sizeof line, "frame %d, %d ms; last key %d; touch %d,%d", loop.frameCounter, loop.frameTime,
                  lastKey, touchX, touchY);
    drawText(g, line, 20, 50);
    drawText(g, "Arrows and keys are shown; a touch moves the box; F2 quits.", 20, 440);
  }
  void pauseGame() override { statics<KSLibLoopStatics>().paused = true; }
  void resumeGame() override { statics<KSLibLoopStatics>().paused = false; }

  void keyPressed(int keyCode) override {
    lastKey = keyCode;
    if (keyCode == kRightSoftKey) statics<KSLibLoopStatics>().gameState = -1;
  }
  void pointerPressed(int x, int y) override {
    touchX = x;
    touchY = y;
    // Centres the box on the touch: a press at 400,240 puts its corner at 380,220.
    boxX = x - kBoxSize / 2;
    boxY = y - kBoxSize / 2;
  }

 private:
  // Bounces the box at 200 pixels a second, whatever the frame rate.
  void move() {
    // Multiplying before dividing keeps the fraction of a second: a 40 ms frame gives 8000 / 1000
    // = 8 pixels.
    int step = 200 * statics<KSLibLoopStatics>().frameTime / 1000;
    boxX += dx * step;
    boxY += dy * step;
    if (boxX < 0 || boxX > 800 - kBoxSize) dx = -dx;
    // The limits 80 and 380 keep the bounce between the text lines at 50 and 440.
    if (boxY < 80 || boxY > 420 - kBoxSize) dy = -dy;
  }
  static void drawText(javax_microedition_lcdui_Graphics* g, const char* text, int x, int y) {
    g->drawString(String::create(text), x, y, 0);
  }

  int boxX = 100, boxY = 200, dx = 1, dy = 1;
  // The touch position reads -1,-1 until the first press.
  int lastKey = 0, touchX = -1, touchY = -1;
};

class DemoMidlet : public javax_microedition_midlet_MIDlet {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("KastrOMV2");  // where the game's MIDlet will stand

  DemoMidlet() : javax_microedition_midlet_MIDlet(kClassIndex), canvas(nullptr) {
    Class::registerRefFields(this, {&canvas});
  }
  void startApp() override {
    // A repeated start keeps the existing canvas and its state.
    if (!canvas) canvas = newObject<DemoCanvas>(this, javax_microedition_lcdui_Display::getDisplay(this));
  }

  DemoCanvas* canvas;
};

}  // namespace

javax_microedition_midlet_MIDlet* newDemoMidlet() { return newObject<DemoMidlet>(); }
