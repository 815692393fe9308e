#pragma once
// Collects what the log prints while it lives (the log writes to standard output).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

class LogCapture {
 public:
  LogCapture() { testing::internal::CaptureStdout(); }
  ~LogCapture() {
    if (!taken_) testing::internal::GetCapturedStdout();
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The message lines printed so far, without the stack traces that follow them; ends capture.
  std::vector<std::string> messages() {
    std::vector<std::string> lines;
    std::istringstream text(take());
    bool inTrace = false;
    for (std::string line; std::getline(text, line);) {
      if (line == "stacktrace:") inTrace = true;
      else if (line.empty()) inTrace = false;
      else if (!inTrace) lines.push_back(line);
    }
    return lines;
  }

 private:
  std::string take() {
    taken_ = true;
    return testing::internal::GetCapturedStdout();
  }
  bool taken_ = false;
};
