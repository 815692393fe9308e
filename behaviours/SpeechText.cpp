// A speaking actor's current line: its text, its wrapped layout and the first page of the bubble.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

namespace {

// Slots of the speech state.
constexpr int kFirstLine = 0;
constexpr int kLineCount = 1;
constexpr int kPageTimer = 2;
constexpr int kFramesPerPage = 3;
constexpr int kPageLines = 4;
constexpr int kTextId = 5;

constexpr int kBubbleWidth = 140;
constexpr int kMostPageLines = 3;
constexpr int kGameTable = 0, kLevelTable = 1;

// Before a level's texts are loaded the game's own table speaks; an id outside its table reads
// the empty text.
String* spokenText(int id) {
  const cGameLevelStatics& level = statics<cGameLevelStatics>();
  bool noLevel = level.level == -1 || !level.levelTexts;
  return cGame::getText(noLevel ? kGameTable : kLevelTable, id);
}

}  // namespace

void cActor::prepareSpeechText(cActor* speaker) {
  speaker->speechText = StringPool::get(StringPoolIndex::kStrEmpty);
  if (!speaker->targetSlots) return;
  String* text = spokenText((*speaker->targetSlots)[kTextId]);
  if (auto* joined = newObject<StringBuffer>(16)) {
    joined->append(text)->append(StringPool::get(StringPoolIndex::kStrLineSeparator));
    speaker->speechText = joined->toString();
  }
  IntArray& slots = *speaker->targetSlots;
  slots[kPageTimer] = slots[kFramesPerPage];
  Brevix* font = statics<cGameStatics>().textFont;
  ShortArray* layout = font ? font->wrapText(speaker->speechText, kBubbleWidth) : nullptr;
  speaker->speechLines = layout;
  // The table is shared by every wrap: its count is read now. The bubble pages through the
  // whole text, so the line count is also the limit of the pages.
  int lines = layout ? (*layout)[0] : 0;
  // The separator ends the spoken line: the empty line the wrap opens after it is not shown, or
  // every speech would end on a blank page.
  if (lines > 1 && (*layout)[2 * lines] == 0 && (*layout)[2 * lines - 1] == speaker->speechText->length()) --lines;
  slots[kLineCount] = lines;
  slots[kPageLines] = lines > kMostPageLines ? kMostPageLines : lines;
  slots[kFirstLine] = 0;
}
