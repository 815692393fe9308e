// What the player aims at: the enemy target, the near target and the hook point for the chain,
// the target indicator's animation, and the point chain drawn while the player aims a throw.

#include <algorithm>
#include <initializer_list>
#include <cstdlib>

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"

namespace {

// Picking up a target needs a distance below this, while keeping one also allows the exact value,
// so a target at 1040 px is held but not newly acquired.
constexpr int kTargetRange = 1040;  // px, by cGame::approxDistance
constexpr int kIndicatorSprite = 11;
constexpr int kIndicatorAnim = 41;
constexpr int kAimIndicatorAnim = 29;  // wraps the indicator while the player aims (state 295)
constexpr int kReachLimit = 19;        // reachIndex never exceeds it
// The chain is stored as x, y pairs, so point i sits at indexes 2 * i and 2 * i + 1.
constexpr int kPointCount = cOmbrist::kPointChainLength / 2;

bool stateIn(int s, std::initializer_list<int> states) { return std::find(states.begin(), states.end(), s) != states.end(); }

int distanceBetween(const cActor* a, const cActor* b) { return cGame::approxDistance(b->x - a->x, b->y - a->y); }

// An actor at the same x as the player is neither in front nor behind: it cannot be picked by
// facing, yet an interaction target there is not dropped.
bool isInFront(const cActor* player, const cActor* other) {
  return player->facing == 0 ? other->x > player->x : other->x < player->x;
}

bool isBehind(const cActor* player, const cActor* other) {
  int dx = other->x - player->x;
  return player->facing == 0 ? dx < 0 : dx > 0;
}

bool isSoldierType(int type) { return type == 11 || type == 17 || type == 23 || type == 73; }

bool isEnemyCandidate(const cActor* a) {
  switch (a->type) {
    case 11: case 17: case 23: case 73: case 29: case 9: case 33: case 58:
      return true;
    case 4:
      return a->state == 30;
    default:
      return false;
  }
}

// Candidates the scan never looks at: gone, dormant, dead (their icons go with them) or a
// container not ready to be struck.
bool isSkipped(cActor* a) {
  if (!a || (a->flags & ActorFlag::kDormant)) return true;
  // removeIconIfDead is a test with a side effect, so the type check comes first and leaves other
  // types' icons alone.
  if ((isSoldierType(a->type) || a->type == 9) && cActor::removeIconIfDead(a)) return true;
  return a->type == 4 && a->state != 30;
}

// Boxes hold left, top, right, bottom; `low` 0 gives the middle x and 1 the middle y. With {100,
// 40, 130, 100} the results are 115 and 70.
int boxMiddle(const IntArray* box, int low) { return box ? ((*box)[low] + (*box)[low + 2]) / 2 : 0; }

// Frames of one animation of a bank, 0 for an animation it lacks.
int animFrames(const Brevix* bank, int anim) {
  if (!bank->animFrameCount || anim < 0 || anim >= bank->animFrameCount->length) return 0;
  // The cast reads the stored byte as 0 to 255, so -56 counts as 200 frames.
  return static_cast<uint8_t>((*bank->animFrameCount)[anim]);
}

// The duration in ticks of a frame of an animation; a frame past the animation's end reads as
// its first frame.
int frameTicks(const Brevix* bank, int anim, int frame) {
  int frames = animFrames(bank, anim);
  if (frames == 0) return 0;
  if (frame < 0 || frame >= frames) frame = 0;
  // afTime is one table for the whole bank: an animation whose first frame is 12 has its frame 3
  // at entry 15.
  return static_cast<uint8_t>((*bank->afTime)[(*bank->animFirstFrame)[anim] + frame]);
}

// Step 3 of the per-frame update: whether the enemy target is kept.
bool keepsEnemyTarget(const cOmbrist* player, cActor* target) {
  cActor* gamePlayer = statics<cGameActorStatics>().player;
  // In these states the target is dropped on each update, so the scan that follows chooses afresh.
  if (stateIn(player->state, {268, 291}) || (gamePlayer && gamePlayer->state == 267)) return false;
  // These targets are kept whatever their health or distance; isSpent can still drop them later in
  // the same update.
  if (target->type == 4 || (target->type == 33 && target->mode == 1)) return true;
  if (target->type == 33 && cActor::isScriptRunning(target)) return false;
  return target->health > 0 && distanceBetween(player, target) <= kTargetRange;
}

bool keepsInteractionTarget(cOmbrist* player, cActor* target) {
  if (target->type == 11 && cActor::removeIconIfDead(target)) return false;
  if (distanceBetween(player, target) > kTargetRange || isBehind(player, target)) return false;
  // y grows downwards, so the target is lost once its top lies below the player's feet. A missing
  // box on either side loses it too.
  return player->bodyBox && target->bodyBox && (*player->bodyBox)[3] >= (*target->bodyBox)[1];
}

// Step 6: dead enemies, and targets that the ranged strike has finished with.
bool isSpent(cOmbrist* player, cActor* target) {
  if ((target->type == 11 || target->type == 17 || target->type == 73 || target->type == 9) &&
      cActor::removeIconIfDead(target))
    return true;
  bool struck = target->type == 4 && target->state == 30 && cActor::isFacing(player, target);
  // The end of the strike animation releases the target, except a type-4 one still in state 30
  // that the player faces.
  if (stateIn(player->state, {295, 303}) && cActor::isAnimOver(player) && !struck) return true;
  return (target->type == 4 && target->state != 30) || target->type == 58;
}

// One enemy candidate of the scan; `best` is the distance the next accepted one must beat.
void considerEnemy(cOmbrist* player, cActor* c, int& best) {
  cActorStatics& s = statics<cActorStatics>();
  cActor* gamePlayer = statics<cGameActorStatics>().player;
  bool object = c->type == 4 || c->type == 58;
  if (!object && c->health <= 0) return;
  // Types 4 and 58 skip the health test but can be targeted only while item 16 is current.
  if (object && statics<cOmbristStatics>().currentItem != 16) return;
  if (c->type != 33 && !cActor::isActive(c)) return;
  bool anyDirection = stateIn(player->state, {268, 291});
  if (!anyDirection && !isInFront(player, c)) return;
  int distance = distanceBetween(player, c);
  if (distance >= best) return;
  // This path skips the box, sight and height tests and leaves nearTarget and `best` alone, so
  // among candidates in range the last one in the list ends up as the target.
  if (anyDirection || (gamePlayer && gamePlayer->state == 267)) {
    s.playerTarget = c;
    return;
  }
  if (!player->bodyBox || !c->bodyBox || cActor::isViewBlocked(player, c)) return;
  if (s.playerTarget && s.nearTarget) return;
  // Outside the special states, soldiers in mode 0 or 2 are passed over, and the candidate must be
  // within 30 px of the player's height.
  if (!cActor::isInSpecialState(player)) {
    if (isSoldierType(c->type) && (c->mode == 0 || c->mode == 2)) return;
    if (std::abs(player->y - c->y) > 30) return;
  }
  // Slots are filled when empty and not overwritten. If a type 33 at 500 px is accepted first, it
  // becomes playerTarget and `best` drops to 500; a type 11 at 300 px then becomes nearTarget
  // alone.
  if (!s.playerTarget) s.playerTarget = c;
  if (!s.nearTarget && (isSoldierType(c->type) || c->type == 9)) s.nearTarget = c;
  best = distance;
}

bool isHookInReach(cOmbrist* player, cActor* hook) {
  if (!cActor::isActive(hook) || !isInFront(player, hook) || !player->bodyBox || !hook->bodyBox) return false;
  int distance = distanceBetween(player, hook);
  if (distance >= kTargetRange) return false;
  const IntArray &body = *player->bodyBox, &hookBox = *hook->bodyBox;
  // With params[0] at 1 the hook has its own radius in params[3], and the top of the player's box
  // must not be above the hook's bottom edge.
  if (hook->params && hook->params->length > 3 && (*hook->params)[0] == 1 &&
      (distance >= (*hook->params)[3] || body[1] < hookBox[3]))
    return false;
  return body[3] >= hookBox[1] && !cActor::isViewBlocked(player, hook);
}

}  // namespace

