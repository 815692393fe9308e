#include "host/sdl/SdlAudio.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "host/Mixer.h"

namespace host {

namespace {

class SdlAudio : public Mixer {
 public:
  static constexpr int kOutputRate = 44100;

  SdlAudio() : Mixer(kOutputRate) {}
  ~SdlAudio() override {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device_) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 private:
  // Runs on SDL's audio thread: the mixer marks finished voices, nothing else happens here.
  static void fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 4);
  }

  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

bool installSdlAudio() {
  auto output = std::make_unique<SdlAudio>();
  if (!output->open()) {
    std::fprintf(stderr, "no audio device: %s\n", SDL_GetError());
    return false;
  }
  installAudio(std::move(output));
  return true;
}

}  // namespace host
