#pragma once
// A player of the sounds the program does not decode itself (MIDI, MP3): the sound is written to
// a temporary file under "\temp", and a worker thread plays that file through the shell's
// synchronous sound call as many times as asked. While any such player lives, the device's list
// of sound-stack libraries stays loaded.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/Player.h"
#include "platform/winapi/ShellSound.h"
#include "runtime/Object.h"

class SystemSoundPlayer : public Object,
                          public javax_microedition_media_Player,
                          public javax_microedition_media_control_VolumeControl {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("javax_microedition_media_Player");
  static constexpr int32_t kEndlessRepeats = 100000;
  static constexpr int kPreloadCount = 19;

  // Copies the type; writes the bytes to the temporary file.
  SystemSoundPlayer(const uint8_t* bytes, uint32_t length, const char* contentType);
  ~SystemSoundPlayer() override;

  void* getInterface(int classIndex) override;

  Object* getControl(String* name) override;
  ObjectArray* getControls() override { return nullptr; }
  void realize() override;
  void prefetch() override;
  void start() override;
  void stop() override;
  void deallocate() override;
  void close() override;
  int64_t setMediaTime(int64_t) override { return -1; }
  int64_t getMediaTime() override { return -1; }
  int32_t getState() override { return state.load(); }
  int64_t getDuration() override { return -1; }
  String* getContentType() override;
  void setLoopCount(int32_t count) override;

  int32_t getLevel() override;
  bool isMuted() override;
  int32_t setLevel(int32_t level) override;
  void setMute(bool mute) override { muted = mute; }

  // True while a worker plays the file.
  bool workerPlaying() const { return workerRunning_; }

  // Players constructed and not yet closed, in this process.
  static int32_t liveCount();
  // The file extension for a content type: by the text after the first '/', without case.
  static const char* extensionOf(const std::string& contentType);

  std::string tempFileName;
  std::wstring wideFileName;
  bool muted = false;
  // Written by the main thread and by the worker's end, which only turns STARTED into PREFETCHED.
  std::atomic<int32_t> state{PlayerState::kUnrealized};
  std::string contentType;
  std::string extension;
  winapi::SoundHandle soundHandle = nullptr;

 private:
  void startWorker(int32_t repeats);
  // Ends the worker's remaining repetitions and waits for it.
  void endWorker();
  void run(int32_t repeats);

  std::thread worker_;
  std::atomic<bool> workerRunning_{false};
  std::atomic<bool> cancelled_{false};
};
