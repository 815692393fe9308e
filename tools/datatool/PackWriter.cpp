/*
 * Serialises the collected entries into one byte vector per sub-pack file. build() checks the
 * split, then encodes the bodies of each sub-pack before its position table, because the positions
 * depend on the encoded sizes. The result is all or nothing: one bad entry drops every file.
 */
#include "tools/datatool/PackWriter.h"

#include "tools/datatool/LittleEndianWriter.h"

namespace datatool {

std::optional<std::vector<uint8_t>> PackWriter::entryBytes(const PackEntry& entry) const {
  if (entry.zeroLength) return std::vector<uint8_t>{};
  std::vector<uint8_t> bytes;
  if (!entry.compressed) {
    // Type bytes from kCompressedType up mark compressed entries, so a plain type has to stay
    // below it.
    if (entry.type < 0 || entry.type >= PackFormat::kCompressedType) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(entry.type));
    bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
    return bytes;
  }
  if (entry.type < 0 || entry.type + PackFormat::kCompressedType > 0xFF) return std::nullopt;
  auto packed = lzmaCompress(entry.data, entry.lzma);
  if (!packed) return std::nullopt;
  bytes.push_back(static_cast<uint8_t>(entry.type + PackFormat::kCompressedType));
  bytes.insert(bytes.end(), packed->begin(), packed->end());
  return bytes;
}

// Strictly ascending starts below the entry count leave no sub-pack empty, except the single one
// of a pack without entries.
bool PackWriter::validSplit() const {
  int count = static_cast<int>(entries_.size());
  size_t subPacks = firstEntries_.size();
  if (count > PackFormat::kMaxCount || subPacks == 0 || subPacks > PackFormat::kMaxCount || firstEntries_[0] != 0)
    return false;
  for (size_t k = 1; k < subPacks; k++)
    if (firstEntries_[k] <= firstEntries_[k - 1] || firstEntries_[k] >= count) return false;
  return true;
}

std::optional<std::vector<std::vector<uint8_t>>> PackWriter::build() const {
  if (!validSplit()) return std::nullopt;
  std::vector<std::vector<uint8_t>> files;
  size_t subPacks = firstEntries_.size();
  for (size_t k = 0; k < subPacks; k++) {
    size_t first = static_cast<size_t>(firstEntries_[k]);
    // With 10 entries and starts 0 and 4, the files hold entries 0 to 3 and 4 to 9.
    size_t end = k + 1 < subPacks ? static_cast<size_t>(firstEntries_[k + 1]) : entries_.size();

    LittleEndianWriter header;
    if (k == 0) {
      header.u16(static_cast<uint32_t>(entries_.size()));
      header.u16(static_cast<uint32_t>(subPacks));
      for (int firstEntry : firstEntries_) header.u16(static_cast<uint32_t>(firstEntry));
    }
    std::vector<std::vector<uint8_t>> bodies;
    for (size_t i = first; i < end; i++) {
      auto bytes = entryBytes(entries_[i]);
      if (!bytes) return std::nullopt;
      bodies.push_back(std::move(*bytes));
    }

    // One position more than there are bodies, the last being the file's end, so each length is a
    // difference. Without a main header, bodies of 10 and 20 bytes give 12, 22 and 42.
    size_t position = header.size() + PackFormat::kPositionBytes * (bodies.size() + 1);
    for (const auto& body : bodies) {
      header.u32(static_cast<uint32_t>(position));
      position += body.size();
      // Checked before the next position is written, so the cast to 32 bits loses nothing.
      if (position > PackFormat::kMaxPosition) return std::nullopt;
    }
    header.u32(static_cast<uint32_t>(position));
    for (const auto& body : bodies) header.raw(body);
    files.push_back(std::move(header.bytes()));
  }
  return files;
}

std::vector<std::string> PackWriter::fileNames(const std::string& name, const std::string& separator, int subPacks) {
  std::vector<std::string> names{name};
  for (int k = 1; k < subPacks; k++) names.push_back(name + separator + std::to_string(k));
  return names;
}

}  // namespace datatool
