/*
 * Imitates library loading with a list of held handles and a small table of entry points. Each
 * load allocates a Library and puts it on the held list, and FreeLibrary takes it off and deletes
 * it. One mutex guards both lists, and every function that touches them takes it.
 */
#include "platform/winapi/DynamicLibrary.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/winapi/DirectDraw.h"

namespace winapi {

struct Library {
  std::string name;
};

namespace {

struct LibraryState {
  std::mutex lock;
  std::vector<Library*> held;
  // Kept in lower case, so lookups must lower the name they search for.
  std::vector<std::string> missing;
};

struct Export {
  const char* library;
  const char* name;
  ProcAddress address;
};

// The entry points the program looks up by name.
const Export kExports[] = {
    {"ddraw.dll", "DirectDrawCreate", reinterpret_cast<ProcAddress>(&DirectDrawCreate)},
};

// Library names are compared without case, as the device does.
std::string lowered(std::string name) {
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

LibraryState& state() {
  static LibraryState instance;
  return instance;
}

}  // namespace

LibraryHandle LoadLibraryW(const wchar_t* name) {
  if (!name || !*name) return nullptr;
  auto* library = new Library;
  for (; *name; ++name) library->name.push_back(static_cast<char>(*name));
  std::lock_guard guard(state().lock);
  const std::vector<std::string>& missing = state().missing;
  if (std::find(missing.begin(), missing.end(), lowered(library->name)) != missing.end()) {
    delete library;
    return nullptr;
  }
  state().held.push_back(library);
  return library;
}

bool FreeLibrary(LibraryHandle library) {
  std::lock_guard guard(state().lock);
  // The handle is searched for by address before it is dereferenced, so null or an already freed
  // handle gives false.
  auto found = std::find(state().held.begin(), state().held.end(), library);
  if (found == state().held.end()) return false;
  state().held.erase(found);
  delete library;
  return true;
}

ProcAddress GetProcAddressW(LibraryHandle library, const wchar_t* name) {
  if (!name) return nullptr;
  std::string wanted;
  for (; *name; ++name) wanted.push_back(static_cast<char>(*name));
  std::lock_guard guard(state().lock);
  // The library must still be held, because its name is read below. That name is matched without
  // case, the entry point's name exactly.
  if (std::find(state().held.begin(), state().held.end(), library) == state().held.end()) return nullptr;
  for (const Export& entry : kExports)
    if (lowered(library->name) == entry.library && wanted == entry.name) return entry.address;
  return nullptr;
}

void setLibraryMissing(const std::string& name, bool missing) {
  std::lock_guard guard(state().lock);
  std::vector<std::string>& names = state().missing;
  // Removing the name first keeps it on the list at most once, however often it is set.
  names.erase(std::remove(names.begin(), names.end(), lowered(name)), names.end());
  if (missing) names.push_back(lowered(name));
}

std::vector<std::string> loadedLibraries() {
  std::lock_guard guard(state().lock);
  std::vector<std::string> names;
  for (const Library* library : state().held) names.push_back(library->name);
  return names;
}

}  // namespace winapi
