// What a script does besides moving things: the action commands and the extended opcodes
// (commands to other actors, sounds, the key prompt, the chain line, dialogues).

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLibMath.h"
#include "framework/KSLibPlayer.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"

namespace {

// Bytes are stored signed, so the cast keeps 0x80 and above from turning negative.
int32_t u8(ByteArray* t, int32_t i) { return static_cast<uint8_t>((*t)[i]); }
// Low byte first: bytes 0x2C, 0x01 give 300. The result is 0 to 65535, so callers that want a
// negative number cast it to int16_t themselves.
int32_t u16(ByteArray* t, int32_t i) { return u8(t, i) | u8(t, i + 1) << 8; }
// An actor without a flag array ignores the write, so callers need no check of their own.
void setFlag(cActor* a, int f, int v) {
  if (a->scriptFlags) (*a->scriptFlags)[f] = static_cast<int8_t>(v);
}
void toggleFlag(cActor* a, int f) {
  if (a->scriptFlags) (*a->scriptFlags)[f] ^= 1;
}

void setChase(int32_t on) {
  cActor* chase = statics<cGameActorStatics>().chaseTarget;
  if (chase && chase->params && chase->params->length > 0) (*chase->params)[0] = on;
}

// Acts only while the scene actor's script is running. The shared pointer is cleared before the
// removal, so it never names an actor already taken out.
void dropSceneActor() {
  cGameActorStatics& g = statics<cGameActorStatics>();
  cActor* scene = g.cutsceneActor;
  if (!scene || !cActor::isScriptRunning(scene)) return;
  g.cutsceneActor = nullptr;
  cGame::removeActor(scene);
}

void spawnWhiteFade() {
  if (!statics<cGameStatics>().altContentFlag) return;
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  cActor* fade = cActor::create(9, 51, 5, 0, camera.cameraX, camera.cameraY, 400);
  if (!fade) return;
  // Keeps the actor loop updating the fade even if the camera moves two or more screens away from
  // it.
  fade->flags |= ActorFlag::kAlwaysAwake;
  fade->timer = 10;
  cGame::addActor(fade);
}

// Commands with one operand. A number without a case, such as 12, does nothing.
void applyCommand(cActor* owner, int a) {
  cActorStatics& s = statics<cActorStatics>();
  switch (a) {
    case 0: setFlag(owner, ScriptFlag::kSkippable, 1); break;
    case 1: cGame::setGameState(GameState::kLevelResults); break;
    case 2:
      statics<cGameMenuStatics>().menuPrompt2 = -1;
      cGame::setGameState(GameState::kMessageOverGame);
      break;
    case 3: setFlag(owner, ScriptFlag::kLoop, 1); break;
    case 4: setChase(1); break;
    case 5: setChase(0); break;
    case 6: cActor::stopSlowMotion(); break;
    case 7: cGame::endStillFrame(); break;
    case 8: dropSceneActor(); break;
    case 9: setFlag(owner, ScriptFlag::kKeep, 1); break;
    case 10: toggleFlag(owner, ScriptFlag::kLetterbox); break;
    case 11: s.effectFlag = 1; break;
    case 13: s.whiteMode = 1; break;
    case 14: s.whiteMode = 0; break;
    case 15: spawnWhiteFade(); break;
    case 16:
      toggleFlag(owner, ScriptFlag::kPromptText);
      // Set on every toggle, whether the flag has just gone on or off, and only if a prompt array
      // already exists.
      if (owner->keyPrompt) (*owner->keyPrompt)[3] = 20;
      break;
    default: break;
  }
}

// An actor whose freeze is negative is left alone, and its child with it. Otherwise the child
// takes the same value, whatever it held before.
void freezeWithChild(int id, int8_t freeze) {
  cActor* actor = cGame::findActorById(id);
  if (!actor || actor->freeze < 0) return;
  actor->freeze = freeze;
  if (actor->child) actor->child->freeze = freeze;
}

// Commands with two operands. The numbering is separate from applyCommand's: 4 starts a chase
// there and sets meterRising here.
void applyValueCommand(int a, int b) {
  cActor* player = statics<cGameActorStatics>().player;
  cActorStatics& s = statics<cActorStatics>();
  switch (a) {
    case 0:
      if (player) player->flags |= b;
      break;
    case 1:
      if (player) player->flags &= ~b;
      break;
    case 2: freezeWithChild(b, 101); break;
    case 3: freezeWithChild(b, 0); break;
    case 4: s.meterRising = b != 0; break;
    case 5:
      statics<cGameMenuStatics>().menuSelection = -1;
      statics<cGameHudStatics>().failureReason = b;
      cGame::setGameState(GameState::kFailureMessage);
      break;
    case 6: s.flashFrames = b; break;
    case 7: cActor::startSlowMotion(b); break;
    default: break;
  }
}

void playScriptSound(int32_t id) {
  // Ids below 10 are music. Without the stop, playing the id that already sounds would return
  // early instead of starting over. A negative id has no sound to play, so it just silences the
  // music.
  if (id < 10) cGame::stopMusic();
  cGame::playSound(id, 1);
}

// Records the id and stops what is playing, but starts nothing itself. Ids 10 to 29 are ignored;
// negative ones and those from 30 up are accepted.
void requestMusic(int32_t id) {
  if (id >= 10 && id < 30) return;
  cGameSoundStatics& sound = statics<cGameSoundStatics>();
  sound.currentMusic = id;
  if (sound.musicOn) cGame::stopMusic();
}

// Reads nine operand bytes: the speaker's id, three words and a kind byte. Id 0 makes the owner
// the speaker; an id that finds no actor drops the dialogue.
void startDialogue(cActor* owner, ByteArray* t, int32_t at) {
  int32_t id = u16(t, at);
  cActor* speaker = id > 0 ? cGame::findActorById(id) : owner;
  if (!speaker) return;
  cActor::ensureTargetSlots(speaker);
  IntArray* slots = speaker->targetSlots;
  if (!slots) return;
  // Kinds above 1 are folded into a base kind and a mark: 3 becomes 1 in slot 8 with slot 9 set,
  // while 1 stays 1 with slot 9 clear.
  int32_t kind = (*t)[at + 8];
  (*slots)[5] = u16(t, at + 2);
  (*slots)[6] = u16(t, at + 4);
  (*slots)[2] = -1;
  (*slots)[3] = u16(t, at + 6);
  (*slots)[8] = kind > 1 ? kind - 2 : kind;
  (*slots)[7] = id > 0 ? 1 : 0;
  (*slots)[9] = kind > 1 ? 1 : 0;
  owner->speaker = speaker;
}

// Index of the highest set bit: 32 gives 5. Both 0 and 1 give 0, so an empty mask is not told
// apart from the first key.
int32_t highestBit(int32_t mask) {
  int32_t n = 0;
  while (mask > 1) {
    mask >>= 1;
    ++n;
  }
  return n;
}

// Made on first use and kept by the owner: [0] is the key mask, [1] the answer (0 none, 1 right, 2
// wrong), [2] the key index. It can be null, so callers check.
IntArray* keyPromptOf(cActor* owner) {
  if (!owner->keyPrompt) owner->keyPrompt = newIntArray(4);
  return owner->keyPrompt;
}

// The icon of a key index the icon table lacks is not shown; the prompt runs all the same.
void startKeyPrompt(cActor* owner, int32_t mask) {
  cActorStatics& s = statics<cActorStatics>();
  IntArray* prompt = keyPromptOf(owner);
  if (!prompt) return;
  (*prompt)[0] = mask == 32 ? KeyBits::kFireMask : mask;
  // Cleared first, so that the previous prompt's icon does not linger when no new one can be made.
  if (s.keyIcons) (*s.keyIcons)[0] = nullptr;
  // Taken from the script's mask, not the stored one: 32 selects icon 5 although the prompt then
  // listens for kFireMask.
  int32_t n = highestBit(mask);
  (*prompt)[2] = n;
  ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
  auto* sprite = sprites && sprites->length > 10 ? static_cast<Brevix*>((*sprites)[10]) : nullptr;
  if (s.keyIconAnims && n < s.keyIconAnims->length && s.keyIcons) {
    KSLibPlayer* icon = newObject<KSLibPlayer>(sprite, 0, 0);
    if (icon) {
      icon->setAnim((*s.keyIconAnims)[n], -1);
      if (s.keyIcons) (*s.keyIcons)[0] = icon;
    }
  }
  // Fetched again from the owner because creating the icon may have moved the array. The answer
  // starts at 0, none.
  if ((prompt = owner->keyPrompt)) (*prompt)[1] = 0;
}

// The offset picks the animation after the key's own: 1 for right, 2 for wrong. The caller must
// have made the owner's prompt array.
void playIconAnswer(cActor* owner, int32_t offset) {
  cActorStatics& s = statics<cActorStatics>();
  if (!s.keyIcons || !s.keyIconAnims) return;
  auto* icon = static_cast<KSLibPlayer*>((*s.keyIcons)[0]);
  int32_t n = (*owner->keyPrompt)[2];
  if (icon && n >= 0 && n < s.keyIconAnims->length) icon->setAnim((*s.keyIconAnims)[n] + offset, 1);
}

// Before the key frame's time the last press decides the answer; at its time the script switches.
int32_t answerKeyPrompt(cActor* owner, ByteArray* t, int32_t at, int32_t now, int32_t time) {
  IntArray* prompt = keyPromptOf(owner);
  if (!prompt) return 4;
  if (now < time) {
    // The wanted key is tested first because 0x3FC, bits 2 to 9, can contain it; the other order
    // would count a right press as wrong.
    if (cGame::isKeyPressed((*prompt)[0])) {
      (*prompt)[1] = 1;
      playIconAnswer(owner, 1);
    } else if (cGame::isKeyPressed(0x3FC)) {
      (*prompt)[1] = 2;
      playIconAnswer(owner, 2);
    }
    return 4;
  }
  // The switch happens on the exact frame only; a key frame already overdue is passed without one.
  if (now != time) return 4;
  int32_t right = u16(t, at), wrong = u16(t, at + 2);
  // No answer counts as wrong. An id of 0 means no switch, and the current script runs on.
  int32_t next = (*prompt)[1] == 1 ? right : wrong;
  if (next <= 0) return 4;
  int32_t index = cGame::findScriptIndex(next);
  cActor::setScript(owner, index);
  cActor::startScript(owner, index);
  // Tells the caller to abandon this frame's remaining tracks, which belong to the script just
  // replaced.
  return -1;
}

void showChainLine(cActor* owner, ByteArray* t, int32_t at) {
  if (!owner->chainLine) owner->chainLine = newIntArray(5);
  IntArray* line = owner->chainLine;
  if (!line) return;
  // Scales coordinates by one and a half, rounding down: 101 becomes 151.
  for (int32_t i = 0; i < 4; ++i) (*line)[i] = u16(t, at + 2 * i) * 3 / 2;
  // The angle is never asked for with a zero dx; a vertical line passes -1 instead.
  int32_t dx = (*line)[2] - (*line)[0];
  (*line)[4] = KSLibMath::atan2Fast(-(dx == 0 ? 1 : dx), (*line)[3] - (*line)[1]);
  setFlag(owner, ScriptFlag::kChainLine, 1);
}

// A skip runs on through the popup: it opens already read to its end.
void openPopup(cActor* owner, ByteArray* t, int32_t at) {
  bool skipping = owner->scriptFlags && (*owner->scriptFlags)[ScriptFlag::kSkipRequested];
  // kEnded makes updateScript return at once, which holds the script while the popup is up. A skip
  // leaves it unset so the scene keeps running.
  if (!skipping) setFlag(owner, ScriptFlag::kEnded, 1);
  if (cGame::openScriptPopup((*t)[at], u16(t, at + 1), (*t)[at + 3])) cGame::setGameState(GameState::kPopup);
  cGameHudStatics& hud = statics<cGameHudStatics>();
  if (skipping) hud.popupLine = hud.popupLineCount;
}

// Id 0 means the owner; an id that finds no actor drops the command.
void applyToActor(cActor* owner, ByteArray* t, int32_t at) {
  int32_t id = static_cast<int16_t>(u16(t, at));
  cActor* actor = id == 0 ? owner : cGame::findActorById(id);
  if (actor) cActor::applyScriptCommand(actor, static_cast<int16_t>(u16(t, at + 2)), static_cast<int16_t>(u16(t, at + 4)));
}

}  // namespace

