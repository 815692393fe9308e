#include "actors/ActorLists.h"

#include <cstdint>

namespace actorlists {

namespace {

// Counts every change of the draw list in any application, so a list found in one never
// passes for another's.
uint64_t drawListGeneration = 1;

struct SlotsOfType {
  int type;
  std::vector<int> slots;
};

struct DrawnIndex {
  uint64_t generation = 0;
  std::vector<SlotsOfType> byType;
};

DrawnIndex& drawnIndex() {
  static DrawnIndex index;
  return index;
}

std::vector<int> findSlots(int type) {
  const cGameActorStatics& g = statics<cGameActorStatics>();
  std::vector<int> slots;
  for (int i = 0; g.drawList && i < g.drawCount && i < g.drawList->length; ++i) {
    auto* a = static_cast<cActor*>((*g.drawList)[i]);
    if (a && a->type == type) slots.push_back(i);
  }
  return slots;
}

}  // namespace

void drawListChanged() { ++drawListGeneration; }

const std::vector<int>& drawnSlotsOfType(int type) {
  DrawnIndex& index = drawnIndex();
  if (index.generation != drawListGeneration) {
    index.generation = drawListGeneration;
    index.byType.clear();
  }
  for (const SlotsOfType& found : index.byType)
    if (found.type == type) return found.slots;
  index.byType.push_back({type, findSlots(type)});
  return index.byType.back().slots;
}

}  // namespace actorlists
