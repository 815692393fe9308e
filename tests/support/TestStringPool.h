#pragma once
// Installs a small string pool for a test: the entries named, every other index null.

#include <initializer_list>
#include <utility>

void installStringPool(std::initializer_list<std::pair<int, const char*>> entries);
