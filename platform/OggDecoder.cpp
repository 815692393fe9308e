/*
 * Wraps one Tremor file handle, which open fills, readAll drains and clear releases. The open_
 * flag tells whether the handle holds a stream, and the later calls do nothing useful without it.
 */
#include "platform/OggDecoder.h"

#include <tremor/ivorbisfile.h>

#include <cstdio>

#include "platform/winapi/FileOpen.h"

struct OggDecoder::File {
  OggVorbis_File vorbis;
};

OggDecoder::OggDecoder() : file_(new File{}) {}

OggDecoder::~OggDecoder() {
  clear();
  delete file_;
}

bool OggDecoder::open(const char* devicePath) {
  clear();
  std::FILE* in = winapi::fopen(devicePath, "rb");
  if (!in) return false;
  // On failure the decoder leaves the file to its opener.
  if (ov_open(in, &file_->vorbis, nullptr, 0) != 0) {
    std::fclose(in);
    return false;
  }
  open_ = true;
  // The -1 asks for the stream section at the current position, here the first.
  vorbis_info* info = ov_info(&file_->vorbis, -1);
  channels_ = info ? info->channels : 0;
  rate_ = info ? info->rate : 0;
  return true;
}

int64_t OggDecoder::totalMs() {
  if (!open_) return -1;
  ogg_int64_t ms = ov_time_total(&file_->vorbis, -1);
  return ms < 0 ? -1 : ms;
}

void OggDecoder::readAll(std::vector<uint8_t>& pcm) {
  if (!open_) return;
  char block[kReadBlock];
  int section = 0;
  for (;;) {
    long got = ov_read(&file_->vorbis, block, kReadBlock, &section);
    // Zero is the end of the stream and a negative value an error; both stop the loop.
    if (got <= 0) break;
    pcm.insert(pcm.end(), block, block + got);
  }
}

void OggDecoder::clear() {
  // ov_clear also closes the file that a successful ov_open took over.
  if (open_) ov_clear(&file_->vorbis);
  open_ = false;
}
