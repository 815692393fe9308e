#pragma once
// The application descriptor "app.jad": one "key: value" property per line, each byte one
// character (ISO-8859-1).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct AppProperty {
  std::string key;
  std::string value;
};

// Properties in file order (a later key replaces an earlier one when they are stored). Lines end
// at "\n", with a "\r" before it dropped; key and value are trimmed. A line without ':' and a blank
// line hold no property and are skipped.
std::vector<AppProperty> parseAppDescriptor(std::string_view text);
