#pragma once
// What the stand-in was asked to do, in order, for tests that check the device calls the program
// makes (shell, keyboard, display orientation, windows). Off unless a test turns it on, so a long
// run keeps nothing.

#include <string>
#include <vector>

namespace winapi {

class CallLog {
 public:
  void enable(bool on) { enabled_ = on; }
  void add(std::string entry) {
    if (enabled_) entries_.push_back(std::move(entry));
  }
  const std::vector<std::string>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  bool enabled_ = false;
  std::vector<std::string> entries_;
};

CallLog& callLog();

// Puts every part of the stand-in back to its state at process start (tests run many programs).
void resetStandIn();

}  // namespace winapi
