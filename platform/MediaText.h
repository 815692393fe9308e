#pragma once
// The 8-bit text the media code compares content types and control names as.

#include <string>
#include <string_view>

class String;

// The low byte of each unit; empty for null.
std::string lowBytesOf(String* text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
