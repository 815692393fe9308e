#pragma once
// A player of Ogg Vorbis: realize decodes the whole stream to 16-bit PCM with Tremor, through a
// temporary file under "\temp"; from then on it plays exactly like a WAV.

#include <string>

#include "platform/OggDecoder.h"
#include "platform/WavePlayer.h"

class OggPlayer : public WavePlayer {
 public:
  OggPlayer(const uint8_t* bytes, uint32_t length);
  ~OggPlayer() override;

  void close() override;

  // Ogg players constructed and not yet closed, in this process.
  static int32_t liveCount();

  // Set from writing the source until the stream is decoded.
  std::string tempFileName;

 protected:
  bool parseHeader() override;
  bool extractPcm() override;

 private:
  bool writeSourceFile();
  OggDecoder decoder_;
};
