#pragma once
// What a hostile copy into the device root can leave at a name the program uses: a link that
// leads out of the root, or a FIFO, on which a plain open waits for a writer for ever.
//
// FifoWatchdog turns such a wait into a failure instead of a hung test: after `timeout` it opens
// the other end of every FIFO it watches, again and again, which releases whoever waits there,
// and the test then sees `fired()`. It never touches the runtime, only the FIFOs.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Makes a FIFO (and its folder) at `path`.
void plantFifo(const std::filesystem::path& path);
// Makes a symbolic link at `path` (and its folder) that points to `target`.
void plantLink(const std::filesystem::path& path, const std::filesystem::path& target);

// Every regular file below `folder` with its bytes, "path: bytes" per line, for comparing a
// folder before and after.
std::string folderSnapshot(const std::filesystem::path& folder);

class FifoWatchdog {
 public:
  explicit FifoWatchdog(std::vector<std::filesystem::path> fifos,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~FifoWatchdog();
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;

  // Somebody was still waiting on a FIFO when the time ran out.
  bool fired() const { return fired_; }

 private:
  void watch(std::chrono::milliseconds timeout);

  std::vector<std::filesystem::path> fifos_;
  std::atomic<bool> fired_{false};
  std::mutex lock_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};
