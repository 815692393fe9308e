#pragma once
// A player of 8-bit or 16-bit PCM from a RIFF/WAVE file through the wave-out device. The whole
// sound is one wave-out header that the device loops by itself. Stopping pauses the device, so a
// stopped sound starts again where it was; setMediaTime(0) takes it back to its beginning.

#include <atomic>
#include <cstdint>

#include "platform/Player.h"
#include "platform/winapi/WaveOut.h"
#include "runtime/Object.h"

class WavePlayer : public Object,
                   public javax_microedition_media_Player,
                   public javax_microedition_media_control_VolumeControl,
                   public javax_microedition_media_control_TempoControl {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_media_Player");
  static constexpr int32_t kMinRate = 50000;
  static constexpr int32_t kMaxRate = 200000;
  static constexpr int32_t kForever = 0x7FFFFFFF;

  // Copies the bytes.
  WavePlayer(const uint8_t* bytes, uint32_t length);
  // The collector closes a player before freeing it.
  ~WavePlayer() override;

  void* getInterface(int classIndex) override;

  Object* getControl(String* name) override;
  ObjectArray* getControls() override { return nullptr; }
  void realize() override;
  void prefetch() override;
  void start() override;
  void stop() override;
  void deallocate() override;
  void close() override;
  int64_t setMediaTime(int64_t now) override;
  int64_t getMediaTime() override;
  int32_t getState() override { return state.load(); }
  int64_t getDuration() override;
  String* getContentType() override;
  void setLoopCount(int32_t count) override;

  int32_t getLevel() override { return level; }
  bool isMuted() override { return muted; }
  int32_t setLevel(int32_t level) override;
  void setMute(bool mute) override { muted = mute; }

  int32_t getMinRate() override { return kMinRate; }
  int32_t getMaxRate() override { return kMaxRate; }
  int32_t getRate() override;
  int32_t setRate(int32_t rate) override;
  int32_t setTempo(int32_t tempo) override { return setRate(tempo); }
  int32_t getTempo() override { return getRate(); }

  uint8_t* pcm = nullptr;
  uint8_t* source = nullptr;
  winapi::WaveFormat format;
  winapi::WaveOutHandle device = nullptr;
  winapi::WaveHeader header;
  uint32_t sourceLength = 0;
  uint32_t pcmLength = 0;
  // Written by the main thread and by the device's completion, which only turns STARTED into
  // PREFETCHED.
  std::atomic<int32_t> state{PlayerState::kUnrealized};
  int32_t loopCount = 0;
  int32_t level = 100;
  uint32_t savedVolume = 0;
  bool volumeSaved = false;
  bool volumeSupported = false;
  bool muted = false;
  int64_t duration = -1;

 protected:
  // Fills format, pcmLength and duration from the source.
  virtual bool parseHeader();
  // Makes pcm (pcmLength bytes) from the source.
  virtual bool extractPcm();
  // The device release shared with the Ogg player's close.
  void closeDevice();
  void freeSource();

 private:
  static void deviceDone(winapi::WaveOutHandle device, uint32_t message, uintptr_t instance, uintptr_t, uintptr_t);
  void openDevice();
  // The header is written and not yet finished or reset: playing or paused.
  bool inDevice() const;
  void rewind();
  void requireOpen(const char* operation) const;
};
