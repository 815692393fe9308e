/*
 * Runs the game thread and paces it. The constructor prepares the shared loop state and starts a
 * thread on the canvas; run then services repaints, and a paint arrives at paintFrame, which
 * latches the keys, measures the frame time and calls the game's runFrame. The painting flag keeps
 * paints out until run has begun and while a frame is in progress, and a negative gameState ends
 * the loop. An exception raised in a frame ends the game through that same state.
 */
#include "framework/KSLib.h"

#include <algorithm>

#include "platform/MIDlet.h"
#include "platform/Thread.h"
#include "runtime/Exceptions.h"
#include "runtime/classlib/Hashtable.h"
#include "runtime/classlib/Integer.h"
#include "runtime/classlib/System.h"

namespace {
constexpr int32_t kMaxFrameTime = 1000;
constexpr int32_t kNoTimeout = 0x7FFFFFFF;
constexpr int32_t kDefaultScreenWidth = 800;
constexpr int32_t kDefaultScreenHeight = 480;
}  // namespace

void KSLibLoopStatics::clinit() {
  screenWidth = kDefaultScreenWidth;
  screenHeight = kDefaultScreenHeight;
  framePeriod = 62;
}

KSLib::KSLib(uint16_t classIndex, javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Display* display)
    : javax_microedition_lcdui_Canvas(classIndex), lastSleepTime(0) {
  KSLibLoopStatics& s = statics<KSLibLoopStatics>();
  // startGameThread returns at once unless the state is negative, so this must come before the
  // call below.
  s.gameState = -1;
  s.painting = true;
  s.midlet = midlet;
  s.display = display;
  if (display) display->setCurrent(this);
  initKeyTables();
  int64_t now = java_lang_System::currentTimeMillis();
  s.lastPaintTime = now;
  lastSleepTime = now;
  startGameThread(this);
  setRandomSeed(java_lang_System::currentTimeMillis());
  s.gameState = 0;
  s.frameCounter = 0;
}

void* KSLib::getInterface(int classIndex) {
  return classIndex == ClassIndex::kRunnable ? static_cast<java_lang_Runnable*>(this) : nullptr;
}

void KSLib::sizeChanged(int width, int height) {
  statics<KSLibLoopStatics>().screenWidth = width;
  statics<KSLibLoopStatics>().screenHeight = height;
}

void KSLib::startGameThread(KSLib* canvas) {
  KSLibLoopStatics& s = statics<KSLibLoopStatics>();
  if (s.gameState >= 0) return;
  s.screenWidth = kDefaultScreenWidth;
  s.screenHeight = kDefaultScreenHeight;
  setRandomSeed(java_lang_System::currentTimeMillis());
  s.gameState = 0;
  if (java_lang_Thread* thread = newObject<java_lang_Thread>(canvas)) thread->start();
}

void KSLib::createKeyTables() {
  statics<KSLibLoopStatics>().keyIndexTable = java_util_Hashtable::create();
  statics<KSLibLoopStatics>().gameActionTable = java_util_Hashtable::create();
}

namespace {
void putKey(java_util_Hashtable* table, int32_t code, int32_t index) {
  table->put(newObject<java_lang_Integer>(code), newObject<java_lang_Integer>(index));
}
}  // namespace

void KSLib::initKeyTables() {
  createKeyTables();
  static constexpr int32_t kDigitIndex[10] = {6, 7, 1, 9, 3, 5, 4, 13, 2, 15};
  java_util_Hashtable* keys = statics<KSLibLoopStatics>().keyIndexTable;
  for (int digit = 0; digit < 10; ++digit) putKey(keys, '0' + digit, kDigitIndex[digit]);
  putKey(keys, '#', 17);
  putKey(keys, '*', 16);
  putKey(keys, -6, 18);
  putKey(keys, -7, 19);
  for (int action = 1; action <= 5; ++action) putKey(statics<KSLibLoopStatics>().gameActionTable, -action, action);
}

