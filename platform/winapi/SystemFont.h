#pragma once
// The system font of the stand-in: a Debian font rasterised with FreeType, drawn without
// smoothing so that every pixel is either the text colour or untouched.

#include <functional>

namespace winapi {

class SystemFont {
 public:
  // The one system font; when the font file is missing every text measures 0 and draws nothing.
  static SystemFont& instance();

  int lineHeight() const { return lineHeight_; }
  int ascent() const { return ascent_; }
  int advance(wchar_t c);
  // Calls `plot(x, y)` for every set pixel of the glyph with its pen at (penX, baseline).
  void draw(wchar_t c, int penX, int baseline, const std::function<void(int, int)>& plot);

 private:
  SystemFont();
  bool loadGlyph(wchar_t c);

  void* library_ = nullptr;
  void* face_ = nullptr;
  int lineHeight_ = 0;
  int ascent_ = 0;
};

}  // namespace winapi
