/*
 * Turns command-line arguments into pack files. The arguments after the output name are taken in
 * order, each either setting the split or loading a file as the next entry. The pack is then built
 * whole in memory, so an invalid one is refused before any output file is opened.
 */
#include "tools/datatool/PackCommand.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include "runtime/StringPoolIndex.h"
#include "tools/datatool/PackWriter.h"
#include "tools/datatool/StringTable.h"

namespace datatool {

namespace {

constexpr const char* kSplitPrefix = "split=";

// The separator the reader puts between a pack name and a sub-pack number: its string-pool text.
std::string subPackSeparator() {
  std::u16string text = stringTable()[StringPoolIndex::kStrSubPackSeparator];
  return std::string(text.begin(), text.end());
}

// The whole text has to be a number that fits an int: "12x", " 12" and an empty text all fail.
bool parseInt(const std::string& text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// An empty item fails, as in "0,,4", but a trailing comma is ignored. An empty list passes here
// with no numbers and is refused later by the pack's split check.
bool parseSplit(const std::string& list, std::vector<int>& firsts) {
  std::stringstream items(list);
  for (std::string item; std::getline(items, item, ',');) {
    int first;
    if (!parseInt(item, first)) return false;
    firsts.push_back(first);
  }
  return true;
}

bool parseEntry(const std::string& argument, PackEntry& entry, std::string& error) {
  // Only the first colon separates the type, so the file name may hold others: "3:C:/a.bin" is
  // type 3 and file "C:/a.bin".
  size_t colon = argument.find(':');
  int type;
  if (colon == std::string::npos || !parseInt(argument.substr(0, colon), type)) {
    error = "entry \"" + argument + "\" is not TYPE:FILE[:lzma]";
    return false;
  }
  std::string file = argument.substr(colon + 1);
  // More than 5 characters, so that something is left as the file name once the suffix is cut off.
  bool compressed = file.size() > 5 && file.compare(file.size() - 5, 5, ":lzma") == 0;
  if (compressed) file.resize(file.size() - 5);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file;
    return false;
  }
  std::vector<uint8_t> data(std::istreambuf_iterator<char>(in), {});
  entry = compressed ? PackEntry::packed(type, std::move(data)) : PackEntry::plain(type, std::move(data));
  return true;
}

bool writeFile(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) error = "cannot write " + name;
  return static_cast<bool>(out);
}

}  // namespace

bool runPackCommand(const std::vector<std::string>& arguments, std::string& error) {
  if (arguments.empty()) {
    error = "pack needs an output file";
    return false;
  }
  PackWriter pack;
  for (size_t i = 1; i < arguments.size(); i++) {
    const std::string& argument = arguments[i];
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    if (argument.rfind(kSplitPrefix, 0) == 0) {
      std::vector<int> firsts;
      if (!parseSplit(argument.substr(std::char_traits<char>::length(kSplitPrefix)), firsts)) {
        error = "bad split \"" + argument + "\"";
        return false;
      }
      // Replaces the split of an earlier argument; the position among the entries does not matter.
      pack.splitAt(std::move(firsts));
      continue;
    }
    PackEntry entry;
    if (!parseEntry(argument, entry, error)) return false;
    pack.add(std::move(entry));
  }
  auto files = pack.build();
  if (!files) {
    error = "the pack is not valid (split, entry types or compression settings)";
    return false;
  }
  // Names and files run in the same order, the main file first, so index k pairs them.
  auto names = PackWriter::fileNames(arguments[0], subPackSeparator(), static_cast<int>(files->size()));
  for (size_t k = 0; k < files->size(); k++)
    if (!writeFile(names[k], (*files)[k], error)) return false;
  return true;
}

}  // namespace datatool
