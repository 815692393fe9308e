/*
 * Sets the wave device's volume, presses one volume key through ApplicationImpl and compares both
 * channels with a table of expected values.
 */
#include <gtest/gtest.h>

#include "platform/ApplicationImpl.h"
#include "platform/winapi/WaveOut.h"

namespace {
uint32_t stepFrom(uint32_t volume, bool up) {
  winapi::resetWaveOut();
  winapi::waveOutSetVolume(nullptr, volume);
  ApplicationImpl& impl = ApplicationImpl::instance();
  up ? impl.volumeUp() : impl.volumeDown();
  uint32_t now = 0;
  winapi::waveOutGetVolume(nullptr, &now);
  // The application's own copy has to follow the device.
  EXPECT_EQ(impl.volume, now);
  return now;
}
}  // namespace

TEST(VolumeKeys, StepEachChannelOnItsOwnAndStopAtTheLimits) {
  // A step is 6553. From 58980 it reaches 65533, but 58981 goes to 65535 although the sum is
  // 65534. Downwards, 6554 leaves 1 and 6553 leaves 0.
  const struct {
    uint32_t left, right;
    bool up;
    uint32_t leftAfter, rightAfter;
  } cases[] = {
      {58980, 58980, true, 65533, 65533}, {58981, 58981, true, 65535, 65535}, {65535, 65535, true, 65535, 65535},
      {6554, 6554, false, 1, 1},          {6553, 6553, false, 0, 0},          {0, 0, false, 0, 0},
      {65535, 0, false, 58982, 0},        {6553, 58980, true, 13106, 65533},  {65535, 6554, false, 58982, 1},
  };
  for (auto c : cases) {
    // The left channel is the low word and the right one the high word.
    uint32_t after = stepFrom(c.left | c.right << 16, c.up);
    EXPECT_EQ(after & 0xFFFF, c.leftAfter) << c.left << (c.up ? " up" : " down");
    EXPECT_EQ(after >> 16, c.rightAfter) << c.right << (c.up ? " up" : " down");
  }
  winapi::resetWaveOut();
}
