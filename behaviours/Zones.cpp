// Hiding places, traps, holding objects, grab bars, path shooters and the other small actors.
// Each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType1(cActor*) {}
void cActor::updateType7(cActor*) {}
void cActor::updateType22(cActor*) {}
void cActor::updateType27(cActor*) {}
void cActor::updateType30(cActor*) {}
void cActor::updateType31(cActor*) {}
void cActor::updateType44(cActor*) {}
void cActor::updateType45(cActor*) {}
void cActor::updateType64(cActor*) {}
void cActor::updateType70(cActor*) {}
void cActor::updateType76(cActor*) {}
