#pragma once
// The text table: a count byte, then per text a length byte and its bytes (UTF-8, the encoding
// the string pool names for text tables).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datatool {

// Nothing when there are more than 255 texts or a text is longer than 255 bytes.
std::optional<std::vector<uint8_t>> writeTextTable(const std::vector<std::string>& texts);

}  // namespace datatool
