/*
 * Builds small scripts byte by byte, runs them through cActor::updateScript and checks what the
 * opcodes do to the actors, the camera, the HUD and the game state. Key frames are joined into
 * tracks, scripts() puts the tracks into the level statics, and owner() starts one script by its
 * index, so a test calls those two in that order before its first update. Keys, camera and HUD
 * live in statics, which the cases of a loop share. The last test takes the other way in: script
 * text is turned into a block and read by cGame::parseScripts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/KSLib.h"
#include "game/KeyBits.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameMenuStatics.h"
#include "tests/actors/ActorWorld.h"
#include "tools/datatool/ScriptWriter.h"

namespace {

using Bytes = std::vector<int>;

// One key frame: its time, then its commands as opcode and operand bytes.
Bytes keyFrame(int time, int commands, Bytes ops) {
  // The time takes two bytes, low byte first. The command count comes from the caller and is not
  // checked against ops, so a test can state more commands than the bytes hold.
  Bytes k{time & 0xFF, (time >> 8) & 0xFF, commands};
  k.insert(k.end(), ops.begin(), ops.end());
  return k;
}

// Low byte first. A negative value keeps its two's complement bits: -50 becomes 0xCE, 0xFF.
Bytes word(int v) { return {v & 0xFF, (v >> 8) & 0xFF}; }

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// googletest makes a new fixture object for each test, so the world is constructed before SetUp
// makes the sprite that actor() hands to it.
class ScriptInterpreter : public ::testing::Test {
 protected:
  // A track as the loader keeps it: its bytes, then its first key frame's offset.
  static ByteArray* track(int kind, int actorId, std::initializer_list<Bytes> keyFrames) {
    Bytes b{kind, 0};
    // Kinds 2 and up carry an actor id, which makes their header two bytes longer.
    if (kind >= 2) b.insert(b.end(), {actorId & 0xFF, actorId >> 8});
    // The 2 added stands for the key frame count inserted next. The first key frame thus starts at
    // 4 for kinds 0 and 1, and at 6 for a track with an actor id.
    int first = static_cast<int>(b.size()) + 2;
    Bytes count = word(static_cast<int>(keyFrames.size()));
    b.insert(b.end(), count.begin(), count.end());
    for (const Bytes& k : keyFrames) b.insert(b.end(), k.begin(), k.end());
    b.insert(b.end(), {first & 0xFF, first >> 8});
    ByteArray* t = newByteArray(static_cast<int32_t>(b.size()));
    for (size_t i = 0; i < b.size(); ++i) (*t)[static_cast<int32_t>(i)] = static_cast<int8_t>(b[i]);
    return t;
  }

  // Makes the level's scripts: script i has id 100 + i and the given tracks.
  static void scripts(std::initializer_list<std::vector<ByteArray*>> all) {
    // The three arrays are replaced together because they share one index per script, as a table
    // and its starts share one per track. A start is read from the low byte alone of the offset at
    // the track's end, which is enough because track() yields only 4 or 6.
    cGameLevelStatics& l = statics<cGameLevelStatics>();
    int n = static_cast<int>(all.size());
    l.scripts = newObjectArray(0, n);
    l.scriptKeyframeStarts = newObjectArray(0, n);
    l.scriptIds = newShortArray(n);
    int i = 0;
    for (const auto& tracks : all) {
      ObjectArray* table = newObjectArray(0, static_cast<int32_t>(tracks.size()));
      IntArray* starts = newIntArray(static_cast<int32_t>(tracks.size()));
      for (size_t t = 0; t < tracks.size(); ++t) {
        ByteArray* tr = tracks[t];
        (*table)[static_cast<int32_t>(t)] = tr;
        (*starts)[static_cast<int32_t>(t)] = static_cast<uint8_t>((*tr)[tr->length - 2]);
      }
      (*l.scripts)[i] = table;
      (*l.scriptKeyframeStarts)[i] = starts;
      (*l.scriptIds)[i] = static_cast<int16_t>(100 + i);
      ++i;
    }
  }

  cActor* actor(int id, int x = 0, int type = 5) {
    cActor* a = ActorWorld::actorAt(x, 0, sprite, type);
    a->id = id;
    return a;
  }

  // An owner of type 5 running script `s`.
  cActor* owner(int s = 0) {
    // `s` is an index into the installed scripts, not a script id. The owner's id is 1, so tests
    // give the actors they move other ids.
    cActor* a = actor(1);
    cActor::setScript(a, s);
    cActor::startScript(a, s);
    return a;
  }

  static void press(int bits) { statics<cGameKeyStatics>().keysPressed = bits; }

  void SetUp() override {
    sprite = ActorWorld::sprite(10, 20);
    cGameLevelStatics& l = statics<cGameLevelStatics>();
    l.levelPixelWidth = 2000;
    l.levelPixelHeight = 1000;
    press(0);
  }

  ActorWorld world;
  Brevix* sprite = nullptr;
};

TEST_F(ScriptInterpreter, PositionKeyFrameIsReachedExactlyAtItsTime) {
  cActor* target = actor(7, 0);
  // Each step is the remaining distance divided by the frames left, the current one included,
  // without the fraction: 123 / 5 = 24, 99 / 4 = 24, 75 / 3 = 25, 50 / 2 = 25, and the last 25
  // lands on 123.
  scripts({{track(2, 7, {keyFrame(4, 1, cat({{31}, word(123), word(-50)}))})}});
  cActor* a = owner();
  std::vector<int> xs;
  for (int f = 0; f < 5; ++f) {
    cActor::updateScript(a);
    xs.push_back(target->x);
  }
  // A fifth, a quarter, a third and a half of what remains, then the rest.
  EXPECT_EQ(xs, (std::vector<int>{24, 48, 73, 98, 123}));
  EXPECT_EQ(target->y, -50);
  // A script whose last key frame is done holds -2 as its frame.
  EXPECT_EQ(a->scriptFrame, -2);
}

TEST_F(ScriptInterpreter, KeyFrameAlreadyPastSetsStateAndFlagsButNoPosition) {
  cActor* target = actor(7, 10);
  ByteArray* t = track(2, 7, {keyFrame(1, 3, cat({{31}, word(500), word(0), {22}, word(2), {23}, {0x04, 0, 0, 0}})),
                              keyFrame(9, 0, {})});
  scripts({{t}});
  cActor* a = owner();
  // Frame 5 lies beyond the first key frame's time of 1. No frames are left over which to spread
  // the movement, yet the state and flag commands must still take effect.
  a->scriptFrame = 5;
  cActor::updateScript(a);
  EXPECT_EQ(target->x, 10);
  EXPECT_EQ(target->state, 2);
  EXPECT_EQ(target->flags & 0x04, 0x04);
  // The track's position has moved to the second key frame: header 6, time and count 3, opcode 31
  // with two words 5, opcode 22 with one word 3, opcode 23 with four bytes 5, which makes 22.
  EXPECT_EQ((*a->trackPos)[0], 6 + 3 + 5 + 3 + 5);
}

TEST_F(ScriptInterpreter, OpcodesTheLoaderSizesAreSkippedWithoutEffect) {
  cActor* target = actor(7);
  // The operands of 41 and 42 begin with 23, itself the flag opcode, so a skip of the wrong length
  // would run operands as commands. Only the last command, which sets 0x08, may leave a trace.
  Bytes ops = cat({{41}, {23, 0, 0, 0}, {42}, {23, 0}, {43}, {1, 2, 3, 4}, {44}, {5, 6, 7, 8}, {23}, {0x08, 0, 0, 0}});
  scripts({{track(2, 7, {keyFrame(0, 5, ops)})}});
  cActor* a = owner();
  int flags = target->flags;
  cActor::updateScript(a);
  EXPECT_EQ(target->flags, flags | 0x08);
  EXPECT_EQ(a->scriptFrame, -2);
}

TEST_F(ScriptInterpreter, KeyFrameRunningPastTheTrackEndStopsTheTrack) {
  cActor* target = actor(7, 10);
  struct Case {
    const char* what;
    Bytes frame;
  } cases[] = {
      {"operands cut short", keyFrame(3, 1, {31, 1, 2})},
      {"more commands than bytes", keyFrame(3, 4, cat({{31}, word(1), word(2)}))},
      {"time cut short", {3}},
  };
  // The two offset bytes that track() appends do not count as key frame data: in the first case
  // they would complete the four operand bytes of opcode 31. In the second case the one whole
  // command must not act either, since x stays at 10, so the key frame has to fit before its
  // commands run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteArray* t = track(2, 7, {c.frame});
    scripts({{t}});
    cActor* a = owner();
    cActor::updateScript(a);
    EXPECT_EQ(target->x, 10);
    EXPECT_EQ(a->scriptFrame, -2);
  }
}

// The view is 800 by 480 px, so centring takes off 400 and 240: 450, 300 gives 50, 60. In a level
// of 2000 by 1000 the camera stops at 1200, 520 on the far side and at 0, 0 on the near one.
TEST_F(ScriptInterpreter, CameraCentresOnAPointClampedToTheLevel) {
  struct Case {
    int x, y, cameraX, cameraY;
  } cases[] = {{450, 300, 50, 60}, {5000, 5000, 1200, 520}, {10, 10, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    scripts({{track(1, 0, {keyFrame(0, 1, cat({{12}, word(c.x), word(c.y)}))})}});
    cActor* a = owner();
    cActor::updateScript(a);
    cGameCameraStatics& camera = statics<cGameCameraStatics>();
    EXPECT_EQ(camera.cameraX, c.cameraX);
    EXPECT_EQ(camera.cameraY, c.cameraY);
  }
}

TEST_F(ScriptInterpreter, CameraFollowsTheActorOfAnotherTrackOrNothing) {
  cActor* target = actor(7);
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  camera.cameraTarget = nullptr;
  // Track 1 names an actor nobody has: the camera keeps its target.
  scripts({{track(0, 0, {keyFrame(2, 1, {13, 2, 0, 0, 0, 0})}), track(2, 7, {keyFrame(2, 0, {})}),
            track(2, 99, {keyFrame(2, 0, {})})}});
  cActor* a = owner();
  cActor::updateScript(a);
  EXPECT_EQ(camera.cameraTarget, nullptr);
  // The first operand byte is an index into the script's own tracks. It is now 1, the track of
  // actor 7, so the camera takes that actor as its target.
  scripts({{track(0, 0, {keyFrame(2, 1, {13, 1, 0, 0, 0, 0})}), track(2, 7, {keyFrame(2, 0, {})})}});
  a = owner();
  cActor::updateScript(a);
  EXPECT_EQ(camera.cameraTarget, target);
  EXPECT_TRUE(camera.scriptCameraFollow);
  EXPECT_FALSE(camera.cameraByScript);
}

// The index is the number of the mask's set bit: 32 gives 5, 4 gives 2 and 1 gives 0. It must come
// from the mask in the script, because slot 0 holds kFireMask in place of 32. The key icons
// outlast a turn of the loop, so the last case also needs the icon of the case before it to be
// gone.
TEST_F(ScriptInterpreter, KeyPromptTakesTheKeyIndexFromTheMaskAsRead) {
  struct Case {
    int mask, stored, index;
    bool icon;
  } cases[] = {{32, KeyBits::kFireMask, 5, true}, {4, 4, 2, true}, {1, 1, 0, true}, {KeyBits::kHash, KeyBits::kHash, 10, false}};
  cActorStatics& s = statics<cActorStatics>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    scripts({{track(0, 0, {keyFrame(0, 1, cat({{107}, word(c.mask)}))})}});
    cActor* a = owner();
    cActor::updateScript(a);
    EXPECT_EQ((*a->keyPrompt)[0], c.stored);
    EXPECT_EQ((*a->keyPrompt)[1], 0);
    EXPECT_EQ((*a->keyPrompt)[2], c.index);
    EXPECT_EQ((*s.keyIcons)[0] != nullptr, c.icon);
  }
}

// The prompt appears at frame 0, the key is read at frame 1, and opcode 108 picks the script at
// frame 2. Result 1, the right key, leads to id 101 at index 1; result 2, a wrong key, and result
// 0, no key, both lead to id 102 at index 2.
TEST_F(ScriptInterpreter, KeyPromptAnswerChoosesTheNextScript) {
  struct Case {
    int press;
    int result, script;
  } cases[] = {{KeyBits::kFire, 1, 1}, {KeyBits::digit(7), 2, 2}, {0, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    Bytes prompt = keyFrame(0, 1, cat({{107}, word(32)}));
    Bytes answer = keyFrame(2, 1, cat({{108}, word(101), word(102)}));
    scripts({{track(0, 0, {prompt, answer})}, {track(0, 0, {keyFrame(50, 0, {})})}, {track(0, 0, {keyFrame(50, 0, {})})}});
    cActor* a = owner();
    cActor::updateScript(a);
    press(c.press);
    cActor::updateScript(a);
    press(0);
    EXPECT_EQ((*a->keyPrompt)[1], c.result);
    cActor::updateScript(a);
    EXPECT_EQ(a->scriptId, c.script);
    EXPECT_EQ(a->scriptFrame, 0);
  }
}

TEST_F(ScriptInterpreter, ActionsAndExtendedOpcodesActOnlyAtTheirTime) {
  // Opcode 38 takes an action and its parameter: action 5 fails the level with reason 3. Opcode
  // 109 stores its four numbers times one and a half, so 10, 20, 30, 40 become 15, 30, 45, 60.
  Bytes ops = cat({{38}, word(5), word(3), {109}, word(10), word(20), word(30), word(40)});
  scripts({{track(0, 0, {keyFrame(1, 2, ops)})}});
  cActor* a = owner();
  cActor::updateScript(a);
  // The key frame's time is 1, so the first update, at frame 0, must not run it early as a
  // movement would.
  EXPECT_EQ(a->chainLine, nullptr);
  cActor::updateScript(a);
  EXPECT_EQ(statics<cGameHudStatics>().failureReason, 3);
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kFailureMessage);
  std::vector<int32_t> line = valuesOf(a->chainLine);
  ASSERT_EQ(line.size(), 5u);
  line.resize(4);
  EXPECT_EQ(line, (std::vector<int32_t>{15, 30, 45, 60}));
  EXPECT_TRUE((*a->scriptFlags)[ScriptFlag::kChainLine]);
}

TEST_F(ScriptInterpreter, CommandsByIdActOnNothingWhenNoActorMatches) {
  cActor* other = actor(7);
  other->layer = 3;
  // Nobody has id 99, so the first command changes no layer. Id 0 stands for the script's owner,
  // which therefore gets layer 8.
  Bytes ops = cat({{100}, word(99), word(5), word(9), {100}, word(0), word(5), word(8), {39 - 1}, word(2), word(98)});
  scripts({{track(0, 0, {keyFrame(0, 3, ops)})}});
  cActor* a = owner();
  cActor::updateScript(a);
  EXPECT_EQ(other->layer, 3);
  EXPECT_EQ(a->layer, 8);
}

TEST_F(ScriptInterpreter, SkipPressOnASkippableScriptRequestsTheSkip) {
  // Opcode 37 with 0 makes the script skippable. The empty key frame at 40 keeps the script
  // running, so that the second update can still see the key.
  scripts({{track(0, 0, {keyFrame(0, 1, cat({{37}, word(0)})), keyFrame(40, 0, {})})}});
  cActor* a = owner();
  cActor::updateScript(a);
  EXPECT_TRUE((*a->scriptFlags)[ScriptFlag::kSkippable]);
  press(KeyBits::kRightSoftKey);
  cActor::updateScript(a);
  EXPECT_TRUE((*a->scriptFlags)[ScriptFlag::kSkipRequested]);
}

TEST_F(ScriptInterpreter, SkipPressSnapsTheViewOutsideScrollingLevels) {
  // The plain level comes first because scrollingLevel() changes the world for the rest of the
  // test.
  for (bool scrolling : {false, true}) {
    SCOPED_TRACE(scrolling);
    if (scrolling) world.scrollingLevel();
    cActor* player = actor(50, 1500, 0);
    statics<cGameActorStatics>().player = player;
    cGameCameraStatics& camera = statics<cGameCameraStatics>();
    camera.cameraX = camera.cameraY = 0;
    camera.cameraTarget = nullptr;
    scripts({{track(0, 0, {keyFrame(0, 1, cat({{37}, word(0)})), keyFrame(40, 0, {})})}});
    cActor* a = owner();
    cActor::updateScript(a);
    press(KeyBits::kRightSoftKey);
    cActor::updateScript(a);
    EXPECT_EQ(camera.cameraTarget, scrolling ? nullptr : player);
    // The player at 1500 is centred in the 800 px view: 1500 - 400 = 1100, which is below the
    // limit of 1200.
    EXPECT_EQ(camera.cameraX, scrolling ? 0 : 1500 - 400);
    // Without this the next turn would start its script with the skip key already pressed.
    press(0);
  }
}

TEST_F(ScriptInterpreter, ShakeOpcodeStartsTheCameraShake) {
  scripts({{track(0, 0, {keyFrame(0, 1, cat({{104}, word(6)}))})}});
  cActor::updateScript(owner());
  EXPECT_EQ(statics<cGameCameraStatics>().shakeFrames, 6);
  EXPECT_TRUE(statics<cGameCameraStatics>().shakeVertical);
}

TEST_F(ScriptInterpreter, PopupOpcodeHaltsTheSceneUnlessItIsBeingSkipped) {
  cGameLevelStatics& l = statics<cGameLevelStatics>();
  // Four entries make text index 3 valid.
  l.levelTexts = newObjectArray(classIndexOf("String"), 4);
  for (bool skipping : {false, true}) {
    SCOPED_TRACE(skipping);
    // The turn before leaves the state at kPopup, which would let the check below pass by itself.
    statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
    // Portrait 2, text 3, at the bottom.
    scripts({{track(0, 0, {keyFrame(0, 1, {105, 2, 3, 0, 1}), keyFrame(9, 0, {})})}});
    cActor* a = owner();
    (*a->scriptFlags)[ScriptFlag::kSkipRequested] = skipping;
    cActor::updateScript(a);
    cGameHudStatics& hud = statics<cGameHudStatics>();
    EXPECT_EQ((*a->scriptFlags)[ScriptFlag::kEnded] != 0, !skipping);
    EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kPopup);
    EXPECT_EQ(hud.popupType, 9);
    EXPECT_EQ(hud.popupPlacement, 1);
    EXPECT_EQ((*hud.popupPortraits)[0], 2);
    EXPECT_EQ(hud.popupLineCount, 1);
    // While skipping, the current line equals the line count of 1, so the popup starts with its
    // text already complete.
    EXPECT_EQ(hud.popupLine, skipping ? 1 : 0);
  }
}

// With divisor 3 the script frame moves on when the counter is 3 and 6. A requested skip overrides
// this and moves it on at each update.
TEST_F(ScriptInterpreter, SlowMotionAdvancesOnEveryDivisorthFrameUnlessSkipping) {
  for (bool skipping : {false, true}) {
    SCOPED_TRACE(skipping);
    scripts({{track(0, 0, {keyFrame(50, 0, {})})}});
    cActor* a = owner();
    (*a->scriptFlags)[ScriptFlag::kSkipRequested] = skipping;
    cActor::startSlowMotion(3);
    std::vector<int> frames;
    for (int counter = 1; counter <= 6; ++counter) {
      statics<KSLibLoopStatics>().frameCounter = counter;
      cActor::updateScript(a);
      frames.push_back(a->scriptFrame);
    }
    // Slow motion is not tied to one actor, so it has to end before the next turn.
    cActor::stopSlowMotion();
    EXPECT_EQ(frames, skipping ? (std::vector<int>{1, 2, 3, 4, 5, 6}) : (std::vector<int>{0, 0, 1, 1, 1, 2}));
  }
}

// An owner of type 1 takes track 0 for itself, although the track names actor 7. With type 5 the
// named actor moves. owner() is not used here because it makes type 5 only.
TEST_F(ScriptInterpreter, TrackZeroOfASelfScriptedOwnerMovesTheOwner) {
  cActor* named = actor(7, 0);
  scripts({{track(2, 7, {keyFrame(0, 1, cat({{31}, word(40), word(0)}))})}});
  for (int type : {1, 5}) {
    SCOPED_TRACE(type);
    cActor* a = actor(1, 0, type);
    cActor::setScript(a, 0);
    cActor::startScript(a, 0);
    named->x = 0;
    cActor::updateScript(a);
    EXPECT_EQ(a->x, type == 1 ? 40 : 0);
    EXPECT_EQ(named->x, type == 1 ? 0 : 40);
  }
}

TEST_F(ScriptInterpreter, StillFrameActionEndsTheHeldPicture) {
  cGameHudStatics& hud = statics<cGameHudStatics>();
  hud.stillFrameRequested = hud.stillFrameTaken = true;
  scripts({{track(0, 0, {keyFrame(0, 1, cat({{37}, word(7)}))})}});
  cActor::updateScript(owner());
  EXPECT_FALSE(hud.stillFrameRequested);
  EXPECT_FALSE(hud.stillFrameTaken);
}

TEST_F(ScriptInterpreter, MessageActionClearsTheSecondPromptText) {
  statics<cGameMenuStatics>().menuPrompt2 = 1055;
  scripts({{track(0, 0, {keyFrame(0, 1, cat({{37}, word(2)}))})}});
  cActor::updateScript(owner());
  EXPECT_EQ(statics<cGameMenuStatics>().menuPrompt2, -1);
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kMessageOverGame);
}

TEST_F(ScriptInterpreter, ScriptsWrittenAsTextAreLoadedAndRunAsWritten) {
  cActor* target = actor(7, 0);
  datatool::ScriptLines lines;
  std::string error;
  // The point 1000, 300 is reached at frame 2, hence the three updates below, and leaves the
  // camera at 1000 - 400 = 600 and 300 - 240 = 60.
  for (const char* line : {"script 40", "track camera", "at 2 centre 1000 300", "script 41", "track actor 7",
                           "at 0 place 60 9", "at 0 dialogue 0 1 1 30 0", "at 0 chain 2 2 4 4", "at 1 state 2"})
    ASSERT_TRUE(lines.add(line, error)) << line << ": " << error;
  std::vector<uint8_t> block = lines.block();
  ByteArray* bytes = newByteArray(static_cast<int32_t>(block.size()));
  for (size_t i = 0; i < block.size(); ++i) (*bytes)[static_cast<int32_t>(i)] = static_cast<int8_t>(block[i]);
  cGame::parseScripts(bytes);
  ASSERT_EQ(cGame::findScriptIndex(41), 1);
  cActor* a = owner(cGame::findScriptIndex(40));
  for (int f = 0; f < 3; ++f) cActor::updateScript(a);
  EXPECT_EQ(statics<cGameCameraStatics>().cameraX, 600);
  EXPECT_EQ(statics<cGameCameraStatics>().cameraY, 60);
  // The commands of one key frame follow one another: a wrong size would run operands as opcodes.
  cActor* b = owner(1);
  cActor::updateScript(b);
  cActor::updateScript(b);
  EXPECT_EQ(target->x, 60);
  EXPECT_EQ(target->state, 2);
  EXPECT_NE(b->chainLine, nullptr);

  // A block cut short keeps the scripts before the cut.
  bytes = newByteArray(static_cast<int32_t>(block.size()) - 1);
  // The missing last byte belongs to script 41, so that script is dropped whole and its id gives
  // -1, while script 40 stays at index 0.
  for (int32_t i = 0; i < bytes->length; ++i) (*bytes)[i] = static_cast<int8_t>(block[static_cast<size_t>(i)]);
  cGame::parseScripts(bytes);
  EXPECT_EQ(cGame::findScriptIndex(40), 0);
  EXPECT_EQ(cGame::findScriptIndex(41), -1);
}

}  // namespace
