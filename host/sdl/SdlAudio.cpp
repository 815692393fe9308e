#include "host/sdl/SdlAudio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "host/Mixer.h"
#include "host/sdl/SdlLibrary.h"

namespace host {

namespace {

// Called only once openDevice found the library.
const SdlLibrary& sdl() { return *sdlLibrary(); }

// Standard error sent to /dev/null for the life of the object: the sound library writes several
// lines there about a missing card before SDL gives up on it.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

class SdlAudio : public Mixer {
 public:
  static constexpr int kOutputRate = 44100;

  SdlAudio() : Mixer(kOutputRate) {}
  ~SdlAudio() override {
    if (device_) sdl().SDL_CloseAudioDevice(device_);
    if (audioStarted_) sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open() {
    if (device_ || silent_) return device_ != 0;
    if (openDevice()) return true;
    silent_ = true;
    silentStart_ = std::chrono::steady_clock::now();
    std::fputs("no audio device: the game plays silent\n", stderr);
    return false;
  }

  // Main thread: without a device the voices advance by the clock, their output dropped.
  void update() override {
    if (!silent_) return;
    using std::chrono::milliseconds, std::chrono::steady_clock;
    auto elapsed = std::chrono::duration_cast<milliseconds>(steady_clock::now() - silentStart_).count();
    uint64_t due = static_cast<uint64_t>(elapsed) * kOutputRate / 1000;
    auto frames = static_cast<size_t>(due - silentFrames_);
    silentFrames_ = due;
    while (frames > 0) {
      size_t block = std::min(frames, kSilentBlock);
      scratch_.resize(block * 2);
      mix(scratch_.data(), block);
      frames -= block;
    }
  }

 private:
  static constexpr size_t kSilentBlock = 4096;

  bool openDevice() {
    if (!sdlLibrary()) return false;
    QuietStandardError quiet;
    audioStarted_ = sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioStarted_) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    device_ = sdl().SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device_) {
      // Ends the driver's device-watching thread: a silent game needs none.
      sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audioStarted_ = false;
      return false;
    }
    sdl().SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  // Runs on SDL's audio thread: the mixer marks finished voices, nothing else happens here.
  static void fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 4);
  }

  SDL_AudioDeviceID device_ = 0;
  bool audioStarted_ = false;
  bool silent_ = false;      // no device could be opened
  std::chrono::steady_clock::time_point silentStart_;  // when the voices began to play silent
  uint64_t silentFrames_ = 0;  // output frames they have played since
  std::vector<int16_t> scratch_;
};

}  // namespace

void installSdlAudio() { installAudio(std::make_unique<SdlAudio>()); }

bool openSdlAudioDevice() {
  auto* output = dynamic_cast<SdlAudio*>(audio());
  return output && output->open();
}

}  // namespace host
