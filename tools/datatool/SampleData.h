#pragma once
// The game's sample data: everything `content/` holds, made into "data.bar" and "app.jad".

#include <filesystem>
#include <string>

#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/GamePacks.h"

namespace datatool {

// The whole of one source file of `content`; false with a message when it cannot be read.
bool readContentFile(const std::filesystem::path& file, std::string& text, std::string& error);
// The archive's entries made from `content`; false with a message when a source is missing.
bool addSampleEntries(ArchiveWriter& archive, const std::filesystem::path& content, MusicRenderer renderMusic,
                      std::string& error);
// Writes "data.bar" and "app.jad" into `out` (created when missing).
bool writeSampleData(const std::filesystem::path& content, const std::filesystem::path& out, MusicRenderer renderMusic,
                     std::string& error);

}  // namespace datatool
