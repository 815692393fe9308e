// Construction from a level record: which record words become which fields and parameters, the
// flags, scripts, class-wide references and companion actors of each type, then the state and
// the boxes.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/Tables.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"

namespace {

// Record word n; a record shorter than its type's rule reads zeros.
struct Record {
  // Borrowed from the level data and possibly null. Only the upper bound is tested on access, so
  // word numbers must not be negative.
  ShortArray* words;
  int operator()(int n) const { return words && n < words->length ? (*words)[n] : 0; }
  // Although const, this writes through to the shared record: later reads of the same words, by
  // this actor or a child, see the new value, cut to 16 bits.
  void set(int n, int value) const {
    if (words && n < words->length) (*words)[n] = static_cast<int16_t>(value);
  }
};

// Element `index` of a class-wide int table, or -1 (no sprite) outside it.
int tableEntry(IntArray* table, int index) {
  return table && index >= 0 && index < table->length ? (*table)[index] : -1;
}

Brevix* recordSprite(const Record& w) {
  const cGameLevelStatics& level = statics<cGameLevelStatics>();
  int type = w(0);
  // Type 67 picks its sprite by word 7, other types by their type number. An index of -1 leaves
  // the actor without a sprite, so rules that use it must test for null.
  int index = type == 67 ? tableEntry(level.type67Sprites, w(7)) : tableEntry(level.spriteOfActorType, type);
  return index == -1 ? nullptr : cGame::getSprite(index);
}

void setParams(cActor* a, int length) { a->params = newIntArray(length); }

// Writes to a missing array or past its end are dropped, so a rule can run to its end even when
// the allocation gave nothing.
void param(cActor* a, int i, int value) {
  if (a->params && i < a->params->length) (*a->params)[i] = value;
}

int paramAt(const cActor* a, int i) { return a->params && i < a->params->length ? (*a->params)[i] : 0; }

void setAndStartScript(cActor* a, int scriptId) {
  // Records carry script ids, while setScript and startScript take the index found here.
  int index = cGame::findScriptIndex(scriptId);
  cActor::setScript(a, index);
  cActor::startScript(a, index);
}

// A child built from the same record under another type word.
cActor* buildChild(cActor* a, const Record& w, int childType) {
  // The child's constructor reads its type from word 0, so the word is overwritten first. It is
  // not restored: after this call use a->type rather than w(0). The child's whole rule runs inside
  // newObject, so childType must be one that builds no child itself, as holds for 26, 48 and 68.
  w.set(0, childType);
  cActor* child = newObject<cActor>(w.words);
  a->child = child;
  return child;
}

void soldierRecord(cActor* a, const Record& w) {
  a->layer = w(17);
  int x = a->x, y = a->y;
  // The layout has 22 slots that other code reads by number. Slots 9 to 12 hold an absolute area
  // as left, right, top, bottom, not in box order; slots 15 to 18 keep the raw offsets and sizes.
  // With x 300, word 12 = -60 and word 14 = 120, slots 9 and 10 become 240 and 360. Slot 13 is the
  // script id, slot 21 the id of the actor released on death.
  a->params = intArrayOf({w(10), 0, -1, x, y, w(7), w(8), w(9), a->type == 73 ? 0 : w(11), x + w(12),
                          x + w(12) + w(14), y + w(13), y + w(13) + w(15), w(16), w(4), w(12), w(13), w(14), w(15),
                          w(18), 0, w(19)});
  int health = cActor::difficultyValue(DifficultyTable::kSoldierHealth);
  // Reads slot 0, so the parameters must be filled before this. A table value of 40 becomes 80 for
  // type 73 or when slot 0 is 1.
  a->health = paramAt(a, 0) == 1 || a->type == 73 ? 2 * health : health;
  if (int script = paramAt(a, 13); script != -1) {
    setAndStartScript(a, script);
    a->scriptActive = 1;
    if (a->scriptFlags) (*a->scriptFlags)[ScriptFlag::kOwnScript] = 1;
  }
  if (w(5) == 33) a->flags |= ActorFlag::kAlwaysAwake;
}

void playerRecord(cActor* a) {
  a->layer = 100;
  a->mode = 2;
  a->health = 3;
  a->params = intArrayOf({0, 0});
  // A fresh array replaces the shared one, so a pointer to the earlier array no longer shows the
  // player's health. Slot 1 takes the saved maximum.
  IntArray* health = newIntArray(2);
  statics<cOmbristStatics>().playerHealth = health;
  if (health) (*health)[1] = statics<cGameActorStatics>().maxLife;
  statics<cOmbristStatics>().fallingOut = 0;
  cActor::createGroundMarker(a, 100);
  cActor::createCompanion(a);
}

void secondFormRecord(cActor* a, const Record& w) {
  a->layer = 202;
  a->vy = -3840;
  a->mode = 2;
  a->health = 3;
  a->offsetX = a->offsetY = -1;
  IntArray* health = newIntArray(2);
  statics<cOmbristStatics>().playerHealth = health;
  // This form starts with a fixed 90 in slot 1 instead of the maxLife used by playerRecord.
  if (health) (*health)[1] = 90;
  // Done last because it overwrites word 0 of the record.
  buildChild(a, w, 26);
}

void triggerZoneRecord(cActor* a, const Record& w) {
  a->layer = 300;
  a->valueC = w(4), a->valueD = w(7), a->valueE = w(8);
  a->groupRow = w(9);
  a->valueA = w(10), a->valueB = w(11);
  a->params = intArrayOf({w(14), w(15), w(16), w(17)});
  a->flags |= ActorFlag::kHidden;
  if (paramAt(a, 3) != -1) a->flags |= ActorFlag::kAlwaysAwake;
  // The script is attached but not started here. It takes state 8, a script id other than -1 in
  // groupRow, and slot 1, which is word 15, below 16.
  if (w(5) == 8 && a->groupRow != -1 && paramAt(a, 1) < 16) {
    cActor::setScript(a, cGame::findScriptIndex(a->groupRow));
    a->flags |= ActorFlag::kCutsceneProof;
  }
  if (w(5) == 9) a->flags |= ActorFlag::kCutsceneProof;
}

void controllerRecord(cActor* a, const Record& w) {
  a->layer = 0;
  a->health = 0;
  a->flags |= ActorFlag::kCutsceneProof;
  // The starting state decides both the length and the meaning of the parameters, so a reader must
  // know the state before indexing them. The listed states return early; only the default case
  // fills the value, link and group fields.
  switch (w(5)) {
    case 2: case 3: a->params = intArrayOf({w(4), w(12), w(13), w(14)}); return;
    case 10: a->params = intArrayOf({w(11), w(12), w(13), w(14), w(15)}); return;
    // Word 0 is the record's own type, so the slot holds 10.
    case 11: a->params = intArrayOf({w(0)}); return;
    case 24: a->mode = w(11); return;
    case 28: case 43: a->params = intArrayOf({0}); return;
    case 30: a->params = intArrayOf({w(12), w(13), w(14), w(15), w(16), w(17), w(18)}); return;
    case 31: a->params = intArrayOf({w(4), w(11), w(13), w(14), w(15)}); return;
    case 34:
      a->params = intArrayOf({w(11)});
      a->flags |= ActorFlag::kAlwaysAwake;
      return;
    case 39:
      if (!(a->flags & ActorFlag::kDormant)) a->flags |= ActorFlag::kAlwaysAwake;
      return;
    default:
      a->valueC = w(4), a->valueD = w(11), a->linkedId = w(12), a->valueG = w(13);
      a->groupRow = w(14), a->group = w(15);
  }
}

void iconRecord(cActor* a, const Record& w) {
  a->layer = 200;
  a->valueA = w(7), a->valueC = w(8), a->linkedId = w(11);
  a->flags |= ActorFlag::kCutsceneProof;
  if (a->linkedId != -1 || (a->flags & ActorFlag::kDormant)) a->flags |= ActorFlag::kHidden;
  // Handled after the hiding above because 999 must clear the kHidden flag that a link or dormancy
  // has just set. 888 hides the actor even without a link, and 1 leaves its visibility as decided.
  if (w(4) == 999) {
    a->mode = 999;
    a->flags = (a->flags | ActorFlag::kAlwaysAwake) & ~ActorFlag::kHidden;
  } else if (w(4) == 888) {
    a->mode = 888;
    a->flags |= ActorFlag::kHidden;
  } else if (w(4) == 1) {
    a->mode = 1;
  }
}

void crateRecord(cActor* a, const Record& w) {
  a->layer = w(7);
  int s = w(5);
  // States 6 and 8 get four slots; 9 and 10 get eight, with slot 4 at -1. Other states leave here
  // without parameters. Slots 1 and 2 remember the starting position.
  if (s == 6 || s == 8) setParams(a, 4);
  else if (s == 9 || s == 10) setParams(a, 8), param(a, 4, -1);
  else return;
  param(a, 0, w(8)), param(a, 1, a->x), param(a, 2, a->y), param(a, 3, 0);
}

// Fills the projectile pool with members made at the record actor; slot 0 may be kept for it.
void fillProjectilePool(cActor* a, int firstSlot, int state) {
  cGameActorStatics& game = statics<cGameActorStatics>();
  // The pool is made once, by the first record that needs it. A later record fills the same array
  // and replaces the members from firstSlot on.
  if (!game.projectilePool) {
    ObjectArray* pool = newObjectArray(cActor::kClassIndex, game.projectilePoolSize);
    game.projectilePool = pool;
  }
  ObjectArray* pool = game.projectilePool;
  int sprite = tableEntry(statics<cGameLevelStatics>().spriteOfActorType, a->type);
  for (int i = firstSlot; pool && i < pool->length; ++i) {
    cActor* member = cActor::spawn(a, a->type, sprite, state, 200);
    // A failed spawn ends the filling and leaves the remaining slots as they were, so users of the
    // pool must expect null members.
    if (!member) return;
    // Members copy the record actor's flags as they are now, so callers set kHidden and the like
    // before calling.
    member->flags = a->flags;
    member->groupRow = -1;
    (*pool)[i] = member;
    cGame::addActor(member);
  }
}

void itemRecord(cActor* a, const Record& w) {
  a->layer = 200;
  if (w(5) == 1) {
    a->flags |= ActorFlag::kHidden;
    // Filling starts at slot 1 because the record actor itself becomes member 0 below, and so gets
    // the same groupRow of -1 as the others.
    fillProjectilePool(a, 1, 1);
    ObjectArray* pool = statics<cGameActorStatics>().projectilePool;
    if (pool && pool->length > 0) (*pool)[0] = a;
    a->groupRow = -1;
  } else if (w(5) >= 31 && w(5) <= 33) {
    a->layer = -1;
  }
}

void projectileRecord(cActor* a, const Record& w) {
  a->layer = 200;
  a->health = w(7);
  if (w(5) != 0) return;
  a->flags |= ActorFlag::kHidden | ActorFlag::kCutsceneProof;
  // The pool starts at slot 0: this record actor only supplies the pattern and is not a member.
  fillProjectilePool(a, 0, 0);
}

void groupLeaderRecord(cActor* a, const Record& w) {
  if (w(5) > 1) return;
  a->layer = w(8);
  a->mode = 0, a->subState = 0;
  a->health = w(7);
  setParams(a, 19);
  // Words 9 to 23 go to slots 0 to 14; slots 15 to 18 are not filled from the record.
  for (int i = 0; i <= 14; ++i) param(a, i, w(9 + i));
  // The child reads its state from the same record, so word 5 is 0 while it is built. It is then
  // set to 1 because applyRecord passes word 5 to setAnim after this rule: the leader starts in
  // state 1 whether the record said 0 or 1.
  w.set(5, 0);
  buildChild(a, w, 48);
  w.set(5, 1);
}

void pathShooterRecord(cActor* a, const Record& w) {
  a->layer = 100;
  a->health = 300;
  setParams(a, 15);
  param(a, 0, w(4));
  // Words 7 to 20 go to slots 1 to 14.
  for (int i = 1; i <= 14; ++i) param(a, i, w(6 + i));
  if (paramAt(a, 9) == 0) {
    param(a, 10, 1);
  } else if (paramAt(a, 9) == 1) {
    if (paramAt(a, 8) == 0) param(a, 8, 3);
    param(a, 10, 1), param(a, 11, 1), param(a, 12, 0);
  }
  // Must follow the block above. With slots 8 and 9 both 1, that block first sets slots 10, 11 and
  // 12 to 1, 1 and 0, and only then does slot 9 drop to 0; in the other order slots 11 and 12
  // would keep the record's values.
  if (paramAt(a, 8) == 1 && paramAt(a, 9) == 1) param(a, 9, 0);
  a->timer = paramAt(a, 6);
  // Copied after the adjustments, so the fields match the final slots and not the raw record
  // words.
  a->valueA = paramAt(a, 11), a->valueD = paramAt(a, 12), a->valueE = paramAt(a, 14);
  if (paramAt(a, 0) == 0) return;
  a->layer = a->type == 30 ? 99 : -1;
  // The child took its facing from bit 0 of the shared word 6, so it is reset here. Only a nonzero
  // slot 0 gets this far.
  if (cActor* child = buildChild(a, w, 68)) child->facing = 0;
}

// The end of a type-60 block's travel: the first solid cell in its direction.
int travelEnd(cActor* a, int s) {
  int col = a->x / 30, row = a->y / 30;
  if (s == 14 || s == 15) {
    int step = s == 15 ? -1 : 1;
    while (col >= 0 && col < statics<cGameLevelStatics>().mapWidth && cGame::getTile(col, row - 1) < 12) col += step;
    // The result is the near edge of the cell that stopped the search. Moving left from x 200
    // (column 6) with a solid cell in column 2 gives 2 * 30 + 30 = 90; with none, the search ends
    // at column -1 and gives 0. Moving right needs no added width.
    return col * 30 + (s == 15 ? 30 : 0);
  }
  // Above row 0 a scrolling level reads open cells: the search stops at the top row.
  int step = s == 9 ? -1 : 1;
  while (row > 0 && row < statics<cGameLevelStatics>().mapHeight && cGame::getTile(col, row) < 12) row += step;
  // Moving up, a solid cell in row 3 gives its bottom edge, 120; a column open to the top ends at
  // row 0 and gives 30. Moving down gives the cell's top edge.
  return row * 30 + (s == 9 ? 30 : 0);
}

void movingBlockRecord(cActor* a, const Record& w) {
  int s = w(5);
  a->layer = 1;
  setParams(a, 6);
  param(a, 0, w(7)), param(a, 1, w(4)), param(a, 2, w(8)), param(a, 4, 0);
  if (s == 9 || s == 16 || s == 10 || s == 17) a->flags |= ActorFlag::kSolid;
  bool vertical = s == 9 || s == 16;
  // Slot 3 is the start of the travel and slot 5 its end, both on the axis of movement: y for
  // states 9 and 16, x for the rest.
  param(a, 3, vertical ? a->y : a->x);
  if (vertical && w(9) == 1) param(a, 4, 2);
  param(a, 5, paramAt(a, 3));
  // The end equals the start unless it is searched for: always for vertical blocks, and for states
  // 14 and 15 only when slot 1 is negative. Slots 1 and 3 must be set by now.
  if (((s == 14 || s == 15) && paramAt(a, 1) < 0) || vertical) param(a, 5, travelEnd(a, s));
  // Overrides the layer of 1 given above. Slot 4 is 2 only for a vertical block whose word 9 is 1.
  if (s == 6 || s == 11 || s == 13 || paramAt(a, 4) == 2) {
    a->layer = 0;
    a->flags |= ActorFlag::kAlwaysAwake;
  }
  if (s >= 11 && s <= 15) a->timer = paramAt(a, 2);
}

// The first null slot of a class-wide table, or -1 when all are taken.
int freeSlot(ObjectArray* slots) {
  for (int i = 0; slots && i < slots->length; ++i)
    if (!(*slots)[i]) return i;
  return -1;
}

void squadRecord(cActor* a, const Record& w) {
  cActorStatics& s = statics<cActorStatics>();
  int state = w(5);
  setParams(a, 5);
  // Slot 0 records the role, 0 to 5, that the starting state selects, so it can still be told once
  // the state has changed.
  if (state == 4) {
    param(a, 0, 0);
    // The actor goes dormant and hidden only if it got a place; with the table full it stays as
    // the record made it.
    if (int slot = freeSlot(s.squad); slot >= 0) {
      (*s.squad)[slot] = a;
      a->flags |= ActorFlag::kDormant | ActorFlag::kHidden;
    }
  } else if (state == 0) {
    param(a, 0, 1);
    // There is one master reference, so the last state-0 record built holds it.
    s.type61Master = a;
    a->flags |= ActorFlag::kDormant | ActorFlag::kHidden;
  } else if (state == 13) {
    param(a, 0, 2), param(a, 1, a->x), param(a, 2, a->y);
    a->layer = 200;
    a->flags |= ActorFlag::kAlwaysAwake;
    if (int slot = freeSlot(s.secondarySquad); slot >= 0) (*s.secondarySquad)[slot] = a;
  } else if (state >= 22 && state <= 26) {
    param(a, 0, 3), param(a, 3, state), param(a, 4, 0);
    a->flags |= ActorFlag::kAlwaysAwake;
    a->layer = 0;
  } else if (state >= 19 && state <= 21) {
    param(a, 0, 4);
  } else if (state == 27 || state == 28) {
    param(a, 0, 5), param(a, 3, state), param(a, 4, 0);
    a->flags |= ActorFlag::kAlwaysAwake;
    a->layer = 200;
  }
}

void platformRecord(cActor* a, const Record& w) {
  a->layer = w(9);
  int s = w(5);
  a->flags |= ActorFlag::kCutsceneProof;
  if (s == 14 || s == 19) {
    a->params = intArrayOf({w(8), w(10)});
    // State 14 counts from word 8 and state 19 from word 10; both words stay in the slots.
    a->timer = paramAt(a, s == 14 ? 0 : 1);
    a->flags |= ActorFlag::kAlwaysAwake;
  } else if (s >= 6 && s <= 10) {
    a->params = intArrayOf({w(8), w(8)});
  } else {
    a->params = intArrayOf({w(7)});
  }
  if (w(4) == 999) a->mode = 999;
}

void targetRecord(cActor* a, const Record& w) {
  a->layer = w(8);
  // Despite its name this is a sprite index, the same lookup recordSprite makes for type 67. A
  // word 7 outside the table gives -1 and matches none of the tests below.
  int variant = tableEntry(statics<cGameLevelStatics>().type67Sprites, w(7));
  if (variant == 39 && w(5) == 12) {
    a->params = intArrayOf({w(7), w(4)});
  } else {
    setParams(a, 2);
    param(a, 0, w(7));
  }
  if (variant == 41 || (variant == 39 && w(5) == 28)) a->flags |= ActorFlag::kAlwaysAwake;
}

void burstRecord(cActor* a, const Record& w) {
  // Parks the actor far outside the map; the record's position is not used as its place.
  a->x = a->y = -999;
  setParams(a, 5);
  param(a, 4, w(8));
  a->flags |= ActorFlag::kAlwaysAwake | ActorFlag::kCutsceneProof;
  ObjectArray* ambient = statics<cGameActorStatics>().ambientActors;
  if (int slot = freeSlot(ambient); slot >= 0) (*ambient)[slot] = a;
  // The animation is started here because applyRecord leaves type 70 out of its own setAnim call.
  cActor::setAnim(a, 0);
}

void containerRecord(cActor* a, const Record& w) {
  a->layer = w(11);
  a->valueA = w(4), a->valueC = w(5), a->valueD = w(7), a->valueE = w(8), a->valueB = w(9), a->valueG = w(10);
  a->activeRange = 2;
  // Adds the container's count from word 9 to a running total that types 28 and 74 also raise, by
  // one each.
  if (w(5) == 5 || w(5) == 7) statics<cGameActorStatics>().itemsTotal += a->valueB;
  if (w(5) == 33) {
    a->mode = 0;
    // Scales by 256, as the fine coordinates are: 3 becomes 768.
    a->valueG <<= 8;
  }
}

void lesserEnemyRecord(cActor* a, const Record& w) {
  a->layer = w(13);
  a->groupRow = w(4);
  a->health = cActor::difficultyValue(DifficultyTable::kLesserHealth);
  a->valueD = w(2), a->valueA = w(7), a->valueB = w(8), a->linkedId = w(9);
  setParams(a, 22);
  // Slot 21 is the id that releaseLinkedByIdOnDeath looks up, with -1 for none. The 22 slots match
  // the soldier layout, so shared code can use the same numbers.
  param(a, 1, 0), param(a, 2, -1), param(a, 21, w(14));
}

void squadBossRecord(cActor* a, const Record& w) {
  a->layer = 99;
  a->health = 1000, a->valueD = 1000, a->valueE = 0, a->subState = 9;
  setParams(a, 17);
  param(a, 8, w(7)), param(a, 9, w(8)), param(a, 10, w(9));
  // Words 10 to 13 go to slots 4 to 7, while words 7 to 9 went to slots 8 to 10 above.
  for (int i = 4; i <= 7; ++i) param(a, i, w(6 + i));
  statics<cGameActorStatics>().leaderActor = a;
}

void duelBossRecord(cActor* a, const Record& w) {
  a->layer = 100;
  a->health = 1800, a->valueA = a->valueB = 2, a->timer = 30, a->valueD = 30, a->valueE = 60;
  a->params = intArrayOf({w(4), w(7), w(8), 0, 0});
  statics<cGameActorStatics>().actorOfType29 = a;
  // The flags are class-wide and outlive the actor, so values from an earlier fight would
  // otherwise carry into this one.
  for (uint8_t& flag : statics<cActorStatics>().bossFlags) flag = 0;
}

void fadingSpriteRecord(cActor* a, const Record& w) {
  a->layer = w(7);
  a->params = intArrayOf({w(8) * 1000, w(9) * 1000, w(10), 0});
  // The parameters are set before this exit, so an actor without a sprite still has them; only the
  // alpha calls need the sprite.
  if (!a->sprite) return;
  a->sprite->setPaletteAlphaFrom(0, 1);
  cGame::setPaletteAlpha(a->sprite, 0, 80, true);
}

// Types whose whole rule is a layer, fields and flags.
void simpleRecord(cActor* a, const Record& w) {
  int s = w(5);
  switch (a->type) {
    case 1:
      a->layer = 100;
      // Turns two distances into absolute limits: x 500 with words 60 and 90 gives 440 and 590.
      a->valueA = a->x - w(7), a->valueB = a->x + w(8), a->valueD = w(9), a->valueE = w(10);
      a->valueC = w(11) < 0 ? 0 : w(11) > 2 ? 2 : w(11);
      a->timer = 0;
      break;
    case 2: a->layer = 300, a->flags |= ActorFlag::kHidden; break;
    case 3: a->activeRange = 2, a->valueD = w(9), a->linkedId = w(10); break;
    case 6: a->layer = 100; break;
    case 7: case 75: a->layer = w(7); break;
    case 8: a->layer = 99, a->flags |= ActorFlag::kCutsceneProof; break;
    case 9:
      a->health = 10;
      a->params = intArrayOf({0});
      if (s == 0) statics<cGameActorStatics>().chaseTarget = a;
      break;
    case 12:
      a->layer = 0;
      a->valueD = w(7), a->valueC = w(8);
      a->params = intArrayOf({w(4), w(5), w(7), w(8)});
      if (s == 1) a->flags |= ActorFlag::kAlwaysAwake;
      break;
    case 19:
      a->layer = 200;
      if (s == 5) a->vx = 2048;
      // Flags already hold word 6, so bit 0x20 is set by then and 0x80 is what this adds.
      if (w(6) & 0x20) a->flags |= 0xA0;
      break;
    case 22:
      a->layer = 1;
      setParams(a, 3);
      if (s == 0) param(a, 1, w(4)), param(a, 2, w(7));
      a->flags |= ActorFlag::kCutsceneProof;
      break;
    case 23:
      a->layer = 100;
      a->health = cActor::difficultyValue(DifficultyTable::kLesserHealth);
      setParams(a, 22);
      // Uses the same slot count and the same -1 in slot 2 as the type 17 rule.
      param(a, 2, -1);
      break;
    case 26: a->layer = 201; break;
    case 27:
      a->layer = 1;
      a->mode = w(7);
      a->params = intArrayOf({w(8), w(9) * 1000, 0});
      if (s == 4) a->flags |= ActorFlag::kSolid;
      break;
    case 28:
      a->layer = 100;
      a->group = w(4), a->groupRow = w(7), a->valueC = w(8), a->valueD = w(9);
      if (s == 8) ++statics<cGameActorStatics>().itemsTotal;
      break;
    case 32:
      a->mode = 0, a->subState = 0, a->health = w(7), a->timer = w(8), a->valueD = w(9), a->valueG = w(10);
      a->hitStun = 0;
      break;
    case 36:
      a->layer = 300;
      statics<cGameActorStatics>().actorOfType36 = a;
      a->flags |= ActorFlag::kDormant | ActorFlag::kHidden;
      break;
    case 37:
      a->params = intArrayOf({w(15), w(16), w(17), w(18)});
      a->flags |= ActorFlag::kCutsceneProof;
      // A dormant actor must not be kept awake from the start, so the flag depends on the record's
      // own dormancy bit.
      if (!(a->flags & ActorFlag::kDormant)) a->flags |= ActorFlag::kAlwaysAwake;
      break;
    case 40:
      a->layer = w(7);
      a->params = intArrayOf({w(8), a->y, 0, 0, w(9), w(10)});
      a->flags |= ActorFlag::kAlwaysAwake;
      break;
    case 41: a->layer = w(7), a->flags |= ActorFlag::kSolid; break;
    case 42:
      a->params = intArrayOf({w(4), w(11), w(12)});
      a->flags |= ActorFlag::kAlwaysAwake | ActorFlag::kCutsceneProof;
      break;
    case 43:
      a->layer = w(7);
      a->params = intArrayOf({w(8), w(9)});
      if (w(8) != -1) cActor::setScript(a, cGame::findScriptIndex(w(8)));
      break;
    case 44:
      a->layer = w(7);
      // A negative word 8 is raised to 0, and slot 4 keeps the starting state from word 5.
      a->params = intArrayOf({w(8) < 1 ? 0 : w(8), w(9), w(10), 0, w(5), w(11)});
      if (s == 14 || s == 15 || s == 17 || s == 18 || s == 19 || s == 21 || s == 22 || s == 23 || s == 25)
        a->flags |= ActorFlag::kSolid;
      break;
    case 45:
      a->layer = w(7);
      // A zero in word 9 means the default of 30. Slot 3 remembers the starting x.
      a->params = intArrayOf({w(10), 0, 0, a->x, w(9) == 0 ? 30 : w(9)});
      if (w(8) != -1) {
        setAndStartScript(a, w(8));
        a->scriptActive = 1;
        if (a->scriptFlags) (*a->scriptFlags)[ScriptFlag::kOwnScript] = 1;
        a->flags |= ActorFlag::kAlwaysAwake;
      }
      break;
    case 46: a->params = intArrayOf({w(8) << 8, w(9) << 8, 0, 30, w(5)}); break;
    // Types 47 and 50 can come from converted type 11 and type 17 records, so they take the layer
    // from the same words, 17 and 13, as those rules do.
    case 47: a->layer = w(17), a->health = cActor::difficultyValue(DifficultyTable::kSoldierHealth), a->params = intArrayOf({w(4)}); break;
    case 50: a->layer = w(13), a->health = cActor::difficultyValue(DifficultyTable::kSoldierHealth), a->params = intArrayOf({w(4)}); break;
    case 51:
      a->layer = w(7);
      a->params = intArrayOf({0, w(8)});
      if (s == 8) a->flags |= ActorFlag::kHidden;
      if (paramAt(a, 1) != -1) setAndStartScript(a, paramAt(a, 1));
      break;
    case 58:
      a->layer = 0;
      a->params = intArrayOf({w(7)});
      if (paramAt(a, 0) != -1) {
        // Attached without being started, unlike the script of type 51 above.
        cActor::setScript(a, cGame::findScriptIndex(paramAt(a, 0)));
        a->flags |= ActorFlag::kCutsceneProof | ActorFlag::kAlwaysAwake;
      }
      break;
    case 64: a->layer = 301, a->params = intArrayOf({w(7), w(12) + 13, w(9), w(10), w(11), w(12), w(13)}); break;
    case 68: a->layer = 99; break;
    case 69: a->layer = 0, a->mode = 0, a->params = intArrayOf({w(4), w(7)}); break;
    case 72: a->layer = w(7), a->params = intArrayOf({w(8), w(9) * 256, w(10), w(11)}); break;
    case 74:
      a->layer = w(7);
      a->flags |= ActorFlag::kCutsceneProof;
      if (s == 0) ++statics<cGameActorStatics>().itemsTotal;
      break;
    case 76: a->layer = w(7), a->timer = w(8), a->linkedId = w(9), a->params = intArrayOf({0, w(4)}); break;
    default: break;
  }
}

void applyTypeRule(cActor* a, const Record& w) {
  switch (a->type) {
    case 0: playerRecord(a); break;
    case 4: containerRecord(a, w); break;
    case 5: triggerZoneRecord(a, w); break;
    case 10: controllerRecord(a, w); break;
    case 11: case 73: soldierRecord(a, w); break;
    case 14: iconRecord(a, w); break;
    case 15: crateRecord(a, w); break;
    case 16: itemRecord(a, w); break;
    case 17: lesserEnemyRecord(a, w); break;
    case 21: groupLeaderRecord(a, w); break;
    case 24: projectileRecord(a, w); break;
    case 25: secondFormRecord(a, w); break;
    case 29: duelBossRecord(a, w); break;
    case 30: case 54: pathShooterRecord(a, w); break;
    case 31: fadingSpriteRecord(a, w); break;
    case 33: squadBossRecord(a, w); break;
    case 60: movingBlockRecord(a, w); break;
    case 61: squadRecord(a, w); break;
    case 66: platformRecord(a, w); break;
    case 67: targetRecord(a, w); break;
    case 70: burstRecord(a, w); break;
    // Types without a rule of their own end here, and those simpleRecord does not list keep just
    // the fields applyRecord set.
    default: simpleRecord(a, w); break;
  }
}

// A record box: {x + dx, y + dy, left + width, top + height}.
void recordBox(IntArray* box, const cActor* a, int dx, int dy, int w, int h) {
  (*box)[0] = a->x + dx;
  (*box)[1] = a->y + dy;
  (*box)[2] = (*box)[0] + w;
  (*box)[3] = (*box)[1] + h;
}

void placeRecordBoxes(cActor* a, const Record& w) {
  a->bodyBox = newIntArray(4);
  a->attackBox = newIntArray(4);
  a->boundsBox = newIntArray(4);
  // If one of the three arrays is missing, none is filled, since recordBox writes without a null
  // check.
  if (!a->bodyBox || !a->attackBox || !a->boundsBox) return;
  if (a->type == 5) {
    recordBox(a->bodyBox, a, 0, 0, w(12), w(13));
    return;
  }
  // Words 7 and 8 are offsets from the actor, 9 and 10 a width and height: x 100 with words -10
  // and 40 gives left 90 and right 130. Type 5 has other uses for those words and takes its size
  // from 12 and 13.
  recordBox(a->bodyBox, a, w(7), w(8), w(9), w(10));
  if (a->type == 37) recordBox(a->attackBox, a, w(11), w(12), w(13), w(14));
}

void place(cActor* a, const Record& w) {
  switch (a->type) {
    // Type 11 is first moved clear of the map and then dropped, so the ground is looked for at its
    // corrected position.
    case 11: cActor::collideWithMap(a, true); [[fallthrough]];
    case 0: case 1: case 33: case 73: cActor::dropToGround(a); break;
    case 5: case 10: case 14: case 37: case 42: placeRecordBoxes(a, w); break;
    default: cActor::updateRects(a); break;
  }
}

}  // namespace

