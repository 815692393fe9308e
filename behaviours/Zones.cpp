// Hiding places, the grabber, the path shooter and the other small actors.
// Each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType27(cActor*) {}
void cActor::updateType30(cActor*) {}
void cActor::updateType45(cActor*) {}
void cActor::updateType64(cActor*) {}
void cActor::updateType76(cActor*) {}
