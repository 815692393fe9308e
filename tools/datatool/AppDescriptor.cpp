/*
 * Turns a property list into "key: value" lines and back, keeping the order and any repeated keys.
 */
#include "tools/datatool/AppDescriptor.h"

namespace datatool {

namespace {

std::string_view trim(std::string_view s) {
  size_t begin = s.find_first_not_of(" \t\r");
  // Blank text must leave here, since the arithmetic below needs a character that is kept.
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

}  // namespace

std::string writeAppDescriptor(const Properties& properties) {
  std::string text;
  for (const auto& [key, value] : properties) text += key + ": " + value + "\n";
  return text;
}

Properties readAppDescriptor(std::string_view text) {
  Properties properties;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a line feed was taken whole above, so the empty view ends the loop.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    // Only the first colon splits: "a: b:c" gives "a" and "b:c".
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    properties.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  return properties;
}

}  // namespace datatool
