// The synthesiser is loaded at the first tune, not before main, and renders on the calling thread.

#include "host/FluidSynthLibrary.h"

#include <gtest/gtest.h>
#include <dirent.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/SoundDecoder.h"

namespace {

bool mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(library) != std::string::npos) return true;
  return false;
}

int threadCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
  }
  return count;
}

TEST(FluidSynthLibrary, TheFirstTuneLoadsTheSynthesiserWhichLeavesNoWorkersBehind) {
  const char* data = std::getenv("KASTRELO_TEST_DATA");
  if (!data) GTEST_SKIP() << "no test data";
  EXPECT_FALSE(mapped("libfluidsynth"));
  int threadsBefore = threadCount();

  host::DecodedSound sound;
  ASSERT_TRUE(host::decodeSoundFile(std::filesystem::path(data) / "sounds" / "tune.mid", sound));
  EXPECT_FALSE(sound.pcm.empty());
  EXPECT_TRUE(mapped("libfluidsynth"));
  EXPECT_NE(host::fluidSynth(), nullptr);
  EXPECT_EQ(threadCount(), threadsBefore);
}

}  // namespace
