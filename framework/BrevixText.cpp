// Bitmap-font text: the character map, measuring, drawing with control codes and anchors, word
// wrap into the line table and pages of wrapped lines.

#include <algorithm>

#include "framework/Brevix.h"
#include "framework/FontFormat.h"
#include "platform/Graphics.h"
#include "runtime/Log.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

namespace {

constexpr uint16_t kNewline = 10;
constexpr uint16_t kSpace = 32;
// This code and the next each take the following text unit as an operand: a palette number here, a
// frame number for kGlyphCode. Every loop over the text has to step over that operand, or it would
// be treated as a character.
constexpr uint16_t kPaletteCode = 1;
constexpr uint16_t kGlyphCode = 2;
constexpr uint16_t kEscape = '\\';
constexpr int kRestorePalette = 0xFF;
// The table holds the line count in its first slot and then two slots for each line, its end and
// its width.
constexpr int kMaxLines = (Brevix::kWrapTableSize - 2) / 2;
constexpr int kEmptyText = StringPoolIndex::kStrEmpty;
constexpr int kLineSeparator = StringPoolIndex::kStrLineSeparator;

}  // namespace

// Text units of a String or, when it is null, a char array; read through their owners each
// time, because painting may allocate and move the units.
struct Brevix::TextSource {
  String* s;
  CharArray* chars;
  // The string wins when both sources are set. At least one must be non-null, which measureString
  // and drawText check before building this.
  int length() const { return s ? s->length() : chars->length; }
  uint16_t at(int i) const { return s ? s->charAt(i) : (*chars)[i]; }
};

// A refused map leaves no buckets, so every character then resolves to the missing-glyph frame,
// but the metrics are still read. They come from the vertical offsets of the first entries of the
// metrics frame.
void Brevix::setCharMap(ShortArray* map) {
  charBuckets = nullptr;
  charBucketCount = 0;
  if (map && !readCharMap(map)) {
    logLine("character map refused: bad bucket count or group");
    charBuckets = nullptr;
    charBucketCount = 0;
  }
  if (getFrameCount() > FontFormat::kMetricsFrame &&
      static_cast<uint8_t>((*frameModuleCount)[FontFormat::kMetricsFrame]) >= FontFormat::kMetricsModules) {
    int e = (*frameFirstModule)[FontFormat::kMetricsFrame];
    // With offsets of -12, 4 and 6 in the first three entries, the text offset is 12, the line
    // height 16 and the line spacing 2.
    textOffsetY = -(*fmY)[e];
    lineHeight = (*fmY)[e + 1] - (*fmY)[e];
    lineSpacing = (*fmY)[e + 2] - (*fmY)[e + 1];
  } else {
    logLine("font metrics refused: frame 0 needs 3 frame modules");
  }
  // This comes last because it looks the space up in the map that was just read.
  spaceWidth = glyphAdvance(getCharFrame(kSpace));
}

// The map starts with the bucket count, followed by one (character, frame) pair for each bucket.
// After these come optional groups of a bucket number, a count of extra pairs and the pairs
// themselves. False may leave a half-built table behind, which setCharMap clears.
bool Brevix::readCharMap(ShortArray* map) {
  int buckets = map->length > 0 ? (*map)[0] : 0;
  if (buckets <= 0 || map->length < 1 + 2 * buckets) return false;
  ObjectArray* table = newObjectArray(ShortArray::kClassIndex, buckets);
  if (!table) return false;
  charBuckets = table;
  for (int b = 0; b < buckets; ++b) {
    ShortArray* pair = newShortArray(2);
    if (!pair) return false;
    (*pair)[0] = (*map)[1 + 2 * b], (*pair)[1] = (*map)[2 + 2 * b];
    (*charBuckets)[b] = pair;
  }
  for (int i = 1 + 2 * buckets; i < map->length;) {
    if (i + 2 > map->length) return false;
    int bucket = (*map)[i], extra = (*map)[i + 1];
    // The group is checked as a whole before anything is copied. One that starts at 5 with 3 extra
    // pairs takes 2 + 6 units, so the map must be at least 13 long.
    if (bucket < 0 || bucket >= buckets || extra < 0 || i + 2 + 2 * extra > map->length) return false;
    ShortArray* merged = newShortArray(2 + 2 * extra);
    if (!merged) return false;
    // The bucket's first pair stays in front of the extra ones, so the search in getCharFrame
    // meets it first.
    auto* first = static_cast<ShortArray*>((*charBuckets)[bucket]);
    (*merged)[0] = (*first)[0], (*merged)[1] = (*first)[1];
    for (int k = 0; k < 2 * extra; ++k) (*merged)[2 + k] = (*map)[i + 2 + k];
    (*charBuckets)[bucket] = merged;
    i += 2 + 2 * extra;
  }
  charBucketCount = static_cast<int16_t>(buckets);
  return true;
}

