#pragma once
// The canonical RIFF/WAVE file (platform/WaveFileFormat.h): a 44-byte header, then the samples.

#include <cstdint>

#include "platform/WaveFileFormat.h"
#include "platform/winapi/WaveOut.h"

// The format and the data length of the header. False when the source is shorter than the
// header or lacks the "RIFF" and "WAVE" ids. The data length is cut to the bytes that follow.
bool parseWaveHeader(const uint8_t* source, uint32_t length, winapi::WaveFormat& format, uint32_t& dataLength);

// Microseconds of `dataLength` bytes in the format, -1 for a format that has no duration.
int64_t waveDuration(const winapi::WaveFormat& format, uint32_t dataLength);
