#include "tests/support/VirtualDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

// Xvfb picks a free display number and writes it to the pipe once it listens. By default it would
// rebuild itself each time its last client leaves (framebuffer, fonts, a keymap compiled by a
// child process: tens of milliseconds), which a desktop's server, never without clients, does
// not: a window opened just after another closed would wait for that rebuild.
VirtualDisplay::VirtualDisplay() {
  if (::access("/usr/bin/Xvfb", X_OK) != 0) return;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(pipeFds[0]);
    std::string fd = std::to_string(pipeFds[1]);
    ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
            "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  // The server writes the number and its line end apart, and dies when the second write finds
  // the pipe closed: read the whole line before closing it.
  std::string number;
  char c = 0;
  while (pid_ > 0 && number.size() < 16) {
    ssize_t n = ::read(pipeFds[0], &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n') break;
    number += c;
  }
  ::close(pipeFds[0]);
  if (!number.empty() && c == '\n') name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}