// Old targets are pruned before the scan because the scan mostly fills empty slots; skipping the
// pruning would leave a lost target blocking a new one. nearTarget is rebuilt from nothing on each
// full pass.
void cOmbrist::updateAutoTargets(cOmbrist* player) {
  cActorStatics& s = statics<cActorStatics>();
  if ((player->mode & 0x100) || stateIn(player->state, {250, 278, 279})) {
    s.playerTarget = s.interactionTarget = nullptr;
    return;
  }
  // With a target held in these states the whole update is skipped, so nearTarget and the hook
  // point stay as they were too.
  if (s.playerTarget && stateIn(player->state, {270, 271})) return;
  if (s.playerTarget && !keepsEnemyTarget(player, s.playerTarget)) s.playerTarget = nullptr;
  s.nearTarget = nullptr;
  // A chain in use keeps its hook point whatever happens to it.
  if (s.interactionTarget && !keepsInteractionTarget(player, s.interactionTarget) &&
      !stateIn(player->state, {277, 293, 298}))
    s.interactionTarget = nullptr;
  if (s.playerTarget && isSpent(player, s.playerTarget)) s.playerTarget = nullptr;

  const cGameActorStatics& game = statics<cGameActorStatics>();
  bool hooksWanted = (statics<cOmbristStatics>().ownedItems & 4) && canAimFromState(player, player->state);
  int best = kTargetRange;
  for (int i = 0; game.drawList && i < game.drawCount && i < game.drawList->length; ++i) {
    auto* c = static_cast<cActor*>((*game.drawList)[i]);
    if (isSkipped(c)) continue;
    if (isEnemyCandidate(c)) {
      considerEnemy(player, c, best);
    } else if (c->type == 72 && hooksWanted && !s.interactionTarget && isHookInReach(player, c)) {
      // The first hook in reach ends the scan, so enemies later in the draw list are not
      // considered in this call.
      s.interactionTarget = c;
      return;
    }
  }
}

