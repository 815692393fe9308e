#pragma once
// A fresh runtime context on a headless host for one test: heaps, collector and class-wide
// fields start clean and are released when the test ends. By default the device root holds the
// sample data (datatool's "data.bar" and "app.jad" from KASTRELO_TEST_DATA) in its install folder.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/headless/HeadlessAudio.h"
#include "host/headless/HeadlessHost.h"

class Application;

// A new, empty host folder under the system's temporary folder, named from `prefix`.
std::filesystem::path makeDeviceRoot(const std::string& prefix);
// Where the sample data is taken from: KASTRELO_TEST_DATA, else the folder the build made.
std::filesystem::path sampleDataFolder();
// Copies the sample data into the install folder below `deviceRoot`.
void installSampleData(const std::filesystem::path& deviceRoot);
// The host folder of the device's install folder "\Program Files\Kastrelo\Ombrevant 2".
std::filesystem::path installFolderOf(const std::filesystem::path& deviceRoot);

// The heap checks the environment asks for, set before a runtime starts: compacting the library
// heap on every allocation (KASTRELO_COMPACT_EVERY_ALLOCATION=1, scripts/test.sh's second pass).
void applyHeapModeOfEnvironment();

class TestApplication {
 public:
  enum class Data { Sample, None };

  // `prepare` runs on the device root before the runtime starts.
  explicit TestApplication(Data data = Data::Sample,
                           const std::function<void(const std::filesystem::path&)>& prepare = {});
  ~TestApplication();
  TestApplication(const TestApplication&) = delete;
  TestApplication& operator=(const TestApplication&) = delete;

  Application* application() const { return application_; }
  host::HeadlessHost& host() const { return *host_; }
  // The sound output, mixed as the host's clock moves on.
  host::HeadlessAudio& audio() const { return *audio_; }
  const std::filesystem::path& deviceRoot() const { return deviceRoot_; }
  std::filesystem::path installFolder() const { return installFolderOf(deviceRoot_); }
  // What `Application::init` answered.
  bool started() const { return started_; }

 private:
  std::filesystem::path deviceRoot_;
  host::HeadlessHost* host_;
  host::HeadlessAudio* audio_;
  Application* application_;
  bool started_;
};
