#pragma once
// A game text as a log line shows it: printable ASCII as it is, every other unit as '?'. For
// naming a pack, an entry's source or a file in a line that says what failed.

#include <string>

class String;

std::string logTextOf(String* text);
