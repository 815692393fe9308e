/*
 * Checks how a path in the device's notation is mapped below a host root, or refused. The table
 * covers separators, letter case, dot segments and climbs above the root; a zero byte inside a
 * path needs its own test, because the table's C strings would end there.
 */
#include "host/DevicePath.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path kRoot = "/device";

struct MapCase {
  const char* devicePath;
  const char* hostPath;  // null: refused
};

TEST(DevicePath, MapsBelowTheRootOrRefuses) {
  const MapCase cases[] = {
      {"\\Program Files\\Kastrelo\\Ombrevant 2\\data.bar", "/device/program files/kastrelo/ombrevant 2/data.bar"},
      {"\\temp\\sound3.ogg", "/device/temp/sound3.ogg"},
      {"/temp//./x", "/device/temp/x"},
      {"\\a\\b\\..\\c", "/device/a/c"},
      {"app.jad", "/device/app.jad"},
      {"\\rms_..\\x", "/device/rms_../x"},  // a name that only starts with ".." stays a name
      {"\\..\\etc\\passwd", nullptr},
      {"\\a\\..\\..\\b", nullptr},
      {"..", nullptr},
      {"\\", nullptr},
      {"", nullptr},
  };
  for (const MapCase& c : cases) {
    std::optional<std::filesystem::path> mapped = host::mapDevicePath(kRoot, c.devicePath);
    if (c.hostPath) {
      ASSERT_TRUE(mapped) << c.devicePath;
      EXPECT_EQ(mapped->string(), c.hostPath) << c.devicePath;
    } else {
      // The message is evaluated only when the check fails, and then mapped holds a path to print.
      EXPECT_FALSE(mapped) << c.devicePath << " -> " << mapped->string();
    }
  }
}

TEST(DevicePath, RefusesAnEmbeddedZero) {
  // The length is passed by hand so that the view reaches past the zero: two characters, the zero,
  // and six more make 9.
  EXPECT_FALSE(host::mapDevicePath(kRoot, std::string_view("\\a\0\\..\\..", 9)));
}

}  // namespace
