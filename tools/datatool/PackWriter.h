#pragma once
// Resource packs: entries addressed by number, split over a main file and further sub-pack files,
// as framework/PackFormat.h lays them out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/PackFormat.h"
#include "tools/datatool/LzmaCompressor.h"

namespace datatool {

struct PackEntry {
  int type = 0;  // plain: 0..126; compressed: 0..128
  bool compressed = false;
  LzmaSettings lzma;
  std::vector<uint8_t> data;
  bool zeroLength = false;  // no type byte and no data: reads as empty, keeps the previous type

  static PackEntry plain(int type, std::vector<uint8_t> data) { return {type, false, {}, std::move(data), false}; }
  static PackEntry packed(int type, std::vector<uint8_t> data, LzmaSettings settings = {}) {
    return {type, true, settings, std::move(data), false};
  }
  static PackEntry empty() { return {0, false, {}, {}, true}; }
};

class PackWriter {
 public:
  void add(PackEntry entry) { entries_.push_back(std::move(entry)); }
  // Sub-pack k holds the entries from firstEntries[k] on; firstEntries[0] is 0 and the numbers
  // ascend. One sub-pack (every entry in the main file) unless set.
  void splitAt(std::vector<int> firstEntries) { firstEntries_ = std::move(firstEntries); }

  // The main file, then sub-pack files 1..S-1; nothing when the split or an entry is invalid,
  // an entry cannot be compressed or a file passes 2 GiB.
  std::optional<std::vector<std::vector<uint8_t>>> build() const;

  // Resource names of the files of a pack of `subPacks` sub-packs: the pack's own name, then the
  // name, the separator and the sub-pack number in decimal.
  static std::vector<std::string> fileNames(const std::string& name, const std::string& separator, int subPacks);

 private:
  std::optional<std::vector<uint8_t>> entryBytes(const PackEntry& entry) const;
  bool validSplit() const;

  std::vector<PackEntry> entries_;
  std::vector<int> firstEntries_{0};
};

}  // namespace datatool
