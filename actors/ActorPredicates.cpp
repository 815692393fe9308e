// Small tests and routines the behaviours share.

#include "actors/cActor.h"
#include "game/cGameActorStatics.h"

bool cActor::isFacing(cActor* a, cActor* b) { return a->facing == (b->x >= a->x ? 0 : 1); }

void cActor::clearActorGrid() {
  ObjectArray*& grid = statics<cActorStatics>().soldierGrid;
  for (int32_t r = 0; grid && r < grid->length; ++r) {
    auto* row = static_cast<ObjectArray*>((*grid)[r]);
    for (int32_t i = 0; row && i < row->length; ++i) (*row)[i] = nullptr;
  }
  grid = nullptr;
}

int cActor::difficultyValue(int table) {
  IntArray* values = statics<cActorStatics>().difficultyTables[table];
  int d = statics<cGameActorStatics>().difficulty;
  return values && d >= 0 && d < values->length ? (*values)[d] : 0;
}
