/*
 * Checks how a speaker's text is prepared: an id in its target slots picks a text from the level's
 * or the game's table, the text gets a line separator and is wrapped, and the line counts go back
 * into the slots. The font has known widths, so the wrap can be worked out by hand. Font and slots
 * must both be in place before a text is prepared.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/cGameStatics.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "tests/behaviours/BehaviourWorld.h"
#include "tools/datatool/FontWriter.h"

namespace {

// A bitmap font in which 'w' is 10 px wide and a space 2 px: words of 13 'w' fill a 140 px line.
Brevix* wideFont() {
  datatool::SpriteBank bank;
  bank.flags = BankFlag::kPalettes;
  bank.colourCount = 2;
  bank.palettes = {{0, 0xFFFFFFFF}};
  bank.modules = {drawnModule(datatool::ModuleKind::kEmptyBox, 0, 0, 0),
                  drawnModule(datatool::ModuleKind::kFilledRect, 8, 7, 0xFFFFFFFF)};
  bank.frames = {frameOf({{0, 0, 0, 0, 0}, {0, 0, 8, 0, 0}, {0, 0, 10, 0, 0}}),  // metrics
                 frameOf({{0, 5, 0, 0, 0}, {1, 0, 0, 0, 0}}),                    // missing
                 frameOf({{0, 10, 0, 0, 0}, {1, 0, 0, 0, 0}}),                   // 'w'
                 frameOf({{0, 2, 0, 0, 0}})};                                    // ' '
  Brevix* font = loadBank(bank);
  std::vector<int16_t> map = datatool::makeCharMap(u"w ", 2, 3);
  ShortArray* table = newShortArray(static_cast<int32_t>(map.size()));
  for (size_t i = 0; i < map.size(); ++i) (*table)[static_cast<int32_t>(i)] = map[i];
  font->setCharMap(table);
  return font;
}

// A word is 13 * 10 = 130 px and two with their space are 262, too wide for 140, so each word
// takes a line of its own and words(5) makes five lines.
String* words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::string(13, 'w');
  return String::create(text.c_str());
}

ObjectArray* tableOf(std::initializer_list<String*> texts) {
  ObjectArray* table = newObjectArray(String::kClassIndex, static_cast<int32_t>(texts.size()));
  int i = 0;
  for (String* t : texts) (*table)[i++] = t;
  return table;
}

// Each character is cut to one byte, so the result is right only for plain ASCII; a null string
// gives an empty one.
std::string utf8(String* s) {
  std::string out;
  for (int32_t i = 0; s && i < s->length(); ++i) out += static_cast<char>(s->charAt(i));
  return out;
}

class SpeechText : public ::testing::Test {
 protected:
  void SetUp() override {
    statics<cGameStatics>().textFont = wideFont();
    speaker = ActorWorld::actorAt(0, 0, world.bank, 11);
    cActor::ensureTargetSlots(speaker);
  }
  int slot(int i) const { return (*speaker->targetSlots)[i]; }
  // Slots 5 and 3 are the input and must be written before the call, which fills slots 0, 1, 2 and
  // 4.
  void speak(int id, int framesPerPage = 40) {
    (*speaker->targetSlots)[5] = id;
    (*speaker->targetSlots)[3] = framesPerPage;
    cActor::prepareSpeechText(speaker);
  }

  BehaviourWorld world;
  cActor* speaker = nullptr;
};

TEST_F(SpeechText, ALongLineShowsThreeLinesOnItsFirstPageAndCountsThemAll) {
  std::string separator = utf8(StringPool::get(StringPoolIndex::kStrLineSeparator));
  statics<cGameLevelStatics>().levelTexts = tableOf({words(1), words(5)});
  (*speaker->targetSlots)[1] = -1;  // the script's speech command leaves no limit
  speak(1, 25);
  EXPECT_EQ(utf8(speaker->speechText), utf8(words(5)) + separator);
  ASSERT_NE(speaker->speechLines, nullptr);
  // One line per word; the empty line the wrap opens after the separator is not counted.
  EXPECT_EQ(slot(0), 0);
  // The -1 is replaced by the full count of lines, while slot 4 holds just those on the first
  // page, three at the most.
  EXPECT_EQ(slot(1), 5);
  EXPECT_EQ(slot(4), 3);
  EXPECT_EQ(slot(2), 25);

  // The slots still hold the counts of the five-line text, so both reading 1 shows that they are
  // worked out anew.
  speak(0);
  EXPECT_EQ(slot(4), 1);
  EXPECT_EQ(slot(1), 1);
}

TEST_F(SpeechText, TheGameTableSpeaksOutsideALevelAndTheLevelTableInside) {
  std::string separator = utf8(StringPool::get(StringPoolIndex::kStrLineSeparator));
  statics<cGameStatics>().texts = tableOf({String::create("game zero"), String::create("game one")});
  statics<cGameLevelStatics>().levelTexts = tableOf({String::create("level zero"), String::create("level one")});
  speak(1);
  EXPECT_EQ(utf8(speaker->speechText), "level one" + separator);
  speak(7);  // outside the table
  EXPECT_EQ(utf8(speaker->speechText), separator);

  statics<cGameLevelStatics>().levelTexts = nullptr;  // no level's texts loaded
  speak(1);
  EXPECT_EQ(utf8(speaker->speechText), "game one" + separator);
  // Ids from 1000 up choose the game's table with 1000 taken off: 1000 is entry 0 and 1001 entry
  // 1.
  speak(1000);
  EXPECT_EQ(utf8(speaker->speechText), "game zero" + separator);
  statics<cGameLevelStatics>().levelTexts = tableOf({String::create("level zero")});
  // A level of -1 counts as outside a level even though a level table is loaded, so 1001 still
  // reads the game's texts.
  statics<cGameLevelStatics>().level = -1;
  speak(1001);
  EXPECT_EQ(utf8(speaker->speechText), "game one" + separator);
  statics<cGameStatics>().texts = nullptr;
  speak(1001);
  EXPECT_EQ(utf8(speaker->speechText), separator);
}

}  // namespace
