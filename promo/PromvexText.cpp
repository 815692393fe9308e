// The screen's bitmap font: a glyph sheet in three colours and a table of glyph rectangles,
// texts by number, and text measured and drawn in up to ten lines.

#include <algorithm>
#include <string>

#include "platform/Graphics.h"
#include "promo/Promvex.h"
#include "promo/PromvexPackFormat.h"
#include "promo/PromvexSupport.h"
#include "runtime/StringPoolIndex.h"

using namespace PromvexPackFormat;
using namespace StringPoolIndex;
using namespace promvex;

namespace {

constexpr int32_t kMaxLines = 10;
constexpr int32_t kNewline = 10;
constexpr int32_t kBackslash = 92;
constexpr int32_t kSteadyLineHeight = 13;  // the one height drawn without overlapping letters
constexpr int32_t kHighestMessageChar = 122;
constexpr int32_t kMessageExtraChar = 130;
constexpr int32_t kSheetColours[] = {0x00B4EF, 0xFF0000};
constexpr int32_t kSmallScreenWidth = 176;

int32_t recordBytes() { return kShortGlyphBytes + statics<PromvexStatics>().glyphExtraBytes; }

// A field of c's record, through its offset; 16-bit for the sheet position of wide records.
int32_t glyphField(int32_t c, int32_t offset, bool asSigned = false) {
  // A missing table, a negative character or one past the table reads as 0, so unknown characters
  // have no width and drawGlyph skips them.
  auto& p = statics<PromvexStatics>();
  int32_t at = recordBytes() * c + offset;
  if (!p.glyphTable || c < 0 || at < 0 || at >= p.glyphTable->length) return 0;
  bool wide = p.glyphExtraBytes != 0 && (offset == p.glyphXOffset || offset == p.glyphYOffset);
  if (wide) {
    if (at + 1 >= p.glyphTable->length) return 0;
    // Low byte first: 0x2C followed by 0x01 gives 300.
    return static_cast<uint8_t>((*p.glyphTable)[at]) | static_cast<uint8_t>((*p.glyphTable)[at + 1]) << 8;
  }
  int8_t byte = (*p.glyphTable)[at];
  return asSigned ? byte : static_cast<uint8_t>(byte);
}

void loadGlyphs(ByteArray* data) {
  auto& p = statics<PromvexStatics>();
  int32_t a = Promvex::readU16(data);
  int32_t maxChar = Promvex::readU16(data);
  if (Promvex::packEntryOver(data)) return;
  int32_t size = recordBytes();
  ByteArray* table = newByteArray(size * (maxChar + 1));
  if (!table) return;
  // Dividing by the bytes of one entry, code and record together, gives the number of entries. The
  // table is indexed by character code, so the record of c starts at size * c.
  for (int32_t k = 0; k < a / (kGlyphCodeBytes + size); ++k) {
    int32_t c = Promvex::readU16(data);
    int32_t from = p.readCursor;
    if (!Promvex::skipBytes(data, size)) break;
    // Tested only after the skip, so the cursor has already passed the record.
    if (c > maxChar) continue;  // no slot for it
    for (int32_t b = 0; b < size; ++b) (*table)[size * c + b] = (*data)[from + b];
  }
  // Stored last, so a load that gives up earlier keeps the previous table.
  p.glyphTable = table;
}

// Where a text breaks and what it draws, walked the same way by both passes.
struct TextWalk {
  String* text;
  int32_t i = 0;
  int32_t line = 0;

