#pragma once
// The log lines of a resource that was refused, cut short or did not fit.

#include <string>

inline bool refusesAResource(const std::string& line) {
  for (const char* sign : {"full", "cut short", "refused", "bad ", "corrupt", "no pack entry", "cannot", "not a PNG",
                           "unreadable", "no archive", "no such entry", "has no", "failed", "not kept", "needed"})
    if (line.find(sign) != std::string::npos) return true;
  return false;
}
