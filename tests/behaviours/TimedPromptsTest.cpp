/*
 * Drives two prompts, the timing gate and the key sequence, both built as type 10 controllers that
 * differ in their starting state, 10 or 31. A test places the player, writes input into the key
 * statics and runs a frame, then reads the outcome from the shared actor and HUD statics, the
 * player's state and the controller's own fields. Input must be cleared with noInput between
 * frames, or the next frame gets the same press again. The key-sequence tests also paint after the
 * update, because the icons and the time bar belong to what they check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/KSLib.h"
#include "framework/KSLibPlayer.h"
#include "game/cGameHudStatics.h"
#include "platform/Graphics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

constexpr int kFire = 0x10000, kUp = 0x4000;
// A digit's key is the bit of that number, so 5 is 0x20. Fire and up answer as 5 and 2 in the
// sequences below.
constexpr int kDigit(int n) { return 1 << n; }

class TimedPrompt : public ::testing::Test {
 protected:
  TimedPrompt() {
    (*statics<cGameLevelStatics>().sprites)[7] = nullptr;  // controllers are undrawn
    markers = ActorWorld::sprite(70, 2);
    camera().cameraX = 100, camera().cameraY = 50;
    // The view is 800 by 480 with its corner at (100, 50), which puts its middle at world (500,
    // 290), or screen (400, 240).
    camera().cameraRect = intArrayOf({100, 50, 900, 530});
    noInput();
  }
  static cGameCameraStatics& camera() { return statics<cGameCameraStatics>(); }
  static cActorStatics& actors() { return statics<cActorStatics>(); }
  static cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
  static void noInput() {
    BehaviourWorld::keys(0);
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    // -1 stands for no tap and no pointer; 0 would be a real point on the screen.
    k.tapX = k.tapY = k.pointerX = k.pointerY = -1;
  }
  static void tapAt(int x, int y) {
    cGameKeyStatics& k = statics<cGameKeyStatics>();
    k.tapX = k.pointerX = x, k.tapY = k.pointerY = y;
  }
  static void frame(cActor* c) { BehaviourWorld::frame({c}); }

  BehaviourWorld world;
  Brevix* markers = nullptr;
};

// ---- The timing gate: a controller whose body box is {200, 200, 300, 300}; the distance is the
// player's body top (20 px above its feet) less 300.

class TimingGate : public TimedPrompt {
 protected:
  // The approach band 50 < d < 200; passable at pulse levels 70 to 75; repeats 6.
  cActor* gate() {
    return BehaviourWorld::addFromRecord({10, 90, 200, 200, 0, 10, 0, 0, 0, 100, 100, 200, 50, 70, 75, 6});
  }
  // The body top is at 320 + d - 20 and the box ends at 300, which leaves d: for 100 the feet are
  // at 420 and the top at 400. The player approaches from below, so d shrinks on the way to the
  // gate.
  void atDistance(int d) { world.place(250, 320 + d); }
  // Feet at 280 put the body top at 260, inside the box; feet at 150 are above the box's top edge
  // at 200, so the gate is behind the player.
  void touching() { world.place(250, 280); }
  void past() { world.place(250, 150); }
  cActor* icon() const { return world.player->icon; }
};

TEST_F(TimingGate, InTheBandItHoldsTheWorldOnAMarkerUntilATapOrZeroArmsThePulse) {
  cActor* c = gate();
  atDistance(100);
  frame(c);
  EXPECT_TRUE(hud().stillFrameRequested);
  EXPECT_FALSE(hud().stillFrameTaken);
  ASSERT_NE(icon(), nullptr);
  EXPECT_EQ(icon()->sprite, markers);
  EXPECT_EQ(icon()->x, 500);  // the middle of the view
  EXPECT_EQ(icon()->y, 290);
  EXPECT_FALSE(actors().meterActive);

  // The pointer is on the marker's screen point, (500 - 100, 290 - 50), but without a tap: the
  // marker shows as pressed and the prompt stays unanswered.
  statics<cGameKeyStatics>().pointerX = 400, statics<cGameKeyStatics>().pointerY = 240;
  frame(c);
  EXPECT_EQ(icon()->state, 1);  // pressed

  struct Case {
    bool zeroKey;
    int tapX, tapY;
  } answers[] = {{true, -1, -1}, {false, 410, 250}};
  for (const Case& k : answers) {
    // Puts the gate back to unarmed for the second answer. The marker went with the first one, so
    // this single frame has to bring it back and also accept the tap, which is 10 px off its
    // centre on both axes.
    actors().meterActive = 0;
    noInput();
    if (k.zeroKey) BehaviourWorld::keys(kDigit(0));
    else tapAt(k.tapX, k.tapY);
    frame(c);
    EXPECT_EQ(icon(), nullptr);
    EXPECT_TRUE(actors().meterActive);
    // Armed is not yet running: the level stays at -1 until the player leaves the band towards the
    // gate.
    EXPECT_EQ(actors().meterValue, -1);
    EXPECT_EQ(actors().meterLimit, -1);
    EXPECT_EQ(world.player->state, 4);
    EXPECT_TRUE(actors().touchPromptActive);
    EXPECT_EQ(statics<cGameKeyStatics>().keysPressed, 0);
  }
  // Armed, the band asks nothing more.
  noInput();
  frame(c);
  EXPECT_EQ(icon(), nullptr);
}

TEST_F(TimingGate, LeavingTheBandTowardsTheGateStartsThePulseAndShowsWhenItMayBePassed) {
  cActor* c = gate();
  atDistance(100);
  frame(c);
  BehaviourWorld::keys(kDigit(0));
  frame(c);
  noInput();
  // 30 is under the band's inner edge of 50. The pulse then starts at 100 and falls, with the
  // record's last word, 6, as its hold.
  atDistance(30);
  frame(c);
  EXPECT_EQ(world.player->state, 28);
  EXPECT_EQ(actors().meterValue, 100);
  EXPECT_EQ(actors().meterHold, 6);
  EXPECT_FALSE(actors().meterRising);
  EXPECT_EQ(icon(), nullptr);  // 100 is not passable
  // Sets the level to the lower passable bound by hand instead of letting the pulse fall there
  // from 100.
  actors().meterValue = 70;
  frame(c);
  ASSERT_NE(icon(), nullptr);
  EXPECT_EQ(icon()->state, 35);
  EXPECT_EQ(icon()->y, world.player->y - 115);
  // Crossing at a passable level shows the same sign and harms nobody.
  touching();
  frame(c);
  EXPECT_EQ(icon()->state, 35);
  EXPECT_EQ(icon()->x, world.player->x);
  EXPECT_EQ(BehaviourWorld::life(), 90);
  // Past it, the gate is gone, the still frame ends and the player walks on.
  past();
  frame(c);
  EXPECT_FALSE(ActorWorld::listed(c));
  EXPECT_EQ(world.player->state, 27);
  EXPECT_EQ(icon(), nullptr);
  EXPECT_FALSE(actors().touchPromptActive);
  EXPECT_FALSE(hud().stillFrameRequested);
}

// 69 and 76 lie one step outside the passable 70 to 75, so both bounds are checked from the
// outside.
TEST_F(TimingGate, TouchedWithThePulseOffOrAtAWrongLevelItKills) {
  struct Case {
    bool pulseOn;
    int level;
  } cases[] = {{false, -1}, {true, 100}, {true, 69}, {true, 76}};
  for (const Case& k : cases) {
    // A case ends with life at 0, so life, the hurt cooldown and the player's icon are restored
    // before the next; otherwise the 0 left over would pass for a new kill.
    BehaviourWorld::setLife(90);
    statics<cOmbristStatics>().hurtCooldown = 0;
    cActor::removeIcon(world.player);
    actors().meterActive = k.pulseOn;
    actors().meterValue = k.level;
    cActor* c = gate();
    touching();
    frame(c);
    EXPECT_EQ(BehaviourWorld::life(), 0) << "pulse " << k.pulseOn << " at " << k.level;
    cGame::removeActor(c);
  }
}

TEST_F(TimingGate, ACrashOfTheSecondFormRemovesIt) {
  cActor* c = gate();
  // At 100 the player is inside the band, where the gate would otherwise ask for a still frame.
  // The crash must win over that.
  actors().formCrashed = 1;
  atDistance(100);
  frame(c);
  EXPECT_FALSE(ActorWorld::listed(c));
  EXPECT_FALSE(hud().stillFrameRequested);
}

// ---- The key-sequence prompt: a controller whose body box is {200, 200, 300, 300}, the player
// inside it; record words 4, 11, 13, 14, 15 as given.

class KeySequence : public TimedPrompt {
 protected:
  KeySequence() {
    screen = Image::createImage(800, 480);
    actors().frameGraphics = screen->getGraphics();
    statics<KSLibLoopStatics>().graphics = screen->getGraphics();
    statics<KSLibLoopStatics>().frameTime = 100;
    world.place(250, 260);
  }
  // The sequence holds one digit in each group of four bits, the limit is in counted frames, and
  // success is the value mode takes when the last digit is answered.
  static cActor* prompt(int sequence, int limit = 200, int success = 1, int freeze = 0) {
    return BehaviourWorld::addFromRecord(
        {10, 90, 200, 200, freeze, 31, 0, 0, 0, 100, 100, sequence, 0, limit, success, 0});
  }
  // The four slots are filled from the right: a two-digit sequence uses 2 and 3, and slot 3 has
  // the last digit.
  static KSLibPlayer* icon(int i) { return static_cast<KSLibPlayer*>((*actors().keyIcons)[i]); }
  // One frame: the controller's update, then the painting.
  static void frame(cActor* c) {
    // Hides the base version, so a test that wants the update without the painting calls
    // TimedPrompt::frame by its full name.
    TimedPrompt::frame(c);
    cActor::paintType10Overlay(c);
  }
  static void pressFor(cActor* c, int keys) {
    BehaviourWorld::keys(keys);
    frame(c);
    noInput();
  }
  // While the sequence runs, valueB is the slot of the awaited digit, 0 to 3. Failure moves it to
  // 10 or above.
  static bool failed(cActor* c) { return c->valueB >= 10; }
  bool barPixel(int x) const { return pixelAt(screen, x, 425) == 0xFFE0; }
  // The bar is painted over what is already there, so a wider bar from an earlier frame would
  // remain visible if the screen were not cleared first.
  void clearScreen() const {
    javax_microedition_lcdui_Graphics* g = screen->getGraphics();
    g->setColor(0);
    g->fillRect(0, 0, 800, 480);
  }

  Image* screen = nullptr;
};

TEST_F(KeySequence, TheShownDigitsStartAtTheFirstNonZeroOneAndAreSpacedAlongTheBottom) {
  struct Case {
    // Leading zeros are dropped but later ones count: 0x0100 asks for 1, 0, 0, and 0x0000 still
    // asks for a single 0. The icons are centred on x 390, 200 px apart for three and 160 px apart
    // for four.
    int sequence;
    std::vector<int> xs;     // of the icons shown, in order
    std::vector<int> keys;   // one answering key per awaited digit
  } cases[] = {
      {0x0352, {190, 390, 590}, {kDigit(3), kFire, kUp}},
      {0x0000, {390}, {kDigit(0)}},
      {0x0100, {190, 390, 590}, {kDigit(1), kDigit(0), kDigit(0)}},
      {0x1289, {150, 310, 470, 630}, {kDigit(1), kDigit(2), kDigit(8), kDigit(9)}},
  };
  for (const Case& k : cases) {
    cActor* c = prompt(k.sequence);
    frame(c);
    int shown = static_cast<int>(k.xs.size());
    EXPECT_EQ(c->valueA, shown) << std::hex << k.sequence;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(icon(i) != nullptr, i >= 4 - shown) << std::hex << k.sequence << " icon " << i;
    for (int i = 0; i < shown; ++i) {
      EXPECT_EQ(icon(4 - shown + i)->x, k.xs[i]) << std::hex << k.sequence;
      EXPECT_EQ(icon(4 - shown + i)->y, 400);
    }
    EXPECT_TRUE(statics<cOmbristStatics>().actionsLocked);
    for (int key : k.keys) {
      EXPECT_NE(c->mode, 1) << std::hex << k.sequence;
      pressFor(c, key);
    }
    EXPECT_EQ(c->mode, 1) << std::hex << k.sequence;
    EXPECT_FALSE(failed(c));
    cGame::removeActor(c);
    // Empties the slots so that the next case's checks for missing icons do not find this one's.
    for (int i = 0; i < 4; ++i) (*actors().keyIcons)[i] = nullptr;
  }
}

TEST_F(KeySequence, AnIconIsAnsweredByATapOnIt) {
  cActor* c = prompt(0x0035);
  frame(c);
  // A tap 40 px off on both axes still counts, and the awaited slot moves from 2 to 3.
  tapAt(icon(2)->x + 40, icon(2)->y - 40);
  frame(c);
  EXPECT_EQ(c->valueB, 3);
  noInput();
  tapAt(icon(3)->x, icon(3)->y);
  frame(c);
  EXPECT_EQ(c->mode, 1);
}

TEST_F(KeySequence, AWrongFirstKeyIsIgnoredALaterOneFailsAndAFailedSequenceNeverFinishes) {
  cActor* c = prompt(0x0352);
  frame(c);
  pressFor(c, kDigit(7));
  EXPECT_FALSE(failed(c));
  pressFor(c, kDigit(3));
  pressFor(c, kDigit(7));
  EXPECT_TRUE(failed(c));
  int counted = c->health;
  // Fire and up are the 5 and 2 that were still due, so these presses would complete the sequence
  // if a failed one could go on.
  for (int i = 0; i < 60; ++i) pressFor(c, i % 2 ? kFire : kUp);
  EXPECT_EQ(c->health, counted);  // the bar stands still
  EXPECT_TRUE(ActorWorld::listed(c));
  EXPECT_FALSE(c->flags & 0x2000);
  EXPECT_EQ(icon(2)->anim, 0);  // the failed icon keeps looping
  EXPECT_NE(c->mode, 1);
}

TEST_F(KeySequence, WithoutInputItFailsWhenTheTimeIsUpAndTheBarShrinksMeanwhile) {
  cActor* c = prompt(0x0352, 100);
  for (int i = 0; i < 40; ++i) frame(c);
  EXPECT_EQ(c->health, 40);
  clearScreen();
  frame(c);  // the painting shows the bar of 41 counted frames
  // 59 * 760 / 100 = 448 in whole pixels, so the bar starting at x 20 has its last pixel at 467
  // and 468 is empty.
  int width = (100 - 41) * 760 / 100;
  EXPECT_TRUE(barPixel(20 + width - 1));
  EXPECT_FALSE(barPixel(20 + width));
  // These bring the count to 41 + 58 = 99. The next frame makes it 100, the limit, and the failure
  // is expected to show one frame after that.
  for (int i = 0; i < 58; ++i) frame(c);
  EXPECT_FALSE(failed(c));
  frame(c);
  EXPECT_EQ(c->health, 100);
  frame(c);
  EXPECT_TRUE(failed(c));
  pressFor(c, kDigit(3));
  EXPECT_TRUE(failed(c));
}

TEST_F(KeySequence, ANoBarLimitPaintsNoBarAndALimitOfZeroFailsAtOnceWithoutOne) {
  // 9999 runs on without a bar, while 0 and -5 have failed by the end of the first frame.
  for (int limit : {9999, 0, -5}) {
    cActor* c = prompt(0x0003, limit);
    frame(c);
    EXPECT_FALSE(barPixel(21)) << limit;
    EXPECT_EQ(failed(c), limit <= 0) << limit;
    cGame::removeActor(c);
  }
}

// A group of the sequence above 9 has no key; a cut-scene key prompt may have taken the icon.
TEST_F(KeySequence, ADigitWithoutAKeyIsAnsweredOnlyByATapAndAMissingIconTakesNoTap) {
  cActor* c = prompt(0x00C1);
  frame(c);
  EXPECT_EQ(c->valueG, 12);
  // Presses the low twenty key bits together, and still none of them answers 12.
  pressFor(c, 0xFFFFF);
  EXPECT_EQ(c->valueB, 2);  // a wrong first input: ignored
  tapAt(icon(2)->x, icon(2)->y);
  frame(c);
  EXPECT_EQ(c->valueB, 3);
  noInput();
  (*actors().keyIcons)[3] = nullptr;
  frame(c);
  EXPECT_EQ(c->valueB, 3);
  pressFor(c, kDigit(1));
  EXPECT_EQ(c->mode, 1);
}

// Only finishing lets the others go: a failed freezing prompt holds them for good.
TEST_F(KeySequence, LeavingTheBoxPausesTheCountButNotTheFreeze) {
  cActor* c = prompt(0x0352, 200, 1, 1);
  frame(c);
  frame(c);
  EXPECT_TRUE(actors().actorsFrozen);
  int counted = c->health;
  // x 700 is outside the box, which ends at 300. The count must stop there and go on by exactly
  // one on return, with the digits still waiting where they were.
  world.place(700, 260);
  for (int i = 0; i < 5; ++i) frame(c);
  EXPECT_EQ(c->health, counted);
  EXPECT_FALSE(statics<cOmbristStatics>().actionsLocked);
  EXPECT_TRUE(c->flags & ActorFlag::kHidden);
  EXPECT_TRUE(actors().actorsFrozen);
  world.place(250, 260);
  pressFor(c, kDigit(3));
  EXPECT_EQ(c->health, counted + 1);
  EXPECT_EQ(c->valueB, 2);
}

TEST_F(KeySequence, OnceTheLastIconHasPlayedItFinishesAndStartsItsScript) {
  // The success value 7 is looked up in this list and found at index 1, which is the scriptId
  // expected below.
  statics<cGameLevelStatics>().scriptIds = BehaviourWorld::shortsOf({5, 7});
  cActor* c = prompt(0x0003, 200, 7, 1);
  frame(c);
  pressFor(c, kDigit(3));
  EXPECT_EQ(c->mode, 7);
  for (int i = 0; i < 10 && !c->valueE; ++i) frame(c);  // the answered icon plays once
  ASSERT_TRUE(c->valueE);
  // 2 is no digit of this sequence, and nothing here clears it after the frame. Finding
  // keysPressed at 0 below therefore shows that finishing swallows the input.
  BehaviourWorld::keys(kDigit(2));
  TimedPrompt::frame(c);
  EXPECT_TRUE(c->flags & 0x2000);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(icon(i), nullptr);
  EXPECT_FALSE(statics<cOmbristStatics>().actionsLocked);
  EXPECT_FALSE(actors().actorsFrozen);
  EXPECT_EQ(statics<cGameActorStatics>().cutsceneActor, c);
  EXPECT_EQ(c->scriptId, 1);
  EXPECT_TRUE(cActor::isScriptRunning(c));
  EXPECT_EQ(c->flags & 0x290, 0x290);
  EXPECT_EQ(statics<cGameKeyStatics>().keysPressed, 0);
}

TEST_F(KeySequence, WithoutAScriptTheFinishedPromptGoesAtItsNextUpdate) {
  cActor* c = prompt(0x0003, 200, 1);
  frame(c);
  pressFor(c, kDigit(3));
  for (int i = 0; i < 10 && !c->valueE; ++i) frame(c);
  // The first update finishes the prompt but leaves it listed; the removal comes with the second.
  TimedPrompt::frame(c);
  EXPECT_TRUE(ActorWorld::listed(c));
  EXPECT_EQ(statics<cGameActorStatics>().cutsceneActor, nullptr);
  TimedPrompt::frame(c);
  EXPECT_FALSE(ActorWorld::listed(c));
}

TEST_F(KeySequence, InAVerticalLevelItRunsInSlowMotionOnAStillFrameAndTakesBackOnlyFire) {
  // The current level, 0, gets kind 3 from this list.
  statics<cGameLevelStatics>().levelKinds = intArrayOf({3});
  statics<cGameLevelStatics>().level = 0;
  cActor* c = prompt(0x0003);
  // The awaited digit is 3, so neither key answers it. Fire is taken out of both the held and the
  // pressed keys, and up must stay in both.
  BehaviourWorld::keys(kFire | kUp);
  TimedPrompt::frame(c);
  EXPECT_TRUE(actors().slowMotion);
  EXPECT_TRUE(hud().stillFrameRequested);
  EXPECT_EQ(statics<cGameKeyStatics>().keysHeld, kUp);
  EXPECT_EQ(statics<cGameKeyStatics>().keysPressed, kUp);
}

}  // namespace
