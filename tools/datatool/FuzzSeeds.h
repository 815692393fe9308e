#pragma once
// The seed corpus of every fuzz target: one or two well-formed files of each format a reader of
// outside data takes, made by the same writers as the game's data, in a folder per target.

#include <filesystem>
#include <string>

namespace datatool {

bool writeFuzzSeeds(const std::filesystem::path& folder, std::string& error);

}  // namespace datatool
