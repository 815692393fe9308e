#pragma once
// A fresh runtime context on a headless host for one test: heaps, collector and class-wide
// fields start clean and are released when the test ends.

#include <filesystem>
#include <memory>

#include "host/headless/HeadlessAudio.h"
#include "host/headless/HeadlessHost.h"

class Application;

class TestApplication {
 public:
  TestApplication();
  ~TestApplication();
  TestApplication(const TestApplication&) = delete;
  TestApplication& operator=(const TestApplication&) = delete;

  Application* application() const { return application_; }
  host::HeadlessHost& host() const { return *host_; }
  // The sound output, mixed as the host's clock moves on.
  host::HeadlessAudio& audio() const { return *audio_; }
  const std::filesystem::path& deviceRoot() const { return deviceRoot_; }

 private:
  std::filesystem::path deviceRoot_;
  host::HeadlessHost* host_;
  host::HeadlessAudio* audio_;
  Application* application_;
};
