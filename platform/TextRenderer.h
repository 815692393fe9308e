#pragma once
// System-font text through the platform's text drawing: measured, rendered into a 32-bit
// bitmap whose background is the colour key, and placed by its anchor.

#include <cstdint>
#include <string>

namespace TextRenderer {

// The key colour of rendered text: the 32-bit pixel the background becomes.
inline constexpr uint32_t kBackgroundColorRef = 0x1FF800;

// Width in pixels of the text in the system font; 0 when it cannot be measured.
int measure(const std::wstring& text);
// Renders the text in an ARGB colour into `pixels`, rows `rowPixels` apart, at most `width` x
// `height` of it (what the bitmap and the buffer have in common); false when nothing could be drawn.
bool render(const std::wstring& text, int32_t* pixels, int rowPixels, int width, int height, uint32_t color);

struct Position {
  int x, y;
};
// The top-left corner of a width x height text whose anchor point is (x, y). Anchor 0 is TOP | LEFT.
Position anchor(int width, int height, int ascent, int anchorBits, int x, int y);

}  // namespace TextRenderer
