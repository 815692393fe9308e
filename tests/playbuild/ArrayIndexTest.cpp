// The runtime as scripts/play.sh builds it for a player: without KASTRELO_ASSERTS. There an array
// index out of range must still never read or write outside the array.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/headless/HeadlessHost.h"
#include "runtime/Application.h"
#include "runtime/Array.h"
#include "tests/support/LogCapture.h"

static_assert(!kAssertsOn, "this program is built the way the player's build is");

namespace {

// The runtime started on a device root holding the sample data (its string pool).
class PlayBuildRuntime : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kastrelo-play-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    std::filesystem::path folder = root / "program files" / "kastrelo" / "ombrevant 2";
    std::filesystem::create_directories(folder);
    const char* data = std::getenv("KASTRELO_TEST_DATA");
    ASSERT_NE(data, nullptr);
    std::filesystem::copy_file(std::filesystem::path(data) / "data.bar", folder / "data.bar");
    host::install(std::make_unique<host::HeadlessHost>(root));
    app = std::make_unique<Application>();
    std::memset(static_cast<void*>(app.get()), 0, sizeof(Application));
    setApplication(app.get());
    ASSERT_TRUE(app->init());
  }
  void TearDown() override {
    app->releaseRuntime();
    setApplication(nullptr);
    host::install(nullptr);
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  std::unique_ptr<Application> app;
};

TEST_F(PlayBuildRuntime, AnIndexOutsideTheArrayReadsZeroAndWritesNowhere) {
  ByteArray* bytes = newByteArray(4);
  ByteArray* after = newByteArray(64);  // most likely right behind it in the library heap
  IntArray* ints = newIntArray(3);
  ObjectArray* objects = newObjectArray(0, 2);
  ASSERT_TRUE(bytes && after && ints && objects);
  for (int32_t i = 0; i < after->length; ++i) (*after)[i] = 7;
  LogCapture log;
  for (int32_t index : {4, 5, 16, -1, -64, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(index);
    (*bytes)[index] = 9;
    EXPECT_EQ((*bytes)[index], 0);
    (*ints)[index] = 9;
    EXPECT_EQ((*ints)[index], 0);
    (*objects)[index] = bytes;
    EXPECT_EQ((*objects)[index], nullptr);
  }
  for (int32_t i = 0; i < bytes->length; ++i) EXPECT_EQ((*bytes)[i], 0) << i;
  for (int32_t i = 0; i < after->length; ++i) EXPECT_EQ((*after)[i], 7) << i;
  for (int32_t i = 0; i < ints->length; ++i) EXPECT_EQ((*ints)[i], 0) << i;
  std::vector<std::string> lines = log.messages();
  EXPECT_EQ(lines.front(), "array index 4 outside an array of 4 elements: read as 0, not written");
  EXPECT_LE(lines.size(), 10u);  // a loop out of range does not flood the log
}

}  // namespace
