#pragma once
// The game's calls into the promotion module, Promvex, in one place, and the module's touch state
// that the canvas's pointer operations feed.

#include <cstdint>

class Object;
class String;
class javax_microedition_lcdui_Graphics;
class javax_microedition_lcdui_Displayable;
class javax_microedition_midlet_MIDlet;

namespace Promotion {

void initialize(javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Displayable* canvas,
                int32_t width, int32_t height, Object* commandOwner);
// The module is usable and offers at least one entry.
bool offersEntries();
void enter(String* loadingText, int32_t index);
void openDirectLink();
// One frame of the promotion screen; true when it is finished.
bool update(int32_t key);
void paint(javax_microedition_lcdui_Graphics* g);

// The screen's touch state, fed by the canvas's pointer operations.
void pointerPressed(int32_t x, int32_t y);
void pointerDragged(int32_t x, int32_t y);
void pointerReleased(int32_t x, int32_t y);

}  // namespace Promotion
