/*
 * Packs a list of texts into one byte buffer, giving up on input that a one-byte count or length
 * cannot describe.
 */
#include "tools/datatool/TextTableWriter.h"

namespace datatool {

std::optional<std::vector<uint8_t>> writeTextTable(const std::vector<std::string>& texts) {
  constexpr size_t kMax = 0xFF;
  if (texts.size() > kMax) return std::nullopt;
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(texts.size()));
  for (const std::string& text : texts) {
    // 255 bytes still pass; 256 would be stored as length 0.
    if (text.size() > kMax) return std::nullopt;
    out.push_back(static_cast<uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
  }
  return out;
}

}  // namespace datatool
