#pragma once
// The texts of the string pool, one per entry, keyed by the names the code uses.

#include <string>
#include <vector>

namespace datatool {

// Entry n of the pool is element n; entries no code names are empty.
std::vector<std::u16string> stringTable();
// The ISO-8859-1 text of one entry (an application property key, say), as files hold it.
std::string stringTableText(int index);

}  // namespace datatool
