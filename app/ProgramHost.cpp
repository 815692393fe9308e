#include "app/ProgramHost.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "host/Audio.h"
#include "host/headless/HeadlessAudio.h"
#include "host/headless/HeadlessHost.h"
#include "host/sdl/SdlAudio.h"
#include "host/sdl/SdlHost.h"

namespace {
// With nobody to close the window, a headless run ends after ten seconds of its own clock, or
// after KASTRELO_HEADLESS_MS milliseconds of it (the memory benchmark runs ten minutes).
uint32_t headlessRunMs() {
  const char* value = std::getenv("KASTRELO_HEADLESS_MS");
  unsigned long ms = value ? std::strtoul(value, nullptr, 10) : 0;
  return ms > 0 && ms <= UINT32_MAX ? static_cast<uint32_t>(ms) : 10000;
}

bool displayAvailable() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::unique_ptr<host::Host> wrapped(std::unique_ptr<host::Host> chosen, const HostWrapper& wrap) {
  return wrap ? wrap(std::move(chosen)) : std::move(chosen);
}
}  // namespace

void installProgramHost(const HostWrapper& wrap) {
  if (displayAvailable()) {
    if (auto window = host::SdlHost::create(KASTRELO_DEVICE_ROOT)) {
      // The window's first frame does not wait for the audio device.
      window->afterFirstPresent([] { host::openSdlAudioDevice(); });
      host::install(wrapped(std::move(window), wrap));
      host::installSdlAudio();
      return;
    }
  }
  auto headless = std::make_unique<host::HeadlessHost>(KASTRELO_DEVICE_ROOT);
  headless->schedule(headlessRunMs(), host::Event{host::Event::Type::Close});
  // Nobody looks at this run's frames either.
  headless->countFramesOnly();
  auto audio = std::make_unique<host::HeadlessAudio>(*headless);
  // Nobody reads this run's sound: a second of it is plenty.
  audio->setCaptureLimit(host::HeadlessAudio::kOutputRate);
  host::install(wrapped(std::move(headless), wrap));
  host::installAudio(std::move(audio));
}
