#pragma once
// A readable dump of a record store kept in files: its index file (last id, count, ids) and
// the bytes of each record file beside it.

#include <filesystem>
#include <string>

namespace datatool {

// `indexFile` is the host path of the store's index file. The record files' names follow the
// string table's separator and suffix. A damaged index is dumped as far as it reads.
std::string dumpRecordStore(const std::filesystem::path& indexFile);

}  // namespace datatool
