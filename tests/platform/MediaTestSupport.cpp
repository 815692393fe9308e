/*
 * Loads test sounds, turns PCM bytes and captured stereo output into sample vectors that tests can
 * compare, and moves device time on through the application's own yield.
 */
#include "tests/platform/MediaTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/ApplicationImpl.h"

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> testSound(const std::string& name) {
  const char* root = std::getenv("KASTRELO_TEST_DATA");
  std::filesystem::path file = std::filesystem::path(root ? root : "testdata") / "sounds" / name;
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<int16_t> samplesOf(const std::vector<uint8_t>& pcm) {
  std::vector<int16_t> samples;
  // The low byte comes first: 0x34, 0x12 gives 0x1234. An odd last byte is dropped.
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) samples.push_back(static_cast<int16_t>(pcm[i] | pcm[i + 1] << 8));
  return samples;
}

std::vector<int16_t> capturedChannel(const host::HeadlessAudio& audio, int channel) {
  std::vector<int16_t> out;
  // Left and right samples alternate, so channel 0 takes the even positions and channel 1 the odd
  // ones.
  for (size_t i = channel; i < audio.captured().size(); i += 2) out.push_back(audio.captured()[i]);
  return out;
}

std::vector<int16_t> repeated(const std::vector<int16_t>& samples, int times) {
  std::vector<int16_t> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

void pump(uint32_t ms) { ApplicationImpl::instance().yield(static_cast<int>(ms)); }

// A worker thread may be waiting on the output, so give it a moment of real time too.
void pumpStep() {
  // Must stay equal to the 20 ms that pumpUntil counts for each step, or its limit would be wrong.
  pump(20);
  std::this_thread::sleep_for(std::chrono::microseconds(500));
}
