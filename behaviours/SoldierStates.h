#pragma once
// What the soldier's frame (Soldier.cpp) and its falls, deaths and take-downs (SoldierFalls.cpp)
// share: the checks a state switches on or off for the frame's tail.

class cActor;

namespace soldier {

struct Checks {
  bool strike = true;
  bool prompt = false;
  bool melee = false;
};

enum class Step { kTail, kEnds };

// The step of a fall, death, body or take-down state; false when the state is none of them.
bool stepDownState(cActor* s, Checks& checks, Step& step);

// The kind of soldier: 0, 1, or 2 once it has turned to flee or been finished.
int kind(const cActor* s);

// Half of the flee threshold, under which a calm soldier can be countered.
int halfFleeThreshold();

void spawnEffect(cActor* s, int sprite, int state, int x, int y, int layer);

// The player is thrown back out of an attack; the companion hides meanwhile.
void stunPlayer(cActor* p);

}  // namespace soldier
