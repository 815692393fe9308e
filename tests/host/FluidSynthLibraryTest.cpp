// The synthesiser is loaded at the first tune, not before main, and renders on the calling thread.

#include "host/FluidSynthLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/SoundDecoder.h"
#include "tests/host/ProcessState.h"

namespace {

TEST(FluidSynthLibrary, TheFirstTuneLoadsTheSynthesiserWhichLeavesNoWorkersBehind) {
  const char* data = std::getenv("KASTRELO_TEST_DATA");
  if (!data) GTEST_SKIP() << "no test data";
  EXPECT_FALSE(libraryMapped("libfluidsynth"));
  int threadsBefore = threadCount();

  host::DecodedSound sound;
  ASSERT_TRUE(host::decodeSoundFile(std::filesystem::path(data) / "sounds" / "tune.mid", sound));
  EXPECT_FALSE(sound.pcm.empty());
  EXPECT_TRUE(libraryMapped("libfluidsynth"));
  EXPECT_NE(host::fluidSynth(), nullptr);
  EXPECT_EQ(threadCount(), threadsBefore);
}

}  // namespace
