// The two volume keys step the master wave-out volume, each channel on its own.

#include "platform/ApplicationImpl.h"
#include "platform/winapi/WaveOut.h"

namespace {
const winapi::WaveOutHandle kDeviceZero{};
constexpr uint32_t kVolumeStep = 0x1999;  // ten steps cover the range
constexpr uint32_t kMaxChannel = 0xFFFF;
constexpr uint32_t kTopStep = 0xE665;  // from here up a step goes to the maximum

uint32_t stepUp(uint32_t channel) { return channel < kTopStep ? channel + kVolumeStep : kMaxChannel; }
uint32_t stepDown(uint32_t channel) { return channel > kVolumeStep ? channel - kVolumeStep : 0; }

uint32_t stepChannels(uint32_t volume, uint32_t (*step)(uint32_t)) {
  return step(volume & 0xFFFF) | (step(volume >> 16) << 16);
}
}  // namespace

void ApplicationImpl::volumeUp() {
  winapi::waveOutGetVolume(kDeviceZero, &volume);
  volume = stepChannels(volume, stepUp);
  winapi::waveOutSetVolume(kDeviceZero, volume);
}

void ApplicationImpl::volumeDown() {
  winapi::waveOutGetVolume(kDeviceZero, &volume);
  volume = stepChannels(volume, stepDown);
  winapi::waveOutSetVolume(kDeviceZero, volume);
}
