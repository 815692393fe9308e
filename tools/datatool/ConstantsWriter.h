#pragma once
// The string pool file "/constants.bin", laid out as runtime/StringPoolFormat.h says.

#include <cstdint>
#include <string>
#include <vector>

namespace datatool {

std::vector<uint8_t> writeConstants(const std::vector<std::u16string>& texts);

}  // namespace datatool
