/*
 * Cuts descriptor text into lines in one forward pass and splits each at its first colon into a
 * trimmed key and value. The views point into the caller's text until a pair is copied into
 * strings.
 */
#include "platform/AppDescriptor.h"

namespace {
// Java's trim: every character up to the space counts as white space.
std::string_view trim(std::string_view text) {
  // Without the cast, bytes from 0x80 up could be negative and count as blank.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}
}  // namespace

std::vector<AppProperty> parseAppDescriptor(std::string_view text) {
  std::vector<AppProperty> properties;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    // A last line without a newline ends at the text's end; `pos` then becomes size + 1 and the
    // loop stops.
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only the first colon splits, so "a: b:c" gives key "a" and value "b:c".
    size_t colon = line.find(':');
    if (colon != std::string_view::npos)
      properties.push_back({std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
    pos = nl + 1;
  }
  return properties;
}
