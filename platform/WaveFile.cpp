/*
 * Reads a WAV header at fixed offsets, without walking chunks, and turns the resulting format and
 * data length into a playing time.
 */
#include "platform/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is widened first, as 0x80 or more shifted by 24 would not fit a signed int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

}  // namespace

using namespace WaveFileFormat;

bool parseWaveHeader(const uint8_t* source, uint32_t length, winapi::WaveFormat& format, uint32_t& dataLength) {
  if (!source || length < kWaveHeaderBytes) return false;
  if (std::memcmp(source, kRiffId, kIdBytes) != 0 || std::memcmp(source + kWaveIdOffset, kWaveId, kIdBytes) != 0)
    return false;
  format.formatTag = le16(source + kFormatTagOffset);
  format.channels = le16(source + kChannelsOffset);
  format.samplesPerSec = le32(source + kSampleRateOffset);
  format.avgBytesPerSec = le32(source + kByteRateOffset);
  format.blockAlign = le16(source + kBlockAlignOffset);
  format.bitsPerSample = le16(source + kBitsPerSampleOffset);
  format.extraSize = 0;
  // A cut-off file yields only the bytes present; the length check above keeps the subtraction
  // from wrapping.
  dataLength = std::min(le32(source + kDataLengthOffset), length - kWaveHeaderBytes);
  return true;
}

// Microseconds, from whole frames: 88200 bytes of 16-bit stereo are 22050 frames, at 22050 Hz
// 1000000. A format without a frame size or rate gives -1.
int64_t waveDuration(const winapi::WaveFormat& format, uint32_t dataLength) {
  uint32_t frameBytes = uint32_t{format.channels} * format.bitsPerSample / 8;
  if (frameBytes == 0 || format.samplesPerSec == 0) return -1;
  return static_cast<int64_t>(dataLength / frameBytes) * 1000000 / format.samplesPerSec;
}
