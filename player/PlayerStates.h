#pragma once
// The state handlers of the on-foot player's update, by group, and the key masks and small tests
// they share. Each handler answers whether the update goes on to its tail.

#include <cstdint>

#include "player/cOmbrist.h"

namespace playerstates {

inline constexpr int32_t kUp = 0x4004, kDown = 0x8100, kLeft = 0x1010, kRight = 0x2040, kFire = 0x10020;
inline constexpr int32_t kUpLeft = 0x2, kUpRight = 0x8;  // the digits '1' and '3'
inline constexpr int32_t kGravity = 2048;

// The diagonal in the facing direction and the one behind.
inline int32_t forwardDiagonal(const cActor* p) { return p->facing == 1 ? kUpLeft : kUpRight; }
inline int32_t backwardDiagonal(const cActor* p) { return p->facing == 1 ? kUpRight : kUpLeft; }
// A speed in the facing direction, or against it.
inline int32_t forward(const cActor* p, int32_t speed) { return p->facing == 1 ? -speed : speed; }
inline int32_t backward(const cActor* p, int32_t speed) { return forward(p, -speed); }
// The highest code of the side scan ahead of the player, and behind it.
inline int32_t scanAhead(const cActor* p) { return p->facing == 1 ? p->leftScanCode : p->rightScanCode; }
inline int32_t scanBehind(const cActor* p) { return p->facing == 1 ? p->rightScanCode : p->leftScanCode; }

// On the ground or on a platform actor.
bool supported(const cActor* p);
// The platform actor under the player when it is of `type`, else null.
cActor* platformOfType(int type);
// Holds the last frame once the animation is over.
void holdLastFrame(cActor* p);

// Ground states (PlayerGround.cpp).
bool standing(cOmbrist* p);
bool run(cOmbrist* p);
bool landed(cOmbrist* p);
bool guardStance(cOmbrist* p);
bool struckBack(cOmbrist* p);
bool pushedBack(cOmbrist* p);
bool jumpWindUp(cOmbrist* p);
bool slide(cOmbrist* p);
bool crawl(cOmbrist* p);
bool gettingUp(cOmbrist* p);
bool struggleEnd(cOmbrist* p);
bool crouchTransition(cOmbrist* p);
bool stunned(cOmbrist* p);
bool shortStop(cOmbrist* p);
bool intoNarrowCell(cOmbrist* p);
bool leapLanding(cOmbrist* p);
bool recovery(cOmbrist* p);
bool lowerOverEdge(cOmbrist* p);
bool handBack(cOmbrist* p);

// Jumps, falls and landing (PlayerJumps.cpp).
bool takeOff(cOmbrist* p);
bool airborne(cOmbrist* p);
bool falling(cOmbrist* p);
bool leapCrouch(cOmbrist* p);
bool leap(cOmbrist* p);
bool leapStart(cOmbrist* p);
bool thrownUp(cOmbrist* p);
bool knockedUp(cOmbrist* p);
bool intoPit(cOmbrist* p);
bool fallingOut(cOmbrist* p);
bool dropThrough(cOmbrist* p);
bool dead(cOmbrist* p);

// Combos and finishing blows (PlayerItems.cpp).
bool combo(cOmbrist* p);
bool finishingBlow(cOmbrist* p);

// The chain in flight and on its hook (PlayerChain.cpp).
bool chainThrown(cOmbrist* p);
bool chainSwing(cOmbrist* p);
bool chainAtGuard(cOmbrist* p);

// The wall part of the run: a wall ahead is vaulted, climbed or run up (PlayerWalls.cpp).
enum class WallRun { kStand, kTail, kReturn };  // kStand: the run's standing logic runs instead
WallRun runIntoWall(cOmbrist* p);

// The groups whose states terrain or another actor leads; each answers whether it handles a
// state. Walls, ledges, bars and poles (PlayerWalls.cpp).
bool isWallState(int state);
bool wallState(cOmbrist* p);
// Item attacks of the items 2, 8 and 16 (PlayerItemAttacks.cpp).
bool isItemAttackState(int state);
bool itemAttackState(cOmbrist* p);
// Hiding places, objects, platforms and zones (PlayerObjects.cpp).
bool isObjectState(int state);
bool objectState(cOmbrist* p);
// Leaving a hiding place: the start of state 22, whose flight is the airborne handling.
void leaveHidingPlace(cOmbrist* p);

}  // namespace playerstates