// The character modulo the bucket count picks the bucket, whose pairs are then searched in order:
// with 50 buckets, 'A' (65) is looked up in bucket 15. Stored characters are compared as unsigned,
// so codes above 32767 match too.
int Brevix::getCharFrame(uint16_t c) const {
  if (!charBuckets || charBucketCount <= 0) return FontFormat::kMissingGlyphFrame;
  auto* bucket = static_cast<ShortArray*>((*charBuckets)[c % charBucketCount]);
  for (int i = 0; i + 1 < bucket->length; i += 2)
    if (static_cast<uint16_t>((*bucket)[i]) == c) return (*bucket)[i + 1];
  return FontFormat::kMissingGlyphFrame;
}

// A glyph frame the bank has; others count as frame 0, as the wrap has always treated them.
int Brevix::glyphFrame(int frame) const { return frame >= 0 && frame < getFrameCount() ? frame : 0; }

// The pen advance is the horizontal offset of the frame's first entry, so a font stores its
// spacing there. A frame with no entries, or a bank with no frames, advances by 0.
int Brevix::glyphAdvance(int frame) const {
  frame = glyphFrame(frame);
  if (getFrameCount() == 0 || (*frameModuleCount)[frame] == 0) return 0;
  return (*fmX)[(*frameFirstModule)[frame]];
}

void Brevix::measureString(String* s, CharArray* chars) {
  if (!s && !chars) return;
  measureUnits(TextSource{s, chars});
}

// The result goes to the static textWidth and textHeight. A non-negative textStart or textEnd
// narrows the range that is measured, and a negative one means the start or end of the text.
void Brevix::measureUnits(const TextSource& text) {
  BrevixStatics& st = statics<BrevixStatics>();
  int length = text.length();
  int start = st.textStart >= 0 ? st.textStart : 0;
  int end = st.textEnd >= 0 ? std::min(st.textEnd, length) : length;
  // The style is tracked in a copy, so measuring leaves the bold state that drawing uses as it
  // was.
  bool boldNow = bold;
  int w = 0, widest = 0, newlines = 0;
  for (int i = start; i < end; ++i) {
    uint16_t c = text.at(i);
    if (c == kNewline) {
      widest = std::max(widest, w), w = 0, ++newlines;
    } else if (c == kSpace) {
      w += spaceWidth;
    } else if (c == kPaletteCode) {
      ++i;
    } else if (c == kGlyphCode) {
      // The operand is already a frame number, so it does not go through the character map.
      if (++i < end) w += glyphAdvance(text.at(i)) + charSpacing + (boldNow ? 1 : 0);
    } else if (c == kEscape) {
      // The other escapes change the palette or the underline, which take no width, so stepping
      // over their operand is enough.
      if (++i < end && text.at(i) == '^') boldNow = !boldNow;
    } else if (c > kSpace) {
      w += glyphAdvance(getCharFrame(c)) + charSpacing + (boldNow ? 1 : 0);
    }
  }
  widest = std::max(widest, w);
  // The spacing after the last glyph of a line is not part of its visible width: 43 with a spacing
  // of 2 is reported as 41. A negative spacing is not taken off.
  st.textWidth = widest - std::max(charSpacing, 0);
  // With a line height of 16 and a spacing of 2, two newlines give 16 + 2 * 18 = 52.
  st.textHeight = lineHeight + newlines * (lineHeight + lineSpacing);
}

