#pragma once
// An Ogg Vorbis file decoded with Tremor: opened on a file, asked for its stream information and
// total time, then read to its end as 16-bit PCM.

#include <cstdint>
#include <vector>

class OggDecoder {
 public:
  static constexpr int kReadBlock = 4096;

  OggDecoder();
  ~OggDecoder();
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  // False when the file cannot be opened or is not an Ogg Vorbis stream.
  bool open(const char* devicePath);
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  // Milliseconds, -1 when the stream cannot tell.
  int64_t totalMs();
  // Every sample from the current position to the end, interleaved; what was decoded before an
  // error is kept.
  void readAll(std::vector<uint8_t>& pcm);
  void clear();

 private:
  struct File;
  File* file_;
  bool open_ = false;
  int channels_ = 0;
  long rate_ = 0;
};
