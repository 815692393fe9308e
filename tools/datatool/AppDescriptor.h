#pragma once
// The application descriptor "app.jad": one "key: value" property per line.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace datatool {

using Properties = std::vector<std::pair<std::string, std::string>>;

std::string writeAppDescriptor(const Properties& properties);
// Lines of "key: value" (a "\r" before the line feed dropped, both sides trimmed); lines
// without a colon and empty lines are skipped.
Properties readAppDescriptor(std::string_view text);

}  // namespace datatool
