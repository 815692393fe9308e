#pragma once
// The keys a player presses to answer a key-sequence prompt (a type-10 controller in state 31):
// the key of the digit it awaits, tapped every other frame (a key pressed between two frames is
// seen in the second), while the player stands in its box. A failed prompt holds nobody.

#include "actors/ActorLists.h"
#include "actors/cActor.h"

class PromptKeys {
 public:
  static constexpr int kDigitZero = '0';  // the MIDP key code of '0'; the digits follow it

  // The prompt that holds the player: set up and shown, neither failed nor finished; null when
  // there is none.
  static cActor* holdingPrompt() {
    cActor* found = nullptr;
    actorlists::forEachListed([&](cActor* a) {
      bool shown = a->type == 10 && a->state == 31 && a->health > 0 && !(a->flags & (ActorFlag::kHidden | kFinished));
      if (shown && a->valueB < kFailed) found = a;
    });
    return found;
  }
  // Whether the prompt still waits for a key: not answered in full.
  static bool awaits(const cActor* prompt) { return prompt->mode != actorlists::param(prompt, kSuccess); }
  // The key code that answers the digit the prompt awaits now.
  static int answer(const cActor* prompt) { return kDigitZero + prompt->valueG; }

  // The key to tap before the next frame, 0 for none.
  int nextKey() {
    cActor* prompt = holdingPrompt();
    tapped_ = !tapped_ && prompt && awaits(prompt);
    return tapped_ ? answer(prompt) : 0;
  }

 private:
  static constexpr int kFinished = 0x2000;
  static constexpr int kFailed = 10;
  static constexpr int kSuccess = 3;

  bool tapped_ = false;
};
