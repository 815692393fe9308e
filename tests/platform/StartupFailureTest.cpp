#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "host/headless/HeadlessHost.h"
#include "platform/ApplicationImpl.h"
#include "tests/support/TestApplication.h"

namespace {

// Without its string pool the program must not start: init answers false and the platform can
// still shut down cleanly, so the entry function can end with a non-zero exit.
TEST(StartupFailure, AMissingArchiveStopsTheProgram) {
  std::filesystem::path root = makeDeviceRoot("kastrelo-empty");
  host::install(std::make_unique<host::HeadlessHost>(root));
  ApplicationImpl& impl = ApplicationImpl::instance();
  int stackBase = 0;
  impl.stackBase = &stackBase;
  impl.openDisplay("GDI");
  EXPECT_FALSE(impl.init());
  impl.shutdown();
  EXPECT_EQ(impl.application, nullptr);
  EXPECT_EQ(impl.display, nullptr);
  host::install(nullptr);
  std::filesystem::remove_all(root);
}

}  // namespace
