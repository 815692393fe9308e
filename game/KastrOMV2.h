#pragma once
// The game's MIDlet: it makes the game canvas current the first time it starts and again after
// every return from the background.

#include <cstdint>

#include "platform/MIDlet.h"
#include "runtime/StaticClass.h"

class String;
class cGame;

class KastrOMV2 : public javax_microedition_midlet_MIDlet {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("KastrOMV2");

  KastrOMV2();
  void startApp() override;
  void pauseApp() override {}
  void destroyApp(bool unconditional) override;
};

struct KastrOMV2Statics {
  static constexpr uint16_t kClassIndex = classIndexOf("KastrOMV2");

  KastrOMV2* midlet;
  cGame* canvas;     // null until the first start
  String* infoText;  // inserted into the about text; null when the property is absent

  void roots(RootTable& table) { table.add(midlet, canvas, infoText); }
};

// What the program's entry hands to the platform.
javax_microedition_midlet_MIDlet* newKastrOMV2();
