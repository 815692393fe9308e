// The path shooter.
// Each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType30(cActor*) {}
