#pragma once
// The system font of the stand-in: a Debian font rasterised with FreeType, drawn without
// smoothing so that every pixel is either the text colour or untouched.
//
// Each character is rendered once into a cached glyph (its advance and set pixels); measuring and
// drawing read the cache. The cache is bounded and belongs to the font: it goes with it.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace winapi {

class SystemFont {
 public:
  // Distinct characters kept at most: Latin-1 always stays; of the rest, a full cache is emptied
  // before the next one is added.
  static constexpr size_t kMaxCachedGlyphs = 1024;
  static constexpr wchar_t kLatinEnd = 0x100;

  // The one system font; when the font file is missing every text measures 0 and draws nothing.
  static SystemFont& instance();
  ~SystemFont();
  SystemFont(const SystemFont&) = delete;
  SystemFont& operator=(const SystemFont&) = delete;

  int lineHeight() const { return lineHeight_; }
  int ascent() const { return ascent_; }
  int advance(wchar_t c) { return glyph(c).advance; }
  // Calls `plot(x, y)` for every set pixel of the glyph with its pen at (penX, baseline).
  template <class Plot>
  void draw(wchar_t c, int penX, int baseline, Plot&& plot) {
    for (Pixel pixel : glyph(c).pixels) plot(penX + pixel.x, baseline + pixel.y);
  }

  // Characters handed to FreeType so far, and how many glyphs the cache holds.
  size_t renderCount() const { return renderCount_; }
  size_t cachedCount() const { return latinCount_ + glyphs_.size(); }

 private:
  struct Pixel {
    int16_t x, y;  // from the pen on the baseline
  };
  struct Glyph {
    int advance = 0;
    std::vector<Pixel> pixels;
  };

  SystemFont();
  const Glyph& glyph(wchar_t c);
  Glyph render(wchar_t c);

  void* library_ = nullptr;
  void* face_ = nullptr;
  int lineHeight_ = 0;
  int ascent_ = 0;
  // Latin-1 in a table (text reads each glyph several times), the rest in a map.
  std::vector<Glyph> latin_;
  std::vector<bool> haveLatin_;
  std::unordered_map<wchar_t, Glyph> glyphs_;
  size_t latinCount_ = 0;
  size_t renderCount_ = 0;
};

}  // namespace winapi
