#pragma once
// The string pool file "/constants.bin": a big-endian count, then each text as modified UTF-8
// with a 16-bit byte length. Text n is string-pool entry n.

#include <cstdint>
#include <string>
#include <vector>

namespace datatool {

std::vector<uint8_t> writeConstants(const std::vector<std::u16string>& texts);

}  // namespace datatool
