/*
 * Puts a decoding stage in front of WavePlayer. parseHeader writes the source to a temporary file,
 * opens the decoder on it and fills in the wave format; extractPcm then drains that same decoder
 * into pcm. The order matters, because the open decoder carries the stream from one step to the
 * other.
 */
#include "platform/OggPlayer.h"

#include <cstdio>
#include <cstring>

#include "platform/winapi/FileOpen.h"
#include "runtime/Log.h"
#include "runtime/Memory.h"

namespace {

// Process-wide, like the device's: it names the temporary file of the next realize.
int32_t oggPlayerCount = 0;

}  // namespace

OggPlayer::OggPlayer(const uint8_t* bytes, uint32_t length) : WavePlayer(bytes, length) { ++oggPlayerCount; }

// Inside a destructor the call reaches this class's own close, while decoder_ still exists.
OggPlayer::~OggPlayer() { close(); }

int32_t OggPlayer::liveCount() { return oggPlayerCount; }

bool OggPlayer::writeSourceFile() {
  char name[32];
  std::snprintf(name, sizeof name, "\\temp\\sound%d.%s", oggPlayerCount, "ogg");
  std::FILE* out = winapi::fopen(name, "wb");
  if (!out) {
    logLine("cannot write %s", name);
    return false;
  }
  bool written = std::fwrite(source, 1, sourceLength, out) == sourceLength;
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // because buffered bytes may fail only when they are flushed.
  written = std::fclose(out) == 0 && written;
  if (written) tempFileName = name;
  return written;
}

bool OggPlayer::parseHeader() {
  if (!source || !writeSourceFile()) return false;
  if (!decoder_.open(tempFileName.c_str())) {
    decoder_.clear();
    tempFileName.clear();
    return false;
  }
  format = winapi::WaveFormat{};
  format.formatTag = winapi::kFormatPcm;
  format.channels = static_cast<uint16_t>(decoder_.channels());
  format.samplesPerSec = static_cast<uint32_t>(decoder_.rate());
  format.bitsPerSample = 16;
  format.blockAlign = static_cast<uint16_t>(format.channels * 2);
  // Stereo at 44100 Hz gives a blockAlign of 4 and 176400 bytes per second.
  format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
  int64_t ms = decoder_.totalMs();
  // Milliseconds become microseconds, 1500 becoming 1500000; an unknown length stays -1.
  duration = ms < 0 ? -1 : ms * 1000;
  return true;
}

bool OggPlayer::extractPcm() {
  std::vector<uint8_t> decoded;
  decoder_.readAll(decoded);
  decoder_.clear();
  tempFileName.clear();
  if (decoded.empty()) return false;
  pcm = static_cast<uint8_t*>(ksl_malloc(decoded.size()));
  if (!pcm) return false;
  std::memcpy(pcm, decoded.data(), decoded.size());
  pcmLength = static_cast<uint32_t>(decoded.size());
  return true;
}

void OggPlayer::close() {
  // The destructor calls close as well, so without this test a closed player would lower the count
  // twice.
  if (state == PlayerState::kClosed) return;
  --oggPlayerCount;
  decoder_.clear();
  tempFileName.clear();
  closeDevice();
}
