#pragma once
// The promotion screen's data pack: its header, text tables, bitmap font and images, and the
// application properties that give its links. The sample pack is what the sample game shows.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datatool/AppDescriptor.h"

namespace datatool {

struct PromvexGlyph {
  int code = 0;
  int x = 0, y = 0;  // in the sheet
  int w = 0, h = 0;
};

struct PromvexPack {
  // Entry 0 (ISO-8859-1 texts).
  std::vector<std::string> sourceIds;
  std::vector<std::string> entryNames;
  std::array<std::vector<std::string>, 3> lists;
  bool variant = false;
  std::string version;  // the wide version gives wide glyph records
  // Entry 1: per source, its texts in UTF-8; an empty text is absent.
  std::vector<std::vector<std::string>> texts;
  // Entry 2.
  std::vector<uint8_t> glyphSheet;  // a palette PNG; palette entry 1 is the ink
  int maxChar = 0;
  bool wideGlyphs = true;
  std::vector<PromvexGlyph> glyphs;
  // Entries 3 to 9: the PNG images of each, in order.
  std::array<std::vector<std::vector<uint8_t>>, 7> images;
};

// The container of entries: K = entries + 1 offsets counted from the end of the table.
std::vector<uint8_t> writePromvexContainer(const std::vector<std::vector<uint8_t>>& entries);
// Each entry of the pack's bytes, in order; nullopt when a block or count passes 16 bits.
std::optional<std::vector<std::vector<uint8_t>>> promvexPackEntries(const PromvexPack& pack);
std::optional<std::vector<uint8_t>> writePromvexPack(const PromvexPack& pack);

// The sample: two promoted entries, both list pages, the portal and the featured page; three
// sources, the last allowing the direct link. An error when the font cannot be used.
std::optional<PromvexPack> samplePromvexPack(std::string& error);
Properties samplePromvexProperties();

}  // namespace datatool
