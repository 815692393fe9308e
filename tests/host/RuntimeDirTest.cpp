#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/Host.h"

namespace {

// Sets XDG_RUNTIME_DIR (or removes it) for one test and puts the old value back.
class RuntimeDirVariable {
 public:
  explicit RuntimeDirVariable(const char* value) {
    if (const char* old = std::getenv(kName)) saved_ = old;
    value ? ::setenv(kName, value, 1) : ::unsetenv(kName);
  }
  ~RuntimeDirVariable() { saved_ ? ::setenv(kName, saved_->c_str(), 1) : ::unsetenv(kName); }

 private:
  static constexpr const char* kName = "XDG_RUNTIME_DIR";
  std::optional<std::string> saved_;
};

// The shared temporary folder is never where the instance lock goes: another user could hold it.
TEST(RuntimeDir, TheUsersRuntimeFolderElseTheDeviceRoot) {
  const std::filesystem::path root = "/home/player/device";
  const struct {
    const char* variable;
    const char* folder;
  } cases[] = {{"/run/user/1000", "/run/user/1000"}, {nullptr, "/home/player/device"},
               {"", "/home/player/device"}, {"relative/dir", "/home/player/device"}};
  for (const auto& c : cases) {
    RuntimeDirVariable variable(c.variable);
    EXPECT_EQ(host::Host::userRuntimeDir(root), c.folder) << (c.variable ? c.variable : "unset");
  }
}

}  // namespace
