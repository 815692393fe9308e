#pragma once
// The frames of a bitmap font bank, as `Brevix`'s text reads them and datatool's FontWriter makes
// them. The character map beside the bank is a bucket count, one (character, frame) pair per
// bucket, then groups of (bucket, count, pairs).

namespace FontFormat {

// The metrics frame: its first three frame modules' y are the text top, the line height and the
// line spacing, each from the one before.
inline constexpr int kMetricsFrame = 0;
inline constexpr int kMetricsModules = 3;
// Drawn for every character the map does not hold.
inline constexpr int kMissingGlyphFrame = 1;
// The frame of the map's first character; every glyph frame starts with a box at its advance.
inline constexpr int kFirstGlyphFrame = 2;

}  // namespace FontFormat
