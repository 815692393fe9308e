// The heavy guard and the actor overlay painter: each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType73(cActor*) {}
void cActor::paintOverlay(cActor*) {}
