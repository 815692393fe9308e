// The bitmap font: line breaks, measuring and drawing with anchors, and the message wrapping.

#include <gtest/gtest.h>

#include "runtime/Array.h"
#include "tests/promo/PromvexScreen.h"

namespace {

// The sample screen loaded, so that the font and its metrics are there.
struct FontScreen {
  // Opening is needed as well as initialising, because the font sheets and the line height come
  // from the loading steps.
  FontScreen() {
    screen.initialize();
    screen.open();
  }
  PromvexScreen screen;
};

// Measures through drawString, which leaves its results in the static fields. The flag is set for
// every call because drawString clears it, and the graphics may be null because nothing is drawn.
// For a line height above 1, the rounding gives the same count for a height of n lines or one
// pixel less.
int32_t measured(const std::string& s, int32_t& lines) {
  PromvexStatics& p = statics<PromvexStatics>();
  p.measureOnly = 1;
  Promvex::drawString(javaText(s), nullptr, 0, 0, 0);
  lines = (p.textHeight + 1) / p.lineHeight;
  return p.textWidth;
}

// One glyph's advance including the spacing after it. A line's width has no spacing after its last
// glyph, so the expected values subtract it once: AB is w(A) + w(B) - letterSpacing.
int32_t w(int32_t c) { return Promvex::glyphWidth(c) + statics<PromvexStatics>().letterSpacing; }

TEST(PromvexText, ElevenLinesMeasureAsTenAndTheLastNewlineIsAGlyph) {
  FontScreen font;
  PromvexStatics& p = font.screen.fields();
  int32_t lines;
  measured("A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK", lines);
  EXPECT_EQ(lines, 10);
  EXPECT_EQ(p.textHeight, 10 * p.lineHeight);
  EXPECT_EQ((*p.lineWidths)[0], w('A') - p.letterSpacing);
  // Ten widths are kept at most, so the tenth newline no longer breaks. J, the newline's glyph and
  // K share the last line.
  EXPECT_EQ((*p.lineWidths)[9], w('J') + w('\n') + w('K') - p.letterSpacing);
}

TEST(PromvexText, BackslashNBreaksALineAndAnyOtherBackslashPairDrawsTheBackslash) {
  FontScreen font;
  PromvexStatics& p = font.screen.fields();
  int32_t lines;
  measured("AB\\NC", lines);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ((*p.lineWidths)[0], w('A') + w('B') - p.letterSpacing);
  EXPECT_EQ((*p.lineWidths)[1], w('C') - p.letterSpacing);
  // The letter after the backslash is swallowed: the width counts A, the backslash and B, but not
  // X.
  measured("A\\XB", lines);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ((*p.lineWidths)[0], w('A') + w('\\') + w('B') - p.letterSpacing);
  EXPECT_EQ(p.textWidth, (*p.lineWidths)[0]);
}

TEST(PromvexText, MeasuringLeavesTheColourAndDrawingResetsIt) {
  FontScreen font;
  PromvexStatics& p = font.screen.fields();
  p.fontColour = 2;
  int32_t lines;
  measured("AB", lines);
  EXPECT_EQ(p.fontColour, 2);
  EXPECT_FALSE(p.measureOnly);
  Promvex::drawString(javaText("AB"), font.screen.g, 10, 10, 0);
  EXPECT_EQ(p.fontColour, 1);
}

// Rows and columns of the image where the frame differs from white.
void inkBox(const PromvexScreen& screen, int& top, int& bottom, int& left, int& right) {
  // Starts inverted, so the first ink pixel sets all four sides. An image without ink leaves
  // bottom and right at -1, which callers can test.
  top = kScreenHeight, bottom = -1, left = kScreenWidth, right = -1;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (screen.pixel(x, y) != rgb565(0xFFFFFF)) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
}

TEST(PromvexText, BottomCentredTextEndsAtYAndIsCentredOnX) {
  FontScreen font;
  PromvexStatics& p = font.screen.fields();
  auto* g = font.screen.g;
  // Opening the screen has painted a page, and inkBox counts every pixel that is not white, so the
  // image is cleared first.
  g->setColor(0xFFFFFF);
  g->fillRect(0, 0, kScreenWidth, kScreenHeight);
  // Set right before the call, since each drawing puts the colour back to 1.
  p.fontColour = 0;
  Promvex::drawString(javaText("HH"), g, 400, 300, Anchor::kBottom | Anchor::kHCenter);
  int top, bottom, left, right;
  inkBox(font.screen, top, bottom, left, right);
  ASSERT_GE(bottom, 0) << "the text drew";
  // The anchor's y is exclusive: the last inked row is 299 at most, and the ink stays within one
  // line height above 300.
  EXPECT_LT(bottom, 300);
  EXPECT_GE(top, 300 - p.lineHeight);
  EXPECT_LE(std::abs((left + right + 1) / 2 - 400), 2);
  bool sheetColour = false;  // colour 0 is the sheet as stored
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) sheetColour = sheetColour || font.screen.pixel(x, y) == rgb565(0x202020);
  EXPECT_TRUE(sheetColour);
}

