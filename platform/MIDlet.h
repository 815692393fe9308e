#pragma once
// The application model's MIDlet (application properties from "app.jad", the browser request)
// and the Display that makes a displayable current.

#include <cstddef>
#include <cstdint>

#include "runtime/Object.h"

class String;
class java_util_Hashtable;
class javax_microedition_lcdui_Displayable;

class javax_microedition_midlet_MIDlet : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_midlet_MIDlet");
  explicit javax_microedition_midlet_MIDlet(uint16_t classIndex = kClassIndex);

  // The virtual operations, in their slot order.
  virtual String* getAppProperty(String* key);
  virtual void startApp() {}
  virtual void pauseApp() {}
  virtual void destroyApp(bool) {}

  // Stores every property of a descriptor's bytes (ISO-8859-1).
  void loadAppProperties(const uint8_t* bytes, size_t count);
  // Starts the browser with the address; on success the program ends here, so it returns only
  // false.
  bool platformRequest(String* url);
  // The game loop that calls it ends by itself.
  void notifyDestroyed() {}

  java_util_Hashtable* properties;
};

class javax_microedition_lcdui_Display : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_lcdui_Display");
  javax_microedition_lcdui_Display() : Object(kClassIndex) {}

  // A new Display on every call; they all act the same.
  static javax_microedition_lcdui_Display* getDisplay(javax_microedition_midlet_MIDlet* midlet);
  // Only makes it current: no show, hide or repaint is called. Null leaves nothing current.
  void setCurrent(javax_microedition_lcdui_Displayable* displayable);
};
