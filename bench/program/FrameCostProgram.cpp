// The program as a player starts it, behind a host that meters its frames: what FrameCostBench
// execs, so that start-up is counted from exec, the loader's work included. It links what the
// program links and sets its host up the same way (app/ProgramHost.cpp).
//
//     FrameCostProgram FRAMES REPORT_FD    (KASTRELO_EXEC_NS: CLOCK_MONOTONIC at the exec)
//
// After FRAMES frames it writes a FrameCost to REPORT_FD and closes the window.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/ProgramHost.h"
#include "bench/program/FrameCost.h"
#include "game/KastrOMV2.h"
#include "platform/ApplicationImpl.h"
#include "platform/MainWindow.h"
#include "platform/winapi/Window.h"
#include "tests/host/ProcessState.h"

namespace {

constexpr int kWarmUpFrames = 20;

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double residentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
  return 0;
}

// Every call goes to the real host; after `frames` frames the cost is written to `report` and
// the window closed (the program then ends by exit, from inside its loop).
class MeteredHost : public host::Host {
 public:
  MeteredHost(std::unique_ptr<host::Host> inner, int frames, int report, int64_t execNs)
      : inner_(std::move(inner)), frames_(frames), report_(report), execNs_(execNs) {}

  void present(const uint16_t* pixels, int width, int height, int pitch) override {
    inner_->present(pixels, width, height, pitch);
    if (++presented_ == 1) cost_.startUpMs = static_cast<double>(monotonicNs() - execNs_) / 1e6;
    if (presented_ == kWarmUpFrames) measureFrom_ = processCpuSeconds();
    cost_.threads = std::max(cost_.threads, threadCount());
    if (presented_ == frames_) {
      cost_.frames = presented_ - kWarmUpFrames;
      cost_.cpuPerFrameMs = (processCpuSeconds() - measureFrom_) * 1000 / cost_.frames;
      cost_.residentMb = residentMb();
      if (write(report_, &cost_, sizeof cost_) != static_cast<ssize_t>(sizeof cost_)) _exit(1);
    }
  }
  bool pollEvent(host::Event& event) override {
    if (presented_ < frames_ || closed_) return inner_->pollEvent(event);
    closed_ = true;
    event = host::Event{host::Event::Type::Close};
    return true;
  }
  uint32_t tickCount() override { return inner_->tickCount(); }
  void sleep(uint32_t ms) override { inner_->sleep(ms); }
  int orientation() override { return inner_->orientation(); }
  void setOrientation(int degrees) override { inner_->setOrientation(degrees); }
  std::string language() override { return inner_->language(); }
  std::filesystem::path deviceRoot() override { return inner_->deviceRoot(); }
  std::filesystem::path runtimeDir() override { return inner_->runtimeDir(); }
  bool openUrl(const std::string& url) override { return inner_->openUrl(url); }
  void setMinimised(bool minimised) override { inner_->setMinimised(minimised); }

 private:
  static int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
  }

  std::unique_ptr<host::Host> inner_;
  int frames_;
  int report_;
  int64_t execNs_;
  FrameCost cost_;
  int presented_ = 0;
  double measureFrom_ = 0;
  bool closed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const char* execNs = std::getenv("KASTRELO_EXEC_NS");
  if (argc != 3 || !execNs) return 2;
  int frames = std::atoi(argv[1]), report = std::atoi(argv[2]);
  installProgramHost([&](std::unique_ptr<host::Host> chosen) -> std::unique_ptr<host::Host> {
    return std::make_unique<MeteredHost>(std::move(chosen), frames, report, std::strtoll(execNs, nullptr, 10));
  });
  int stackBase = 0;
  ApplicationImpl::instance().stackBase = &stackBase;
  ApplicationImpl::instance().midletFactory = newKastrOMV2;
  return WinMain(nullptr, nullptr, L"", winapi::kShow);
}
