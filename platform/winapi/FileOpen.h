#pragma once
// The C library's fopen as the device's code calls it: on device paths ("\temp\sound1.ogg").

#include <cstdio>

namespace winapi {

// Opening for writing creates the missing folders; a path that leaves the device root fails like
// a missing file. Always called qualified: the C library's own fopen takes host paths.
std::FILE* fopen(const char* devicePath, const char* mode);

}  // namespace winapi
