#pragma once
// cGame's class-wide state of the game-state machine and the frame, and the resources loaded at
// boot that every screen draws with: the fonts, the game text table and the interface sprites.

#include <cstdint>

#include "runtime/StaticClass.h"

class Brevix;
class ObjectArray;
class javax_microedition_lcdui_Graphics;
class javax_microedition_lcdui_Image;

struct cGameStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");

  int32_t previousGameState;  // the state before the current one; -1 at start
  int32_t stateStep;          // sub-step of a state, zeroed on every change
  bool redraw;                // repaint the screen's static background next frame
  bool keepKeys;              // the next state change keeps the key words
  bool portraitShown;
  int64_t lastFpsTime;
  bool actorsFrozen;
  bool interrupted;           // an interruption is being handled
  int64_t playFrames;         // frames of play in the current level
  bool altContentFlag;
  javax_microedition_lcdui_Graphics* frameGraphics;  // what the current frame paints into

  Brevix* font;      // titles and labels
  Brevix* textFont;  // body text
  ObjectArray* texts;             // the game text table: text id t >= 1000 is entry t - 1000
  ObjectArray* interfaceSprites;  // Brevix[4]: title, menu background, two element sheets
  Brevix* splash;
  javax_microedition_lcdui_Image* backgroundImage;  // 840 x 510, the menus' and levels' background
  javax_microedition_lcdui_Graphics* backgroundGraphics;
  bool backgroundDirty;

  void roots(RootTable& table) {
    table.add(frameGraphics, font, textFont, texts, interfaceSprites, splash, backgroundImage, backgroundGraphics);
  }
  void clinit();
};
