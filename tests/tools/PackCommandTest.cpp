/*
 * Runs datatool's pack command on small files in a temporary folder. The good case is checked
 * against `PackWriter` given the same entries and split, so the byte layout itself is left to that
 * class's own tests. The bad cases must each return false and leave a message.
 */
#include "tools/datatool/PackCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "tools/datatool/PackWriter.h"

namespace datatool {
namespace {

using Bytes = std::vector<uint8_t>;

class PackCommandTest : public ::testing::Test {
 protected:
  PackCommandTest() : folder_(std::filesystem::temp_directory_path() / ("pack-command-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
  }
  ~PackCommandTest() override { std::filesystem::remove_all(folder_); }

  std::string write(const char* name, const Bytes& bytes) {
    std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // A file that cannot be opened reads as no bytes, so an output that was not written fails the
  // comparison.
  Bytes read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::string out() const { return (folder_ / "out.pak").string(); }

  std::filesystem::path folder_;
};

TEST_F(PackCommandTest, WritesTheSameFilesAsTheWriter) {
  std::string a = write("a.bin", {1, 2, 3});
  std::string b = write("b.bin", Bytes(3000, 9));
  std::string error;
  // The output path comes first, then the split, then TYPE:FILE with an optional packing word.
  // Split 0,1 starts a second file at entry 1, which is written as "out.pak.1".
  ASSERT_TRUE(runPackCommand({out(), "split=0,1", "3:" + a, "7:" + b + ":lzma"}, error)) << error;

  PackWriter pack;
  pack.add(PackEntry::plain(3, {1, 2, 3}));
  pack.add(PackEntry::packed(7, Bytes(3000, 9)));
  pack.splitAt({0, 1});
  auto files = pack.build();
  ASSERT_TRUE(files);
  EXPECT_EQ(read(out()), (*files)[0]);
  EXPECT_EQ(read(out() + ".1"), (*files)[1]);
}

TEST_F(PackCommandTest, RefusesBadArguments) {
  std::string a = write("a.bin", {1});
  // In order: no arguments, a type that is no number, no file name, a file that does not exist, a
  // split that is no number, a split not starting at 0, and a plain type above 126.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {out(), "x:" + a},
      {out(), "3"},
      {out(), "3:" + (folder_ / "missing").string()},
      {out(), "split=0,x", "3:" + a},
      {out(), "split=1", "3:" + a},
      {out(), "127:" + a},
  };
  for (const auto& arguments : cases) {
    std::string error;
    EXPECT_FALSE(runPackCommand(arguments, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace datatool
