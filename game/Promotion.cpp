#include "game/Promotion.h"

namespace Promotion {

void initialize(javax_microedition_midlet_MIDlet*, javax_microedition_lcdui_Displayable*, int32_t, int32_t, Object*) {}
bool offersEntries() { return false; }
void enter(String*, int32_t) {}
void openDirectLink() {}
bool update(int32_t) { return true; }
void paint(javax_microedition_lcdui_Graphics*) {}
void pointerPressed(int32_t, int32_t) {}
void pointerDragged(int32_t, int32_t) {}
void pointerReleased(int32_t, int32_t) {}

}  // namespace Promotion
