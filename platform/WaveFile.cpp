#include "platform/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

}  // namespace

bool parseWaveHeader(const uint8_t* source, uint32_t length, winapi::WaveFormat& format, uint32_t& dataLength) {
  if (!source || length < kWaveHeaderBytes) return false;
  if (std::memcmp(source, "RIFF", 4) != 0 || std::memcmp(source + 8, "WAVE", 4) != 0) return false;
  format.formatTag = le16(source + 20);
  format.channels = le16(source + 22);
  format.samplesPerSec = le32(source + 24);
  format.avgBytesPerSec = le32(source + 28);
  format.blockAlign = le16(source + 32);
  format.bitsPerSample = le16(source + 34);
  format.extraSize = 0;
  dataLength = std::min(le32(source + 40), length - kWaveHeaderBytes);
  return true;
}

int64_t waveDuration(const winapi::WaveFormat& format, uint32_t dataLength) {
  uint32_t frameBytes = uint32_t{format.channels} * format.bitsPerSample / 8;
  if (frameBytes == 0 || format.samplesPerSec == 0) return -1;
  return static_cast<int64_t>(dataLength / frameBytes) * 1000000 / format.samplesPerSec;
}