TEST(PromvexText, ASpaceThatStartsALineIsNotDrawnAndShiftsTheLine) {
  FontScreen font;
  PromvexStatics& p = font.screen.fields();
  auto* g = font.screen.g;
  auto leftInk = [&](const char* s) {
    g->setColor(0xFFFFFF);
    g->fillRect(0, 0, kScreenWidth, kScreenHeight);
    Promvex::drawString(javaText(s), g, 100, 100, 0);
    int top, bottom, left, right;
    inkBox(font.screen, top, bottom, left, right);
    return left;
  };
  int plain = leftInk("X\nH");
  int spaced = leftInk("X\n H");
  EXPECT_EQ(plain, spaced) << "both lines start with X at x = 100";
  g->setColor(0xFFFFFF);
  g->fillRect(0, 0, kScreenWidth, kScreenHeight);
  // The first line is empty here, so H alone decides the left edge. The undrawn space must move it
  // right by at least half of the space's advance.
  Promvex::drawString(javaText("\n H"), g, 100, 100, 0);
  int top, bottom, left, right;
  inkBox(font.screen, top, bottom, left, right);
  EXPECT_GE(left, 100 + (Promvex::glyphWidth(' ') + p.letterSpacing) / 2);
}

TEST(PromvexText, MessagesAreUpperCasedWrappedAtSpacesOrDropped) {
  FontScreen font;
  PromvexStatics& p = font.screen.fields();
  // Words of ten letters: how many fill one line of the screen.
  std::string word = "ABCDEFGHIJ";
  int32_t wordWidth = 0;
  for (char c : word) wordWidth += Promvex::glyphWidth(c);
  // Counts whole words with their following space, from bare glyph widths without letter spacing.
  // The message lengths below are built from it, so they follow the font and the screen width.
  int32_t perLine = kScreenWidth / (wordWidth + Promvex::glyphWidth(' '));
  auto words = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + word;
    return s;
  };
  const struct {
    std::string message;
    std::string wrapped;  // "(null)" when dropped
  } cases[] = {
      {"new games", "NEW GAMES"},
      {"one\ntwo", "ONE\nTWO"},
      {"one\\ntwo", "ONE\nTWO"},
      {"\nfirst", "FIRST"},
      {"a\nb\nc", "(null)"},
      {"braces {}", "(null)"},
      {"tab\there", "(null)"},
      {"", "(null)"},
      {"0", "(null)"},
      {std::string(200, 'A'), "(null)"},
  };
  // Two breaks written in the message drop it, while two breaks made by wrapping, tested below,
  // are accepted. A long word without a space is dropped because there is nowhere to wrap it.
  for (const auto& c : cases) {
    p.message = javaText(c.message);
    Promvex::wrapMessage();
    EXPECT_EQ(font.screen.text(p.message), c.wrapped) << c.message;
  }
  p.message = javaText(words(perLine * 2 + perLine / 2));
  Promvex::wrapMessage();
  ASSERT_NE(p.message, nullptr) << "two wraps at spaces";
  std::string wrapped = font.screen.text(p.message);
  EXPECT_EQ(std::count(wrapped.begin(), wrapped.end(), '\n'), 2);
  // Wrapping turns a space into a newline and adds nothing, so the length stays the same.
  EXPECT_EQ(wrapped.size(), words(perLine * 2 + perLine / 2).size());

  p.message = javaText(words(perLine * 3 + 1));
  Promvex::wrapMessage();
  EXPECT_EQ(p.message, nullptr) << "a fourth line";
}

}  // namespace
