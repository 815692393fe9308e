// The actor overlay painter: it does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::paintOverlay(cActor*) {}
