// The grabber, the path shooter and the crowd hiding place.
// Each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType30(cActor*) {}
void cActor::updateType45(cActor*) {}
void cActor::updateType64(cActor*) {}
