#pragma once
// The canonical RIFF/WAVE file, read by the wave player (platform/WaveFile.h) and written by
// datatool's SoundWriter: a 44-byte little-endian header (the "RIFF" chunk of form "WAVE", its
// 16-byte "fmt " chunk, the "data" chunk's id and length), then the samples.

#include <cstdint>

inline constexpr uint32_t kWaveHeaderBytes = 44;

namespace WaveFileFormat {

inline constexpr int kIdBytes = 4;
inline constexpr char kRiffId[] = "RIFF";
inline constexpr char kWaveId[] = "WAVE";
inline constexpr char kFormatId[] = "fmt ";
inline constexpr char kDataId[] = "data";

// Where each field of the header starts.
inline constexpr int kWaveIdOffset = 8;
inline constexpr int kFormatTagOffset = 20;
inline constexpr int kChannelsOffset = 22;
inline constexpr int kSampleRateOffset = 24;
inline constexpr int kByteRateOffset = 28;
inline constexpr int kBlockAlignOffset = 32;
inline constexpr int kBitsPerSampleOffset = 34;
inline constexpr int kDataLengthOffset = 40;

// The RIFF size counts everything after its own field.
inline constexpr uint32_t kRiffSizeBase = kWaveHeaderBytes - 8;
inline constexpr uint32_t kFormatChunkBytes = 16;
inline constexpr uint16_t kPcmFormatTag = 1;

}  // namespace WaveFileFormat