// The delegated constructor finishes first, so applyRecord works on initialised members.
cActor::cActor(ShortArray* words, uint16_t classIndex) : cActor(classIndex) { applyRecord(words); }

// The order matters. Position, type and flags come first because the type rules read them; the
// animation follows the rule, which may rewrite word 5; the boxes come last, when position and
// animation are settled.
void cActor::applyRecord(ShortArray* words) {
  Record w{words};
  id = w(1);
  x = w(2), fineX = x << 8;
  y = w(3), fineY = y << 8;
  type = w(0);
  // Bit 0 of word 6 gives the facing, and the whole word also becomes the flags.
  facing = w(6) & 1;
  flags = w(6);
  // Chosen before the conversion: converted soldiers keep the sprite of their record type.
  sprite = recordSprite(w);
  if (type == 11 && (w(5) == 80 || w(5) == 93)) type = 47;
  if (type == 17 && w(5) == 120) type = 50;
  // A type outside the range skips its rule but still gets an animation and boxes.
  if (type >= 0 && type <= kLastType) applyTypeRule(this, w);
  // Type 68 may be a child sharing its parent's record, where word 5 is the parent's state, so it
  // starts at 0.
  if (type == 68) setAnim(this, 0);
  else if (type != 37 && type != 70) setAnim(this, w(5));
  place(this, w);
}
