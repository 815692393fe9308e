// Crates, springboards, platforms and targets.
// Each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType15(cActor*) {}
