// The squad boss: a one-screen fight in three phases. Phase 0 runs across the view, calls the
// ground squad and dashes; phase 1 calls the drop squad and teleports to the player's floor zone;
// phase 2 carries the rider, throws its missile and, spent, waits at home for the switch block.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/KSLibMath.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"
#include "runtime/classlib/Random.h"

namespace {

using actorlists::player;

// The boss's states.
constexpr int kStand = 0;
constexpr int kRun = 1;
constexpr int kBackAway = 2;
constexpr int kSquadCalled = 3;
constexpr int kHit = 5;
constexpr int kSpent = 6;
constexpr int kKnockedDown = 7;
constexpr int kVanish = 13;
constexpr int kAppear = 14;
constexpr int kHighThrow = 15;
constexpr int kLevelThrow = 16;
constexpr int kLowThrow = 17;
constexpr int kOpen = 18;
constexpr int kGrazed = 19;
constexpr int kDropHome = 20;
constexpr int kSquadWait = 21;
constexpr int kLanded = 24;
constexpr int kRecovering = 25;
constexpr int kWaitingForBlock = 26;
constexpr int kPoise = 29;
constexpr int kOpenInPhase1 = 32;
constexpr int kAwaitDrop = 34;
constexpr int kCloseIn = 35;
constexpr int kDash = 36;

// Its sub-states.
constexpr int kDormantStep = 0;
constexpr int kDashPending = 1;
constexpr int kSquadOut = 2;
constexpr int kRunCycle = 3;
constexpr int kPhaseChange = 4;
constexpr int kReturn = 5;
constexpr int kTeleport = 6;
constexpr int kMissileStance = 7;
constexpr int kRunHome = 8;
constexpr int kWaitForView = 9;
constexpr int kFirstDrop = 10;
constexpr int kSecondDrop = 11;

// params.
constexpr int kHomeX = 0;
constexpr int kHomeY = 1;
constexpr int kPhase2Cleared = 3;
constexpr int kPhase1Script = 8;
constexpr int kPhase2Script = 9;
constexpr int kKnockDownScript = 10;
constexpr int kTargetX = 11;
constexpr int kTargetY = 12;
// SquadBossFight.cpp writes this same slot through its own constant kBossReflectedHits, so the
// index must change in both files together.
constexpr int kReflectedHits = 13;
constexpr int kSquadCall = 14;
// Counts turns at the view's edge: the second in phase 0 leads to the dash, the third in phase 2
// to the missile stance, and both then set it back to 0.
constexpr int kEdgeArrivals = 15;
constexpr int kZone = 16;
// The highest index plus one. updateType33 checks the array's length against it once, which is why
// param() can index without a test.
constexpr int kParamCount = 17;

// Stands for no squad call due. deploySquad takes one off the slot, so a call stored as 0 turns
// into this value once it is answered.
constexpr int kNoCall = -1;
constexpr int kRunSpeed = 1792;
constexpr int kDashSpeed = 2304;
constexpr int kFastSpeed = 3840;
constexpr int kMissileSpeed = 3840;
constexpr int kEdgeMargin = 15;
constexpr int kDashMargin = 30;
constexpr int kCloseRange = 45;
constexpr int kMusic = 1;

constexpr int kOpenIcon = 8;
constexpr int kMarkerIcon = 104;
constexpr int kIconType = 14;

constexpr int kEffectType = 8;
constexpr int kSparkSprite = 54;
constexpr int kDustSprite = 67;
constexpr int kEffectLayer = 300;

// The player's states the boss reads.
constexpr int kPlayerPushedBack = 8;
constexpr int kPlayerHeavyBlow = 69;

int& param(cActor* b, int i) { return (*b->params)[i]; }

// Facing 0 is right, towards larger x, so a speed of 1792 becomes -1792 for a boss that faces
// left.
int along(const cActor* b, int speed) { return b->facing == 0 ? speed : -speed; }

IntArray* view() { return statics<cGameCameraStatics>().cameraRect; }

// The body's leading edge (facing) or trailing edge has reached the view's edge on that side.
bool atViewEdge(const cActor* b, bool ahead, int margin) {
  // The boxes hold left, top, right, bottom. For a boss facing left (1) with ahead false, both
  // sides of the first test are false, so right is true: the trailing edge of a left-facing body
  // is its right one.
  IntArray* v = view();
  if (!v || !b->bodyBox) return false;
  bool right = (b->facing == 0) == ahead;
  return right ? (*b->bodyBox)[2] >= (*v)[2] - margin : (*b->bodyBox)[0] <= (*v)[0] + margin;
}

bool playerWithin(const cActor* b, int range) {
  cActor* p = player();
  return p && std::abs(p->x - b->x) < range;
}

void enter(cActor* b, int state) { cActor::setAnim(b, state); }

// For states whose step counts b->timer, such as kStand and kOpen, so that the wait starts from
// zero; enter does not reset the timer itself.
void enterTimed(cActor* b, int state) {
  cActor::setAnim(b, state);
  b->timer = 0;
}

void turnAround(cActor* b) { b->facing = b->facing == 0 ? 1 : 0; }

// Once the script runs, updateType33 hands the update to updateScript and skips the boss's own
// step, so a caller should set any sub-state needed afterwards in the same step.
void setAndStartScript(cActor* b, int scriptId) {
  int index = cGame::findScriptIndex(scriptId);
  cActor::setScript(b, index);
  cActor::startScript(b, index);
}

// The drop squad rests in state 13, named kHome in SquadBossFight.cpp; kVanish is used here
// because it has the same number.
bool isSquadHome(cActor* member) { return !member || member->state == kVanish; }

// Every drop-squad member, an empty slot counting as one, waits at home.
bool dropSquadHome() {
  // Without a list the loop does not run and the answer is true, so the boss does not wait for a
  // squad that is not there.
  ObjectArray* drop = statics<cActorStatics>().secondarySquad;
  for (int i = 0; drop && i < drop->length; ++i)
    if (!isSquadHome(static_cast<cActor*>((*drop)[i]))) return false;
  return true;
}

// The squad call of a hit's end: false when the boss goes on to its next step.
bool callSquadIfPending(cActor* b) {
  // deploySquad sets the sub-state to kSquadOut, and with that stepPoise in phase 0 does not go on
  // to the dash. The boss holds its poise until the arriving ground squad puts it in kSquadCalled.
  if (param(b, kSquadCall) == kNoCall) return false;
  cActor::deploySquad(b);
  enterTimed(b, kPoise);
  return true;
}

void requestMusic() {
  if (!statics<cGameSoundStatics>().musicOn || !cGame::isMusicPlaying()) cGame::playSound(kMusic, 1);
}

// The rider shows on the boss only while it runs and throws in phase 2.
void placeRider(cActor* b) {
  cActor* rider = statics<cGameActorStatics>().actorOfType36;
  if (!rider) return;
  bool riding = b->mode == 2 && b->subState != kWaitForView && b->subState != kPhaseChange;
  switch (b->state) {
    case kHit: case kSpent: case kKnockedDown: case kOpen: case kRecovering: case kWaitingForBlock: riding = false; break;
    default: break;
  }
  // A running script makes updateType33 return before this point, so the rider keeps the flags and
  // place it last had until the script ends.
  if (!riding) {
    rider->flags |= ActorFlag::kDormant | ActorFlag::kHidden;
    return;
  }
  rider->flags &= ~(ActorFlag::kDormant | ActorFlag::kHidden);
  rider->x = b->x, rider->y = b->y;
}

// The open-to-blows icon over the boss; the teleport marker stays until the boss vanishes.
void updateIcon(cActor* b) {
  if (b->state == kOpen) {
    cActor::showIcon(b, kOpenIcon, b->x, b->y - 85);
    return;
  }
  cActor* icon = b->icon;
  // The marker is spared here because it must show through the poise before a teleport; stepVanish
  // removes it after the boss has moved.
  if (icon && !(icon->type == kIconType && icon->state == kMarkerIcon)) cActor::removeIcon(b);
}

// Phases 0 and 2: from the player's half of the view, the boss runs at it or backs away first.
void chooseRun(cActor* b) {
  // The boss runs at once when it stands on the player's shorter side. With cameraX 0 and the
  // player at 300, a boss at 100 faces right and runs; one at 600 faces left and first backs away
  // to the right edge, which gives it a longer run-up.
  cActor* p = player();
  if (!p) return;
  bool playerLeftHalf = p->x < statics<cGameCameraStatics>().cameraX + 400;
  bool bossLeft = b->x < p->x;
  b->facing = bossLeft ? 0 : 1;
  enter(b, bossLeft == playerLeftHalf ? kRun : kBackAway);
}

bool waitForView(cActor* b) {
  // Both returns are false, so while it waits the boss neither strikes nor takes blows. Phase 2
  // needs a nonzero cameraZone as well as the boss in view.
  if (!cActor::rectsOverlap(b->bodyBox, view())) return false;
  if (b->mode != 2) {
    b->subState = kDormantStep;
  } else if (statics<cGameCameraStatics>().cameraZone) {
    b->subState = kDormantStep;
    b->timer = 0;
  }
  return false;
}

void stepPhase1Stand(cActor* b) {
  // Entered when a stand in phase 1 has run its 20 frames. The sub-state remembers how far the
  // round has come: first drop, second drop, then the aim at the player's zone. kDormantStep
  // starts the round again.
  switch (b->subState) {
    case kDormantStep:
      b->subState = kFirstDrop;
      enter(b, kAwaitDrop);
      cActor::triggerSquadMembers(b);
      break;
    case kFirstDrop:
      b->subState = kSecondDrop;
      enter(b, kAwaitDrop);
      cActor::triggerSquadMembers(b);
      break;
    case kSecondDrop:
      // The marker is placed from the target params, so the aim has to come first.
      cActor::aimType33AtPlayerZone(b);
      cActor::showIcon(b, kMarkerIcon, param(b, kTargetX), param(b, kTargetY) - 25);
      break;
    default: break;
  }
}

bool stepStand(cActor* b) {
  if (b->subState == kWaitForView) return waitForView(b);
  if (++b->timer < (b->mode == 2 ? 22 : 20)) return true;
  b->timer = 0;
  if (b->mode == 1) {
    stepPhase1Stand(b);
  } else {
    b->subState = kRunCycle;
    chooseRun(b);
  }
  return true;
}

bool stepRunPhase0(cActor* b) {
  if (b->subState == kRunCycle) {
    // On the update in which the boss turns, this step returns false and updateType33 makes no
    // strike, so the strike is made here before the edge test.
    cActor::strikePlayer(b);
    if (atViewEdge(b, true, kEdgeMargin)) {
      turnAround(b);
      if (++param(b, kEdgeArrivals) >= 2) {
        IntArray* history = statics<cActorStatics>().historyX;
        // The whole history is set to the present x before the dash, whose step calls
        // pushPositionHistory, so no older position is left in it.
        for (int k = 0; history && k < history->length; ++k) (*history)[k] = b->x;
        enter(b, kPoise);
        b->subState = kDashPending;
        param(b, kEdgeArrivals) = 0;
      }
      // updateType33 has zeroed vx and the speed below is not reached, so the boss stands still
      // for the update of its turn.
      return false;
    }
  }
  b->vx = along(b, kRunSpeed);
  return true;
}

bool stepRunPhase2(cActor* b) {
  if (b->subState == kRunHome) {
    b->vx = along(b, kRunSpeed);
    int home = param(b, kHomeX);
    // The test depends on the facing that stepSpent chose: the boss counts as home once it has
    // passed the spot, and is then set exactly on it.
    if (b->facing == 0 ? b->x > home : b->x < home) {
      b->x = home;
      enter(b, kWaitingForBlock);
      return false;
    }
    return true;
  }
  if (b->subState == kRunCycle && atViewEdge(b, true, kEdgeMargin)) {
    turnAround(b);
    if (++param(b, kEdgeArrivals) >= 3) {
      cActor::pickType33Stance(b);
      b->subState = kMissileStance;
      param(b, kEdgeArrivals) = 0;
    }
    return false;
  }
  b->vx = along(b, kRunSpeed);
  return true;
}

bool stepRun(cActor* b) {
  switch (b->mode) {
    case 0: return stepRunPhase0(b);
    case 1:
      b->vx = along(b, kRunSpeed);
      if (playerWithin(b, kCloseRange)) {
        enter(b, kStand);
        return false;
      }
      return true;
    default: return stepRunPhase2(b);
  }
}

bool stepBackAway(cActor* b) {
  if (b->mode == 1) return true;
  if (b->subState == kRunCycle && atViewEdge(b, false, kEdgeMargin)) {
    enter(b, kRun);
    return false;
  }
  // It moves against its facing, so it keeps looking at the player's side while it retreats, at
  // -1792 when facing right.
  b->vx = -along(b, kRunSpeed);
  return true;
}

void openPhase(cActor* b, int phase) {
  // The mode is already the new one when stepVanish reads it to pick the script. Callers must go
  // back to prevState before this call, or that would replace kVanish.
  b->subState = kPhaseChange;
  b->mode = phase;
  enter(b, kVanish);
}

bool stepHit(cActor* b) {
  // When prevState is kOpen, the time spent in the hit uses up the opening that stepOpen measures;
  // in phase 1 it does not.
  if (b->mode != 1) ++b->timer;
  if (!cActor::isAnimOver(b)) return true;
  switch (b->mode) {
    case 0:
      // A due squad call goes before the health test. A hit from 555 to 545 with a call pending
      // brings out the squad, and phase 1 waits for a later hit or graze to end. With a squad
      // already out, stepOpen makes the call when the opening runs out.
      if (b->subState != kSquadOut && callSquadIfPending(b)) return false;
      enter(b, b->prevState);
      if (b->health <= 550) openPhase(b, 1);
      break;
    case 1:
      // Set by a heavy blow. The fall home replaces the return to prevState, and the health test
      // is left to a later hit.
      if (b->workFlag3) {
        enter(b, kDropHome);
        b->workFlag3 = 0;
        return false;
      }
      enter(b, b->prevState);
      if (b->health <= 300) {
        openPhase(b, 2);
        param(b, kPhase2Cleared) = 0;
        param(b, kReflectedHits) = 0;
      }
      break;
    default:
      enter(b, b->prevState);
      if (b->health <= 0) enter(b, kSpent);
      break;
  }
  return true;
}

bool stepSpent(cActor* b) {
  if (!cActor::isAnimOver(b)) return true;
  enter(b, kRun);
  // stepRunPhase2 picks its test for having passed home by this facing, so it must point towards
  // home before the run starts.
  b->facing = param(b, kHomeX) < b->x ? 1 : 0;
  b->subState = kRunHome;
  return true;
}

bool stepKnockedDown(cActor* b) {
  // stepStreak in SquadBossFight.cpp reads this timer modulo 20 to send its streaks from the left
  // at 0 and from the right at 10, so it must go on counting here.
  ++b->timer;
  if (!cActor::isAnimOver(b)) return true;
  setAndStartScript(b, param(b, kKnockDownScript));
  b->flags |= ActorFlag::kDormant;
  IntArray* stats = statics<cGameActorStatics>().stats;
  if (stats && stats->length > 0) ++(*stats)[0];
  return true;
}

bool stepVanish(cActor* b) {
  if (!cActor::isAnimOver(b)) return true;
  cActor* p = player();
  switch (b->subState) {
    case kPhaseChange:
      if (b->mode != 0) {
        // The script takes over from here, so the boss does not go on to kAppear. The sub-state
        // makes stepStand hold the new phase back until the boss is in view.
        setAndStartScript(b, param(b, b->mode == 1 ? kPhase1Script : kPhase2Script));
        b->subState = kWaitForView;
        return false;
      }
      break;
    case kTeleport:
      b->x = param(b, kTargetX), b->y = param(b, kTargetY);
      break;
    case kReturn:
      // In phase 1 the boss comes back at the player's x but at its own home height; in phase 2 it
      // returns to its home spot.
      if (b->mode == 1 && p) b->x = p->x, b->y = param(b, kHomeY);
      else if (b->mode == 2) b->x = param(b, kHomeX), b->y = param(b, kHomeY);
      break;
    default: break;
  }
  cActor::removeIcon(b);
  enter(b, kAppear);
  return true;
}

void faceByZone(cActor* b) {
  cActor* p = player();
  switch (param(b, kZone)) {
    case 0: b->facing = 0; break;
    case 2: b->facing = 1; break;
    default:
      if (p) b->facing = b->x < p->x ? 0 : 1;
      break;
  }
}

bool stepAppear(cActor* b) {
  if (!cActor::isAnimOver(b)) return true;
  // After a teleport the boss lands and then opens to blows through kLanded. After a return it
  // stands with kDormantStep, which starts its round again.
  if (b->subState == kTeleport) {
    if (b->mode == 1) faceByZone(b);
    enter(b, kLanded);
  } else if (b->subState == kReturn) {
    b->subState = kDormantStep;
    enter(b, kStand);
  }
  return true;
}

// The missile leaves from the top of the boss's body, at its front edge or, thrown low, its centre.
void launchMissile(cActor* b, cActor* missile) {
  cActor* p = player();
  if (!p || !p->bodyBox || !b->bodyBox) return;
  const IntArray &pb = *p->bodyBox, &bb = *b->bodyBox;
  // The aim is the centre of the player's body box. Here y grows downwards, so a negative dy means
  // the player is higher.
  int tx = (pb[0] + pb[2]) / 2, ty = (pb[1] + pb[3]) / 2;
  int x0 = b->state == kLowThrow ? (bb[0] + bb[2]) / 2 : b->facing == 0 ? bb[2] : bb[0];
  int y0 = bb[1];
  int dx = tx - x0, dy = ty - y0;
  missile->flags &= ~(ActorFlag::kDormant | ActorFlag::kHidden);
  missile->x = x0, missile->y = y0;
  missile->facing = dx <= 0 ? 1 : 0;
  // The missile has just jumped from where it slept, and stepMissileFlight puts it to sleep again
  // if its body box lies outside the view, so the boxes must follow the move.
  cActor::updateRects(missile);
  // A boss whose top is above the player's feet throws level. Animation 3 is the flight that the
  // player's blow can bat back in stepMissileFlight.
  if (bb[1] < pb[3] || y0 == ty) {
    cActor::setAnim(missile, 3);
    missile->vx = dx <= 0 ? -kMissileSpeed : kMissileSpeed;
    missile->vy = 0;
    missile->y += 10;
  } else if ((pb[0] < bb[2] && bb[0] < pb[2]) || x0 == tx) {
    cActor::setAnim(missile, 0);
    missile->vx = 0;
    missile->vy = -kMissileSpeed;
  } else {
    cActor::setAnim(missile, std::abs(dx) < std::abs(dy) ? 1 : 2);
    // dx and dy are both nonzero here, as the tests above took the other cases. The aim is scaled
    // to the missile's speed: for dx 300, dy -400 and a distance of 500, vx is 2304 and vy -3072.
    int d = cGame::approxDistance(dx, dy);
    missile->vx = java::idiv(java::imul(dx, kMissileSpeed), d);
    missile->vy = java::idiv(java::imul(dy, kMissileSpeed), d);
  }
}

// Without a missile nothing flies: the stance ends as when a missile leaves the view.
bool stepThrow(cActor* b) {
  cActor* missile = statics<cActorStatics>().type61Master;
  if (!missile) {
    if (cActor::isAnimOver(b)) enterTimed(b, kStand);
    return true;
  }
  // Frame 3 can last several updates; the dormant test keeps a missile already in flight from
  // being thrown again.
  if (b->frame == 3 && (missile->flags & ActorFlag::kDormant)) launchMissile(b, missile);
  // The boss holds its last frame until the missile leaves the view or hits the player; the
  // missile's own step then sets it back to standing.
  if (cActor::isAnimOver(b)) b->flags |= ActorFlag::kAnimStopped;
  return true;
}

bool stepOpenInPhase1(cActor* b) {
  if (++b->timer < 60) return true;
  if (b->mode == 1) {
    enter(b, kVanish);
    b->subState = kReturn;
    b->timer = 0;
  } else if (b->mode == 2) {
    enter(b, kStand);
    b->subState = kReturn;
    b->y = param(b, kHomeY);
    b->timer = 0;
  }
  return true;
}

bool stepOpen(cActor* b) {
  if (b->mode == 1) return stepOpenInPhase1(b);
  if (++b->timer < (b->mode == 0 ? 60 : 70)) return true;
  if (b->mode == 0) {
    // Calls that fell due while a squad was out are answered when the opening ends, instead of at
    // the end of a hit.
    if (b->subState == kSquadOut && callSquadIfPending(b)) return false;
    b->subState = kDormantStep;
  }
  enterTimed(b, kStand);
  return true;
}

bool stepGrazed(cActor* b) {
  if (!cActor::isAnimOver(b)) return true;
  if (b->mode == 0 && callSquadIfPending(b)) return false;
  enter(b, b->prevState);
  // Grazes that wore it down to the next phase open it as a hit does: otherwise a player held
  // against it grazed it on past zero and the fight never went on.
  if (b->mode == 0 && b->health <= 550) openPhase(b, 1);
  return true;
}

bool stepDropHome(cActor* b) {
  b->vx = 0;
  b->vy = kFastSpeed;
  if (b->y > param(b, kHomeY)) {
    b->y = param(b, kHomeY);
    b->vy = 0;
    // Starts the round of phase 1 again from the first drop.
    b->subState = kDormantStep;
    enter(b, kStand);
  }
  return true;
}

bool stepPoise(cActor* b) {
  ++b->timer;
  if (b->mode == 0) {
    if (b->timer >= 24) {
      b->timer = 0;
      if (b->subState == kDashPending) enter(b, kDash);
    }
  } else if (b->timer >= (b->mode == 1 ? 25 : 10)) {
    // The sub-state is left as it is, because stepVanish reads it to decide where the boss comes
    // back.
    enterTimed(b, kVanish);
  }
  return true;
}

// States 34 and 35 wait for the drop squad to come home; nothing strikes meanwhile.
bool awaitDropSquad(cActor* b) {
  // triggerSquadMembers moves the chosen members out of their home state as soon as the wait
  // begins, so this stays false until they have dropped and gone back.
  if (!dropSquadHome()) return false;
  enterTimed(b, kStand);
  return true;
}

bool stepAwaitDrop(cActor* b) {
  cActor* p = player();
  // Fits kCloseRange exactly: at a distance of 45 the boss closes in, at 44 it stops, so the two
  // states do not swap back and forth on one spot.
  if (p && std::abs(p->x - b->x) > 44) {
    enter(b, kCloseIn);
    cActor::faceTowardsPlayer(b);
    return false;
  }
  return awaitDropSquad(b);
}

bool stepCloseIn(cActor* b) {
  cActor::faceTowardsPlayer(b);
  b->vx = b->facing == 0 ? kFastSpeed : -kRunSpeed;
  if (playerWithin(b, kCloseRange)) {
    enter(b, kAwaitDrop);
    // The speed was set above, before the distance was tested, so it has to be taken back for the
    // boss to stop on this update.
    b->vx = 0;
    return false;
  }
  return awaitDropSquad(b);
}

bool stepDash(cActor* b) {
  b->vx = along(b, kDashSpeed);
  cActor::pushPositionHistory(b);
  if (atViewEdge(b, true, kDashMargin)) {
    enterTimed(b, kOpen);
    // With kSquadOut gone from the sub-state, a hit during this opening can call the squad as soon
    // as it ends.
    b->subState = kDormantStep;
  }
  return true;
}

bool onAnimEnd(cActor* b, int state) {
  if (cActor::isAnimOver(b)) enterTimed(b, state);
  return true;
}

bool recoverOnAnimEnd(cActor* b) {
  if (!cActor::isAnimOver(b)) return true;
  // 300 is also the health at which stepHit opens phase 2. The mode stays as it is, so the boss
  // takes up the same phase again.
  b->health = 300;
  enter(b, kStand);
  b->subState = kDormantStep;
  return true;
}

// The state's step; false when the frame ends with it.
bool stepState(cActor* b) {
  switch (b->state) {
    case kStand: return stepStand(b);
    case kRun: return stepRun(b);
    case kBackAway: return stepBackAway(b);
    case kSquadCalled: return onAnimEnd(b, kSquadWait);
    case kHit: return stepHit(b);
    case kSpent: return stepSpent(b);
    case kKnockedDown: return stepKnockedDown(b);
    case kVanish: return stepVanish(b);
    case kAppear: return stepAppear(b);
    case kHighThrow: case kLevelThrow: case kLowThrow: return stepThrow(b);
    case kOpen: return stepOpen(b);
    case kGrazed: return stepGrazed(b);
    case kDropHome: return stepDropHome(b);
    case kLanded: return onAnimEnd(b, kOpen);
    case kRecovering: case kWaitingForBlock: return recoverOnAnimEnd(b);
    case kPoise: return stepPoise(b);
    case kOpenInPhase1: return stepOpenInPhase1(b);
    case kAwaitDrop: return stepAwaitDrop(b);
    case kCloseIn: return stepCloseIn(b);
    case kDash: return stepDash(b);
    // kSquadWait ends up here: the boss keeps still and can still be touched, until the last
    // attack of the ground squad sets it to kOpen.
    default: return true;
  }
}

// The player's blow glances off and throws it back; its companion hides meanwhile.
void pushPlayerBack() {
  cActor* p = player();
  // A blow can overlap the boss for several updates; without the state test each of them would
  // start the push again.
  if (!p || p->state == kPlayerPushedBack) return;
  cActor::setAnim(p, kPlayerPushedBack);
  if (cActor* companion = statics<cGameActorStatics>().companionActor) companion->flags |= ActorFlag::kHidden;
}

void blowEffects(cActor* b) {
  cActor::create(kEffectType, kSparkSprite, 1, b->facing, b->x, b->y - 40, kEffectLayer);
  if (statics<cGameStatics>().altContentFlag)
    cActor::create(kEffectType, kDustSprite, 0, b->facing, b->x, b->y - 40, kEffectLayer);
}

bool blowInPhase0(cActor* b) {
  switch (b->state) {
    case kRun: case kSquadCalled: case kHit: return false;
    case kOpen:
      blowEffects(b);
      b->health -= 10;
      enter(b, kHit);
      // The answer is kept in params until the hit's animation ends, when stepHit or stepOpen acts
      // on it.
      param(b, kSquadCall) = cActor::checkCounterThresholds(b, 10);
      break;
    // A grazed boss plays its graze out: grazing it again restarted the animation, so a blow
    // that stayed on it held it there for good, its health draining past zero.
    case kSquadWait: case kPoise: case kDash: case kGrazed: pushPlayerBack(); break;
    default:
      pushPlayerBack();
      b->health -= 2;
      enter(b, kGrazed);
      param(b, kSquadCall) = cActor::checkCounterThresholds(b, 2);
      break;
  }
  return true;
}

bool blowInLaterPhases(cActor* b) {
  cActor* p = player();
  bool heavy = p && p->state == kPlayerHeavyBlow;
  // Outside kOpen a blow costs no health in these phases. In kOpenInPhase1 it still plays the hit,
  // whose end may open the next phase.
  if (b->state == kOpen) {
    blowEffects(b);
    b->health -= heavy ? 40 : 10;
    enter(b, kHit);
    if (heavy) b->workFlag3 = 1;
  } else if (b->state == kOpenInPhase1 && b->mode == 1) {
    cActor::create(kEffectType, kDustSprite, 0, b->facing, b->x, b->y - 40, kEffectLayer);
    enter(b, kHit);
  } else if (b->state != kHit && b->state != kDropHome) {
    pushPlayerBack();
  }
  return true;
}

}  // namespace

