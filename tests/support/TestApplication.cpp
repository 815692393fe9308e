#include "tests/support/TestApplication.h"

#include <cstring>
#include <string>
#include <unistd.h>

#include "host/Audio.h"
#include "platform/winapi/WaveOut.h"
#include "runtime/Application.h"

TestApplication::TestApplication() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kastrelo-test-XXXXXX").string();
  deviceRoot_ = ::mkdtemp(pattern.data());
  auto headless = std::make_unique<host::HeadlessHost>(deviceRoot_);
  host_ = headless.get();
  host::install(std::move(headless));
  auto audio = std::make_unique<host::HeadlessAudio>(*host_);
  audio_ = audio.get();
  host::installAudio(std::move(audio));

  application_ = new Application();
  std::memset(static_cast<void*>(application_), 0, sizeof(Application));
  setApplication(application_);
  application_->init();
}

TestApplication::~TestApplication() {
  application_->close();
  delete application_;
  setApplication(nullptr);
  winapi::resetWaveOut();
  host::installAudio(nullptr);
  host::install(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(deviceRoot_, ignored);
}
