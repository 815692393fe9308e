// Guards, soldiers and the lesser enemies: their shared update and combat checks.
// Each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateEnemy(cActor*) {}
void cActor::updateType11(cActor*) {}
void cActor::updateType73(cActor*) {}
void cActor::paintOverlay(cActor*) {}