void Brevix::drawText(javax_microedition_lcdui_Graphics* g, String* s, CharArray* chars, int x, int y, int anchor,
                      bool restorePalette) {
  if (!s && !chars) return;
  TextSource text{s, chars};
  BrevixStatics& st = statics<BrevixStatics>();
  y += textOffsetY;
  // Measuring has to come before the anchor steps, which read the width and height it leaves in
  // the statics.
  measureUnits(text);
  if (anchor & 8) x -= st.textWidth;
  else if (anchor & 1) x -= st.textWidth >> 1;
  if (anchor & 32) y -= st.textHeight;
  else if (anchor & 2) y -= st.textHeight >> 1;
  // savedPalette is also what the restore code inside the text goes back to. A caller that passes
  // false must have set it beforehand, as drawTextPage does.
  if (restorePalette) st.savedPalette = currentPalette;
  int start = st.textStart >= 0 ? st.textStart : 0;
  int end = st.textEnd >= 0 ? std::min(st.textEnd, text.length()) : text.length();
  // The limit is applied after measuring, so text that is revealed bit by bit keeps the anchored
  // place of the full text.
  if (st.textLimit >= 0 && st.textLimit < end) end = st.textLimit;
  drawUnits(g, text, start, end, x, y);
  if (restorePalette) currentPalette = st.savedPalette;
}

void Brevix::drawString(javax_microedition_lcdui_Graphics* g, String* s, int x, int y, int anchor, bool restorePalette) {
  drawText(g, s, nullptr, x, y, anchor, restorePalette);
}

// Bold and underline are members and stay as the text leaves them, so a style opened on one line
// carries on into the next call. Palette changes persist too unless the caller restores them.
void Brevix::drawUnits(javax_microedition_lcdui_Graphics* g, const TextSource& text, int start, int end, int x, int y) {
  int px = x;
  for (int i = start; i < end; ++i) {
    uint16_t c = text.at(i);
    if (c == kNewline) {
      px = x, y += lineHeight + lineSpacing;
    } else if (c == kSpace) {
      if (underline) drawUnderscore(g, px, spaceWidth, y);
      px += spaceWidth;
    } else if (c == kPaletteCode) {
      if (++i >= end) break;
      // A number below the palette count selects that palette, 0xFF otherwise goes back to the
      // saved one, and other values change nothing.
      int p = text.at(i);
      if (p < paletteCount) currentPalette = p;
      else if (p == kRestorePalette) currentPalette = statics<BrevixStatics>().savedPalette;
    } else if (c == kGlyphCode) {
      if (++i < end) drawGlyph(g, text.at(i), px, y);
    } else if (c == kEscape) {
      if (++i >= end) break;
      // The palette digit is the character's distance from '0', and it may go past '9': '3'
      // selects palette 3 and ':' selects palette 10 if the bank has that many.
      uint16_t d = text.at(i);
      if (d == '^') bold = !bold;
      else if (d == '_') underline = !underline;
      else if (int p = (d & 0xFF) - '0'; p >= 0 && p < paletteCount) currentPalette = p;
    } else if (c > kSpace) {
      drawGlyph(g, getCharFrame(c), px, y);
    }
  }
}

// The underscore glyph centred in a cell of `width` pixels at the pen.
void Brevix::drawUnderscore(javax_microedition_lcdui_Graphics* g, int px, int width, int y) {
  // glyphFrame falls back to frame 0, which a bank without frames does not have.
  if (getFrameCount() == 0) return;
  int u = glyphFrame(getCharFrame('_'));
  // The shift also works when the underscore is wider than the cell: a width of 12 and an advance
  // of 8 move it 2 to the right, while 5 and 8 move it 2 to the left.
  paintFrame(g, u, px + ((width - glyphAdvance(u)) >> 1), y, 0, 0, 0);
}

