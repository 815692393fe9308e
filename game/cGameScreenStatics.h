#pragma once
// cGame's screens outside play: boot, title, help, records, about, level select, story intro,
// ending, completion message and the loading screen.

#include <cstdint>

#include "runtime/StaticClass.h"

class BoolArray;
class IntArray;
class ObjectArray;
class String;
class StringBuffer;

struct cGameScreenStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");

  int64_t bootTime;  // start of the current waiting period, ms

  ObjectArray* helpPages;     // String[3]
  IntArray* helpPageScreens;  // screens of each page
  int32_t helpPage;           // screen within the page, from 1
  int32_t helpPageCount;      // total screens
  int32_t helpTextHeight;
  int32_t textScrollPos, textScrollSpeed;
  bool fadingTextShown;  // the about screen runs as the credits
  int32_t endingFade, endingStep;
  String* endingText;
  int32_t recordsDifficulty;

  int32_t levelSelectChoice;  // the level the slide comes from, -1 none
  int32_t levelSelectCount;
  int32_t levelSelectCursor, levelSelectTimer;
  int32_t levelSelectX;
  bool levelSelectLeft;

  String* storyText;
  StringBuffer* storyTyped;
  int32_t storyIndex, storyX, storyY;
  int32_t wipeStep;
  ObjectArray* wipeTriangles;  // int[16][6]: triangles through the screen centre
  IntArray* wipeColours;
  IntArray* wipeCycle;  // int[16] or null: each triangle's colour while state 1 runs

  IntArray* resultWeights;
  IntArray* resultWeights2;
  BoolArray* levelAvailable;
  IntArray* levelTitles;  // game text 1050 + value is the level's chapter title

  int32_t loadingTextShown, loadingTextTick;

  void roots(RootTable& table) {
    table.add(helpPages, helpPageScreens, endingText, storyText, storyTyped, wipeTriangles, wipeColours, wipeCycle,
              resultWeights, resultWeights2, levelAvailable, levelTitles);
  }
  void clinit();
};