  bool done() const { return i >= text->length(); }
  // The next element: true for a line break, else `c` is the character to draw.
  bool next(int32_t& c) {
    // The walk does not count lines itself: the caller must raise line after each true. Once line
    // is 9, a break is handed out as a character, which keeps line below kMaxLines.
    c = text->charAt(i++);
    if (c == kNewline) return line < kMaxLines - 1;
    if (c == kBackslash && i < text->length()) {
      // A backslash takes the next character with it: N makes a break while lines remain,
      // otherwise only the backslash is handed out.
      int32_t taken = text->charAt(i++);
      return taken == 'N' && line < kMaxLines - 1;
    }
    return false;
  }
};

int32_t lineGap() {
  auto& p = statics<PromvexStatics>();
  return p.screenWidth <= kSmallScreenWidth && intAt(p.entryKinds, p.currentPage) == kPromotedKind ? 2 : 0;
}

// Fills lineWidths, textWidth and textHeight; the number of breaks taken.
int32_t measure(String* text) {
  auto& p = statics<PromvexStatics>();
  IntArray* widths = p.lineWidths;
  TextWalk walk{text};
  int32_t width = 0;
  p.textWidth = 0;
  auto endLine = [&] {
    // Spacing is added after the last glyph too, so it is taken off again: three glyphs 6 wide at
    // spacing -1 add up to 15 and really end at 16.
    width -= p.letterSpacing;
    if (widths) (*widths)[walk.line] = width;
    p.textWidth = std::max(p.textWidth, width);
  };
  while (!walk.done()) {
    int32_t c = text->charAt(walk.i);
    if (c == 0 || c == 1) {
      ++walk.i;
      continue;
    }
    if (walk.next(c)) {
      endLine();
      ++walk.line;
      width = 0;
    } else {
      width += Promvex::glyphWidth(c) + p.letterSpacing;
    }
  }
  endLine();
  // Here line holds the breaks, one less than the lines: 2 breaks, lines of 13 and a gap of 2 give
  // 4 + 39 = 43.
  p.textHeight = lineGap() * walk.line + (walk.line + 1) * p.lineHeight;
  return walk.line;
}

int32_t lineStart(int32_t x, int32_t line, int32_t anchor) {
  // Reads the widths measure left behind, so measure must have run last on this same text. Each
  // line is aligned by its own width.
  int32_t width = intAt(statics<PromvexStatics>().lineWidths, line);
  if (anchor & Anchor::kRight) return x - width;
  if (anchor & Anchor::kHCenter) return x - width / 2;
  return x;
}

void drawGlyph(javax_microedition_lcdui_Graphics* g, int32_t c, int32_t x, int32_t y) {
  auto& p = statics<PromvexStatics>();
  int32_t w = Promvex::glyphWidth(c), h = Promvex::glyphHeight(c);
  javax_microedition_lcdui_Image* sheet = imageAt(p.fontImages, p.fontColour);
  if (w <= 0 || h <= 0 || !sheet) return;
  // Narrows the clip to this glyph's cell; drawString sets it back to the screen after the last
  // line.
  g->setClip(std::max(x, 0), std::max(y, 0), std::min(w, p.screenWidth), std::min(h, p.screenHeight));
  g->drawRegion(sheet, glyphField(c, p.glyphXOffset), glyphField(c, p.glyphYOffset), w, h, 0, x, y,
                Anchor::kTop | Anchor::kLeft);
}

void drawLines(String* text, javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y0, int32_t anchor) {
  auto& p = statics<PromvexStatics>();
  int32_t halfSpace = (Promvex::glyphWidth(kSpace) + p.letterSpacing) / 2;
  TextWalk walk{text};
  int32_t penX = lineStart(x, 0, anchor), penY = y0;
  bool afterBreak = false;
  while (!walk.done()) {
    int32_t c;
    if (walk.next(c)) {
      ++walk.line;
      penX = lineStart(x, walk.line, anchor);
      penY += p.lineHeight + lineGap() - 2;  // lines are drawn closer than measured
      afterBreak = true;
      continue;
    }
    if (afterBreak) {
      afterBreak = false;
      int32_t at = walk.i - 1;
      if (at >= 2 && text->charAt(at - 2) == kSpace) penX -= halfSpace;
      // A leading space is not drawn; the line starts half a space further right instead. In
      // centred text this keeps the visible part in the middle: a space of 6 and 40 of text start
      // at x - 23, moved to x - 20.
      if (c == kSpace) {
        penX += halfSpace;
        continue;
      }
    }
    drawGlyph(g, c, penX, penY);
    penX += Promvex::glyphWidth(c) + p.letterSpacing;
  }
}

// The message upper-cased and wrapped to the screen width in at most three lines; null when it
// cannot be.
String* wrapped(String* message) {
  auto& p = statics<PromvexStatics>();
  // Upper-casing comes first, so a backslash with a small n is found as a break as well.
  String* upper = message->toUpperCase();
  String* separator = poolText(kStrLineSeparator);
  if (!upper || !separator) return nullptr;
  std::u16string out;
  std::u16string wrap(separator->chars, separator->chars + separator->length());
  int32_t lines = 1, width = 0, lastSpace = 0, widthAtSpace = 0;
  for (int32_t i = 0; i < upper->length(); ++i) {
    int32_t c = upper->charAt(i);
    // One character outside the accepted ones rejects the whole message.
    if (c != kNewline && (c < kSpace || c > kHighestMessageChar) && c != kMessageExtraChar) return nullptr;
    bool pair = c == kBackslash && i + 1 < upper->length() && upper->charAt(i + 1) == 'N';
    if (c == kNewline || pair) {
      if (pair) ++i;
      if (!out.empty()) {
        // Breaks before any text are dropped. A written break that brings the count to three
        // rejects the message, while wrapping may open a third line.
        if (++lines == 3) return nullptr;
        out += char16_t(kNewline);
        width = 0;
      }
    } else {
      out += static_cast<char16_t>(c);
      width += Promvex::glyphWidth(c);
      if (c == kSpace) {
        widthAtSpace = width;
        lastSpace = static_cast<int32_t>(out.size()) - 1;
      }
    }
    if (width < p.screenWidth) continue;
    if (lines >= 3) return nullptr;
    if (lastSpace == i) {
      out += wrap;
      width = 0;
    } else if (lastSpace == 0) {
      return nullptr;
    } else {
      // The last space becomes the separator and the width keeps only what follows it: 180 reached
      // with 150 at the space leaves 30.
      out.replace(static_cast<size_t>(lastSpace), 1, wrap);
      width -= widthAtSpace;
    }
    ++lines;
  }
  String* result = String::create(reinterpret_cast<const uint16_t*>(out.data()), static_cast<int32_t>(out.size()));
  return Promvex::isUsableText(result, 7) ? result : nullptr;
}

}  // namespace

