#pragma once
// Handing a web address to the browser without a shell: the address is checked, then passed as
// the one argument of an opener program.

#include <string>
#include <string_view>

namespace host {

// The longest address the device's 200-character command line holds.
inline constexpr size_t kMaxBrowserUrl = 199;

// An http or https address with a host, of at most kMaxBrowserUrl characters, all printable
// ASCII (0x21-0x7E); a leading '-' could be read as an option by the opener, so none can start
// with one. A zero character is refused like any other control, never taken as the end.
bool isBrowserUrl(std::string_view url);

// Starts `opener url` (found on PATH, no shell); true when the opener was started.
bool spawnOpener(const std::string& opener, const std::string& url);

}  // namespace host
