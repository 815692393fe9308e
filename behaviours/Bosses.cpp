// The duelling boss.
// It does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType29(cActor*) {}
