#pragma once
// What the soldier's frame (Soldier.cpp), its falls, deaths and take-downs (SoldierFalls.cpp)
// and the other guards share: the checks a state switches on or off for the frame's tail, and
// the guards' common steps.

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

// Removes the enemy and clears every class-wide slot that names it.
void removeFromLevel(cActor* s);

void spawnEffect(cActor* s, int sprite, int state, int x, int y, int layer);

// The enemy in front of the player holds the action target, and leaves it when no longer there;
// take: it holds it wherever it stands, unless it or a nearer kind of target holds it already.
void claimActionTarget(cActor* s);
void takeActionTarget(cActor* s);

// The sight box, params[9] to [12], placed from its offsets and size in params[15] to [18].
void placeSightBox(cActor* s);

// A calm guard the player can see, or an alerted one facing a player who has noticed it, tells
// the player (event 32); an alerted guard stays awake.
void tellPlayer(cActor* s, cActor* p);

// The player is thrown back out of an attack; the companion hides meanwhile.
void stunPlayer(cActor* p);

}  // namespace soldier
