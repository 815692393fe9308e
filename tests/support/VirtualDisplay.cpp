#include "tests/support/VirtualDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
  char number[16] = {};
  ssize_t n = pid_ > 0 ? ::read(pipeFds[0], number, sizeof number - 1) : -1;
  ::close(pipeFds[0]);
  if (n > 0) name_ = ":" + std::string(number, static_cast<size_t>(n - (number[n - 1] == '\n' ? 1 : 0)));
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}
