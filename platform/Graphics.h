#pragma once
// Drawing state over a target image: colour, clip rectangle and translation.

#include <cstdint>

#include "runtime/Object.h"

class javax_microedition_lcdui_Image;

class javax_microedition_lcdui_Image : public Object {
 public:
  static constexpr uint16_t kClassIndex = 81;
  javax_microedition_lcdui_Image() : Object(kClassIndex) {}

  // Wraps an external RGB565 buffer (the screen image over the display's frame buffer).
  void wrap(uint16_t* pixels, int width, int height);

  uint16_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;  // pixels per row
};

class javax_microedition_lcdui_Graphics : public Object {
 public:
  static constexpr uint16_t kClassIndex = 80;
  explicit javax_microedition_lcdui_Graphics(javax_microedition_lcdui_Image* target);

  void translate(int dx, int dy);
  int getTranslateX() const { return translateX; }
  int getTranslateY() const { return translateY; }
  void setClip(int x, int y, int w, int h);
  void setColor(int rgb);
  void fillRect(int x, int y, int w, int h);

  javax_microedition_lcdui_Image* image;
  int32_t color = 0;
  int32_t translateX = 0, translateY = 0;
  int32_t clipX = 0, clipY = 0, clipRight = 0, clipBottom = 0;  // right and bottom exclusive
};