void Brevix::drawGlyph(javax_microedition_lcdui_Graphics* g, int frame, int& px, int y) {
  if (getFrameCount() == 0) return;
  frame = glyphFrame(frame);
  paintFrame(g, frame, px, y, 0, 0, 0);
  if (underline) drawUnderscore(g, px, glyphAdvance(frame), y);
  // Bold is the same glyph painted a second time, one pixel to the right.
  if (bold) paintFrame(g, frame, px + 1, y, 0, 0, 0);
  px += glyphAdvance(frame) + charSpacing;
}

// Line-table builder of wrapText: appends (end, width) lines, at most kMaxLines.
struct Brevix::WrapLines {
  ShortArray* table;
  int count = 0;
  // Full is reported one line early, which keeps a place for the last line that wrapText adds
  // without asking.
  bool full() const { return count == kMaxLines - 1; }
  void add(int end, int width) {
    (*table)[1 + 2 * count] = static_cast<int16_t>(end);
    (*table)[2 + 2 * count] = static_cast<int16_t>(width);
    ++count;
  }
};

// The returned table is shared, so the next call overwrites it and a caller must be done with it
// first. A null string returns it with whatever it held before. Each line's end is the next line's
// start.
ShortArray* Brevix::wrapText(String* s, int maxWidth) {
  BrevixStatics& st = statics<BrevixStatics>();
  if (!st.wrapTable) st.wrapTable = newShortArray(kWrapTableSize);
  if (!st.wrapTable || !s) return st.wrapTable;
  WrapLines lines{st.wrapTable};
  bool b = bold, bAtSpace = b, haveSpace = false;
  // w is the width of the current line, ws the width since its last space, sp the index of that
  // space, and widest collects the lines that no longer fit in the table.
  int w = 0, ws = 0, sp = 0, widest = 0;
  int length = s->length();
  // Width of the line up to the last space, without the run of spaces that ends there.
  auto widthBeforeSpaces = [&](int width) {
    for (int j = sp; j >= 0 && s->charAt(j) == kSpace; --j) width -= spaceWidth;
    return width;
  };
  for (int i = 0; i < length; ++i) {
    uint16_t c = s->charAt(i);
    int frame = -1;
    if (c == kSpace) {
      w += spaceWidth, haveSpace = true, sp = i, ws = 0, bAtSpace = b;
      // A space that overflows ends the line after the whole run of spaces. With glyphs of 9,
      // spaces of 4 and a limit of 20, "ab  cd" reaches 22 at the first space, so the line ends at
      // 4 with width 18.
      if (w > maxWidth && !lines.full()) {
        haveSpace = false;
        int k = sp;
        while (k < length && s->charAt(k) == kSpace) ++k;
        lines.add(k, widthBeforeSpaces(w));
        w = 0;
        i = k - 1;
      }
      continue;
    }
    if (c == kEscape) {
      if (++i < length && s->charAt(i) == '^') b = !b;
      continue;
    }
    if (c == kNewline) {
      // The end is the index of the newline itself, so the next line begins with it and readers of
      // the table have to skip it. Once the table is full, the remaining lines are folded into the
      // last one, which keeps the largest width.
      if (lines.full()) widest = std::max(widest, w);
      else lines.add(i, w);
      w = 0, ws = 0, haveSpace = false;
      continue;
    }
    if (c == kPaletteCode) {
      ++i;
      continue;
    }
    if (c == kGlyphCode) {
      if (++i >= length) break;
      frame = s->charAt(i);
    } else if (c < kSpace) {
      continue;
    } else {
      frame = getCharFrame(c);
    }
    int a = glyphAdvance(frame) + charSpacing + (b ? 1 : 0);
    w += a, ws += a;
    // The line is cut after its last space and the word is scanned again. With glyphs of 9, spaces
    // of 4 and a limit of 30, "ab cd" reaches 31 at 'c', and the line gets end 3 and width 31 - 4
    // - 9 = 18. A word with no space before it on the line is not split.
    if (w > maxWidth && haveSpace && !lines.full()) {
      haveSpace = false;
      lines.add(sp + 1, widthBeforeSpaces(w) - ws);
      // Bold goes back to its state at the space, because the escapes after it will be read again.
      b = bAtSpace;
      w = 0, ws = 0;
      i = sp;
    }
  }
  // The rest of the text becomes the last line even when it is empty, so an empty string gives one
  // line with end 0.
  lines.add(length, std::max(widest, w));
  (*st.wrapTable)[0] = static_cast<int16_t>(lines.count);
  return st.wrapTable;
}