void cActor::updateType33(cActor* b) {
  b->recomputeBoxes = 1;
  requestMusic();
  if (isScriptRunning(b)) {
    updateScript(b);
    return;
  }
  if (!b->params || b->params->length < kParamCount) return;
  // Speeds do not carry over from the last update: a step that wants the boss to move must set
  // them again, and a state that sets none stands still.
  b->vx = b->vy = 0;
  b->flags |= ActorFlag::kAlwaysAwake;
  placeRider(b);
  updateIcon(b);
  if (!stepState(b)) return;
  // The boss's strike goes first: when it lands, the player's blow is not tested in that update.
  if (!strikePlayer(b)) checkHitType33(b);
}

bool cActor::strikePlayer(cActor* a) {
  cActor* p = player();
  if (!p || !rectsOverlap(a->attackBox, p->bodyBox)) return false;
  onEvent(p, 4, 0, 0, a);
  return true;
}

bool cActor::checkHitType33(cActor* b) {
  cActor* p = player();
  if (!p || !rectsOverlap(p->attackBox, b->bodyBox)) return false;
  return b->mode == 0 ? blowInPhase0(b) : blowInLaterPhases(b);
}

void cActor::deploySquad(cActor* b) {
  cActor* p = player();
  // For a boss at 600 and a player at 900, d is 120 and the members stand at 640, 760 and 880,
  // with the fourth behind the boss at 480. A player to the left mirrors this: 560, 440, 320 and
  // 720.
  int d = p && b->x < p->x ? 120 : -120;
  int first = b->x + d / 3;
  const int xs[4] = {first, first + d, first + 2 * d, b->x - d};
  ObjectArray* squad = statics<cActorStatics>().squad;
  for (int i = 0; squad && i < squad->length && i < 4; ++i) {
    auto* member = static_cast<cActor*>((*squad)[i]);
    if (!member) continue;
    member->x = xs[i];
    member->y = b->y;
    member->flags &= ~(ActorFlag::kDormant | ActorFlag::kHidden);
    // State 4 is kArrive in SquadBossFight.cpp, whose end puts the boss in kSquadCalled.
    setAnim(member, 4);
  }
  --param(b, kSquadCall);
  b->subState = kSquadOut;
  faceTowardsPlayer(b);
}

// One of the first two members stays home, picked at random; the third always drops.
void cActor::triggerSquadMembers(cActor*) {
  java_util_Random* random = statics<KSLibMathStatics>().random;
  // Gives 0 or 1. The lowest int has no positive counterpart in Java's abs, but it is even, so its
  // remainder is still 0.
  int stays = random ? java::irem(java::iabs(random->nextInt()), 2) : 0;
  ObjectArray* drop = statics<cActorStatics>().secondarySquad;
  for (int i = 0; drop && i < drop->length; ++i) {
    auto* member = static_cast<cActor*>((*drop)[i]);
    // State 14 is kAboutToDrop in SquadBossFight.cpp; the member left out stays in its home state,
    // and dropSquadHome does not wait for it.
    if (member && i != stays) setAnim(member, 14);
  }
}
