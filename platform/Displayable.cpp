/*
 * Answers size queries with the fixed frame size, not the device screen's.
 */
#include "platform/Displayable.h"

#include "host/FrameSize.h"

int javax_microedition_lcdui_Displayable::getWidth() { return host::kFrameWidth; }

int javax_microedition_lcdui_Displayable::getHeight() { return host::kFrameHeight; }
