#pragma once
// Compresses pack entries with liblzma in the LZMA-alone format. liblzma writes "size unknown"
// into the header and an end marker after the data; the game's decoder needs the real size, so
// it is written into the header's size field (framework/LzmaFormat.h), and the decoder stops
// before the marker.

#include <cstdint>
#include <optional>
#include <vector>

namespace datatool {

struct LzmaSettings {
  int lc = 3;
  int lp = 0;
  int pb = 2;
  uint32_t dictionarySize = 1u << 20;
  uint32_t preset = 6;
};

// The 13-byte header and the range-coded stream; nothing when liblzma refuses the settings
// (it takes lc + lp <= 4 only).
std::optional<std::vector<uint8_t>> lzmaCompress(const std::vector<uint8_t>& data, const LzmaSettings& settings = {});

}  // namespace datatool
