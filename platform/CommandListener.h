/*
 * Declares the single callback through which a listener receives a command and the displayable it
 * belongs to.
 */
#pragma once
// The interface of an object that takes a displayable's commands.

#include "runtime/ClassIdentities.h"

class javax_microedition_lcdui_Command;
class javax_microedition_lcdui_Displayable;

class javax_microedition_lcdui_CommandListener {
 public:
  static constexpr int kClassIndex = classIndexOf("javax_microedition_lcdui_CommandListener");
  virtual void commandAction(javax_microedition_lcdui_Command* command,
                             javax_microedition_lcdui_Displayable* displayable) = 0;

 protected:
  // Protected and not virtual: a listener cannot be deleted through this interface, only as its
  // own type.
  ~javax_microedition_lcdui_CommandListener() = default;
};