int32_t Promvex::glyphWidth(int32_t c) { return glyphField(c, statics<PromvexStatics>().glyphWidthOffset); }
int32_t Promvex::glyphHeight(int32_t c) { return glyphField(c, statics<PromvexStatics>().glyphHeightOffset); }

void Promvex::loadFont(ByteArray* data) {
  auto& p = statics<PromvexStatics>();
  p.fontImages = newObjectArray(0, 3);
  if (!data || !p.fontImages) return;
  ByteArray* copy = newByteArray(data->length);
  if (!copy) return;
  for (int32_t i = 0; i < data->length; ++i) (*copy)[i] = (*data)[i];
  int32_t sheetLength = readU16(data);
  // The length was only read ahead. readImage has to start at the beginning again, and loadGlyphs
  // then goes on from where the cursor is left.
  p.readCursor = 0;
  (*p.fontImages)[0] = readImage(data);
  for (int32_t k = 0; k < 2; ++k)
    (*p.fontImages)[k + 1] = recolorPngAndCreate(copy, kGlyphCodeBytes, sheetLength, kGlyphInkIndex, kSheetColours[k]);
  loadGlyphs(data);
  // The line height is the space glyph's, so the glyphs must be loaded by now; wrapMessage comes
  // last because it adds up glyph widths.
  p.lineHeight = glyphField(kSpace, p.glyphHeightOffset, true);
  p.letterSpacing = p.lineHeight == kSteadyLineHeight ? 0 : -1;
  wrapMessage();
}

String* Promvex::getText(int32_t id) {
  StringBuffer* buffer = newObject<StringBuffer>(16);
  if (!buffer) return nullptr;
  buffer->append(poolText(kStrEmpty));
  buffer->append(static_cast<Object*>(stringAt(statics<PromvexStatics>().texts, id)));  // absent: "null"
  return buffer->toString();
}

void Promvex::drawText(int32_t id, javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t anchor) {
  drawString(getText(id), g, x, y, anchor);
}

void Promvex::drawString(String* text, javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t anchor) {
  auto& p = statics<PromvexStatics>();
  if (!text) return;
  int32_t lines = measure(text);
  // The flag is used up before the colour reset at the end, so measuring leaves the chosen
  // fontColour alone.
  if (p.measureOnly) {
    p.measureOnly = 0;
    return;
  }
  if (!g) return;
  int32_t y0 = y + lineGap() * lines / 2;
  // Anchors apply to the whole block: one 26 high and vertically centred starts 13 above y.
  if (anchor & Anchor::kBottom) y0 -= p.textHeight;
  else if (anchor & Anchor::kVCenter) y0 -= p.textHeight / 2;
  setClipClamped(g, 0, 0, p.screenWidth, p.screenHeight);
  drawLines(text, g, x, y0, anchor);
  setClipClamped(g, 0, 0, p.screenWidth, p.screenHeight);
  p.fontColour = 1;
}

void Promvex::wrapMessage() {
  auto& p = statics<PromvexStatics>();
  if (!p.message) return;
  // An empty message, or one that cannot be wrapped, becomes null, which the featured page takes
  // as nothing to show.
  p.message = p.message->length() == 0 ? nullptr : wrapped(p.message);
}
