/*
 * Keeps the one installed host in a static owner and hands out references to it; asking before one
 * is installed ends the program.
 */
#include "host/Host.h"

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {
std::unique_ptr<Host>& slot() {
  static std::unique_ptr<Host> instance;
  return instance;
}
}  // namespace

Host& current() {
  if (!slot()) {
    std::fprintf(stderr, "no host installed\n");
    std::abort();
  }
  return *slot();
}

std::filesystem::path Host::userRuntimeDir(const std::filesystem::path& deviceRoot) {
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  if (folder && std::filesystem::path(folder).is_absolute()) return folder;
  return deviceRoot;
}

// Installing again destroys the former host, so references taken from current() before that are
// left dangling.
void install(std::unique_ptr<Host> host) { slot() = std::move(host); }

bool installed() { return slot() != nullptr; }

}  // namespace host
