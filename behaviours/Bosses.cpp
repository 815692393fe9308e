// The squad boss and its squad, the moving block and the duelling boss.
// Each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType29(cActor*) {}
void cActor::updateType33(cActor*) {}
void cActor::updateType36(cActor*) {}
void cActor::updateType60(cActor*) {}
void cActor::updateType61(cActor*) {}
