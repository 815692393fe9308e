#include "host/BrowserUrl.h"

#include <spawn.h>

#include <cctype>

extern char** environ;

namespace host {

namespace {
// The length of the http or https scheme with its "//" that starts `url`, else 0.
size_t schemeLength(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (url.size() < scheme.size()) continue;
    bool same = true;
    for (size_t i = 0; i < scheme.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
    if (same) return scheme.size();
  }
  return 0;
}

// The host of the authority (after any user part, before any port) names something.
bool hasHost(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

// Printable ASCII only: no spaces or controls, and none of the other characters (next-line,
// no-break and wide spaces, line separators, direction marks) that some programs split an
// argument at or show as something else.
bool printableAscii(std::string_view url) {
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u > 0x7E) return false;
  }
  return true;
}
}  // namespace

bool isBrowserUrl(std::string_view url) {
  size_t scheme = schemeLength(url);
  return url.size() <= kMaxBrowserUrl && scheme > 0 && printableAscii(url) && hasHost(url.substr(scheme));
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
