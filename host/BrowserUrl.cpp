#include "host/BrowserUrl.h"

#include <spawn.h>

#include <cctype>

extern char** environ;

namespace host {

namespace {
bool startsWithScheme(std::string_view url) {
  auto has = [url](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return has("http://") || has("https://");
}
}  // namespace

bool isBrowserUrl(std::string_view url) {
  if (url.size() > kMaxBrowserUrl || !startsWithScheme(url)) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool spawnOpener(const std::string& opener, const std::string& url) {
  // Nobody waits for the opener: a successful request ends the program at once.
  std::string program = opener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  return posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace host
