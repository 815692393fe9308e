#pragma once
// datatool's "pack" command: a resource pack from files.
//
//   datatool pack <out file> [split=F1,F2,...] TYPE:FILE[:lzma] ...
//
// Entry i is FILE's bytes with entry type TYPE, LZMA-compressed when ":lzma" follows. With
// split, sub-pack k starts at entry Fk and goes to "<out file>.k".

#include <string>
#include <vector>

namespace datatool {

// False with a message when an argument, a file or the pack is bad.
bool runPackCommand(const std::vector<std::string>& arguments, std::string& error);

}  // namespace datatool
