#pragma once
// The library's canvas: it owns the game loop and the frame timing, turns every paint into one
// call of the game's per-frame routine, and forwards hide and show to the game's pause and resume.

#include <cstdint>

#include "framework/KSLibMath.h"
#include "framework/KSLibPack.h"
#include "framework/KSLibRender.h"
#include "framework/KSLibStream.h"
#include "platform/Displayable.h"
#include "runtime/Runnable.h"
#include "runtime/StaticClass.h"

class IntArray;
class javax_microedition_lcdui_Display;
class javax_microedition_lcdui_Graphics;
class javax_microedition_midlet_MIDlet;
class java_util_Hashtable;

// The game loop's class-wide fields.
struct KSLibLoopStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("KSLib");

  javax_microedition_lcdui_Graphics* graphics;  // what the current frame paints into
  bool paused;
  int32_t gameState;  // the loop runs while it is not negative
  int64_t frameStartTime;
  int32_t screenWidth, screenHeight;
  javax_microedition_lcdui_Display* display;
  bool painting;  // a frame is being painted, or the loop has not started: paint does nothing
  javax_microedition_midlet_MIDlet* midlet;
  int32_t framePeriod;  // ms
  int32_t frameTime;    // ms between the last two painted frames, 0..1000
  int64_t lastPaintTime;
  int32_t frameCounter;

  // The key latch: accumulators, their per-frame copies and the input-block timer. Nothing feeds
  // the accumulators; the game keeps its own key words.
  int32_t keysPressed, keysReleased, keysHeld;
  int32_t framePressed, frameReleased, frameHeld;
  int64_t previousFrameStartTime;
  int32_t inputBlockTimer;

  // Key code to key index, and game-action code to index; built at construction, never read.
  java_util_Hashtable* keyIndexTable;
  java_util_Hashtable* gameActionTable;

  void roots(RootTable& table) { table.add(graphics, display, midlet, keyIndexTable, gameActionTable); }
  void clinit();
};

// The packs, streams, text table, trigonometry and random numbers are KSLib's class-wide
// operations too, kept in classes of their own.
class KSLib : public javax_microedition_lcdui_Canvas,
              public java_lang_Runnable,
              public KSLibPack,
              public KSLibStream,
              public KSLibMath {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("KSLib");

  KSLib(uint16_t classIndex, javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Display* display);

  void* getInterface(int classIndex) override;
  void sizeChanged(int width, int height) override;
  void showNotify() override { resumeGame(); }
  void hideNotify() override { pauseGame(); }
  void paint(javax_microedition_lcdui_Graphics* g) override { paintFrame(g); }

  // Declared here, supplied by the game.
  virtual void runFrame(javax_microedition_lcdui_Graphics* g) = 0;
  virtual void pauseGame() = 0;
  virtual void resumeGame() = 0;

  // The game loop: returns when the game state becomes negative.
  void run() override;
  void paintFrame(javax_microedition_lcdui_Graphics* g);

  static void startGameThread(KSLib* canvas);
  static void updateKeys();
  static void createKeyTables();
  static void initKeyTables();

  // Render requests, translucent fills and RGB drawing (KSLibRender.cpp).
  static void setRenderFlag(int bit, int flag);
  static void clearRenderFlag(int bit, int flag);
  static bool needsBackBuffer();
  static void initBackBuffer();
  static void selectBackBuffer(int n);
  static void prepareFillTile(int argb);
  static void fillAlphaRect(javax_microedition_lcdui_Graphics* g, int x, int y, int w, int h);
  static void drawRGB(javax_microedition_lcdui_Graphics* g, IntArray* argb, int offset, int scanLength, int x, int y,
                      int w, int h, bool processAlpha);
  int64_t lastSleepTime;

 private:
  // Logs and takes a pending java_lang_Exception and ends the game; false when an error stays
  // pending (the loop logs it as it returns).
  static bool endGameOnException();
  void sleepRestOfFrame();
};