void cOmbrist::updateTargetIndicator(cOmbrist* player) {
  cActor* target = statics<cActorStatics>().playerTarget;
  Brevix* bank = cGame::getSprite(kIndicatorSprite);
  if (!target || !bank) return;
  int ticks = frameTicks(bank, kIndicatorAnim, player->indicatorFrame);
  if (ticks == 0) return;
  // With a duration of 3, three calls raise the counter to 3 and the fourth advances the frame.
  // The position below is refreshed at that moment too, not on the calls between.
  if (ticks > player->indicatorTime) {
    ++player->indicatorTime;
    return;
  }
  player->indicatorTime = 0;
  // The duration comes from animation 41 even in state 295; just the frame count at which the
  // indicator wraps changes.
  int frames = animFrames(bank, player->state == 295 ? kAimIndicatorAnim : kIndicatorAnim);
  if (++player->indicatorFrame >= frames) player->indicatorFrame = 0;
  player->indicatorX = boxMiddle(target->bodyBox, 0);
  player->indicatorY = boxMiddle(target->bodyBox, 1) - 10;
}

void cOmbrist::updatePointChain(cOmbrist* player) {
  // A complete chain sets wavePhase to 1; the next call resets it to 0 and returns, so a clear
  // chain is rebuilt on every second call.
  if (player->wavePhase != 0) {
    if (++player->wavePhase > 1) player->wavePhase = 0;
    return;
  }
  IntArray* chain = player->pointChain;
  if (!chain || chain->length < kPointChainLength || !player->attackBox) return;
  player->pointCount = 0;
  player->reachIndex = 0;
  // With a direction of 1 or -1 the amplitude swings between 1 and 6: at 6 the sign flips and it
  // falls, at 1 it flips back.
  if (player->waveAmplitude > 5 || player->waveAmplitude < 2) player->waveDirection = -player->waveDirection;
  player->waveAmplitude += player->waveDirection;
  IntArray& points = *chain;
  points[0] = (*player->attackBox)[0];
  points[1] = (*player->attackBox)[1];
  player->pointCount = 1;
  int rise = player->waveAmplitude;
  int forward = player->facing == 0 ? 1 : -1;
  for (int i = 1; i < kPointCount; ++i) {
    // The x step shrinks by one per point and would turn backwards after point 19. Facing 0 from
    // (100, 200) with a rise of 4, point 1 is (118, 196) and point 2 is (135, 192).
    points[2 * i] = points[2 * i - 2] + forward * (kReachLimit - i);
    points[2 * i + 1] = points[2 * i - 1] - rise;
    // From point 37 on the climb per point shrinks by one until it is 0, which flattens the end.
    if (i >= 36) rise = std::max(0, rise - 1);
    ++player->pointCount;
    if (clipPathPointToSight(player, i)) {
      // Blocked: rebuilt on the next call too.
      player->reachIndex = std::min(i, kReachLimit);
      return;
    }
  }
  player->reachIndex = kReachLimit;
  player->wavePhase = 1;
}

// Tests the segment from the point back to the one before it, so the earlier point must already be
// filled in. When blocked, the point is moved to the blocking position and the caller stops there.
bool cOmbrist::clipPathPointToSight(cOmbrist* player, int index) {
  IntArray* chain = player->pointChain;
  if (!chain || index < 0 || 2 * index + 1 >= chain->length) return false;
  int previous = std::max(0, index - 1);
  IntArray& points = *chain;
  if (!cActor::isLineBlocked(player, points[2 * index], points[2 * index + 1], points[2 * previous],
                             points[2 * previous + 1]))
    return false;
  const cActorStatics& s = statics<cActorStatics>();
  // The position is left in shared statics by isLineBlocked, so it is read straight after the
  // call.
  points[2 * index] = s.blockingCellX;
  points[2 * index + 1] = s.blockingCellY;
  return true;
}
