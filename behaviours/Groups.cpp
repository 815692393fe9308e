// Platforms and carriers and the rope of handles.
// Each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType40(cActor*) {}
void cActor::updateType43(cActor*) {}
void cActor::updateType51(cActor*) {}
void cActor::updateType69(cActor*) {}