bool KSLib::endGameOnException() {
  java_lang_Throwable* pending = getPendingException();
  if (!pending) return true;
  // Anything that is not a java_lang_Exception stays pending, for run to find after
  // serviceRepaints.
  if (!instanceOf(pending, ExceptionClass::kException)) return false;
  // The game ends here: say why, or it looks like a normal quit.
  logException(pending);
  catchException(ExceptionClass::kException);
  statics<KSLibLoopStatics>().gameState = -1;
  return true;
}

void KSLib::run() {
  KSLibLoopStatics& s = statics<KSLibLoopStatics>();
  if (s.display) s.display->setCurrent(this);
  s.painting = false;
  while (s.gameState >= 0) {
    if (s.paused) {
      // lastSleepTime is left behind while paused, moved only if the clock falls below it, so the
      // first frame after a long pause sleeps just 1 ms.
      lastSleepTime = std::min(lastSleepTime, java_lang_System::currentTimeMillis());
      java_lang_Thread::sleep(1);
      continue;
    }
    javax_microedition_lcdui_Canvas::serviceRepaints();
    if (exceptionPending()) {
      if (endGameOnException()) break;
      logException(getPendingException());
      return;
    }
    sleepRestOfFrame();
  }
  statics<KSLibStreamStatics>().textTable = nullptr;
  java_lang_System::gc();
  if (s.midlet) s.midlet->notifyDestroyed();
}

// A tick count that went backwards counts as no elapsed time; a long frame still sleeps 1 ms.
void KSLib::sleepRestOfFrame() {
  int64_t now = java_lang_System::currentTimeMillis();
  lastSleepTime = std::min(lastSleepTime, now);
  // With a 62 ms period, a frame that took 20 ms sleeps 42 and one that took 80 sleeps 1.
  java_lang_Thread::sleep(std::max<int64_t>(1, statics<KSLibLoopStatics>().framePeriod - (now - lastSleepTime)));
  lastSleepTime = java_lang_System::currentTimeMillis();
}

void KSLib::paintFrame(javax_microedition_lcdui_Graphics* g) {
  KSLibLoopStatics& s = statics<KSLibLoopStatics>();
  if (s.paused || s.painting) return;
  s.painting = true;
  // updateKeys must run before the timing below: it saves the old frameStartTime and charges the
  // input-block timer with the previous frame's frameTime.
  updateKeys();

  int64_t now = java_lang_System::currentTimeMillis();
  // Subtracting as unsigned wraps instead of overflowing; the clamp then turns a clock that
  // stepped back into 0 and a 5 s gap into 1000.
  auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(s.lastPaintTime));
  s.frameTime = std::clamp(elapsed, 0, kMaxFrameTime);
  s.frameStartTime = now;
  s.lastPaintTime = now;
  ++s.frameCounter;
  s.graphics = g;

  runFrame(g);
  // With an error still pending, painting stays set and later paints do nothing.
  if (!endGameOnException()) return;
  s.painting = false;
}

void KSLib::updateKeys() {
  KSLibLoopStatics& s = statics<KSLibLoopStatics>();
  s.framePressed = s.keysPressed;
  s.frameReleased = s.keysReleased;
  s.frameHeld = s.keysHeld;
  s.previousFrameStartTime = s.frameStartTime;
  s.keysPressed = 0;
  s.keysReleased = 0;
  // Input is dropped also in the frame where the timer runs out: 100 with 62 ms frames goes to 38,
  // then -24, and both frames see no keys. 0x7FFFFFFF is not counted down and blocks until the
  // timer is set anew.
  if (s.inputBlockTimer > 0) {
    if (s.inputBlockTimer != kNoTimeout) s.inputBlockTimer -= s.frameTime;
    s.keysPressed = s.keysReleased = s.keysHeld = 0;
    s.framePressed = s.frameReleased = s.frameHeld = 0;
  }
}
