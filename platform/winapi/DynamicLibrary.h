#pragma once
// Loading and freeing the device's system libraries. Nothing is loaded here: the stand-in only
// records which names are held, so the program's keeping and freeing of them can be checked.

#include <string>
#include <vector>

namespace winapi {

struct Library;
using LibraryHandle = Library*;

// A handle per call, null for an empty name.
LibraryHandle LoadLibraryW(const wchar_t* name);
bool FreeLibrary(LibraryHandle library);

using ProcAddress = void (*)();
// The named entry point of a held library; null when the library does not export it.
ProcAddress GetProcAddressW(LibraryHandle library, const wchar_t* name);

// The names currently held, one entry per load not yet freed, in load order.
std::vector<std::string> loadedLibraries();

// Tests: a device without the library, whose loads then fail.
void setLibraryMissing(const std::string& name, bool missing);

}  // namespace winapi
