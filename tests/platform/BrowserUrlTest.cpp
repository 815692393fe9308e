/*
 * Checks which addresses isBrowserUrl lets through, and that spawnOpener hands an address to the
 * program it starts as one untouched argument. The first two tests only compare answers. The last
 * writes a small shell script to a temporary folder, has it started as the opener and waits for
 * the file in which the script records its arguments.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/BrowserUrl.h"

TEST(BrowserUrl, OnlyShortHttpAddressesWithoutSpacesOrControlsPass) {
  const std::string longest = "http://example.com/" + std::string(199 - 19, 'a');
  const struct {
    std::string url;
    bool ok;
  } cases[] = {
      {"http://example.com/", true},
      {"https://example.com/a?b=c&d=e#f", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {longest, true},
      {longest + "a", false},
      {"ftp://example.com/", false},
      {"javascript:alert(1)", false},
      {"-http://example.com/", false},
      {"--help", false},
      {"http://exa mple.com/", false},
      {"http://example.com/\n", false},
      {"http://example.com/\x7F", false},
      {std::string("http://a\0b", 10), false},
      {"http:/", false},
      {"", false},
      {"http://", false},
      {"https://", false},
      {"http:///path", false},
      {"http://?q", false},
      {"http://user@/", false},
      {"http://:80/", false},
      {"http://user@example.com:8080/", true},
      {"http://example.com", true},
  };
  for (const auto& c : cases) EXPECT_EQ(host::isBrowserUrl(c.url), c.ok) << c.url;
}

// Each as the UTF-8 the stand-in hands to the host.
TEST(BrowserUrl, NonAsciiSpacesControlsAndMarksAreRefused) {
  for (const char* inside : {"\u0085", "\u009B", "\u00A0", "\u2028", "\u3000", "\u202E", "\uFEFF", "\u00E9"}) {
    // Each character is tried in the path and then in the host name, so a check of only one part
    // would fail here.
    EXPECT_FALSE(host::isBrowserUrl(std::string("http://example.com/a") + inside + "b")) << inside;
    EXPECT_FALSE(host::isBrowserUrl(std::string("http://exa") + inside + "mple.com/")) << inside;
  }
}

// The opener here writes its argument count and first argument; a shell would have run the
// command hidden in the address instead.
TEST(BrowserUrl, OpenerIsStartedWithTheAddressAsItsOnlyArgument) {
  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kastrelo-opener-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::path opener = folder / "opener";
  std::filesystem::path seen = folder / "seen";
  // The script writes to a ".part" file and renames it when done, so once "seen" exists its text
  // is complete.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << seen.string() << ".part\" && mv \""
                        << seen.string() << ".part\" \"" << seen.string() << "\"\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // A shell given this text unquoted would end the command at the semicolon, read ${IFS} as a
  // blank and create "pwned".
  const std::string url = "http://example.com/?a=1;touch${IFS}" + (folder / "pwned").string() + "&b=$(id)";

  ASSERT_TRUE(host::spawnOpener(opener.string(), url));
  // The script runs in a process of its own, so its answer is polled for, at most 200 times 10 ms,
  // about 2 seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(seen); ++i) ::usleep(10000);
  std::ifstream in(seen);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
  EXPECT_FALSE(host::spawnOpener((folder / "missing").string(), url));
  std::filesystem::remove_all(folder);
}
