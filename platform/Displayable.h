#pragma once
// What can be current on the display; the game's is always a canvas.

#include "runtime/Object.h"

class javax_microedition_lcdui_Graphics;

class javax_microedition_lcdui_Displayable : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_lcdui_Displayable");
  explicit javax_microedition_lcdui_Displayable(uint16_t classIndex = kClassIndex) : Object(classIndex) {}

  // The canvas operations, in their slot order.
  virtual int getWidth();
  virtual int getHeight();
  virtual void sizeChanged(int, int) {}
  virtual void keyPressed(int) {}
  virtual void keyReleased(int) {}
  virtual void pointerPressed(int, int) {}
  virtual void pointerReleased(int, int) {}
  virtual void pointerDragged(int, int) {}
  virtual void showNotify() {}
  virtual void hideNotify() {}
  virtual void paint(javax_microedition_lcdui_Graphics*) {}
};

class javax_microedition_lcdui_Canvas : public javax_microedition_lcdui_Displayable {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_lcdui_Canvas");
  explicit javax_microedition_lcdui_Canvas(uint16_t classIndex = kClassIndex)
      : javax_microedition_lcdui_Displayable(classIndex) {}

  // Paints one frame through the application and presents it, while the window is active.
  static void serviceRepaints();
};
