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

void install(std::unique_ptr<Host> host) { slot() = std::move(host); }

bool installed() { return slot() != nullptr; }

}  // namespace host
