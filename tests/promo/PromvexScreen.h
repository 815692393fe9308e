#pragma once
// The promotion screen on a headless host, with the test in the game's part: it initialises the
// module, enters it, and calls update then paint once per frame into an 800 x 480 image.
// Keep a PromvexScreen on the stack: the collector finds its objects there.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Command.h"
#include "platform/Displayable.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/MIDlet.h"
#include "promo/Promvex.h"
#include "runtime/String.h"
#include "tests/support/TestApplication.h"
#include "tools/datatool/AppDescriptor.h"

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 480;

// The archive holding `pack` as the promotion pack, the string pool and an app.jad of
// `properties`; the sample data when `pack` is empty.
class PromvexScreen {
 public:
  PromvexScreen();
  PromvexScreen(const std::vector<uint8_t>& pack, const datatool::Properties& properties);

  PromvexStatics& fields() const { return statics<PromvexStatics>(); }
  void initialize();
  // enter with source `source`, then updates until the first page shows.
  void open(int32_t source = 0);
  // One frame: update with the key, then paint. True when the screen is finished.
  bool frame(int32_t key = 0);
  uint16_t pixel(int x, int y) const;
  std::string text(String* s) const;

  TestApplication app;
  javax_microedition_midlet_MIDlet* midlet;
  javax_microedition_lcdui_Canvas* canvas;
  javax_microedition_lcdui_Image* image;
  javax_microedition_lcdui_Graphics* g;
};

// The RGB565 form of a colour, as the frame holds it.
inline uint16_t rgb565(uint32_t rgb) {
  return static_cast<uint16_t>(((rgb >> 8) & 0xF800) | ((rgb >> 5) & 0x07E0) | ((rgb >> 3) & 0x001F));
}

inline javax_microedition_lcdui_Image* promvexSheet(int k) {
  return static_cast<javax_microedition_lcdui_Image*>((*statics<PromvexStatics>().fontImages)[k]);
}

// A Java String of ASCII text.
inline String* javaText(const std::string& s) { return String::create(s.c_str()); }
