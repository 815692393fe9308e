#include "platform/winapi/DynamicLibrary.h"

#include <algorithm>
#include <mutex>

namespace winapi {

struct Library {
  std::string name;
};

namespace {

struct LibraryState {
  std::mutex lock;
  std::vector<Library*> held;
};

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
  state().held.push_back(library);
  return library;
}

bool FreeLibrary(LibraryHandle library) {
  std::lock_guard guard(state().lock);
  auto found = std::find(state().held.begin(), state().held.end(), library);
  if (found == state().held.end()) return false;
  state().held.erase(found);
  delete library;
  return true;
}

std::vector<std::string> loadedLibraries() {
  std::lock_guard guard(state().lock);
  std::vector<std::string> names;
  for (const Library* library : state().held) names.push_back(library->name);
  return names;
}

}  // namespace winapi
