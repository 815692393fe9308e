/*
 * Collects named entries, then lays them out as a count, an index of name, offset and size, and
 * the data in index order.
 */
#include "tools/datatool/ArchiveWriter.h"

#include "runtime/classlib/ArchiveFormat.h"
#include "tools/datatool/ByteWriter.h"

namespace datatool {

void ArchiveWriter::add(std::string name, std::vector<uint8_t> data) {
  entries_.push_back({std::move(name), std::move(data)});
}

std::vector<uint8_t> ArchiveWriter::build() const {
  if (entries_.size() > ArchiveFormat::kMaxEntries) return {};
  // Offsets count from the start of the archive, so the index is measured before it is written,
  // with names at their encoded length, not their UTF-8 length.
  size_t indexSize = ArchiveFormat::kCountBytes;
  for (const Entry& entry : entries_)
    indexSize += ArchiveFormat::kNameLengthBytes + encodeModifiedUtf8(fromUtf8(entry.name)).size() + ArchiveFormat::kPlaceBytes;

  ByteWriter out;
  out.u16(static_cast<uint32_t>(entries_.size()));
  size_t offset = indexSize;
  for (const Entry& entry : entries_) {
    if (!out.utf(fromUtf8(entry.name))) return {};
    out.s32(static_cast<int32_t>(offset));
    out.s32(static_cast<int32_t>(entry.data.size()));
    offset += entry.data.size();
  }
  for (const Entry& entry : entries_) out.raw(entry.data);
  return out.bytes();
}

}  // namespace datatool
