#pragma once
// The promotion data pack, as the promotion screen reads it and datatool writes it.
//
// A little-endian u16 K, then K u32 offsets counted from the end of that table (file offset
// 2 + 4K); entry i is the bytes [off[i], off[i + 1]) after the table, absent when empty. Inside
// an entry: u16 values, blocks (u16 length, then the bytes), images (blocks of PNG), strings
// (blocks of ISO-8859-1) and string arrays (u16 count, then the strings).

#include <cstdint>

namespace PromvexPackFormat {

inline constexpr int32_t kCountBytes = 2;
inline constexpr int32_t kOffsetBytes = 4;

// The entries, numbered as the loading steps that read them.
inline constexpr int32_t kHeaderEntry = 0;        // names, lists, variant flag, version
inline constexpr int32_t kTextEntry = 1;          // one text table per source, as a block each
inline constexpr int32_t kFontEntry = 2;          // glyph sheet and glyph records
inline constexpr int32_t kCommonImageEntry = 3;   // kCommonImageCount images
inline constexpr int32_t kPageImageEntry = 4;     // one image per promoted entry
inline constexpr int32_t kFeaturedImageEntry = 5; // the featured image, then one per source
inline constexpr int32_t kList0ImageEntry = 6;    // one per list item but the last
inline constexpr int32_t kList1ImageEntry = 7;
inline constexpr int32_t kPortalImageEntry = 8;   // the portal image, then its overlay
inline constexpr int32_t kVariantImageEntry = 9;

// The header's variant flag value that shows the variant page.
inline constexpr int32_t kVariantOn = 1;

// The common images by index (0 to 3 are read but never drawn).
inline constexpr int32_t kCommonImageCount = 14;
inline constexpr int32_t kLeftArrowLit = 4;
inline constexpr int32_t kLeftArrow = 5;
inline constexpr int32_t kRightArrowLit = 6;
inline constexpr int32_t kRightArrow = 7;
inline constexpr int32_t kBackIcon = 8;
inline constexpr int32_t kSoftKeyIcon = 9;
inline constexpr int32_t kTitleImage = 10;
inline constexpr int32_t kListLastRowImage = 11;
inline constexpr int32_t kSoftKeyBackground = 12;
inline constexpr int32_t kSoftKeyBackgroundTouched = 13;

// Glyph records: a u16 character code, then sx, sy, w, h. Short records hold four bytes; with
// the wide version string sx and sy are u16 and a record holds six.
inline constexpr int32_t kGlyphCodeBytes = 2;
inline constexpr int32_t kShortGlyphBytes = 4;
inline constexpr int32_t kWideGlyphExtraBytes = 2;
// The glyph sheet's palette entry that the screen recolours.
inline constexpr int32_t kGlyphInkIndex = 1;

}  // namespace PromvexPackFormat
