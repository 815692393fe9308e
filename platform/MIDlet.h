#pragma once
// The application model's MIDlet and the Display that makes a displayable current.

#include "runtime/Object.h"

class javax_microedition_lcdui_Displayable;

class javax_microedition_midlet_MIDlet : public Object {
 public:
  static constexpr uint16_t kClassIndex = 94;
  explicit javax_microedition_midlet_MIDlet(uint16_t classIndex = kClassIndex) : Object(classIndex) {}

  virtual void startApp() {}
  virtual void pauseApp() {}
  virtual void destroyApp(bool) {}

  void notifyDestroyed() {}
};

class javax_microedition_lcdui_Display : public Object {
 public:
  static constexpr uint16_t kClassIndex = 77;
  javax_microedition_lcdui_Display() : Object(kClassIndex) {}

  static javax_microedition_lcdui_Display* getDisplay(javax_microedition_midlet_MIDlet* midlet);
  void setCurrent(javax_microedition_lcdui_Displayable* displayable);
};
