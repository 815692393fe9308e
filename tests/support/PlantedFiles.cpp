/*
 * Helpers for tests that put pipes and links where the program expects ordinary files, compare
 * folder contents, and free a program stuck on a pipe. The watchdog runs its own thread from
 * construction to destruction, sharing its flags under one lock.
 */
#include "tests/support/PlantedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

void plantFifo(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  ::mkfifo(path.c_str(), 0600);
}

void plantLink(const std::filesystem::path& path, const std::filesystem::path& target) {
  std::filesystem::create_directories(path.parent_path());
  std::error_code ignored;
  std::filesystem::create_symlink(target, path, ignored);
}

// The set sorts the lines, so two snapshots compare equal whatever order the folder is listed in.
// A folder that cannot be opened gives an empty text.
std::string folderSnapshot(const std::filesystem::path& folder) {
  std::set<std::string> lines;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // Pipes must be passed over, as opening one to read would wait for a writer.
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    lines.insert(it->path().string() + ": " + std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::ostringstream out;
  for (const std::string& line : lines) out << line << "\n";
  return out.str();
}

// The thread uses the other members at once, so they must be initialised before thread_.
FifoWatchdog::FifoWatchdog(std::vector<std::filesystem::path> fifos, std::chrono::milliseconds timeout)
    : fifos_(std::move(fifos)), thread_([this, timeout] { watch(timeout); }) {}

FifoWatchdog::~FifoWatchdog() {
  {
    std::lock_guard guard(lock_);
    done_ = true;
  }
  wake_.notify_all();
  // Joining here keeps the members alive until the thread has left them.
  thread_.join();
}

void FifoWatchdog::watch(std::chrono::milliseconds timeout) {
  std::unique_lock guard(lock_);
  if (wake_.wait_for(guard, timeout, [this] { return done_; })) return;
  fired_ = true;
  // A reader waits for a writer and a writer for a reader: open each end once, without waiting,
  // until the test is done.
  while (!wake_.wait_for(guard, std::chrono::milliseconds(50), [this] { return done_; })) {
    for (const std::filesystem::path& fifo : fifos_) {
      for (int mode : {O_WRONLY, O_RDONLY}) {
        // Without a reader the write-only open fails at once instead of waiting. When one end is
        // blocked the open frees it, and the close then lets a reader see the end.
        int fd = ::open(fifo.c_str(), mode | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
    }
  }
}
