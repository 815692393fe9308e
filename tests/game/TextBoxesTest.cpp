/*
 * Checks how popup and speech-bubble text is cut into pieces, placed and timed, using a tiny
 * made-up font and an off-screen frame. The popup tests install a level text table, open a popup
 * through cGame and read the resulting chunks and portraits back from the HUD statics. The bubble
 * tests fill an actor's target slots by hand, paint one frame at a time and probe single pixels
 * for the white box. Both groups work on shared statics, so the fixture must set the font and the
 * graphics before a test opens or paints anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/KeyBits.h"
#include "game/cGameHudStatics.h"
#include "runtime/String.h"
#include "tests/actors/ActorWorld.h"
#include "tools/datatool/FontWriter.h"

namespace {

// A text font whose every character is 5 pixels wide; lines 8 high, 2 apart.
Brevix* textFont() {
  datatool::SpriteBank bank;
  bank.flags = BankFlag::kPalettes;
  bank.colourCount = 2;
  bank.palettes = {{0, 0xFFFFFFFF}, {0, 0xFF000000}};
  bank.modules = {drawnModule(datatool::ModuleKind::kEmptyBox, 0, 0, 0),
                  drawnModule(datatool::ModuleKind::kFilledRect, 4, 7, 0xFF0000FF)};
  // Frame 0 carries the line metrics: 8 for the height, 10 for the step to the next line. Frame 1
  // is the visible glyph, whose advance of 5 leaves one pixel after the 4-pixel rectangle.
  bank.frames = {frameOf({{0, 0, 0, 0, 0}, {0, 0, 8, 0, 0}, {0, 0, 10, 0, 0}}),
                 frameOf({{0, 5, 0, 0, 0}, {1, 0, 0, 0, 0}}), frameOf({{0, 2, 0, 0, 0}})};
  Brevix* font = loadBank(bank);
  std::vector<int16_t> map = datatool::makeCharMap(u" ", 2, 3);
  ShortArray* charMap = newShortArray(static_cast<int32_t>(map.size()));
  for (size_t i = 0; i < map.size(); ++i) (*charMap)[static_cast<int32_t>(i)] = map[i];
  font->setCharMap(charMap);
  return font;
}

// Widens each char to one 16-bit unit without decoding, so it suits plain ASCII only.
String* text(const std::string& s) {
  String* t = newObject<String>();
  std::vector<uint16_t> units(s.begin(), s.end());
  t->init(units.data(), static_cast<int32_t>(units.size()));
  return t;
}

// A null string reads as "", so a check against "" accepts both a cleared and an empty text.
std::string str(String* s) {
  std::string out;
  for (int32_t i = 0; s && i < s->length(); ++i) out += static_cast<char>(s->charAt(i));
  return out;
}

// "l0\nl1\n..." of n lines.
std::string lines(int n, const std::string& first = "l") {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? "\nl" : first) + std::to_string(i);
  return s;
}

class TextBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    statics<cGameStatics>().textFont = textFont();
    frame = Image::createImage(cGame::kScreenWidth, cGame::kScreenHeight);
    // Both statics blocks get the same graphics, so whatever is painted through either lands in
    // the image that white() reads.
    statics<cGameStatics>().frameGraphics = statics<cActorStatics>().frameGraphics = frame->getGraphics();
  }

  // The level's text table: text i is texts[i].
  static void levelTexts(const std::vector<std::string>& texts) {
    ObjectArray* table = newObjectArray(classIndexOf("String"), static_cast<int32_t>(texts.size()));
    statics<cGameLevelStatics>().levelTexts = table;
    for (size_t i = 0; i < texts.size(); ++i) (*table)[static_cast<int32_t>(i)] = text(texts[i]);
  }

  static cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
  // One entry is a whole chunk, with its line breaks inside. Only the first popupLineCount entries
  // belong to the open popup.
  static std::vector<std::string> chunks() {
    std::vector<std::string> out;
    for (int i = 0; i < hud().popupLineCount; ++i) out.push_back(str(static_cast<String*>((*hud().popupLines)[i])));
    return out;
  }
  // Runs parallel to chunks(): entry i is the portrait beside chunk i, or -1 for none.
  static std::vector<int32_t> portraits() {
    std::vector<int32_t> out;
    for (int i = 0; i < hud().popupLineCount; ++i) out.push_back((*hud().popupPortraits)[i]);
    return out;
  }

  bool white(int x, int y) const { return pixelAt(frame, x, y) == 0xFFFF; }

  ActorWorld world;
  Image* frame = nullptr;
};

// Up to three lines stay together; from four on the first chunk takes two and the rest go by
// threes, so 10 lines split 2+3+3+2.
TEST_F(TextBoxes, APopupTextIsCutIntoAChunkOfTwoLinesThenChunksOfThree) {
  struct Case {
    int lines;
    std::vector<std::string> chunks;
  } cases[] = {
      {1, {"l0"}},
      {3, {"l0\nl1\nl2"}},
      {4, {"l0\nl1", "l2\nl3"}},
      {5, {"l0\nl1", "l2\nl3\nl4"}},
      {7, {"l0\nl1", "l2\nl3\nl4", "l5\nl6"}},
      {10, {"l0\nl1", "l2\nl3\nl4", "l5\nl6\nl7", "l8\nl9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    levelTexts({lines(c.lines)});
    ASSERT_TRUE(cGame::openPopupText(2, 1, 0, 0));
    EXPECT_EQ(chunks(), c.chunks);
    EXPECT_EQ(hud().popupLine, 0);
  }
}

TEST_F(TextBoxes, ThePopupOfSeveralTextsKeepsTheirChunksInOrder) {
  levelTexts({lines(4, "a"), "b", "c"});
  // A leftover position, to prove that opening a popup goes back to the first chunk.
  hud().popupLine = 3;
  ASSERT_TRUE(cGame::openPopupText(1, 1, 0, 2));
  EXPECT_EQ(chunks(), (std::vector<std::string>{"a0\nl1", "l2\nl3", "b", "c"}));
  EXPECT_EQ(hud().popupLine, 0);
  EXPECT_EQ(hud().popupType, 1);
  EXPECT_FALSE(cGame::openPopupText(1, 1, -1, 2)) << "text id -1 opens nothing";
}

TEST_F(TextBoxes, APopupStopsAtFifteenChunks) {
  // Six texts of three chunks each: the table holds the first fifteen.
  levelTexts(std::vector<std::string>(6, lines(7)));
  // Seven lines make chunks of 2, 3 and 2, so six texts would need 18. The fifteenth is the last
  // chunk of the fifth text, "l5\nl6".
  ASSERT_TRUE(cGame::openPopupText(2, 1, 0, 5));
  EXPECT_EQ(hud().popupLineCount, 15);
  EXPECT_EQ(chunks().back(), "l5\nl6");
  levelTexts({lines(60)});
  ASSERT_TRUE(cGame::openPopupText(2, 1, 0, 0));
  EXPECT_EQ(hud().popupLineCount, 15);
  EXPECT_EQ(chunks()[14], "l41\nl42\nl43");
}

TEST_F(TextBoxes, TheFirstCharacterOfATextNamesThePortraitOfEachOfItsChunks) {
  levelTexts({lines(4, "2"), "", "x", "3"});
  // Text 0 starts with '2' and fills two chunks, which both get portrait 2. The value is the
  // character minus '0', so 'x' gives 72.
  ASSERT_TRUE(cGame::openPopupText(1, 1, 0, 3));
  // An empty text has no portrait.
  EXPECT_EQ(portraits(), (std::vector<int32_t>{2, 2, -1, 'x' - '0', 3}));

  // A script popup brings its own portrait; a message box reads none.
  ASSERT_TRUE(cGame::openScriptPopup(0, 3, 0));
  // Text 3 begins with '3', yet the script popup's own argument decides: 0 stands for no portrait.
  EXPECT_EQ(portraits(), (std::vector<int32_t>{-1}));
  ASSERT_TRUE(cGame::openScriptPopup(1, 0, 0));
  EXPECT_EQ(portraits(), (std::vector<int32_t>{1, 1}));
  ASSERT_TRUE(cGame::openPopupText(6, 1, 3, 3));
  // The 1 is left in the table by the script popup just before; reading text 3 would have given 3.
  // This check depends on that order.
  EXPECT_EQ(portraits(), (std::vector<int32_t>{1}));
}

TEST_F(TextBoxes, ATextWithAPortraitWrapsBesideIt) {
  // Four words of 350 pixels: two to a line across the box, one beside a portrait.
  std::string word(70, 'x');
  std::string words = word + " " + word + " " + word + " " + word;
  levelTexts({"1" + words, "4" + words});
  ASSERT_TRUE(cGame::openPopupText(1, 1, 0, 1));
  // Beside portrait 1 each word needs its own line, and four lines make two chunks. Portrait 4
  // leaves the full width, so its text takes two lines and one chunk.
  EXPECT_EQ(portraits(), (std::vector<int32_t>{1, 1, 4}));
  EXPECT_EQ(chunks()[0], "1" + word + " " + word);
}

TEST_F(TextBoxes, TutorialHintsShowOnceAndOnlyInTheFirstLevel) {
  // 33 entries make text ids 0 to 32 valid, enough for the hints' texts.
  levelTexts(std::vector<std::string>(33, "hint"));
  cActor* companion = ActorWorld::actorAt(0, 0, ActorWorld::sprite(50));
  statics<cGameActorStatics>().companionActor = companion;
  statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
  cGame::showTutorialHint(1);
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kPopup);
  EXPECT_EQ(hud().popupType, 10);
  EXPECT_EQ(hud().popupWaitKey, KeyBits::kUpMask);
  EXPECT_TRUE(companion->flags & ActorFlag::kHidden);

  // The popup changed the state, so it is put back by hand; a second popup would then show as a
  // change.
  statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
  cGame::showTutorialHint(1);
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kGameplay) << "shown once";

  statics<cGameLevelStatics>().level = 2;
  // Hint 0 has not been shown yet, so only the level can hold it back. The refusal must not use it
  // up, as the call after the return to level 0 shows.
  cGame::showTutorialHint(0);
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kGameplay) << "level 0 only";
  statics<cGameLevelStatics>().level = 0;
  cGame::showTutorialHint(0);
  EXPECT_EQ(hud().popupWaitKey, KeyBits::kFireMask);
}

// A speaker whose current text is ready: `count` lines, pages of `frames` frames.
cActor* readySpeaker(int x, int y, int count, int frames) {
  // Slot 0 is the page's first line, slot 1 the text's line count, slots 2 and 3 the page's frames
  // and slot 4 the lines on the page, at most 3. Slot 7 marks a scene's dialogue, 8 swaps the
  // bubble's side and 9 asks to skip the scene at the end. The slots must be ensured before they
  // are filled.
  cActor* a = ActorWorld::actorAt(x, y, ActorWorld::sprite(20));
  cActor::ensureTargetSlots(a);
  IntArray& slots = *a->targetSlots;
  slots[0] = 0, slots[1] = count, slots[2] = frames, slots[3] = frames, slots[4] = count < 3 ? count : 3;
  slots[5] = slots[6] = 0;
  slots[7] = slots[8] = slots[9] = 0;
  a->speechText = text(lines(count));
  return a;
}

class SpeechBubbles : public TextBoxes {
 protected:
  // Blackens the frame, so a white pixel can only come from the paint that follows.
  void clear() {
    javax_microedition_lcdui_Graphics* g = frame->getGraphics();
    g->setColor(0);
    g->fillRect(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
  }
  // One frame of the bubble: whether the box was painted at (x, y).
  bool step(cActor* a, int x, int y) {
    clear();
    cActor::paintSpeechBubble(a);
    return white(x, y);
  }
};

TEST_F(SpeechBubbles, AFiveLineTextShowsPagesOfThreeThenTwoLines) {
  cActor* a = readySpeaker(300, 300, 5, 3);
  struct Frame {
    int firstLine, pageLines;
    bool painted;
  };
  std::vector<Frame> seen;
  for (int f = 0; f < 6; ++f) {
    bool painted = step(a, 297, 190);
    seen.push_back({(*a->targetSlots)[0], (*a->targetSlots)[4], painted});
  }
  std::vector<Frame> expected{{0, 3, true}, {0, 3, true}, {3, 2, false}, {3, 2, true}, {3, 2, true}, {3, 0, false}};
  for (size_t f = 0; f < expected.size(); ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(seen[f].firstLine, expected[f].firstLine);
    EXPECT_EQ(seen[f].pageLines, expected[f].pageLines);
    EXPECT_EQ(seen[f].painted, expected[f].painted);
  }
  EXPECT_EQ((*a->targetSlots)[1], -1) << "the dialogue is over";
  EXPECT_EQ(str(a->speechText), "");
  EXPECT_FALSE(step(a, 297, 190));
}

TEST_F(SpeechBubbles, TheBubbleSitsOnTheSideTheSpeakerFaces) {
  struct Case {
    int facing, otherSide;
    bool left;
  } cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {0, 1, true}};
  // The bubble is on the left exactly when facing and otherSide differ. The probes lie 140 pixels
  // to each side of the speaker, so a box on the wrong side fails both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing * 2 + c.otherSide);
    cActor* a = readySpeaker(300, 300, 2, 9);
    a->facing = static_cast<uint8_t>(c.facing);
    (*a->targetSlots)[8] = c.otherSide;
    clear();
    cActor::paintSpeechBubble(a);
    EXPECT_EQ(white(160, 190), c.left);
    EXPECT_EQ(white(440, 190), !c.left);
  }
}

TEST_F(SpeechBubbles, NearTheTopOfAScrollingLevelTheBubbleHangsBelowTheFeet) {
  cActor* above = readySpeaker(300, 50, 2, 9);
  EXPECT_FALSE(step(above, 302, 55)) << "elsewhere it stays above, off the screen";
  world.scrollingLevel();
  cActor* below = readySpeaker(300, 50, 2, 9);
  EXPECT_TRUE(step(below, 302, 55));
  // Reads the frame step() has just painted: the tail reaches above the box to y 49, but not to y
  // 40.
  EXPECT_TRUE(white(325, 49)) << "the tail points up";
  EXPECT_FALSE(white(325, 40));
}

TEST_F(SpeechBubbles, ASceneDialogueEndsWithItsSceneOrSkipsIt) {
  cActor* a = readySpeaker(300, 300, 2, 9);
  (*a->targetSlots)[7] = 1;
  // Set to a non-null value so that the dropping of the speaker can be seen.
  a->speaker = a;
  EXPECT_FALSE(step(a, 297, 190));
  EXPECT_EQ(a->targetSlots, nullptr) << "no scene runs: the dialogue is dropped";
  EXPECT_EQ(a->speaker, nullptr);

  cActor* scene = ActorWorld::actorAt(0, 0, ActorWorld::sprite(21));
  cActor::ensureScriptFlags(scene);
  scene->scriptId = 0, scene->scriptFrame = 1;
  statics<cGameActorStatics>().cutsceneActor = scene;
  // Two lines fit one page, and at one frame a page the first paint already ends the dialogue,
  // which triggers the skip request.
  cActor* b = readySpeaker(300, 300, 2, 1);
  (*b->targetSlots)[7] = (*b->targetSlots)[9] = 1;
  step(b, 297, 190);
  EXPECT_TRUE((*scene->scriptFlags)[ScriptFlag::kSkippable]);
  EXPECT_TRUE((*scene->scriptFlags)[ScriptFlag::kSkipRequested]);
}

}  // namespace
