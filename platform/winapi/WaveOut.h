#pragma once
// The wave-out device: one PCM output (device 0) that plays prepared headers in the order they
// were written, each with its own loop count, and reports every finished header to the opener's
// callback. The host marks a header finished on its audio thread; the callback itself runs on the
// main thread, from deliverWaveOutDone, which the message pump calls.

#include <cstdint>

namespace winapi {

using MmResult = uint32_t;
namespace mmresult {
inline constexpr MmResult kOk = 0;
inline constexpr MmResult kError = 1;
inline constexpr MmResult kBadDeviceId = 2;
inline constexpr MmResult kInvalidHandle = 5;
inline constexpr MmResult kNoDriver = 6;
inline constexpr MmResult kInvalidParam = 11;
inline constexpr MmResult kBadFormat = 32;
inline constexpr MmResult kStillPlaying = 33;
inline constexpr MmResult kUnprepared = 34;
}  // namespace mmresult

inline constexpr uint16_t kFormatPcm = 1;

struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;
};

struct WaveHeader {
  uint8_t* data = nullptr;
  uint32_t bufferLength = 0;
  uint32_t bytesRecorded = 0;
  uintptr_t user = 0;
  uint32_t flags = 0;
  uint32_t loops = 0;
  WaveHeader* next = nullptr;
  uintptr_t reserved = 0;
};

namespace headerflag {
inline constexpr uint32_t kDone = 0x01;
inline constexpr uint32_t kPrepared = 0x02;
inline constexpr uint32_t kBeginLoop = 0x04;
inline constexpr uint32_t kEndLoop = 0x08;
inline constexpr uint32_t kInQueue = 0x10;
}  // namespace headerflag

struct WaveOutCaps {
  uint16_t manufacturerId = 0;
  uint16_t productId = 0;
  uint32_t driverVersion = 0;
  char16_t name[32] = {};
  uint32_t formats = 0;
  uint16_t channels = 0;
  uint32_t support = 0;
};

namespace wavecaps {
inline constexpr uint32_t kPlaybackRate = 0x02;
inline constexpr uint32_t kVolume = 0x04;
inline constexpr uint32_t kLeftRightVolume = 0x08;
}  // namespace wavecaps

struct MmTime {
  uint32_t type = 0;
  uint32_t value = 0;
};

namespace timeformat {
inline constexpr uint32_t kMilliseconds = 0x01;
inline constexpr uint32_t kSamples = 0x02;
inline constexpr uint32_t kBytes = 0x04;
}  // namespace timeformat

// Messages to the callback.
namespace waveoutmsg {
inline constexpr uint32_t kOpen = 0x3BB;
inline constexpr uint32_t kClose = 0x3BC;
inline constexpr uint32_t kDone = 0x3BD;
}  // namespace waveoutmsg

inline constexpr uint32_t kCallbackFunction = 0x00030000;

struct WaveOutDevice;
// Null stands for device 0 where a call takes either (volume).
using WaveOutHandle = WaveOutDevice*;
using WaveOutProc = void (*)(WaveOutHandle device, uint32_t message, uintptr_t instance, uintptr_t param1,
                             uintptr_t param2);

uint32_t waveOutGetNumDevs();
MmResult waveOutGetDevCaps(uint32_t deviceId, WaveOutCaps* caps, uint32_t size);
MmResult waveOutOpen(WaveOutHandle* device, uint32_t deviceId, const WaveFormat* format, uintptr_t callback,
                     uintptr_t instance, uint32_t flags);
MmResult waveOutPrepareHeader(WaveOutHandle device, WaveHeader* header, uint32_t size);
MmResult waveOutWrite(WaveOutHandle device, WaveHeader* header, uint32_t size);
// Returns every header at once and ends a pause; the position starts again from 0.
MmResult waveOutReset(WaveOutHandle device);
// A paused device keeps its headers and its position and plays nothing, also of headers written
// meanwhile, until restarted.
MmResult waveOutPause(WaveOutHandle device);
MmResult waveOutRestart(WaveOutHandle device);
MmResult waveOutUnprepareHeader(WaveOutHandle device, WaveHeader* header, uint32_t size);
MmResult waveOutClose(WaveOutHandle device);
MmResult waveOutGetPosition(WaveOutHandle device, MmTime* time, uint32_t size);
// Low word the left channel, high word the right, 0..0xFFFF each.
MmResult waveOutGetVolume(WaveOutHandle device, uint32_t* volume);
MmResult waveOutSetVolume(WaveOutHandle device, uint32_t volume);
// 16.16 fixed point, 0x10000 the normal rate.
MmResult waveOutGetPlaybackRate(WaveOutHandle device, uint32_t* rate);
MmResult waveOutSetPlaybackRate(WaveOutHandle device, uint32_t rate);

// Main thread: lets the host catch up, then hands every finished header to its device's callback.
void deliverWaveOutDone();

// Back to no open device and full volume (tests run many programs in one process).
void resetWaveOut();

}  // namespace winapi
