/*
 * Prints a record store as text: the index's last id and record count, then each listed record's
 * size and hex dump. The index is read as big-endian 32-bit words, the ids following those two.
 * Missing record files and a truncated index are reported within the text, and the dump goes on
 * with what is there.
 */
#include "tools/datatool/RecordStoreDump.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "runtime/StringPoolIndex.h"
#include "tools/datatool/StringTable.h"

namespace datatool {

namespace {

std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Keeps the low byte of each character, which is right for ASCII texts only.
std::string ascii(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += static_cast<char>(c);
  return out;
}

std::string hexLines(const std::vector<uint8_t>& bytes) {
  std::string out;
  // Room for a line break, two spaces, 16 hex digits and the colon.
  char line[32];
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) {
      // The break goes before every line but the first, so the last one is closed at the return.
      std::snprintf(line, sizeof line, "%s  %04zx:", i ? "\n" : "", i);
      out += line;
    }
    std::snprintf(line, sizeof line, " %02x", bytes[i]);
    out += line;
  }
  return bytes.empty() ? out : out + "\n";
}

}  // namespace

std::string dumpRecordStore(const std::filesystem::path& indexFile) {
  std::optional<std::vector<uint8_t>> index = readFile(indexFile);
  if (!index) return "no index file " + indexFile.string() + "\n";
  std::string out = "store " + indexFile.filename().string() + "\n";
  // Leftover bytes that do not fill a word are ignored.
  size_t words = index->size() / 4;
  auto word = [&](size_t i) {
    const uint8_t* p = index->data() + 4 * i;
    return static_cast<int32_t>(uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
  };
  if (words < 2) return out + "short index: " + std::to_string(index->size()) + " bytes\n";
  out += "last id " + std::to_string(word(0)) + "\nrecords " + std::to_string(word(1)) + "\n";

  std::vector<std::u16string> texts = stringTable();
  std::string separator = ascii(texts[StringPoolIndex::kStrRecordFileSeparator]);
  std::string suffix = ascii(texts[StringPoolIndex::kStrRecordStoreSuffix]);
  // Stops at the end of the file or at the stated count, whichever comes first; a negative count
  // is taken as 0.
  for (size_t i = 2; i < words && i - 2 < static_cast<size_t>(std::max(word(1), 0)); ++i) {
    std::string id = std::to_string(word(i));
    std::filesystem::path recordFile = indexFile;
    // Appends to the file name itself, where /= would add a directory level.
    recordFile += separator + id + suffix;
    std::optional<std::vector<uint8_t>> record = readFile(recordFile);
    if (!record) {
      out += "record " + id + ": missing\n";
      continue;
    }
    out += "record " + id + ": " + std::to_string(record->size()) + " bytes\n" + hexLines(*record);
  }
  // A count of 5 in a file of 4 words dumps two records and ends with this message.
  if (words - 2 < static_cast<size_t>(std::max(word(1), 0))) out += "short index: ids missing\n";
  return out;
}

}  // namespace datatool
