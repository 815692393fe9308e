#pragma once
// A command of the user interface: its labels, type and priority.

#include "runtime/Object.h"

class String;

class javax_microedition_lcdui_Command : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_lcdui_Command");
  static constexpr int32_t kScreen = 1;
  static constexpr int32_t kBack = 2;
  static constexpr int32_t kOk = 4;
  static constexpr int32_t kItem = 8;

  javax_microedition_lcdui_Command();
  // Both steps can leave a pending exception; the caller checks after construction.
  void init(String* label, int32_t commandType, int32_t priority);
  void init(String* label, String* longLabel, int32_t commandType, int32_t priority);
  void _init_(String* label, int32_t commandType, int32_t priority) { init(label, commandType, priority); }
  void _init_(String* label, String* longLabel, int32_t commandType, int32_t priority) {
    init(label, longLabel, commandType, priority);
  }

  // A null label raises java_lang_NullPointerException.
  void setLabels(String* label, String* longLabel);
  // A type outside 1..8 raises java_lang_IllegalArgumentException.
  void setTypeAndPriority(int32_t commandType, int32_t priority);

  String* label;
  String* longLabel;
  int32_t commandType;
  int32_t priority;
};