// The operand count n chooses the command set, so a means different things for n of 1 and 2. Three
// operands do nothing.
void cActor::applyScriptAction(cActor* owner, int a, int b, int, int n) {
  if (n == 1) applyCommand(owner, a);
  else if (n == 2) applyValueCommand(a, b);
}

int cActor::runExtendedOpcode(cActor* owner, int op, ByteArray* t, int at, int now, int time) {
  int32_t size = cGame::scriptOperandBytes(op);
  // Handled before the time check because the prompt must read keys on every frame leading up to
  // its key frame.
  if (op == 108) return answerKeyPrompt(owner, t, at, now, time) < 0 ? -1 : size;
  // The other opcodes act once, on the exact frame; early or late they are only stepped over.
  if (now != time) return size;
  switch (op) {
    case 100: applyToActor(owner, t, at); break;
    case 101: owner->nextScriptId = u16(t, at); break;
    case 102: playScriptSound(static_cast<int16_t>(u16(t, at))); break;
    case 103: requestMusic(static_cast<int16_t>(u16(t, at))); break;
    case 104: cGame::startCameraShake(static_cast<int16_t>(u16(t, at))); break;
    case 105: openPopup(owner, t, at); break;
    case 106: startDialogue(owner, t, at); break;
    case 107: startKeyPrompt(owner, u16(t, at)); break;
    case 109: showChainLine(owner, t, at); break;
    default: break;
  }
  return size;
}
