// Opens the SDL host's window once in a process of its own (SDL looks for the session bus once a
// process, at its first video start) and prints whether it opened, and whether its start ran a
// process of its own: "window" or "no window", then " started a process" if so.

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>

#include "host/sdl/SdlHost.h"

namespace {
// Every process that was started and waited for has faulted in at least one page.
long childPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_minflt;
}
}  // namespace

int main() {
  long before = childPageFaults();
  auto window = host::SdlHost::create(std::filesystem::temp_directory_path());
  bool started = childPageFaults() != before;
  std::printf("%s%s\n", window ? "window" : "no window", started ? " started a process" : "");
  std::fflush(stdout);  // before anything at exit can end the process
  return 0;
}