String* Brevix::wrapTextToString(String* s, int maxWidth) {
  ShortArray* table = wrapText(s, maxWidth);
  StringBuffer* out = newObject<StringBuffer>(StringPool::get(kEmptyText));
  if (!out || !table || !s) return StringPool::get(kEmptyText);
  int lines = (*table)[0];
  for (int j = 0, start = 0; j < lines; ++j) {
    int end = (*table)[1 + 2 * j];
    // A line that starts with its own newline already brings the break along, so the separator is
    // added just where the wrap made one.
    if (j > 0 && (start >= s->length() || s->charAt(start) != kNewline)) out->append(StringPool::get(kLineSeparator));
    out->append(s->substring(start, end));
    start = end;
  }
  return out->toString();
}

void Brevix::drawTextPage(javax_microedition_lcdui_Graphics* g, String* s, ShortArray* table, int x, int y, int firstLine,
                          int lineCount, int anchor, int charLimit) {
  BrevixStatics& st = statics<BrevixStatics>();
  int lines = (*table)[0];
  if (lineCount == -1) lineCount = lines;
  if (firstLine + lineCount > lines) lineCount = lines - firstLine;
  int step = lineSpacing + lineHeight;
  // The block is moved up by all lines but one here, and the remaining line height is taken off
  // for each line in the loop. drawText therefore gets anchor 0, with the widths taken from the
  // table.
  if (anchor & 32) y -= (lineCount - 1) * step;
  else if (anchor & 2) y -= ((lineCount - 1) * step) >> 1;
  st.savedPalette = currentPalette;
  auto lineStart = [&](int j) { return j == 0 ? 0 : static_cast<int>((*table)[2 * j - 1]); };
  // The limit counts from the start of the first line shown and is stored as a position in the
  // whole string: a start of 40 and a limit of 10 give 50. Lines beyond it then draw nothing.
  if (charLimit >= 0 && firstLine >= 0 && firstLine < lines) st.textLimit = lineStart(firstLine) + charLimit;
  for (int j = std::max(firstLine, 0), drawn = 0; drawn < lineCount && j < lines; ++j, ++drawn) {
    int start = lineStart(j);
    if (start < s->length() && s->charAt(start) == kNewline) ++start;
    st.textStart = start;
    st.textEnd = (*table)[1 + 2 * j];
    int width = (*table)[2 + 2 * j];
    int lx = x, ly = y;
    if (anchor & 8) lx -= width;
    else if (anchor & 1) lx -= width >> 1;
    if (anchor & 32) ly -= lineHeight;
    else if (anchor & 2) ly -= lineHeight >> 1;
    // The palette is not restored between lines, so a colour change carries over a wrap; it is put
    // back after the last line.
    drawText(g, s, nullptr, lx, ly, 0, false);
    y += step;
  }
  currentPalette = st.savedPalette;
  // These statics steer every later drawText and measureString, so they must return to -1, or the
  // next text would be cut to this page's last line.
  st.textStart = st.textEnd = st.textLimit = -1;
}
