#include "platform/MIDlet.h"

#include "platform/Displayable.h"
#include "runtime/Application.h"

javax_microedition_lcdui_Display* javax_microedition_lcdui_Display::getDisplay(javax_microedition_midlet_MIDlet*) {
  return newObject<javax_microedition_lcdui_Display>();
}

void javax_microedition_lcdui_Display::setCurrent(javax_microedition_lcdui_Displayable* displayable) {
  getApplication()->currentDisplayable = displayable;
}
